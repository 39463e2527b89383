/*
 * Runs a make-up stage: tools from a table, an item grid that follows the tool in use, and a model
 * whose bones take pictures or painted canvases. Tool events arrive through ToolManager callbacks
 * set in onEnter and removed in onExit; they choose _gridTool, whose target path names the
 * category shown. A tapped item then goes either to that tool's make-up logic or to changeClothes.
 * The capture methods turn the model's bones into sprites, using the bone name lists filled during
 * set-up and, for a combined picture, the size set beforehand.
 */
#include "MakeUpLayer.h"

#include "CSVParse.h"
#include "GridView.h"
#include "IRCAdapter.h"
#include "IRCManager.h"
#include "IconList.h"
#include "Logic_MakeUp.h"
#include "SmearBone.h"
#include "Tool.h"
#include "ToolManager.h"
#include "ToolPageControl.h"
#include "ToolTableReader.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Director.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/editor/Armature.h"
#include "engine/editor/Bone.h"
#include "engine/renderer/TextureCache.h"

namespace {

const char* const kNoModelClothes = "没有初始化MakeUp界面的模特...";
const char* const kNoModelSkin = "模特未初始化...";
const char* const kNoModelCapture = "makeup model 未初始化...";
const char* const kNoAdapter = "数据适配器Apdapter未初始化";

std::string format(const char* pattern, const std::string& a, const std::string& b) {
    char buf[512];
    // snprintf never writes past the buffer; a path longer than 511 bytes is cut there.
    snprintf(buf, sizeof buf, pattern, a.c_str(), b.c_str());
    return buf;
}

// Linear between mipmap levels only where the texture has them; plain linear otherwise, as a
// mipmap filter over a texture without levels samples nothing.
void setCaptureFilter(engine::Texture2D* texture) {
    engine::Texture2D::TexParams params;
    params.minFilter = texture->hasMipmaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    params.magFilter = GL_LINEAR;
    // Clamping stops the smoothing at one edge from mixing in pixels of the opposite edge.
    params.wrapS = GL_CLAMP_TO_EDGE;
    params.wrapT = GL_CLAMP_TO_EDGE;
    texture->setTexParameters(params);
}

}  // namespace

MakeUpLayer::MakeUpLayer() = default;

MakeUpLayer::~MakeUpLayer() = default;

bool MakeUpLayer::initWithCSBFile(const std::string& path) {
    if (!GuitarGameBaseLayer::initWithCSBFile(path)) return false;
    runSetUpSteps();
    return true;
}

bool MakeUpLayer::initWithFile(const std::string& path) {
    if (!StudioLayer::initWithFile(path)) return false;
    runSetUpSteps();
    return true;
}

bool MakeUpLayer::initWithNoFile() {
    // The qualified call bypasses this class's own override, which would run the set-up steps a
    // second time.
    if (!GuitarGameBaseLayer::initWithCSBFile("")) return false;
    runSetUpSteps();
    return true;
}

// The shared end of the three ways to initialise. The model step comes before its replacement, and
// the two name lists are filled in place for the later captures.
void MakeUpLayer::runSetUpSteps() {
    initModel();
    replaceModel();
    initSaveBoneNames(_saveBoneNames);
    initSaveBoneNamesEyelash(_eyelashBoneNames);
    initGridAndAdapter();
}

ToolPageControl* MakeUpLayer::loadTools(const std::string& tablePath, float barHeight, float toolBottom) {
    ToolPageControl* bar = ToolPageControl::create(barHeight);
    if (!bar) return nullptr;
    bar->setMarginBottom(toolBottom);
    // The callback holds this layer by pointer, so the bar must not report a page change after the
    // layer is gone.
    bar->setPageChaneCallback([this](int page) { pageChange(page); });
    CSVParse* table = CSVParse::create(tablePath.c_str(), false);
    if (table) {
        std::vector<std::string> config = ToolTableReader::configColumns(table);
        ToolManager* manager = ToolManager::getInstance();
        // Row 0 is passed over; the configuration columns were worked out once above and serve all
        // rows.
        for (uint32_t row = 1; row < table->getRows(); ++row) {
            int32_t page = 0;
            Tool* tool = ToolTableReader::readTool(table, row, config, _makeUpModel, tablePath, &page);
            if (!tool) continue;
            // Table pages count from 1 and bar pages from 0, so page 2 in the table is index 1
            // here. The tool is in the bar and registered before toolAdded sees it.
            bar->addTool(tool, page - 1);
            manager->registerTool(tool);
            toolAdded(tool);
        }
    } else {
        ENGINE_LOGE("MakeUpLayer: the tool table %s cannot be read; the bar is empty", tablePath.c_str());
    }
    _currentPage = bar->getCurPageIndex();
    return bar;
}

