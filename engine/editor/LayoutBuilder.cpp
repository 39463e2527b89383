/*
 * Turns a node description into live engine nodes, depth first. buildNode picks the class from the
 * kind text, applies the settings that belong to that class, then size, placement, colour and
 * layout settings, then the audio components, and last builds and adds the children by calling
 * itself. A kind that createOfKind does not know gives null, and the parent then goes on without
 * that child and its whole subtree. buildTimeline stands apart and needs no nodes.
 */
#include "engine/editor/LayoutBuilder.h"

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/editor/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WidgetSupport.h"

namespace engine::editor::layout {

namespace {

// Kinds are matched by exact, case-sensitive text. Some nodes come out incomplete: a Slider has no
// textures from the description yet and a LoadingBar starts at 0 percent, and applyKindData fills
// these in.
Node* createOfKind(const NodeDescription& d) {
    const std::string& kind = d.kind;
    const auto type = d.textureType;
    if (kind == "Node") return Node::create();
    if (kind == "Sprite") {
        Sprite* s = Sprite::create();
        if (s) ui::support::loadSpriteTexture(s, d.texture, type);
        return s;
    }
    if (kind == "ImageView") return ui::ImageView::create(d.texture, type);
    if (kind == "Button") return ui::Button::create(d.normal, d.pressed, d.disabled, type);
    if (kind == "CheckBox")
        return ui::CheckBox::create(d.background, d.backgroundSelected, d.cross, d.backgroundDisabled, d.crossDisabled, type);
    if (kind == "Text") return ui::Text::create(d.text, d.font, d.fontSize);
    if (kind == "TextAtlas") return ui::TextAtlas::create(d.text, d.charMap, d.itemWidth, d.itemHeight, d.startChar);
    if (kind == "TextField") return ui::TextField::create(d.placeholder, d.font, d.fontSize);
    if (kind == "Slider") return ui::Slider::create();
    if (kind == "LoadingBar") return ui::LoadingBar::create(d.texture, type, 0.f);
    if (kind == "Layout" || kind == "Panel") return ui::Layout::create();
    if (kind == "ScrollView") return ui::ScrollView::create();
    return nullptr;
}

void applyLayoutData(Node* node, const NodeDescription& d) {
    // A node that already has a layout parameter gets the values written there. Others are bound
    // to a LayoutComponent only when the description gives at least one of these four settings, so
    // plain nodes carry no extra component.
    const bool wanted = d.percentPosition || d.percentSize || d.margin || d.edges;
    ui::LayoutParameter* p = ui::Helper::getLayoutParameter(node);
    if (!p) {
        if (!wanted) return;
        p = ui::LayoutComponent::bind(node)->getParameter();
    }
    if (d.percentPosition) {
        p->setPositionType(ui::LayoutParameter::PositionType::PERCENT);
        p->setPositionPercent(*d.percentPosition);
    }
    if (d.percentSize) {
        p->setSizeType(ui::LayoutParameter::SizeType::PERCENT);
        p->setSizePercent(*d.percentSize);
    }
    if (d.margin) p->setMargin(*d.margin);
    if (d.edges) {
        p->setHorizontalEdge(d.edges->horizontal);
        p->setVerticalEdge(d.edges->vertical);
    }
}

// The casts are tested one after another, not as alternatives, so a node goes through each block
// whose class it is or derives from. A block for a base class must therefore leave out what a
// derived class sets differently.
void applyKindData(Node* node, const NodeDescription& d) {
    if (auto* s = dynamic_cast<Sprite*>(node)) {
        s->setFlippedX(d.flipX);
        s->setFlippedY(d.flipY);
    }
    if (auto* b = dynamic_cast<ui::Button*>(node)) {
        if (d.title) {
            b->setTitleFontSize(d.title->fontSize);
            b->setTitleColor(d.title->color);
            b->setTitleFontName(d.title->font);
            b->setTitleText(d.title->text);
        }
        b->setPressedActionEnabled(d.pressedAction);
        if (d.zoomScale) b->setZoomScale(*d.zoomScale);
    }
    if (auto* c = dynamic_cast<ui::CheckBox*>(node)) c->setSelected(d.selected);
    // A TextAtlas is a Text too, but takes none of these keys.
    if (auto* t = dynamic_cast<ui::Text*>(node); t && d.kind == "Text") {
        t->setTextColor(d.textColor);
        t->setTextHorizontalAlignment(d.hAlign);
        t->setTextVerticalAlignment(d.vAlign);
    }
    if (auto* t = dynamic_cast<ui::TextField*>(node)) {
        t->setTextColor(d.textColor);
        // Without a colour in the description the field's present one is written back, so nothing
        // changes.
        t->setPlaceHolderColor(d.placeholderColor.value_or(t->getPlaceHolderColor()));
        if (d.maxLength) {
            t->setMaxLengthEnabled(true);
            t->setMaxLength(*d.maxLength);
        }
        t->setString(d.text);
    }
    if (auto* s = dynamic_cast<ui::Slider*>(node)) {
        s->loadBarTexture(d.bar, d.textureType);
        s->loadProgressBarTexture(d.progressBar, d.textureType);
        s->loadSlidBallTextures(d.ball, d.ballPressed, d.ballDisabled, d.textureType);
        // The maximum goes in before the value, so the value is set with the description's own
        // scale in place. The cast drops a fraction: 33.7 would become 33, while the LoadingBar
        // below takes a float.
        s->setMaxPercent(d.maxPercent);
        s->setPercent(static_cast<int>(d.percent));
    }
    if (auto* l = dynamic_cast<ui::LoadingBar*>(node)) {
        l->setDirection(d.barDirection);
        l->setPercent(static_cast<float>(d.percent));
    }
    if (auto* l = dynamic_cast<ui::Layout*>(node)) {
        if (d.backgroundColor) {
            l->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
            l->setBackGroundColor(*d.backgroundColor);
        }
        l->setBackGroundColorOpacity(d.backgroundOpacity);
        if (d.backgroundImage) l->setBackGroundImage(*d.backgroundImage, d.textureType);
        // A ScrollView gets its clipping in the next block, because without a given value its
        // default is true, and here it is false.
        if (d.kind != "ScrollView") l->setClippingEnabled(d.clipping.value_or(false));
    }
    if (auto* s = dynamic_cast<ui::ScrollView*>(node)) {
        s->setDirection(d.scrollDirection);
        s->setClippingEnabled(d.clipping.value_or(true));
        s->setBounceEnabled(d.bounce);
        s->setInertiaScrollEnabled(d.inertia);
        s->setScrollBarEnabled(d.scrollBar);
    }
}

}  // namespace

Node* buildNode(const NodeDescription& d) {
    Node* node = createOfKind(d);
    if (!node) return nullptr;
    auto* widget = dynamic_cast<ui::Widget*>(node);

    node->setName(d.name);
    if (d.tag) node->setTag(*d.tag);
    applyKindData(node, d);

    // A size from the file is the size: the widget's picture or text fits it.
    if (widget && (d.size || d.percentSize)) widget->ignoreContentAdaptWithSize(false);
    // Size comes after applyKindData, so the textures and texts loaded there are already in place
    // and the given size has the last word.
    if (d.size) node->setContentSize(*d.size);
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(node); scroll && d.innerSize)
        scroll->setInnerContainerSize(*d.innerSize);

