/*
 * Prepares a stage on which the prize wheel runs predictably: chance, video availability and the
 * item catalogue are all set by the test. SetUp writes layouts, pictures and the catalogue, then
 * replaces the wheel's random source and the video hooks with functions that read this fixture's
 * fields. A test fills those fields, opens the wheel and looks up nodes, texts, audio calls or the
 * prize popup by name. TearDown takes the replacements out again, because they are static and
 * point into the fixture.
 */
#pragma once
// The prize wheel and the free store on the UI fixture: their layouts, a small catalogue with
// item pictures, a scripted random source and rewarded-video hooks.
#include <cmath>
#include <string>
#include <vector>

#include "FortuneWheel.h"
#include "ItemPrize.h"
#include "NodeHelper.h"
#include "QVAdsManager.h"
#include "RewardVideo.h"
#include "UiFixture.h"
#include "engine/audio/AudioBackendRecording.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Text.h"

// Sector colours: sector i is drawn in kSector[i].
inline const engine::Color4B kSector[6] = {{255, 0, 0, 255},   {0, 200, 0, 255},   {0, 0, 255, 255},
                                           {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}};
// The layout below uses kRadius but writes the centre as the literals 320 and 560, so moving the
// wheel means changing both places.
constexpr float kWheelX = 320.f, kWheelY = 560.f, kRadius = 150.f;

// Builds the wheel layout as text; without the hint, the countdown node is left out altogether.
// Sector 0 stands at 90 degrees, offset (0, 150); sector 1 at 150 degrees, about (-129.9, 75), up
// and to the left.
inline std::string raffleLayout(bool withHint) {
    std::string sectors;
    for (int i = 0; i < 6; ++i) {
        // i x 60 degrees counter-clockwise of the pointer, which stands straight above the centre.
        const double a = (90.0 + 60.0 * i) * M_PI / 180.0;
        // The comma goes before each sector but the first, which keeps the JSON list valid.
        sectors += std::string(i ? "," : "") + R"({"kind": "Sprite", "name": "sector_)" + std::to_string(i) +
                   R"(", "texture": "sector_)" + std::to_string(i) + R"(.png", "position": [)" +
                   std::to_string(kRadius * std::cos(a)) + ", " + std::to_string(kRadius * std::sin(a)) + "]}";
    }
    // The fragment brings its own trailing comma, so an empty hint still leaves a valid child
    // list.
    std::string hint = withHint ? R"({"kind": "Node", "name": "hint", "position": [320, 250], "children": [
        {"kind": "Text", "name": "time", "text": "00:00:00"}]},)"
                                : "";
    return R"({"format": "bandstyle-layout",
  "root": {"kind": "Node", "name": "raffle_root", "size": [640, 960], "children": [
    {"kind": "Node", "name": "raffle", "position": [320, 560], "children": [)" +
           sectors + R"(]},
    {"kind": "Button", "name": "btn_start", "position": [320, 560], "size": [80, 80], "children": [
      {"kind": "Node", "name": "getfree_start"},
      {"kind": "Node", "name": "diamond_start", "children": [{"kind": "Text", "name": "price", "text": "1500"}]}]},
    )" + hint +
           R"(
    {"kind": "Button", "name": "btn_close", "position": [580, 900], "size": [60, 60]}]},
  "timeline": {"duration": 60, "animations": [{"name": "in", "start": 0, "end": 20},
    {"name": "out", "start": 21, "end": 40}, {"name": "start", "start": 41, "end": 60}], "tracks": []}})";
}

inline const char* kGotLayout = R"({"format": "bandstyle-layout",
  "root": {"kind": "Panel", "name": "got_root", "size": [640, 960], "touchEnabled": true, "children": [
    {"kind": "Sprite", "name": "gift_star", "texture": "box.png", "position": [320, 600]},
    {"kind": "Text", "name": "quantity", "position": [320, 480], "text": "+0"},
    {"kind": "Button", "name": "btn_get", "position": [320, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_get_1", "position": [160, 330], "size": [150, 70]},
    {"kind": "Button", "name": "btn_getfree", "position": [480, 330], "size": [150, 70]}]},
  "timeline": {"duration": 40, "animations": [{"name": "in", "start": 0, "end": 20},
    {"name": "standby", "start": 21, "end": 40}], "tracks": []}})";

// Items: make-up eye 1..6 (free, free, video, fans, video, fans), dress-up top 4 (fans, no
// picture on disk), a tool row.
inline const char* kCatalogue =
    "id,mode,sort,type,coin,icon_url,res\r\n"
    "10101,makeup,eye,0,,,\r\n10102,makeup,eye,0,,,\r\n10103,makeup,eye,1,,,\r\n10104,makeup,eye,2,-20,,\r\n"
    "10105,makeup,eye,1,,,\r\n10106,makeup,eye,2,-30,,\r\n20104,dress,top,2,-20,,\r\n"
    "makeup_tool_rouge,makeup,tool_rouge,2,3,,\r\n";

