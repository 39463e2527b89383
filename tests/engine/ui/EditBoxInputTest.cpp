/*
 * Drives edit boxes and text fields as a user would: a tap gives one the input focus, TextInput
 * then delivers typed text and backspaces, and the tests compare the resulting text and the
 * sequence of callbacks. The focus is state shared through TextInput's static functions, so the
 * fixture clears the handlers on both sides of a test. A tap has to come before typing, since text
 * sent while nothing is focused is refused.
 */
#include "UITestSupport.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"

using namespace engine;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;
using engine::ui::TextField;

namespace {
// Flattens the delegate calls into one list of strings, so a single comparison checks which
// callbacks came, in what order and with what text.
struct DelegateLog : EditBoxDelegate {
    std::vector<std::string> lines;
    void editBoxEditingDidBegin(EditBox*) override { lines.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox*) override { lines.push_back("end"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { lines.push_back("changed:" + text); }
    void editBoxReturn(EditBox*) override { lines.push_back("return"); }
};
}  // namespace

class TextInputTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        TextInput::clearHandlers();
    }
    // The clearing comes after the base teardown, so handlers still registered at that point do
    // not pass to the next test.
    void TearDown() override {
        UITest::TearDown();
        TextInput::clearHandlers();
    }
    // The log is a local of the calling test, handed over as a bare pointer, so it has to outlive
    // the box's last report.
    EditBox* box(Vec2 at, DelegateLog* log) {
        EditBox* b = EditBox::create(Size(100, 30));
        b->setPosition(at);
        b->setDelegate(log);
        scene->addChild(b);
        return b;
    }
};

TEST_F(TextInputTest, EditBoxTakesTypedTextAfterATapUpToItsLengthInCharacters) {
    DelegateLog log;
    EditBox* b = box(Vec2(100, 100), &log);
    b->setMaxLength(5);
    EXPECT_FALSE(TextInput::insertText("early"));  // nothing has the focus yet
    tap(Vec2(100, 100));
    EXPECT_TRUE(b->isEditing());
    EXPECT_TRUE(TextInput::insertText("Rock"));
    // Four characters are in and the limit is five, so one of these four is taken: "Rock" becomes
    // "Rocke".
    TextInput::insertText("ers!");
    EXPECT_EQ(b->getText(), "Rocke");
    TextInput::insertText("x");  // full: no change, nothing told
    TextInput::deleteBackward();
    EXPECT_EQ(b->getText(), "Rock");

    b->setMaxLength(3);  // cuts what is there
    EXPECT_EQ(b->getText(), "Roc");
    b->setText("");
    // The limit of 3 counts characters, not bytes: 12 bytes come in, the first 9 stay, and the
    // backspace below removes 3 bytes at once.
    TextInput::insertText("\xE4\xB9\x90\xE9\x98\x9F\xE5\xA5\xBD\xE5\x90\x97");  // four CJK characters
    EXPECT_EQ(b->getText(), "\xE4\xB9\x90\xE9\x98\x9F\xE5\xA5\xBD");
    TextInput::deleteBackward();
    EXPECT_EQ(b->getText(), "\xE4\xB9\x90\xE9\x98\x9F");

    // The line feed is not stored: "!" goes in first, then the return is reported, then editing
    // ends.
    TextInput::insertText("!\n");
    EXPECT_FALSE(b->isEditing());
    EXPECT_FALSE(TextInput::isActive());
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "begin", "changed:Rock", "changed:Rocke", "changed:Rock",
                             "changed:\xE4\xB9\x90\xE9\x98\x9F\xE5\xA5\xBD", "changed:\xE4\xB9\x90\xE9\x98\x9F",
                             "changed:\xE4\xB9\x90\xE9\x98\x9F!", "return", "end"}));

    log.lines.clear();
    b->setText("set from code");
    EXPECT_EQ(b->getText(), "set");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(TextInputTest, FocusMovesBetweenBoxesAndLeavesWithABox) {
    DelegateLog first, second;
    EditBox* a = box(Vec2(60, 40), &first);
    EditBox* b = box(Vec2(60, 140), &second);
    tap(Vec2(60, 40));
    tap(Vec2(60, 140));
    EXPECT_FALSE(a->isEditing());
    EXPECT_TRUE(b->isEditing());
    TextInput::insertText("B");
    EXPECT_EQ(a->getText(), "");
    EXPECT_EQ(b->getText(), "B");
    EXPECT_EQ(first.lines, (std::vector<std::string>{"begin", "end"}));

    // A child (a cursor) is allowed; removing the box while it edits lets the input go.
    b->addChild(Node::create());
    // From here the checks use TextInput and the log, not b, which may be destroyed once its
    // parent lets go of it.
    b->removeFromParent();
    EXPECT_FALSE(TextInput::isActive());
    EXPECT_FALSE(TextInput::insertText("lost"));
    EXPECT_EQ(second.lines.back(), "end");
}

TEST_F(TextInputTest, TextFieldReportsAttachInsertDeleteAndDetach) {
    TextField* f = TextField::create("Your band", "", 20);
    TextField* g = TextField::create("Other", "", 20);
    ASSERT_NE(f, nullptr);
    for (auto [field, y] : {std::pair{f, 50.f}, std::pair{g, 150.f}}) {
        // Turns off sizing by content so that the 120 x 30 set next holds as the touch area.
        field->ignoreContentAdaptWithSize(false);
        field->setContentSize(Size(120, 30));
        field->setPosition(100, y);
        scene->addChild(field);
    }
    f->setMaxLengthEnabled(true);
    f->setMaxLength(4);
    std::vector<int> events;
    f->addEventListener([&](Ref*, TextField::EventType t) { events.push_back(int(t)); });

    tap(Vec2(100, 50));
    TextInput::insertText("Rocks");
    EXPECT_EQ(f->getString(), "Rock");
    TextInput::insertText("x");  // full
    TextInput::deleteBackward();
    tap(Vec2(100, 150));  // the other field takes the input
    TextInput::insertText("y");
    EXPECT_EQ(f->getString(), "Roc");
    EXPECT_EQ(g->getString(), "y");
    // In order: 0 attach, 2 insert, 3 delete, 1 detach. "Rocks" gives one insert event although it
    // is cut, and the refused "x" gives none.
    EXPECT_EQ(events, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(f->getPlaceHolder(), "Your band");
}
