// The router's asking dialogs with the game's own yes/no layout from the built asset tree, on a
// headless view: the question is the dialog's own, the panel shows over the dimmed screen, and
// touches on its buttons quit (asking before quitting), begin the change (asking before a
// change) or leave the screen as it was.
#include "../startup/StartupFixture.h"
#include "LoadingLayerBase.h"
#include "LoadingScene.h"
#include "PopDialog.h"
#include "QVAudioUtil.h"
#include "SceneEnter.h"
#include "SceneManager.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/events/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using engine::Vec2;

namespace {

// Strong in blue and weak in red, the reverse of the panel, so the pixel checks can tell the plain
// screen, the dimmed screen and the panel apart.
const engine::Color4B kScreen(100, 200, 255, 255);

class AskingDialogTest : public StartupFixture {
protected:
    // The test also calls this by hand between its cases, so it has to rebuild everything a case
    // may have changed: the scene manager, the audio singleton, the router's counter and the scene
    // itself.
    void SetUp() override {
        SetUpView(640, 960);
        rigFramework::DESIGN_OFFSET = engine::Size::ZERO;
        engine::FileUtils::getInstance()->setResourceRoot(BS_ASSET_TREE);
        QVAudioUtil::destroyInstance();
        SceneManager::getInstance()->reset();
        router = SceneEnter::getInstance();
        router->setCounter(0);
        scene = runScene();
        // The scene's only direct child, since the anchor goes below this layer. The check for an
        // unchanged screen relies on that when it expects a child count of 1.
        screen = engine::LayerColor::create(kScreen);
        scene->addChild(screen);
        anchor = engine::Node::create();
        anchor->setContentSize(engine::Size(80, 80));
        anchor->setPosition(20, 860);
        screen->addChild(anchor);
        frame();
    }
    // The dialog and the singletons are cleared before the base fixture takes its own part down.
    void TearDown() override {
        PopDialog::clearDialog();
        SceneManager::getInstance()->reset();
        QVAudioUtil::destroyInstance();
        StartupFixture::TearDown();
    }
    // Looks the button up afresh on each call through the dialog's static pointer, and gives null
    // once no dialog is open.
    engine::ui::Button* button(const char* name) {
        PopDialog* d = PopDialog::m_pPopDialog;
        return d ? d->findViewByName<engine::ui::Button>(d->getRootNode(), name) : nullptr;
    }
    // Press and release use the same touch id and the same point, the button's anchor point in
    // world space, with a frame between them. The assertion leaves only this helper, so the test
    // body goes on after a failed lookup.
    void tap(const char* name) {
        engine::ui::Button* b = button(name);
        ASSERT_NE(b, nullptr) << name;
        const Vec2 at = b->convertToWorldSpaceAR(Vec2::ZERO);
        engine::Director::getInstance()->getTouchInput()->touchBegan(1, at);
        frame();
        engine::Director::getInstance()->getTouchInput()->touchEnded(1, at);
    }

    SceneEnter* router = nullptr;
    engine::Scene* scene = nullptr;
    engine::LayerColor* screen = nullptr;
    engine::Node* anchor = nullptr;
};

}  // namespace

TEST_F(AskingDialogTest, YesQuitsOrEntersAndNoLeavesTheScreenAsItWas) {
    enum class Op { Exit, Enter };
    enum class Outcome { Ended, Changing, Stayed };
    const struct {
        const char* name;
        Op op;
        const char* button;
        Outcome outcome;
    } cases[] = {
        {"quit? yes", Op::Exit, PopDialog::kYesButton, Outcome::Ended},
        {"quit? no", Op::Exit, PopDialog::kNoButton, Outcome::Stayed},
        {"quit? closed", Op::Exit, PopDialog::kCloseButton, Outcome::Stayed},
        {"go to the map? yes", Op::Enter, PopDialog::kYesButton, Outcome::Changing},
        {"go to the map? no", Op::Enter, PopDialog::kNoButton, Outcome::Stayed},
        {"go to the map? closed", Op::Enter, PopDialog::kCloseButton, Outcome::Stayed},
    };
    // The test framework has already run SetUp for the first case and will run TearDown after the
    // last, so the pair is called by hand only between cases.
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        if (c.op == Op::Exit)
            router->dialogExit(anchor);
        else
            router->dialogEnterScene(SceneEnter::MAP, anchor, ADS_TYPE_FULLSCREEN);
        // Read straight after the router's call, without a frame in between: the dialog must
        // already exist by then.
        PopDialog* dialog = PopDialog::m_pPopDialog;
        ASSERT_NE(dialog, nullptr) << "the layout loads with its panel";
        // The dialog hangs from the scene beside the coloured layer, so its removal shows in the
        // scene's child count.
        EXPECT_EQ(dialog->getParent(), scene);

        // Its own words, none of the rate-us panel's.
        auto* title = dialog->findViewByName<engine::ui::Text>(dialog->getRootNode(), "yesno_title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), "ARE YOU SURE?");
        EXPECT_EQ(button(PopDialog::kYesButton)->getTitleText(), "YES");
        EXPECT_EQ(button(PopDialog::kNoButton)->getTitleText(), "NO");
        EXPECT_EQ(dialog->getRootNode()->seekByName("rate_title"), nullptr);

        frames(30);  // popped in
        // The sunny panel in the middle, the screen dimmed around it.
        const engine::Color4B panel = pixel(140, 480);
        // High red and green with lower blue. The screen colour cannot pass here, dimmed or not,
        // as its red is only 100.
        EXPECT_GT(panel.r, 240);
        EXPECT_GT(panel.g, 180);
        EXPECT_LT(panel.b, 170);
        const engine::Color4B dimmed = pixel(20, 20);
        // Half of 255 is 127 in whole numbers, so blue must lie between 21 and 126: clearly
        // darkened, but not black.
        EXPECT_LT(dimmed.b, kScreen.b / 2);
        EXPECT_GT(dimmed.b, 20);

        // The expected button names are the dialog's own constants, so a case differs from its
        // neighbours only in the question asked and the button touched.
        tap(c.button);
        frames(40);  // the panel shrinks away in 0.5 s, then the answer is acted on
        EXPECT_EQ(PopDialog::m_pPopDialog, nullptr);
        switch (c.outcome) {
            case Outcome::Ended:
                frame();
                EXPECT_TRUE(director->isEnded());
                break;
            case Outcome::Changing:
                EXPECT_TRUE(SceneManager::getInstance()->isChangingScene());
                // The change goes by way of the loading page: the loading layer must sit in a
                // LoadingScene, and the cast gives null for a parent of another type.
                EXPECT_NE(dynamic_cast<LoadingScene*>(LoadingLayerBase::_adInstance->getParent()), nullptr);
                EXPECT_NE(director->getRunningTransition(), nullptr) << "fading into the loading page";
                break;
            case Outcome::Stayed:
                EXPECT_FALSE(director->isEnded());
                EXPECT_FALSE(SceneManager::getInstance()->isChangingScene());
                // Compares the pointer, so a new scene that merely looks the same would fail.
                EXPECT_EQ(director->getRunningScene(), scene);
                // Only the coloured layer is left, which means the dialog was removed from the
                // scene and not just hidden.
                EXPECT_EQ(scene->getChildrenCount(), 1u);
                // The same pixel that was measured as dimmed above must be back near its full
                // colour.
                EXPECT_TRUE(enginetest::colorNear(pixel(20, 20), kScreen)) << "no longer dimmed";
                break;
        }
    }
}