// Brings the grid in line with a tool. A different tool switches the category and shows the grid.
// For the tool already followed, toggle decides: a click closes the grid and forgets the tool, so
// the next click opens it again, while picking the tool up changes nothing.
void MakeUpLayer::followTool(Tool* tool, bool toggle) {
    if (!tool) return;
    const std::string& category = tool->getToolBean()->targetPath;
    if (category.empty()) {
        hideGrid();
        return;
    }
    if (tool == _gridTool) {
        if (toggle) {
            hideGrid();
            _gridTool = nullptr;
        }
        return;
    }
    _gridTool = tool;
    changeGridData(category);
    showGrid();
}

void MakeUpLayer::toolBegin(Tool* tool) {
    // touchTool can refuse the tool; its use is then ended and the grid stays as it was.
    if (tool && !touchTool(tool)) {
        ToolManager::getInstance()->toolExitUse();
        return;
    }
    followTool(tool, false);
}

void MakeUpLayer::toolClick(Tool* tool) { followTool(tool, true); }

void MakeUpLayer::pageChange(int) {
    // Forgotten along with the grid; otherwise a click on the same tool later would count as the
    // closing click and not bring the grid back.
    _gridTool = nullptr;
    hideGrid();
}

void MakeUpLayer::changeGridData(const std::string& category) {
    if (!_adapter) {
        ENGINE_LOGE("%s (%s:%d)", kNoAdapter, __FILE__, __LINE__);
        return;
    }
    // The icons come from the cache after the first visit to a category.
    _adapter->setData(getIconData(category), category, 1);
    _adapter->defaultChoose(1);
}

void MakeUpLayer::itemClick(GridView*, long index) {
    if (!_gridTool) return;
    const std::string& category = _gridTool->getToolBean()->targetPath;
    // Only a result of 0 lets the item through; for other results neither the model nor the
    // selection mark changes.
    if (IRCManager::getInstance()->isFree(category, index) != 0) return;
    OperateLogic* logic = _gridTool->getLogic();
    // The cast also gives null for a tool without logic, so such a tool changes clothes like one
    // with another kind of logic.
    if (auto* makeUp = dynamic_cast<Logic_MakeUp*>(logic)) {
        // The index is set before the effect runs, so the effect finds the new item. While the
        // tool's action is locked the index is still taken, but no effect is started.
        makeUp->updateIndex(index);
        if (!_gridTool->isActionLock()) {
            ToolManager* manager = ToolManager::getInstance();
            manager->executeEffect(_gridTool, _gridTool->getClickState(), manager->getClickNames(), true);
        }
    } else {
        changeClothes(category, index);
    }
    if (_adapter) _adapter->setChoose(index);
}

std::string MakeUpLayer::getIconPath(const std::string& category) {
    return format("%s/%s/icon", getMakeUpRootPath(), category);
}

// Reads the folder anew and replaces the cached list. An empty result is stored too and counts as
// loaded, so getIconData does not read that folder again.
engine::Vector<engine::Node*> MakeUpLayer::loadIconData(const std::string& category) {
    engine::Vector<engine::Node*> icons = IconList::load(getIconPath(category), "MakeUpLayer");
    _iconCache[category] = icons;
    return icons;
}

bool MakeUpLayer::isIconLoaded(const std::string& category) { return _iconCache.count(category) != 0; }

engine::Vector<engine::Node*> MakeUpLayer::getIconDataInMap(const std::string& category) {
    // find is used because operator[] would add an empty entry, which isIconLoaded would then take
    // for a loaded category.
    auto it = _iconCache.find(category);
    return it == _iconCache.end() ? engine::Vector<engine::Node*>() : it->second;
}