    if (d.anchor) node->setAnchorPoint(*d.anchor);
    node->setPosition(d.position);
    if (d.scale) node->setScale(d.scale->x, d.scale->y);
    node->setRotation(d.rotation);
    node->setVisible(d.visible);
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    node->setOpacity(d.opacity);
    node->setColor(d.color);
    applyLayoutData(node, d);

    if (widget) {
        // An absent touchEnabled keeps the widget's own default, whereas the three flags below are
        // written for each widget.
        if (d.touchEnabled) widget->setTouchEnabled(*d.touchEnabled);
        widget->setEnabled(d.enabled);
        widget->setBright(d.bright);
        widget->setSwallowTouches(d.swallowTouches);
    }

    for (const AudioDescription& a : d.components) {
        AudioComponent* audio = AudioComponent::create();
        // The name is set before addComponent, which turns down a second component of the same
        // name; the node is still built without it.
        audio->setName(a.name);
        audio->setFile(a.file);
        audio->setLoop(a.loop);
        audio->setVolume(a.volume);
        if (!node->addComponent(audio))
            ENGINE_LOG(Warn, kLogTag, "node %s: a second component named %s is left out", node->getName().c_str(),
                       audio->getName().c_str());
    }
    // Children are built in the order of the description, and each passes its own zOrder to
    // addChild. A null child is skipped without a log line here.
    for (const NodeDescription& child : d.children)
        if (Node* n = buildNode(child)) node->addChild(n, child.zOrder);
    return node;
}

ActionTimeline* buildTimeline(const LayoutDescription& d) {
    return d.timeline ? ActionTimeline::create(d.timeline) : nullptr;
}

}  // namespace engine::editor::layout
