// The hair salon's scene: its set-up, the model and its blink, the tools brought in one by one,
// the buttons, the fans, the colour and highlight grid, and the ways in and out of the stage.
#include "HairDesignFixture.h"

#include "Adapter.h"
#include "GridView.h"
#include "NoBannerNode.h"
#include "engine/2d/Layer.h"

using engine::Vec2;

namespace {

class HairDesignSceneTest : public HairDesignFixture {};

}  // namespace

TEST_F(HairDesignSceneTest, SetUpBuildsTheModelTheButtonsAndTheTools) {
    OpenHairDesignScene* layer = enter();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getModel(), nullptr);
    EXPECT_EQ(layer->getModel()->getLocalZOrder(), -1);
    EXPECT_EQ(layer->getModel()->getParent(), layer->getContentLayer());
    EXPECT_EQ(layer->getModel()->getPosition(), Vec2(320.f, 350.f));
    for (const std::string& bone : HairDesignScene::preHiddenBones()) EXPECT_EQ(opacity(layer, bone), 0) << bone;
    EXPECT_TRUE(shows(layer, "hair_state_2_1", "HairDesign/hair_state_1.png"));
    EXPECT_TRUE(shows(layer, "body", "HairDesign/body.png"));
    ASSERT_EQ(layer->getTools().size(), 12u);
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(layer->getTools().at(i)->getToolTag(), HairDesignScene::toolTags()[i]);
    ASSERT_NE(layer->getButtonLayer(), nullptr);
    ASSERT_NE(button(layer, HairDesignScene::kNextButton), nullptr);
    EXPECT_FALSE(button(layer, HairDesignScene::kNextButton)->isVisible());
    EXPECT_EQ(ToolManager::getInstance()->getParent(), layer->getContentLayer());
    EXPECT_EQ(ToolManager::getInstance()->getLocalZOrder(), HairDesignScene::kManagerZOrder);
    EXPECT_GT(NoBannerNode::_iBannerCount, 0);
    // The first tool is on its way in, not yet touchable.
    EXPECT_EQ(layer->getCurrentToolIndex(), 0);
    EXPECT_TRUE(ToolManager::getInstance()->getTools().empty());
}