engine::Vector<engine::Node*> MakeUpLayer::getIconData(const std::string& category) {
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

// Dresses the numbered bones of a category. For category "hat" and index 3, bone hat_1 takes
// hat/3_1.png, or hat/3.png if that is missing, and hat_2 takes only hat/3_2.png. The result tells
// whether the first bone exists, not whether a picture was found.
bool MakeUpLayer::changeClothes(const std::string& category, long index) {
    if (!_makeUpModel) {
        ENGINE_LOGE("%s", kNoModelClothes);
        return false;
    }
    const std::string root = getMakeUpRootPath();
    const std::string folder = root + "/" + category + "/";
    bool first = false;
    for (int n = 1;; ++n) {
        engine::Bone* bone = _makeUpModel->getBone(category + "_" + std::to_string(n));
        // The first missing number ends the loop, so a model with hat_1 and hat_3 never gets to
        // hat_3; bones must be numbered without gaps.
        if (!bone) break;
        if (n == 1) first = true;
        // Index 0 is "nothing chosen": there is no picture to look for, the bones just go bare.
        engine::Sprite* picture =
            index > 0 ? engine::Sprite::create(folder + std::to_string(index) + "_" + std::to_string(n) + ".png")
                      : nullptr;
        if (!picture && n == 1 && index > 0) picture = engine::Sprite::create(folder + std::to_string(index) + ".png");
        if (picture) {
            // Display 0 is brought back before its node is fetched, since a bone left bare at -1
            // has to show a display again to take the new frame.
            bone->changeDisplayWithIndex(0, true);
            if (auto* display = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode()))
                display->setSpriteFrame(picture->getSpriteFrame());
        } else if (n == 1) {
            bone->changeDisplayWithIndex(-1, true);
        }
    }
    // Done once after the loop, so that changing many items does not pile up textures nobody
    // draws.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    return first;
}

void MakeUpLayer::changeBoneSkin(const std::string& boneName, const std::string& imagePath) {
    if (!_makeUpModel) {
        ENGINE_LOGE("%s", kNoModelSkin);
        return;
    }
    engine::Bone* bone = _makeUpModel->getBone(boneName);
    if (!bone) return;
    bone->changeDisplayWithIndex(0, true);
    engine::Sprite* picture = engine::Sprite::create(imagePath);
    engine::Node* display = bone->getDisplayRenderNode();
    // A sprite display only swaps its frame, and a missing picture leaves the old one. A bone
    // without a display gets the picture as its display 0, which must then be selected. A display
    // of another type is left alone.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(display)) {
        if (picture) sprite->setSpriteFrame(picture->getSpriteFrame());
    } else if (!display && picture) {
        bone->addDisplay(picture, 0);
        bone->changeDisplayWithIndex(0, true);
    }
}

// Darkens the screen around one bone by clipping a full-screen shade with a stencil shaped from
// the bone's display. The stencil comes from the canvas texture or from the skin's frame; other
// displays get no tips.
void MakeUpLayer::showBoneTips(const std::string& boneName) {
    engine::Bone* bone = _makeUpModel ? _makeUpModel->getBone(boneName) : nullptr;
    engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
    if (!display) return;
    engine::Sprite* stencil = nullptr;
    engine::Vec2 hole;
    if (auto* canvas = dynamic_cast<SmearBone*>(display)) {
        if (!canvas->getSprite()) return;
        stencil = engine::Sprite::createWithTexture(canvas->getSprite()->getTexture());
        if (!stencil) return;
        // A canvas is a render texture, stored bottom up, so it is flipped to match what the
        // player sees.
        stencil->setFlippedY(true);
        stencil->getTexture()->setAntiAliasTexParameters();
        hole = canvas->getParent() ? canvas->getParent()->convertToWorldSpace(canvas->getPosition()) : canvas->getPosition();
    } else if (auto* skin = dynamic_cast<engine::Sprite*>(display)) {
        stencil = engine::Sprite::createWithSpriteFrame(skin->getSpriteFrame());
        if (!stencil) return;
        stencil->setAnchorPoint(skin->getAnchorPoint());
        // This is the world position of the skin's anchor point, which is why the stencil took
        // over the same anchor above.
        hole = skin->convertToWorldSpaceAR(engine::Vec2::ZERO);
    } else {
        return;
    }
    // Old tips go only once a new stencil exists, so a bone that cannot be highlighted leaves the
    // earlier tips up. Removing them by name first keeps two shades from stacking.
    hideBoneTips();
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 centre = director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    if (!clip) return;
    clip->setInverted(true);
    clip->setName(kTipsName);
    clip->setPosition(centre);
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, kTipsShade), visible.width, visible.height);
    // The clip sits at the centre of the screen, while the shade grows from its lower left corner:
    // at 960 by 640 it starts at (-480, -320).
    shade->setPosition(engine::Vec2(-visible.width / 2, -visible.height / 2));
    clip->addChild(shade);
    engine::Sprite* picture = engine::Sprite::createWithTexture(stencil->getTexture(), stencil->getTextureRect());
    picture->setFlippedY(stencil->isFlippedY());
    picture->setAnchorPoint(stencil->getAnchorPoint());
    // The conversion relies on the clip's position, which has to be set before this point.
    const engine::Vec2 local = clip->convertToNodeSpace(hole);
    stencil->setPosition(local);
    picture->setPosition(local);
    clip->addChild(picture);
    addToUILayer(clip, 0);
}

