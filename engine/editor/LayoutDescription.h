#pragma once
// A checked layout in engine values: the parser fills it from the JSON, the builder makes nodes
// of it, so neither needs the other's side. Internal to the layout reader.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine::editor::layout {

struct AudioDescription {
    std::string name;  // the node's name unless the file gives one
    std::string file;
    bool loop = false;
    float volume = 1.f;
};

struct TitleDescription {
    std::string text, font;
    float fontSize = 14.f;
    Color3B color = Color3B::WHITE;
};

struct EdgesDescription {
    ui::LayoutParameter::Horizontal horizontal = ui::LayoutParameter::Horizontal::NONE;
    ui::LayoutParameter::Vertical vertical = ui::LayoutParameter::Vertical::NONE;
};

// One node: each field the file's value, or the default when the file gives none (or the kind
// does not use the key). The builder applies the fields the node's class has.
struct NodeDescription {
    std::string kind, name;

    // Every node.
    std::optional<int> tag;
    int zOrder = 0;
    Vec2 position = Vec2::ZERO;
    std::optional<Vec2> anchor, scale;
    float rotation = 0.f;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    std::optional<Vec2> percentPosition;
    std::optional<ui::Margin> margin;
    std::optional<EdgesDescription> edges;
    std::optional<Size> size;  // with percentSize: every kind but Sprite
    std::optional<Vec2> percentSize;

    // Widgets (and the Sprite's texture type).
    std::optional<bool> touchEnabled;
    bool enabled = true, bright = true, swallowTouches = true;
    ui::Widget::TextureResType textureType = ui::Widget::TextureResType::LOCAL;

    // Pictures: Sprite, ImageView and LoadingBar "texture"; Button; CheckBox; Slider.
    std::string texture;
    std::string normal, pressed, disabled;
    std::string background, backgroundSelected, cross, backgroundDisabled, crossDisabled;
    std::string bar, progressBar, ball, ballPressed, ballDisabled;

    bool flipX = false, flipY = false;                  // Sprite
    std::optional<TitleDescription> title;              // Button
    bool pressedAction = false;
    std::optional<float> zoomScale;
    bool selected = false;                              // CheckBox

    // Text, TextAtlas and TextField.
    std::string text, font, placeholder, charMap, startChar = "0";
    float fontSize = 20.f;
    int itemWidth = 1, itemHeight = 1;
    Color4B textColor = Color4B::WHITE;
    std::optional<Color4B> placeholderColor;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    std::optional<int> maxLength;

    // Slider and LoadingBar ("percent" is whole for a slider).
    double percent = 0;
    int maxPercent = 100;
    ui::LoadingBar::Direction barDirection = ui::LoadingBar::Direction::LEFT;

    // Layout, Panel and ScrollView.
    std::optional<Color3B> backgroundColor;
    uint8_t backgroundOpacity = 255;
    std::optional<std::string> backgroundImage;
    std::optional<bool> clipping;  // absent: off for a panel, on for a scroll view
    ui::ScrollView::Direction scrollDirection = ui::ScrollView::Direction::VERTICAL;
    std::optional<Size> innerSize;
    bool bounce = false, inertia = true, scrollBar = true;

    std::vector<AudioDescription> components;
    std::vector<NodeDescription> children;
};

struct LayoutDescription {
    NodeDescription root;
    std::shared_ptr<TimelineData> timeline;  // null when the file has none
};

}  // namespace engine::editor::layout
