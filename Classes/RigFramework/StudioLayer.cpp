/*
 * Builds a screen from an editor layout and routes its button and check box events through the
 * layer. initWithCSBFile loads the tree, sizes it, hooks the controls and keeps the timeline;
 * initWithFile only loads a widget tree and adds it. Hooked events pass through onClick or
 * onCBClick to the overridable onButtonClick or onCheckBoxClick, and after that to
 * playEffectByNode for the sound. playAndRemove takes the layer away at the end of an animation on
 * the kept timeline, so it animates only when one was loaded.
 */
#include "StudioLayer.h"

#include "QVAudioUtil.h"
#include "engine/2d/Director.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/AudioComponent.h"
#include "engine/editor/LayoutReader.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "RigResolution.h"

using namespace engine;

namespace {
const char* const kTag = "StudioLayer";
}  // namespace

StudioLayer::StudioLayer() = default;

// Clears cached textures that nothing uses any more, so a later screen that needs one of them has
// to load it again.
StudioLayer::~StudioLayer() { TextureCache::getInstance()->removeUnusedTextures(); }

StudioLayer* StudioLayer::createWithCSB(const std::string& path) {
    auto* layer = new StudioLayer();
    if (layer->initWithCSBFile(path)) {
        layer->autorelease();
        return layer;
    }
    // The layer has not been handed to the autorelease pool on this path, so it is deleted
    // directly.
    delete layer;
    return nullptr;
}

StudioLayer* StudioLayer::create(const std::string& jsonPath) {
    auto* layer = new StudioLayer();
    if (layer->initWithFile(jsonPath)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool StudioLayer::initWithCSBFile(const std::string& path) {
    if (!CFLayer::init()) return false;
    Node* root = path.empty() ? nullptr : editor::LayoutReader::createNode(path);
    if (root == nullptr) {
        ENGINE_LOG(Warn, kTag, "no layout loaded from \"%s\": the layer has no root", path.c_str());
        // _root stays null here, which setClickForBtns, setClickForCheckBoxs and findViewByName
        // all accept.
        return true;
    }
    _root = root;
    // The size must be set before doLayout, which places the children relative to their parent's
    // size.
    _root->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(_root);
    addToUILayer(_root, kUIZOrder, 0);
    // The null handler selects the layer's own onClick, so a subclass receives the events just by
    // overriding onButtonClick.
    setClickForBtns(_root, nullptr);
    setClickForCheckBoxs(_root, nullptr);
    if (editor::ActionTimeline* timeline = editor::LayoutReader::createTimeline(path)) {
        // The member holds its own reference, so the timeline stays usable for playAndRemove
        // whatever becomes of the action running on the root.
        _timeline = timeline;
        _root->runAction(timeline);
    }
    return true;
}

bool StudioLayer::initWithFile(const std::string& path) {
    if (!CFLayer::init()) return false;
    if (ui::Widget* root = path.empty() ? nullptr : editor::LayoutReader::createWidget(path)) {
        _root = root;
        addToUILayer(_root, kUIZOrder, 0);
    } else {
        ENGINE_LOG(Warn, kTag, "no widget tree loaded from \"%s\"", path.c_str());
    }
    return true;
}

void StudioLayer::setBackground(const std::string& path) {
    if (_background == nullptr) {
        _background = Sprite::create(path);
        // A picture that fails to load leaves _background null, so the next call tries to create
        // the sprite again.
        if (_background == nullptr) return;
        _background->setScale(kBackgroundScale);
        // Reads SCREEN_SIZE, which must have been written by now: 640 x 1136 puts the centre at
        // (320, 568).
        _background->setPosition(
            Vec2(rigFramework::SCREEN_SIZE.width * 0.5f, rigFramework::SCREEN_SIZE.height * 0.5f));
        addToBgLayer(_background, 0, 0);
    } else {
        _background->setTexture(path);
    }
}

void StudioLayer::setClickForBtns(Node* node, const TouchHandler& handler) {
    if (node == nullptr) return;
    if (auto* button = dynamic_cast<ui::Button*>(node)) {
        // The default listener captures the layer without retaining it, so a button hooked this
        // way must not be clicked after the layer is gone.
        if (handler) button->addTouchEventListener(handler);
        else button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType phase) { onClick(sender, phase); });
    }
    for (Node* child : node->getChildren()) setClickForBtns(child, handler);
}

void StudioLayer::setClickForCheckBoxs(Node* node, const CheckBoxHandler& handler) {
    if (node == nullptr) return;
    if (auto* box = dynamic_cast<ui::CheckBox*>(node)) {
        if (handler) box->addEventListener(handler);
        else box->addEventListener([this](Ref* sender, ui::CheckBox::EventType event) { onCBClick(sender, event); });
    }
    for (Node* child : node->getChildren()) setClickForCheckBoxs(child, handler);
}