void MakeUpLayer::hideBoneTips() {
    if (getUILayer()) getUILayer()->removeChildByName(kTipsName);
}

// Sets the size of the render target that capture() makes, so it has to be called before a
// combined picture is taken.
void MakeUpLayer::setMakeUpSizeAndScale(const engine::Size& size, float) { _makeUpSize = size; }

// Draws the named bones into one transparent texture in list order, later ones on top. x counts
// from the middle of the target and y from its bottom: at width 512, x = 10 shifts the drawing by
// 266. Unknown or bare bones are skipped, and without a model the picture is empty.
engine::Sprite* MakeUpLayer::capture(const std::vector<std::string>& bones, float x, float y) {
    const int width = static_cast<int>(_makeUpSize.width);
    const int height = static_cast<int>(_makeUpSize.height);
    if (!engine::Texture2D::isPowerOfTwo(width) || !engine::Texture2D::isPowerOfTwo(height))
        ENGINE_LOGW("Mipmap texture only works in POT textures (%s:%d)", __FILE__, __LINE__);
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) return nullptr;
    target->beginWithClear(0, 0, 0, 0);
    if (_makeUpModel) {
        auto* renderer = engine::Director::getInstance()->getRenderer();
        for (const std::string& name : bones) {
            engine::Bone* bone = _makeUpModel->getBone(name);
            engine::Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
            if (!display) continue;
            // Shifted through the drawing transform, not the position: a canvas display keeps
            // its place on the bone as a fixed transform and would ignore a moved position.
            const engine::Mat4 shift = engine::Mat4::translation(_makeUpSize.width / 2 + x, y, 0.f);
            display->visit(renderer, shift, engine::FLAGS_DIRTY_MASK);
        }
    }
    target->end();
    engine::Texture2D* texture = target->getSprite()->getTexture();
    // The mipmaps must exist before the filter is set, because setCaptureFilter chooses by
    // hasMipmaps.
    texture->generateMipmap();
    setCaptureFilter(texture);
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // Drawing onto a transparent target leaves colours already multiplied by their alpha; ordinary
    // blending would multiply them again and darken soft edges.
    if (sprite) sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return sprite;
}

engine::Sprite* MakeUpLayer::saveMakeUpSprite(float x, float y) { return capture(_saveBoneNames, x, y); }

engine::Sprite* MakeUpLayer::saveMakeUpSpriteEyelash(float x, float y) { return capture(_eyelashBoneNames, x, y); }

// Wraps the bone's canvas texture without copying it, so later painting shows in the returned
// sprite too. Where there is no model, bone or canvas, the caller gets an empty sprite to work
// with.
engine::Sprite* MakeUpLayer::canvasSprite(const std::string& boneName) {
    if (!_makeUpModel) {
        ENGINE_LOGE("%s", kNoModelCapture);
        return engine::Sprite::create();
    }
    engine::Bone* bone = _makeUpModel->getBone(boneName);
    auto* canvas = bone ? dynamic_cast<SmearBone*>(bone->getDisplayRenderNode()) : nullptr;
    if (!canvas || !canvas->getSprite()) {
        ENGINE_LOGW("MakeUpLayer: bone %s %s; its capture is empty", boneName.c_str(),
                    bone ? "shows no canvas" : "is not in the model");
        return engine::Sprite::create();
    }
    engine::Sprite* sprite = engine::Sprite::createWithTexture(canvas->getSprite()->getTexture());
    if (!sprite) return engine::Sprite::create();
    sprite->setFlippedY(true);
    sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    return sprite;
}