class WheelFixture : public UiFixture {
protected:
    // The base SetUp comes first because it provides the asset tree and the scene. The catalogue
    // file must be written before initConfig reads it.
    void SetUp() override {
        UiFixture::SetUp();
        writeText("res/raffle.csb", raffleLayout(true));
        writeText("res/got.csb", kGotLayout);
        // One plain colour per sector lets a test tell from the drawn picture which sector stands
        // where.
        for (int i = 0; i < 6; ++i) writeSolidPng("sector_" + std::to_string(i) + ".png", 90, 90, kSector[i]);
        for (int i = 1; i <= 6; ++i)
            writeSolidPng("ui/makeup/eye/icon/" + std::to_string(i) + ".png", 30, 30,
                          engine::Color4B(200, 100, 50, 255));
        for (const char* sound : {FortuneWheel::kOpenSound, FortuneWheel::kSpinSound, FortuneWheel::kStopSound})
            writeText(sound, "sound");
        writeText("Configs/catalogue.csv", kCatalogue);
        IRCManager::getInstance()->initConfig("Configs/catalogue.csv");
        ItemPrize::setProbe(nullptr);
        // Draws come from the test's script in order. Once it is empty, 0 is drawn, which by the
        // rule at drawFor gives 0 mod 100 + 1 = 1, the start of sector 0.
        FortuneWheel::setRandomSource([this] { return nextDraws.empty() ? 0 : popDraw(); });
        // The first hook answers whether a video is ready; the second notes the placement and
        // answers whether it starts. Both read their flags at call time, so a test can change them
        // midway.
        RewardVideo::setHooks({[this](const char*) { return videoReady; },
                               [this](const char* p) {
                                   shown.push_back(p);
                                   return videoStarts;
                               }});
        QVAdsManager::getInstance()->clearDelegates();
    }
    void TearDown() override {
        // These hooks and the random source capture this, so they are removed before the fixture
        // is destroyed.
        RewardVideo::setHooks({});
        FortuneWheel::setRandomSource(nullptr);
        ItemPrize::setProbe(nullptr);
        QVAdsManager::getInstance()->clearDelegates();
        IRCManager::getInstance()->clearDatas();
        UiFixture::TearDown();
    }
    // Needs a non-empty script; the random source checks that before calling.
    int popDraw() {
        int d = nextDraws.front();
        nextDraws.erase(nextDraws.begin());
        return d;
    }
    // The draws that give the sector: d = r mod 100 + 1 falls at the start of its region.
    static int drawFor(int sector) {
        // First value of each sector's region. For sector 3, drawFor returns 75 - 1 = 74, and 74
        // mod 100 + 1 is 75 again. The sector must be 0 to 5.
        static const int starts[6] = {1, 11, 23, 75, 78, 84};
        return starts[sector] - 1;
    }
    FortuneWheel* open() {
        // The callback counts in spinStarts, so a test can see how often the wheel reported a
        // start.
        FortuneWheel* wheel = FortuneWheel::show([this] { ++spinStarts; });
        // "in" covers 20 frames; five more leave a margin.
        frames(25);  // past "in"
        return wheel;
    }
    // Accepts a null root, so lookups can be chained on a popup that did not appear.
    engine::Node* node(engine::Node* root, const std::string& name) { return root ? root->seekByName(name) : nullptr; }
    // World position of the node's anchor point, in the coordinates tap() expects; the node must
    // exist.
    engine::Vec2 at(engine::Node* n) { return n->convertToWorldSpaceAR(engine::Vec2::ZERO); }
    // Found by z order and by a button name that the wheel's layout does not have. Null while no
    // prize is shown.
    engine::Node* prizePopup() {
        for (engine::Node* child : scene->getChildren())
            if (child->getLocalZOrder() == FortuneWheel::kGotZOrder && child->seekByName("btn_get_1")) return child;
        return nullptr;
    }
    std::string text(engine::Node* root, const std::string& name) {
        auto* t = dynamic_cast<engine::ui::Text*>(node(root, name));
        // A missing node, or one that is not a text, gives a marker, so a comparison fails
        // readably instead of crashing.
        return t ? t->getString() : "<none>";
    }
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    // The test clock cut to whole seconds.
    long long now() { return static_cast<long long>(clock.wallSeconds()); }
    // Unlike played(), this leaves the recording as it is, so it counts everything since the last
    // clear.
    int audioCalls(engine::AudioCallKind kind) {
        int n = 0;
        for (const auto& c : engine::SimpleAudioEngine::getInstance()->getRecordingBackend()->calls())
            if (c.kind == kind) ++n;
        return n;
    }

    std::vector<int> nextDraws;
    // Placements passed to the show hook, in order, including those refused because videoStarts is
    // false.
    std::vector<std::string> shown;
    bool videoReady = false;
    bool videoStarts = true;
    int spinStarts = 0;
};
