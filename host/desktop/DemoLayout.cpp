/*
 * Builds the demo card from the JSON held in kLayout and wires its animations together.
 * createDemoLayout first puts two drawn button pictures in the texture cache, then reads the same
 * text twice, once for the node tree and once for the timeline. The timeline runs on the root and
 * plays "in", after which a last-frame callback switches to a looping "standby". A click updates
 * the count, arms that callback again and plays "click", so the card returns to idling.
 */
#include "DemoLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace desktop {
namespace {

// Names tie the parts together: tracks find their nodes by "name", and createDemoLayout looks up
// "btn_play" and "count", so a rename has to be made everywhere. The clips share one frame line
// without overlapping; at 60 frames a second "in" (0 to 24) lasts 0.4 s. "standby" starts and ends
// at rotation 0, so its loop has no jump.
const char* const kLayout = R"({
  "format": "bandstyle-layout",
  "comment": "The demo card: a panel with a title, a button and a tap count.",
  "root": {"kind": "Node", "name": "demo_ui", "size": [640, 960], "children": [
    {"kind": "Layout", "name": "card", "anchor": [0.5, 0.5], "position": [550, 870], "size": [150, 130],
     "backgroundColor": [70, 44, 120], "backgroundOpacity": 235, "touchEnabled": true, "children": [
      {"kind": "Text", "name": "title", "text": "Layout", "fontSize": 22, "textColor": [255, 214, 120],
       "position": [75, 108]},
      {"kind": "Button", "name": "btn_play", "normal": "demo:button", "pressed": "demo:button_on",
       "position": [75, 64], "pressedAction": true, "title": {"text": "Play", "fontSize": 24}},
      {"kind": "Text", "name": "count", "text": "taps: 0", "fontSize": 18, "position": [75, 20]}
    ]}
  ]},
  "timeline": {
    "frameRate": 60,
    "animations": [
      {"name": "in", "start": 0, "end": 24}, {"name": "standby", "start": 25, "end": 85},
      {"name": "click", "start": 86, "end": 100}],
    "tracks": [
      {"node": "card", "property": "scale", "frames": [
        {"frame": 0, "value": 0.2, "ease": "backOut"}, {"frame": 24, "value": 1}]},
      {"node": "card", "property": "opacity", "frames": [{"frame": 0, "value": 0}, {"frame": 12, "value": 255}]},
      {"node": "title", "property": "rotation", "frames": [
        {"frame": 25, "value": 0, "ease": "sineInOut"}, {"frame": 55, "value": -6, "ease": "sineInOut"},
        {"frame": 85, "value": 0}]},
      {"node": "btn_play", "property": "scale", "frames": [
        {"frame": 86, "value": 1, "ease": "quadOut"}, {"frame": 93, "value": 1.25, "ease": "quadIn"},
        {"frame": 100, "value": 1}]},
      {"node": "count", "property": "color", "frames": [
        {"frame": 86, "value": [255, 120, 160]}, {"frame": 100, "value": [255, 255, 255]}]}
    ]
  }
})";

// A rounded rectangle, straight alpha, uploaded under the key (once).
void makeButtonPicture(const std::string& key, const Color3B& colour) {
    TextureCache* cache = TextureCache::getInstance();
    if (cache->getTextureForKey(key)) return;
    const int w = 110, h = 44;
    const float r = 14.f;
    std::vector<uint8_t> raw(size_t(w) * h * 4);
    Image* image = Image::create();
    if (!image->initWithRawData(raw.data(), raw.size(), w, h)) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance from the pixel's centre to the inner rectangle that lies r inside each
            // edge, 0 within it. At x = 0 and at x = 109 dx is 13.5.
            const float dx = std::max({r - x - 0.5f, x + 0.5f - (w - r), 0.f});
            const float dy = std::max({r - y - 0.5f, y + 0.5f - (h - r), 0.f});
            // The half pixel softens the rim. Halfway down the left edge the distance is 13.5,
            // giving 1; at the corner pixel it is about 19.1, clamped to 0.
            const float a = std::clamp(r - std::hypot(dx, dy) + 0.5f, 0.f, 1.f);
            image->setPixel(x, y, Color4B(colour.r, colour.g, colour.b, uint8_t(std::lround(a * 255))));
        }
    cache->addImage(image, key);
}

}  // namespace

Node* createDemoLayout() {
    // The layout names these keys as the button's pictures, so they are put in the cache before it
    // is read.
    makeButtonPicture("demo:button", Color3B(232, 64, 120));
    makeButtonPicture("demo:button_on", Color3B(255, 120, 160));
    Node* root = editor::LayoutReader::createNodeFromString(kLayout, "demo layout");
    editor::ActionTimeline* timeline = editor::LayoutReader::createTimelineFromString(kLayout, "demo layout");
    if (!root || !timeline) return nullptr;
    root->runAction(timeline);

    // At the end of "in" or "click": idle.
    auto idle = [timeline] {
        timeline->clearLastFrameCallFunc();
        timeline->play("standby", true);
    };
    timeline->setLastFrameCallFunc(idle);
    timeline->play("in", false);

    auto* button = dynamic_cast<ui::Button*>(root->seekByName("btn_play"));
    auto* count = dynamic_cast<ui::Text*>(root->seekByName("count"));
    if (button && count) {
        // The tap count lives in the listener itself, hence mutable; the first click shows "taps:
        // 1".
        button->addClickEventListener([timeline, count, idle, taps = 0](Ref*) mutable {
            count->setString("taps: " + std::to_string(++taps));
            // idle removes itself when it runs, so each click has to set it again.
            timeline->setLastFrameCallFunc(idle);
            timeline->play("click", false);
        });
    }
    return root;
}

}  // namespace desktop