// Unlike setClickForBtns, this neither descends further nor falls back to onClick: an empty
// handler is passed on as it stands.
void StudioLayer::setBtnClickCall(Node* node, const TouchHandler& handler) {
    if (node == nullptr) return;
    for (Node* child : node->getChildren())
        if (auto* button = dynamic_cast<ui::Button*>(child)) button->addTouchEventListener(handler);
}

void StudioLayer::setMusicClick(const std::string& checkBoxName) {
    ui::CheckBox* box = findViewByName<ui::CheckBox>(_root, checkBoxName);
    if (box == nullptr) return;
    box->addEventListener([this](Ref* sender, ui::CheckBox::EventType) {
        // The switch comes first, so the check in playEffectByNode goes by the state after it, not
        // before.
        QVAudioUtil::getInstance()->switchAllAudio();
        playEffectByNode(dynamic_cast<Node*>(sender));
    });
    // Sets the starting look from the current state; the negation is there because a selected box
    // stands for silence.
    box->setSelected(!QVAudioUtil::getInstance()->getAudioState());
}

void StudioLayer::setMusicClick(const std::string& checkBoxName, const std::string& effectPath) {
    ui::CheckBox* box = findViewByName<ui::CheckBox>(_root, checkBoxName);
    if (box == nullptr) return;
    // Captures only a copy of the path, so the listener depends on neither the layer nor the
    // caller's string.
    box->addEventListener([effectPath](Ref*, ui::CheckBox::EventType) {
        QVAudioUtil::getInstance()->switchAllAudio();
        QVAudioUtil::getInstance()->playEffect(effectPath.c_str(), false);
    });
    box->setSelected(!QVAudioUtil::getInstance()->getAudioState());
}

void StudioLayer::onClick(Ref* sender, ui::Widget::TouchEventType phase) {
    // The handler may remove the sender: keep it for the sound that follows.
    RefPtr<Ref> keep(sender);
    onButtonClick(sender, phase);
    // Press, move and cancel phases reach onButtonClick without a sound; only a completed click
    // goes on to the effect.
    if (phase == ui::Widget::TouchEventType::ENDED)
        if (auto* node = dynamic_cast<Node*>(sender)) playEffectByNode(node);
}

void StudioLayer::onCBClick(Ref* sender, ui::CheckBox::EventType event) {
    RefPtr<Ref> keep(sender);
    onCheckBoxClick(sender, event);
    if (auto* node = dynamic_cast<Node*>(sender)) playEffectByNode(node);
}

// The base version only logs, so a screen without an override still gets its click sounds.
void StudioLayer::onButtonClick(Ref*, ui::Widget::TouchEventType) { ENGINE_LOG(Debug, kTag, "do something here..."); }

void StudioLayer::onCheckBoxClick(Ref*, ui::CheckBox::EventType) { ENGINE_LOG(Debug, kTag, "do something here..."); }

void StudioLayer::playEffectByNode(Node* node) {
    if (node == nullptr) return;
    // A node named "close" looks for "close_Audio" in its own subtree, and the same string then
    // names the component on the node found.
    const std::string key = node->getName() + kAudioSuffix;
    Node* holder = node->seekByName(key);
    if (holder == nullptr) return;
    // A missing component and one of another type both give null here, and the check below then
    // plays nothing.
    auto* audio = dynamic_cast<editor::AudioComponent*>(holder->getComponent(key));
    QVAudioUtil* util = QVAudioUtil::getInstance();
    // The effects switch counts as well as the sound switches.
    if (audio && util->getAudioState() && util->getEffectState()) audio->play();
}

void StudioLayer::playAndRemove(const std::string& animation) {
    editor::ActionTimeline* timeline = getActionTimeLine();
    if (timeline == nullptr) {
        // Leaving the parent can drop the last reference, so this one keeps the layer alive until
        // the call has finished.
        RefPtr<StudioLayer> keep(this);
        removeFromParent();
        return;
    }
    // The callback is installed before play, so that an animation that ends at once still finds it
    // and the layer is removed.
    timeline->setLastFrameCallFunc([this] {
        getActionTimeLine()->clearLastFrameCallFunc();
        RefPtr<StudioLayer> keep(this);
        removeFromParent();
    });
    timeline->play(animation, false);
}

void StudioLayer::onEnter() { CFLayer::onEnter(); }

void StudioLayer::onExit() { CFLayer::onExit(); }
