/*
 * Tests the popup that asks for a band name and hands it to a callback. Each test shows it on the
 * fixture's scene; most then type through the engine's text input or press start, after which the
 * popup must be gone and the callback must have run once. The rest check who keeps popup and
 * callback alive, where the cursor stands, the back key and an absent layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BandNameLayer.h"
#include "KeypadDispatchCenter.h"
#include "PanelFixture.h"
#include "engine/platform/TextInput.h"

using Phase = engine::ui::Widget::TouchEventType;

namespace {

class BandNameTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        shipped(BandNameLayer::kLayout);
    }
    // showInNode hands nothing back here, so the popup is searched for in the scene. The result is
    // null when none was added.
    BandNameLayer* open(const BandNameLayer::DismissCallback& callback) {
        BandNameLayer::showInNode(scene, callback);
        frames(30);
        return shown();
    }
    BandNameLayer* shown() {
        for (engine::Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<BandNameLayer*>(child)) return popup;
        return nullptr;
    }
    // The keyboard must be open before insertText, which writes to the field being edited. Empty
    // text only starts the editing.
    void type(BandNameLayer* popup, const std::string& text) {
        popup->getEditBox()->openKeyboard();
        if (!text.empty()) engine::TextInput::insertText(text);
    }
    void start(BandNameLayer* popup) {
        engine::Node* button = popup->getRootNode()->seekByName("btn_start");
        // A failed ASSERT leaves this helper only, and the calling test goes on.
        ASSERT_NE(button, nullptr);
        popup->onClick(button, Phase::BEGAN);
        popup->onClick(button, Phase::ENDED);
        frames(60);
    }
};

TEST_F(BandNameTest, StartHandsTheTypedNameOrTheDefaultToTheCallbackOnce) {
    std::string longName;
    // 51 characters are 102 bytes. The expected 50 characters are 100 bytes, so the limit counts
    // characters and never cuts one in half.
    for (int i = 0; i < 51; ++i) longName += "\xc3\xa9";  // 51 two-byte characters
    std::string fifty;
    for (int i = 0; i < 50; ++i) fifty += "\xc3\xa9";
    struct Case {
        std::string typed, expected;
    };
    // Empty input gives the default name, while spaces around a name are kept.
    const Case cases[] = {{"", BandNameLayer::kDefaultName}, {"Rockers", "Rockers"}, {" Rockers ", " Rockers "}, {longName, fifty}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::vector<std::string> names;
        BandNameLayer* popup = open([&names](std::string& name) { names.push_back(name); });
        ASSERT_NE(popup, nullptr);
        type(popup, c.typed);
        start(popup);
        EXPECT_EQ(names, std::vector<std::string>{c.expected});
        EXPECT_EQ(shown(), nullptr) << "the popup left";
    }
}

TEST_F(BandNameTest, TheCallbackRunsOnAPopupStillAliveAndMayReplaceItself) {
    std::string seen;
    BandNameLayer* popup = nullptr;
    popup = open([&](std::string& name) {
        // The popup has left its parent; its members must still be readable and the running
        // callback must survive being replaced.
        seen = name + "|" + popup->getEditBox()->getText();
        // Replaces the callback while it is running. Unless the popup runs a copy, this would
        // destroy the lambda and its captures in the middle of the call.
        popup->setDismissCallback([](std::string&) {});
        seen += "|" + name;
    });
    ASSERT_NE(popup, nullptr);
    // Drops references still waiting in the pool. The scene is then the popup's remaining owner,
    // and leaving it would free the popup before the callback unless the popup holds on to itself.
    engine::AutoreleasePool::getInstance()->clear();
    type(popup, "Rockers");
    start(popup);
    EXPECT_EQ(seen, "Rockers|Rockers|Rockers");
}

TEST_F(BandNameTest, WithoutACallbackThePopupStillLeaves) {
    BandNameLayer* popup = open(nullptr);
    ASSERT_NE(popup, nullptr);
    start(popup);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(BandNameTest, TheCursorFollowsTheTextWhileEditing) {
    BandNameLayer* popup = open(nullptr);
    ASSERT_NE(popup, nullptr);
    engine::ui::EditBox* box = popup->getEditBox();
    engine::Sprite* cursor = popup->getCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(box->getMaxLength(), 50);
    EXPECT_FLOAT_EQ(box->getContentSize().width, 400.f);
    EXPECT_FLOAT_EQ(box->getContentSize().height, 55.f);
    EXPECT_EQ(cursor->getParent(), box);
    EXPECT_FALSE(cursor->isVisible());
    box->setPositionX(320.f);
    // A box 400 wide centred at 320 has its left edge at 120, and 5 more gives 125.
    EXPECT_EQ(popup->getContentWidth(), 125);

    type(popup, "");
    EXPECT_TRUE(cursor->isVisible()) << "editing shows the cursor";
    // 125 is beside the box; as the box's child the cursor sits 5 past its left edge, after no text.
    EXPECT_FLOAT_EQ(cursor->getPositionX(), 5.f);
    // Half the box's height plus 2, so 29.5.
    EXPECT_FLOAT_EQ(cursor->getPositionY(), 55.f / 2.f + 2.f);
    engine::TextInput::insertText("Rock");
    const float afterRock = cursor->getPositionX();
    EXPECT_GT(afterRock, 5.f);
    engine::TextInput::insertText("ers");
    EXPECT_GT(cursor->getPositionX(), afterRock);
    // Three deletions take "ers" away again. The cursor must return to the same place, so its
    // position follows from the text alone and keeps no running error.
    engine::TextInput::deleteBackward();
    engine::TextInput::deleteBackward();
    engine::TextInput::deleteBackward();
    EXPECT_FLOAT_EQ(cursor->getPositionX(), afterRock);
    box->closeKeyboard();
    EXPECT_FALSE(cursor->isVisible()) << "the end of editing hides it";
}

TEST_F(BandNameTest, TheBackKeyPassesOnAndLeavesThePopupOpen) {
    BandNameLayer* popup = open(nullptr);
    ASSERT_NE(popup, nullptr);
    // False lets the key go on to other handlers; the dispatch below checks the same through the
    // real route.
    EXPECT_FALSE(popup->onBackKeyDown());
    KeypadDispatchCenter::getInstance()->keyBackClicked();
    EXPECT_EQ(popup->getParent(), scene);
}

TEST_F(BandNameTest, AMissingLayoutShowsNothing) {
    // Removed before the popup is shown, so the layout cannot load and nothing half built may be
    // left in the scene.
    std::filesystem::remove(std::filesystem::path(temp.path()) / BandNameLayer::kLayout);
    BandNameLayer::showInNode(scene, [](std::string&) {});
    EXPECT_EQ(shown(), nullptr);
}

}  // namespace