engine::Sprite* MakeUpLayer::getMakeUpSprite(const std::string& boneName) { return canvasSprite(boneName); }

engine::Sprite* MakeUpLayer::getMakeUpSpriteEyelash(const std::string& boneName) { return canvasSprite(boneName); }

// Refills the map with one entry per saved bone name; the RefPtr values keep the sprites alive
// beyond this frame. Without mipmap, or if the copy target cannot be made, an entry goes on
// drawing the live canvas.
void MakeUpLayer::saveMakeUpInMap(std::map<std::string, engine::RefPtr<engine::Sprite>>& map, bool mipmap) {
    map.clear();
    for (const std::string& name : _saveBoneNames) {
        engine::Sprite* sprite = getMakeUpSprite(name);
        engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
        if (mipmap && texture) {
            // The sprite draws the live canvas; its mipmaps and filter go on a copy.
            const engine::Size size = texture->getContentSize();
            engine::RenderTexture* copy = engine::RenderTexture::create(int(size.width), int(size.height));
            if (copy) {
                copy->beginWithClear(0, 0, 0, 0);
                engine::Sprite* source = engine::Sprite::createWithTexture(texture);
                // With the anchor in the corner, the sprite fills the target under the identity
                // transform; a centred anchor would leave only its upper right quarter inside.
                source->setAnchorPoint(engine::Vec2::ZERO);
                source->setFlippedY(true);  // upright, so the copy is stored as the canvas is
                // With blending off, colour and alpha are copied exactly as the canvas holds them.
                source->setBlendFunc(engine::BlendFunc::DISABLE);
                source->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
                copy->end();
                engine::Texture2D* copied = copy->getSprite()->getTexture();
                copied->generateMipmap();
                setCaptureFilter(copied);
                sprite = engine::Sprite::createWithTexture(copied);
                // The copy is stored bottom up like the canvas, so it needs the same flip as
                // canvasSprite gives.
                sprite->setFlippedY(true);
                sprite->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
            }
        }
        map[name] = sprite;
    }
}

void MakeUpLayer::slideGrid(const engine::Vec2& to, float duration) { slideGrid(_grid, to, duration); }

void MakeUpLayer::slideGrid(engine::Node* node, const engine::Vec2& to, float duration, engine::FiniteTimeAction* then) {
    if (!node) return;
    // An earlier slide is stopped first, or both would move the node at once.
    node->stopActionByTag(kGridSlideTag);
    engine::FiniteTimeAction* move = engine::MoveTo::create(duration, to);
    engine::Action* slide = then ? engine::Sequence::create(move, then, nullptr) : move;
    // The tag goes on the whole sequence, so stopping a slide also drops its follow-up action.
    slide->setTag(kGridSlideTag);
    node->runAction(slide);
}

// The callbacks are set on every entry because onExit removes them; a layer that is shown again
// would otherwise get no tool events.
void MakeUpLayer::onEnter() {
    GuitarGameBaseLayer::onEnter();
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback([this](Tool* t) { toolBegin(t); });
    manager->setToolMoveCallback([this](Tool* t) { toolMove(t); });
    manager->setToolEndCallback([this](Tool* t) { toolEnd(t); });
    manager->setToolClickCallback([this](Tool* t) { toolClick(t); });
    manager->setTouchToolCallback([this](Tool* t) { return touchTool(t); });
    manager->setToolNotUseCallback([this](Tool* t) { toolCanNotUse(t); });
}

void MakeUpLayer::onExit() {
    // The callbacks point into this layer and the tools' timers into its model: neither may
    // outlive the stage.
    ToolManager* manager = ToolManager::getInstance();
    // The callbacks go before the tools, so clearing the tools cannot call back into a layer that
    // is leaving.
    manager->clearToolfnCall();
    manager->clear(true);
    GuitarGameBaseLayer::onExit();
}
