/*
 * Gathers the small services a game's screens lean on: random values, calendar arithmetic, stored
 * day and first-time flags, string cutting, touch listeners, screen locks and tips, debug
 * overlays, captures to textures, bone skins, editor layouts and widget margins. Touch helpers
 * funnel into setNodeEvent, which reports a touch as phase 0 to 3, and the scene helpers fall back
 * on the running scene where a null node is allowed. Captures save node placements, move the
 * nodes, draw them and put the placements back, in that order. The instance holds the random
 * source, the debug switch and the text tip state, while the armature movement sequence lives in
 * statics shared by the whole process.
 */
#include "NodeHelper.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include <algorithm>
#include <cstdarg>
#include <deque>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/2d/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/text/Label.h"
#include "engine/2d/Layer.h"
#include "engine/2d/RenderTexture.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/events/Touch.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Armature.h"
#include "engine/editor/ArmatureAnimation.h"
#include "engine/editor/Bone.h"
#include "engine/editor/ActionTimeline.h"
#include "engine/editor/LayoutReader.h"
#include "engine/editor/Skin.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"

namespace {
// Says that the minimum is greater than the maximum; shared by randomI and randomF.
const char* const kMinAboveMax = "最小值大于最大值错误";

// C++ division cuts toward zero, so a quotient with a remainder and operands of opposite sign is
// lowered by one: -1 / 60 is 0, floorDiv(-1, 60) is -1. The date code needs this for times before
// 1970. b must not be 0.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
// For a positive b the result lies in 0 .. b - 1, also for a negative a: floorMod(-1, 60) is -1 -
// (-1 * 60) = 59.
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Century years count only when 400 divides them: 2000 is a leap year, 1900 is not.
bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int64_t yearLength(int64_t y) { return isLeap(y) ? 366 : 365; }
// Days from 0001-01-01 to 1 January of year y (proleptic Gregorian).
int64_t daysToYear(int64_t y) {
    // Counts the full years before y, then adds their leap days. For 1970: 1969 * 365 + 492 - 19 +
    // 4 = 719162.
    int64_t a = y - 1;
    return a * 365 + floorDiv(a, 4) - floorDiv(a, 100) + floorDiv(a, 400);
}

// Days before each month in a common year, indexed from 0. Users add the leap day themselves from
// index 2 (March) on.
const int kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// Common-year lengths; absDay adds the 29th of February itself.
const int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

NodeHelper* NodeHelper::_pHelper = nullptr;

// Creates the instance on first use and keeps it from then on. The check takes no lock, so first
// calls must not overlap on different threads.
NodeHelper* NodeHelper::getInstance() {
    if (!_pHelper) _pHelper = new NodeHelper();
    return _pHelper;
}

NodeHelper::NodeHelper() : _debug(false), _textTip(false) {}

NodeHelper::~NodeHelper() {}

// Replaces the generator behind all the random helpers, for instance with a fixed series for
// repeatable results. An empty function brings std::rand back. The source has to give values of 0
// or more: the callers take remainders, and a negative one would fall below the wanted range.
void NodeHelper::setRandomSource(std::function<int()> source) { _random = std::move(source); }

int NodeHelper::nextRandom() { return _random ? _random() : std::rand(); }

// Both ends can come up. With min 3 and max 5 the range is 3, so a raw value of 7 gives 3 + 7 % 3
// = 4.
int NodeHelper::randomI(int min, int max) {
    if (min > max) {
        ENGINE_ASSERT(min <= max, kMinAboveMax);
        // Reached when the assertion lets execution go on; without it the remainder below would be
        // taken by a zero or negative range.
        return min;
    }
    int64_t range = static_cast<int64_t>(max) - min + 1;  // wide: INT_MIN .. INT_MAX must not overflow
    return static_cast<int>(min + nextRandom() % range);
}

float NodeHelper::randomF(float min, float max, float digits) {
    // Written as a negation so that a NaN bound is turned away as well, which min > max would let
    // through.
    if (!(min <= max)) {
        ENGINE_ASSERT(min <= max, kMinAboveMax);
        return min;
    }
    // The number of steps in one unit: 2 digits give p = 100, so results move in steps of 0.01.
    float p = static_cast<float>(std::pow(10.0, static_cast<double>(digits)));
    float span = max * p - min * p + p;
    // A span under 1 would become n = 0, and a remainder by 0 is undefined. randomF(2, 2, -1) gets
    // here: p is 0.1 and so is the span. The negation catches a NaN span too.
    if (!(span >= 1.f)) {
        ENGINE_LOGW("randomF: no value between %f and %f in steps of 10^-%f; giving the minimum", min, max, digits);
        return min;
    }
    // Casting a float of 2^31 or more to int is undefined, so such spans are capped at the largest
    // int.
    int n = span >= 2147483648.f ? std::numeric_limits<int>::max() : static_cast<int>(span);
    int r = nextRandom() % n;
    return (static_cast<float>(r) + min * p) / p;
}

// The probability is a fraction, not a percentage. The roll is 1 to 100, so 0.25 passes for rolls
// 1 to 25, 0 passes for none and 1 for every roll.
bool NodeHelper::percentToDo(float probability) { return nextRandom() % 100 + 1 <= probability * 100; }

// Has the 8-4-4-4-12 shape of a UUID, but its 32 places are letters from the whole alphabet and
// not hex digits, so a strict UUID parser will not take it. How rarely ids repeat depends on the
// random source.
std::string NodeHelper::randomUUID(bool lowerCase) {
    std::string id(36, '-');
    const char base = lowerCase ? 'a' : 'A';
    for (size_t i = 0; i < id.size(); ++i) {
        // The string starts out filled with dashes; skipping these four places leaves them
        // standing.
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        id[i] = static_cast<char>(base + nextRandom() % 26);
    }
    return id;
}

int64_t NodeHelper::currentTimeMillis() {
    // Seconds and microseconds of the time of day, as gettimeofday would give them.
    int64_t micros = std::llround(engine::Clock::get()->wallSeconds() * 1e6);
    // Flooring keeps usec in 0 .. 999999 before 1970 too: -1 microsecond becomes second -1 and
    // usec 999999, which adds up to -1000 + 999 = -1 millisecond.
    int64_t seconds = floorDiv(micros, 1000000);
    int64_t usec = floorMod(micros, 1000000);
    return seconds * 1000 + usec / 1000;
}

std::string NodeHelper::currentTimeMillisString() { return atos(currentTimeMillis()); }

// Splits a UTC time into calendar fields for a zone given in whole hours. The timeMillis field
// keeps the unshifted input; only the calendar fields move with the zone. convertToDate(0, 8)
// gives 1970-01-01 08:00:00.
NodeHelper::kDate NodeHelper::convertToDate(int64_t timeMillis, int32_t zoneHours) {
    kDate date;
    date.timeMillis = timeMillis;
    // Widened before multiplying, so the zone offset is worked out in 64 bits.
    int64_t s = timeMillis / 1000 + static_cast<int64_t>(zoneHours) * 3600;
    date.second = static_cast<int32_t>(floorMod(s, 60));
    date.minute = static_cast<int32_t>(floorMod(floorDiv(s, 60), 60));
    date.hour = static_cast<int32_t>(floorMod(floorDiv(s, 3600), 24));
    // Whole days since 1 January 1970 in the given zone, negative before it.
    int64_t days = floorDiv(s, 86400);

    // Start at or below the true year (no year is longer than 366 days or shorter than 365), then step.
    int64_t year = 1970 + floorDiv(days, days >= 0 ? 366 : 365);
    // daysToYear counts from year 1 while days counts from 1970; subtracting this brings both to
    // the same origin.
    const int64_t epoch = daysToYear(1970);
    while (days - (daysToYear(year) - epoch) >= yearLength(year)) ++year;
    // Zero-based: 1 January is 0.
    int64_t dayOfYear = days - (daysToYear(year) - epoch);

    const int leap = isLeap(year) ? 1 : 0;
    int month = 0;
    // Keeps the last month that starts on or before the day. Day 59 of a common year matches March
    // (start 59) and becomes 1 March; in a leap year March starts at 60, so day 59 stays in
    // February and becomes 59 - 31 + 1 = 29.
    for (int m = 0; m < 12; ++m) {
        if (kMonthStart[m] + (m >= 2 ? leap : 0) <= dayOfYear) month = m;
    }
    date.year = static_cast<int32_t>(year);
    date.month = month + 1;
    date.day = static_cast<int32_t>(dayOfYear - (kMonthStart[month] + (month >= 2 ? leap : 0)) + 1);
    return date;
}

// The fields are for UTC+8 whatever zone the device is set to, unlike isNewDay, which goes by the
// device's local day.
NodeHelper::kDate NodeHelper::currentTimeDate() { return convertToDate(currentTimeMillis(), 8); }

// The format may hold up to six int conversions, filled in the order year, month, day, hour,
// minute, second; arguments left over are ignored. A conversion of another type, or a seventh,
// would read arguments that do not match. "%04d-%02d-%02d" prints just the date.
std::string NodeHelper::convertToDateFormat(const kDate& date, const char* format) {
    if (!format) return {};
    char buffer[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(buffer, sizeof buffer, format, date.year, date.month, date.day, date.hour, date.minute,
                          date.second);
#pragma GCC diagnostic pop
    // A negative count means that formatting failed and the buffer cannot be relied on. A text too
    // long for the buffer is not an error: it comes back cut to 63 characters.
    if (n < 0) return {};
    return buffer;
}

std::string NodeHelper::getCurrentTimeFormat(const char* format) { return convertToDateFormat(currentTimeDate(), format); }

// Numbers days from 0001-01-01 as 0, so the difference of two results is the number of days
// between the dates. 2000-03-01 gives 730119 for the years before it, plus 31 + 29, plus 0 =
// 730179. The time of day plays no part.
int NodeHelper::absDay(const kDate& date) {
    int64_t a = static_cast<int64_t>(date.year) - 1;
    int64_t days = a * 365 + a / 4 + a / 400 - a / 100;
    // Adds the full months before the date's own. The bound of 12 keeps the table index in range
    // when the month field is too large.
    for (int m = 1; m < date.month && m <= 12; ++m) days += kMonthLength[m - 1] + (m == 2 && isLeap(date.year) ? 1 : 0);
    return static_cast<int>(days + date.day - 1);
}

// Compares the device's local day with the one in the store and replaces the stored one when they
// differ. The first call on a later day gives true, and further calls that day give false, so
// callers share one answer per day. A first run gives false.
bool NodeHelper::isNewDay() {
    std::time_t now = static_cast<std::time_t>(std::floor(engine::Clock::get()->wallSeconds()));
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900. tm_yday is the day of the year from 0, so year and day together
    // name a date without the month.
    const int year = local.tm_year + 1900;
    const int day = local.tm_yday;

    auto* store = engine::UserDefault::getInstance();
    // Absent (or not an integer) counts as today, and is stored. Today already stored is not
    // written again: the store asks on every open, and a commit waits for the disk.
    constexpr int kAbsent = INT_MIN;
    const int yearRead = store->getIntegerForKey("Year", kAbsent);
    const int dayRead = store->getIntegerForKey("Day", kAbsent);
    // Year and day are written as a pair even if just one changed, so the store does not end up
    // with halves of two dates.
    if (yearRead != year || dayRead != day) {
        store->setIntegerForKey("Year", year);
        store->setIntegerForKey("Day", day);
        store->flush();
    }
    // The write above is already done; these stand in for missing values so that a first run
    // compares as the same day.
    const int storedYear = yearRead == kAbsent ? year : yearRead;
    const int storedDay = dayRead == kAbsent ? day : dayRead;

    if (storedDay == day && storedYear == year) {
        ENGINE_LOGD("==== Same day, Same year ====");
        return false;
    }
    // The same day number in another year, such as day 40 of 2023 stored and day 40 of 2024 now.
    // Comparing the day alone would miss it.
    if (storedDay == day) {
        ENGINE_LOGD("==== Same day, New Year, Also a New Day !!! ====");
        return true;
    }
    ENGINE_LOGD("==== New Day !!! ====");
    return true;
}

// A key not yet stored reads as true. The first call stores false, so later calls with that key
// give false for as long as the store keeps it. Asking uses up the first time, whether or not the
// caller then does the work.
bool NodeHelper::isFirstTimeToDo(const std::string& key) {
    auto* store = engine::UserDefault::getInstance();
    bool first = store->getBoolForKey(key, true);
    if (first) {
        store->setBoolForKey(key, false);
        // Written out at once, so the answer is not given a second time if the process ends soon
        // after.
        store->flush();
    }
    return first;
}

std::vector<std::string> NodeHelper::split(std::string text, std::string separator) {
    std::vector<std::string> pieces;
    // An empty separator matches everywhere and would not move the search on, so the whole text is
    // given as one piece.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    // The added separator closes the last piece: "a,b" is read as "a,b," and gives "a" and "b".
    // Empty pieces are kept, so "a,,b" gives three, and an empty text gives one empty piece.
    text += separator;
    for (size_t i = 0; i < text.size();) {
        size_t q = text.find(separator, i);
        pieces.push_back(text.substr(i, q - i));
        i = q + separator.size();
    }
    return pieces;
}

std::string NodeHelper::splitEdges(const std::string& text, const std::string& left, const std::string& right) {
    // find_last_of looks for any single character of left and takes the last one found. With "["
    // and "]", "x[1][2]" has its start at 4 and its end at 6, which leaves the one character "2".
    size_t start = text.find_last_of(left);
    if (start == std::string::npos) return {};
    size_t end = text.find(right, start + 1);
    if (end == std::string::npos) return {};
    // A right delimiter longer than the gap leaves nothing to give.
    if (end < start + right.size()) return {};
    return text.substr(start + 1, end - start - right.size());
}

bool NodeHelper::isiPhoneSystem() { return false; }

bool NodeHelper::isAndroidSystem() { return true; }

// --- scene operations ------------------------------------------------------------------------

namespace {
const char* const kTag = "NodeHelper";

// Runs a function when it leaves the stage: tells its parent's owner that the parent went.
class ExitNotifier : public engine::Node {
public:
    // The node is autoreleased, so it has to be added to a parent before the pool drains.
    static ExitNotifier* create(std::function<void()> onExit) {
        auto* n = new ExitNotifier();
        n->init();
        n->_onExit = std::move(onExit);
        n->autorelease();
        return n;
    }
    void onExit() override {
        // The base class goes first, so the node has already left the stage when the function
        // runs.
        engine::Node::onExit();
        auto f = _onExit;  // the call may remove this node
        if (f) f();
    }

private:
    std::function<void()> _onExit;
};

// Still null when no scene is running, so callers have to check the result.
engine::Node* nodeOrRunningScene(engine::Node* node) {
    if (node) return node;
    return engine::Director::getInstance()->getRunningScene();
}

// The world point in the space the node's bounding box is expressed in.
engine::Vec2 toParentSpace(const engine::Node* node, const engine::Vec2& world) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}
}  // namespace

// Tells whether the finger is over the node at the time of the call, by the node's bounding box.
// Visibility is not looked at. Useful in the end phase, which is reported wherever the finger is
// lifted.
bool NodeHelper::_EventParams::isTouchInSide() const {
    auto* node = dynamic_cast<engine::Node*>(ref);
    if (node == nullptr || touch == nullptr) return false;
    return node->getBoundingBox().containsPoint(toParentSpace(node, touch->getLocation()));
}

// Common base of the touch helpers. The callback gets the phase as 0 began, 1 moved, 2 ended or 3
// cancelled. The closures hold the node as a plain pointer, so the listener must not outlive it;
// for that reason it is registered on the node itself. A null callback is allowed and leaves a
// listener that just claims touches.
engine::EventListenerTouchOneByOne* NodeHelper::setNodeEvent(engine::Node* node, bool move,
                                                             const NodeTouchCallback& callback, bool swallow) {
    if (node == nullptr) return nullptr;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [this, node, callback](engine::Touch* touch, engine::Event* event) {
        // Returning false leaves the touch unclaimed: this listener gets no further phases of it,
        // and even a swallowing one lets it pass. Hidden ancestors are checked because a node's
        // own visible flag stays set when a parent is hidden.
        if (!isAncestorsVisible(node)) return false;
        if (!node->getBoundingBox().containsPoint(toParentSpace(node, touch->getLocation()))) return false;
        if (callback) callback({node, 0, touch, event});
        return true;
    };
    listener->onTouchMoved = [move, node, callback](engine::Touch* touch, engine::Event* event) {
        if (move) {
            // The finger's move in the node's parent space, so a node under a scaled or rotated
            // parent stays under the finger.
            const engine::Vec2 delta =
                toParentSpace(node, touch->getLocation()) - toParentSpace(node, touch->getPreviousLocation());
            node->setPosition(node->getPosition() + delta);
        }
        // Comes after the move, so the callback sees the node in its new position. It is called
        // wherever the finger is, also outside the node.
        if (callback) callback({node, 1, touch, event});
    };
    listener->onTouchEnded = [callback, node](engine::Touch* touch, engine::Event* event) {
        if (callback) callback({node, 2, touch, event});
    };
    listener->onTouchCancelled = [callback, node](engine::Touch* touch, engine::Event* event) {
        if (callback) callback({node, 3, touch, event});
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

engine::EventListenerTouchOneByOne* NodeHelper::addNodeEvent(engine::Node* node, const NodeTouchCallback& callback,
                                                             bool swallow) {
    return setNodeEvent(node, false, callback, swallow);
}

// Touches on a draggable node are swallowed, so nodes beneath it do not react to the same drag.
engine::EventListenerTouchOneByOne* NodeHelper::addNodeMoveEvent(engine::Node* node,
                                                                 const NodeTouchCallback& callback) {
    return setNodeEvent(node, true, callback, true);
}

engine::EventListenerTouchOneByOne* NodeHelper::addCSBEvent(engine::Node* root, const std::string& name,
                                                            const NodeTouchCallback& callback) {
    // No callback is passed to the search; the listener is added below and can be handed back to
    // the caller.
    engine::ui::Widget* widget = findViewByName(root, name, nullptr);
    if (widget == nullptr) return nullptr;
    return setNodeEvent(widget, false, callback, true);
}

void NodeHelper::addWidgetEvent(engine::ui::Widget* root, const std::string& name,
                                const WidgetTouchCallback& callback) {
    if (engine::ui::Widget* widget = findViewByName(root, name, nullptr)) widget->addTouchEventListener(callback);
}

engine::ui::Widget* NodeHelper::findViewByName(engine::Node* root, const std::string& name,
                                               const WidgetTouchCallback& callback) const {
    return findViewByName<engine::ui::Widget>(root, name, callback);
}

namespace {
// Walks the tree below root, leaving out root itself, and stops going down a branch at the first
// T. For a panel widget holding a button, setWidgetsEvent reaches the panel but not the button,
// while setButtonsEvent passes through the panel to the button.
template <typename T>
void giveCallbackBelow(engine::Node* root, const NodeHelper::WidgetTouchCallback& callback) {
    if (root == nullptr) return;
    for (engine::Node* child : root->getChildren()) {
        if (auto* widget = dynamic_cast<T*>(child)) widget->addTouchEventListener(callback);
        else giveCallbackBelow<T>(child, callback);
    }
}
}  // namespace

void NodeHelper::setWidgetsEvent(engine::Node* root, const WidgetTouchCallback& callback) {
    giveCallbackBelow<engine::ui::Widget>(root, callback);
}

void NodeHelper::setButtonsEvent(engine::Node* root, const WidgetTouchCallback& callback) {
    giveCallbackBelow<engine::ui::Button>(root, callback);
}

// Lays a plain node named after the bone over its current display and listens on that. The node
// takes its place and size once, in this call, and does not follow the bone when the animation
// moves it.
engine::EventListenerTouchOneByOne* NodeHelper::addBoneEvent(engine::Node* parent, engine::Armature* armature,
                                                             const std::string& boneName,
                                                             const NodeTouchCallback& callback) {
    engine::Bone* bone = armature ? armature->getBone(boneName) : nullptr;
    if (bone == nullptr) {
        ENGINE_ASSERT(bone != nullptr, "The Bone is nullptr");
        return nullptr;
    }
    if (parent == nullptr) return nullptr;
    engine::BoneData* data = bone->getBoneData();
    engine::Node* display = bone->getDisplayRenderNode();

    engine::Node* proxy = engine::Node::create();
    proxy->setName(boneName);
    proxy->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (display) {
        const engine::Size size = display->getContentSize();
        proxy->setPosition(display->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f)));
        proxy->setContentSize(size);
    }
    if (data) {
        proxy->setScaleX(data->scaleX);
        proxy->setScaleY(data->scaleY);
    }
    parent->addChild(proxy);
    return setNodeEvent(proxy, false, callback, true);
}

// Includes the node itself. A null node counts as visible, since nothing in the chain is hidden.
bool NodeHelper::isAncestorsVisible(engine::Node* node) {
    for (engine::Node* n = node; n != nullptr; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

engine::Rect NodeHelper::getNodeRect(engine::Node* node) {
    if (node == nullptr) return engine::Rect::ZERO;
    // The box the node covers on the screen: its content rectangle through every scale and
    // rotation above it (without any, its world origin with its content size).
    const engine::Size size = node->getContentSize();
    const engine::Vec2 corners[] = {node->convertToWorldSpace(engine::Vec2(0.f, 0.f)),
                                    node->convertToWorldSpace(engine::Vec2(size.width, 0.f)),
                                    node->convertToWorldSpace(engine::Vec2(0.f, size.height)),
                                    node->convertToWorldSpace(engine::Vec2(size.width, size.height))};
    // The smallest and largest corner coordinates span the box. A 100 x 50 node turned by 90
    // degrees gives a 50 x 100 box.
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool NodeHelper::isPointInNode(const engine::Vec2& worldPoint, engine::Node* node) {
    if (node == nullptr) return false;
    // Tested in the node's own space: a rotated node's box on the screen holds corners it does not.
    const engine::Vec2 p = node->convertToNodeSpace(worldPoint);
    const engine::Size size = node->getContentSize();
    // All four edges count as inside, so a node of zero size still holds its own origin.
    return p.x >= 0.f && p.y >= 0.f && p.x <= size.width && p.y <= size.height;
}

void NodeHelper::setPositionBy(engine::Node* node, float dx, float dy) {
    if (node) node->setPosition(node->getPosition() + engine::Vec2(dx, dy));
}

// --- helper nodes ----------------------------------------------------------------------------

engine::LayerColor* NodeHelper::createLayerColor(const engine::Rect& rect, const engine::Color4B& color) {
    engine::LayerColor* layer = engine::LayerColor::create(color);
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // With the anchor in the middle, rect.origin is the centre of the layer and not its corner:
    // (100, 100, 40, 20) covers x 80 to 120 and y 90 to 110. Callers that want a corner set the
    // anchor to zero afterwards, as lockScreen and debugRect do.
    layer->setPosition(rect.origin);
    layer->setContentSize(rect.size);
    return layer;
}

void NodeHelper::setLayerColorCenterOfScreen(engine::LayerColor* layer) {
    if (layer == nullptr) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    layer->setPosition(engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    layer->setContentSize(visible);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    layer->setIgnoreAnchorPointForPosition(false);
}

// Blocks touches with a fully transparent layer the size of the visible area. The tag allows one
// lock per node, so calls are not counted: a single unlockScreen undoes any number of them.
void NodeHelper::lockScreen(engine::Node* node) {
    node = nodeOrRunningScene(node);
    if (node == nullptr || node->getChildByTag(kLockScreenTag) != nullptr) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::LayerColor* lock =
        createLayerColor(engine::Rect(0, 0, visible.width, visible.height), engine::Color4B(255, 0, 0, 0));
    // Replaces the centre anchor from createLayerColor, so that the layer spreads from the node's
    // origin instead of being centred on it.
    lock->setAnchorPoint(engine::Vec2::ZERO);
    lock->setLocalZOrder(kTopZOrder);
    lock->setTag(kLockScreenTag);
    node->addChild(lock);
    // Swallowing is what does the locking; there is nothing to report, hence no callback. Without
    // this listener the layer would have no effect on touches.
    addNodeEvent(lock, nullptr, true);
}

void NodeHelper::unlockScreen(engine::Node* node) {
    node = nodeOrRunningScene(node);
    if (node && node->getChildByTag(kLockScreenTag)) node->removeChildByTag(kLockScreenTag, true);
}

void NodeHelper::addGuidanceToNode(engine::Node* node) {
    if (node == nullptr) return;
    engine::Sprite* pointer = engine::Sprite::create(kGuidanceFile);
    if (pointer == nullptr) {
        ENGINE_LOG(Error, kTag, "no pointer picture %s", kGuidanceFile);
        return;
    }
    const engine::Size size = node->getContentSize();
    const engine::Size own = pointer->getContentSize();
    // Puts the pointer's upper right corner on the node's, given a centre anchor: a 40 x 20
    // pointer on a 200 x 100 node stands at (180, 90).
    pointer->setPosition(engine::Vec2(size.width - own.width * 0.5f, size.height - own.height * 0.5f));
    pointer->setTag(kGuidanceTag);
    // A pulse of two seconds, one growing to 1.2 and one shrinking back, repeated until the
    // pointer is removed.
    pointer->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(1.f, 1.2f), engine::ScaleTo::create(1.f, 1.f), nullptr)));
    node->addChild(pointer, kGuidanceZOrder);
}

void NodeHelper::removeGuidance(engine::Node* node) {
    if (node && node->getChildByTag(kGuidanceTag)) node->removeChildByTag(kGuidanceTag, true);
}

// Shows one tip at a time on the running scene. A call made while a tip is up is dropped and not
// queued, so its text does not appear later.
void NodeHelper::showTextTip(const std::string& text, const engine::Vec2& position, float fontSize,
                             const engine::Vec2& anchor, engine::TextHAlignment hAlignment,
                             engine::TextVAlignment vAlignment) {
    if (_textTip) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return;
    engine::Label* label = engine::Label::createWithTTF(text, kTextTipFont, fontSize);
    // Falls back to a system font label when the font file gives none; only if that fails too is
    // nothing shown, and the flag then stays clear for the next call.
    if (label == nullptr) {
        ENGINE_LOG(Warn, kTag, "text tip font %s missing: the system font stands in", kTextTipFont);
        label = engine::Label::createWithSystemFont(text, kTextTipFont, fontSize);
    }
    if (label == nullptr) return;
    label->setAnchorPoint(anchor);
    label->setAlignment(hAlignment, vAlignment);
    label->setPosition(position);
    label->setColor(engine::Color3B::WHITE);
    scene->addChild(label, kTextTipZOrder);
    _textTip = true;
    _textTipLabel = label;
    // The flag goes with the label, also when the scene is replaced before the tip has run.
    label->addChild(ExitNotifier::create([this, label] {
        // The comparison matters because the label may report its exit after a newer tip has taken
        // over; an old label must not clear the newer one's state.
        if (_textTipLabel == label) {
            _textTipLabel = nullptr;
            _textTip = false;
        }
    }));
    // The move by zero is just a timed wait, so the easing has no visible effect. The flag is
    // cleared before the label removes itself; the exit notifier then finds that the label is no
    // longer the current one and does nothing.
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveBy::create(kTextTipSeconds, engine::Vec2::ZERO), 0.6f),
        engine::CallFunc::create([this, label] {
            if (_textTipLabel == label) {
                _textTipLabel = nullptr;
                _textTip = false;
            }
        }),
        engine::RemoveSelf::create(), nullptr));
}

// Waits by running an action on a helper node under the given node or the running scene. The wait
// therefore depends on that node: if it is torn down first, the callback does not run. Having its
// own helper keeps the wait out of reach of stopAllActions on the carrier.
std::string NodeHelper::delayInvoked(float seconds, const std::function<void()>& callback, engine::Node* node) {
    std::string id = randomUUID(false);
    engine::Node* carrier = nodeOrRunningScene(node);
    // Without a carrier there is nothing to run the delay; an id is returned but the callback will
    // not be called.
    if (carrier == nullptr) return id;
    engine::Node* helper = engine::Node::create();
    carrier->addChild(helper);
    helper->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create([callback] {
                                                   if (callback) callback();
                                               }),
                                               engine::RemoveSelf::create(), nullptr));
    return id;
}

// --- debug overlays --------------------------------------------------------------------------

namespace {
const engine::Color4B kDebugYellow(255, 255, 0, 160);
}

// Shows a rectangle that can be dragged into place and logs it on release, written so that it can
// be pasted into code. Does nothing unless debugging is on.
void NodeHelper::debugRect(const engine::Rect& rect, engine::Node* parent) {
    if (!_debug) return;
    parent = nodeOrRunningScene(parent);
    if (parent == nullptr) return;
    engine::LayerColor* layer = createLayerColor(rect, kDebugYellow);
    // Makes rect.origin the lower left corner, matching the bounding box logged below.
    layer->setAnchorPoint(engine::Vec2::ZERO);
    parent->addChild(layer, kTopZOrder);
    addNodeMoveEvent(layer, [layer](_EventParams e) {
        if (!e.isTouchEnded()) return;
        const engine::Rect box = layer->getBoundingBox();
        ENGINE_LOG(Debug, kTag, "Rect(%.01f, %.01f, %.01f, %.01f);", box.origin.x, box.origin.y, box.size.width,
                   box.size.height);
    });
}

// A 100 x 100 touch area centred on the position that runs the callback on release. Unlike
// debugRect it needs a parent and does not fall back on the running scene.
void NodeHelper::debugEnter(const engine::Vec2& position, engine::Node* parent, const std::function<void()>& callback) {
    if (!_debug || parent == nullptr) return;
    engine::LayerColor* layer = createLayerColor(engine::Rect(position.x, position.y, 100, 100), kDebugYellow);
    addNodeEvent(
        layer,
        [callback](_EventParams e) {
            if (e.isTouchEnded() && callback) callback();
        },
        true);
    layer->setLocalZOrder(kTopZOrder);
    parent->addChild(layer);
}

// Makes the node itself draggable and logs where it was dropped. The offset is taken off first,
// for positions that the calling code adds an offset to.
void NodeHelper::debugPosition(engine::Node* node, const engine::Vec2& offset) {
    if (!_debug || node == nullptr) return;
    addNodeMoveEvent(node, [node, offset](_EventParams e) {
        if (!e.isTouchEnded()) return;
        const engine::Vec2 p = node->getPosition() - offset;
        ENGINE_LOG(Debug, kTag, "Vec2(%.2ff, %.2ff)", p.x, p.y);
    });
}

// Puts two boxes on the node, the left one shrinking it by step and the right one growing it.
// Their centres are 35 either side of the middle and they are 50 wide, which leaves a gap of 20.
// As children they scale along with the node.
void NodeHelper::debugScale(engine::Node* node, float step) {
    if (!_debug || node == nullptr) return;
    const engine::Size size = node->getContentSize();
    const float sign[2] = {-1.f, 1.f};
    for (float s : sign) {
        engine::LayerColor* box =
            createLayerColor(engine::Rect(size.width * 0.5f + 35.f * s, size.height * 0.5f, 50, 50), kDebugYellow);
        node->addChild(box);
        addNodeEvent(
            box,
            [node, step, s](_EventParams e) {
                if (!e.isTouchEnded()) return;
                node->setScaleX(node->getScaleX() + step * s);
                node->setScaleY(node->getScaleY() + step * s);
                ENGINE_LOG(Debug, kTag, "scaleX:%f, scaleY:%f", node->getScaleX(), node->getScaleY());
            },
            true);
    }
}

// --- captures --------------------------------------------------------------------------------

namespace {
constexpr GLenum kDepth24Stencil8 = 0x88F0;

// What a capture changes on a node and puts back.
struct SavedPlacement {
    // A plain pointer: the node has to live until restorePlacements has run, which in the captures
    // is within the same call.
    engine::Node* node;
    float scaleX, scaleY;
    bool ignoreAnchor;
    engine::Vec2 position, anchor;
};

// Null entries are dropped here, so later loops need no check. Everything is saved before any node
// is changed, so a node listed twice gets its true placement back both times.
std::vector<SavedPlacement> savePlacements(const std::vector<engine::Node*>& nodes) {
    std::vector<SavedPlacement> saved;
    for (engine::Node* n : nodes)
        if (n)
            saved.push_back({n, n->getScaleX(), n->getScaleY(), n->isIgnoreAnchorPointForPosition(), n->getPosition(),
                             n->getAnchorPoint()});
    return saved;
}

void restorePlacements(const std::vector<SavedPlacement>& saved) {
    for (const SavedPlacement& s : saved) {
        s.node->setScaleX(s.scaleX);
        s.node->setScaleY(s.scaleY);
        s.node->setIgnoreAnchorPointForPosition(s.ignoreAnchor);
        s.node->setPosition(s.position);
        s.node->setAnchorPoint(s.anchor);
    }
}

// Draws the node into the pass under way as if it had no parent: its own placement is the
// placement in the texture.
void drawInto(engine::Node* node) {
    // The dirty flags make the node work out its transform again from the identity; otherwise it
    // could draw with the one kept from its place in the scene.
    node->visit(engine::Director::getInstance()->getRenderer(), engine::Mat4::IDENTITY, engine::FLAGS_DIRTY_MASK);
}

void smooth(engine::RenderTexture* rt) {
    if (rt && rt->getSprite() && rt->getSprite()->getTexture()) rt->getSprite()->getTexture()->setAntiAliasTexParameters();
}

// Draws the placed nodes into a new transparent w x h texture (with depth and stencil for
// clipped content), then gives the nodes their own placement back.
engine::RenderTexture* renderPlaced(const std::vector<SavedPlacement>& saved, float w, float h) {
    // Fractions of a pixel are cut off the size.
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(w), static_cast<int>(h),
                                                              engine::Texture2D::PixelFormat::RGBA8888, kDepth24Stencil8);
    if (rt) {
        rt->beginWithClear(0, 0, 0, 0);
        // Nodes are drawn in list order, so later ones cover earlier ones.
        for (const SavedPlacement& s : saved) drawInto(s.node);
        rt->end();
    }
    // Runs even when no texture could be made, because the callers have already moved the nodes.
    restorePlacements(saved);
    smooth(rt);
    return rt;
}

// Takes the larger ratio, so the visible area covers the target and the excess is cut, with no
// empty bands. A 960 x 640 screen and a 480 x 480 target give 0.5 and 0.75, so 0.75: the picture
// becomes 720 x 480 and loses 120 on each side.
float fitScale(const engine::Size& target) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Avoids dividing by zero when the view has no size.
    if (visible.width <= 0.f || visible.height <= 0.f) return 1.f;
    return std::max(target.width / visible.width, target.height / visible.height);
}
}  // namespace

// Gives a texture of exactly the target size, with each node scaled and centred in it. keepScale
// draws at scale 1, which replaces a node's own scale for the capture and does not preserve it.
engine::RenderTexture* NodeHelper::captureScreen(const std::vector<engine::Node*>& nodes, const engine::Size& target,
                                                 bool keepScale) {
    const float scale = keepScale ? 1.f : fitScale(target);
    const auto saved = savePlacements(nodes);
    for (const SavedPlacement& s : saved) {
        s.node->setIgnoreAnchorPointForPosition(false);
        s.node->setScale(scale);
        s.node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        s.node->setPosition(engine::Vec2(target.width * 0.5f, target.height * 0.5f));
    }
    return renderPlaced(saved, target.width, target.height);
}

// Keeps the nodes at their own scale and shapes the texture instead: it has the target's
// proportions but the screen's resolution. With a 960 x 640 screen and a 480 x 480 target the
// scale is 0.75 and the texture 640 x 640. The target needs a side above zero, or the division
// below has a zero divisor.
engine::RenderTexture* NodeHelper::captureScreenWithSize(const std::vector<engine::Node*>& nodes,
                                                         const engine::Size& target) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float scale = fitScale(target);
    const engine::Size texture(target.width / scale, target.height / scale);
    // Centres the screen on the texture; negative where the screen is cut. In the 640 x 640
    // example it is (-160, 0), which drops 160 on the left and the right.
    const engine::Vec2 offset((texture.width - visible.width) * 0.5f, (texture.height - visible.height) * 0.5f);
    const auto saved = savePlacements(nodes);
    for (const SavedPlacement& s : saved) {
        s.node->setIgnoreAnchorPointForPosition(false);
        s.node->setAnchorPoint(engine::Vec2::ZERO);
        s.node->setPosition(offset);
    }
    return renderPlaced(saved, texture.width, texture.height);
}

engine::RenderTexture* NodeHelper::captureNodeImage(engine::Node* node) {
    if (node == nullptr) return nullptr;
    const engine::Vec2 position = node->getPosition();
    const engine::Size size = node->getContentSize();
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                              engine::Texture2D::PixelFormat::RGBA8888, kDepth24Stencil8);
    if (rt) {
        rt->beginWithClear(0, 0, 0, 0);
        // The middle of the texture suits a node with a centre anchor, scale 1 and no rotation,
        // which then fills it exactly. Just the position is changed here; anchor, scale and
        // rotation go into the picture as they are.
        node->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
        drawInto(node);
        rt->end();
    }
    smooth(rt);
    node->setPosition(position);
    return rt;
}

engine::Sprite* NodeHelper::getScaleSprite(engine::Sprite* sprite, float scale) {
    if (sprite == nullptr) {
        ENGINE_ASSERT(sprite != nullptr, "");
        return nullptr;
    }
    const engine::Vec2 anchor = sprite->getAnchorPoint();
    const engine::Vec2 position = sprite->getPosition();
    // Anchor and position go to zero so that the scaled sprite starts at the texture's corner and
    // fills it; both are put back below.
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(engine::Vec2::ZERO);
    const engine::Size size = sprite->getContentSize();
    const int width = static_cast<int>(size.width * scale);
    const int height = static_cast<int>(size.height * scale);
    sprite->setScale(scale);
    engine::RenderTexture* rt = engine::RenderTexture::create(width, height);
    if (rt) {
        rt->begin();
        drawInto(sprite);
        rt->end();
    }
    sprite->setPosition(position);
    sprite->setAnchorPoint(anchor);
    // Checked after the position and anchor are restored, so a failed capture does not leave the
    // sprite moved.
    if (rt == nullptr) return nullptr;
    smooth(rt);
    rt->getSprite()->setFlippedY(!rt->getSprite()->isFlippedY());
    // The new sprite shows the canvas the right way up, as the canvas's own sprite did before.
    engine::Sprite* result = engine::Sprite::create();
    result->setSpriteFrame(rt->getSprite()->getSpriteFrame());
    result->setFlippedY(true);
    return result;
}

// --- editor armatures ------------------------------------------------------------------------

const char* const NodeHelper::kSequenceEnd = "SequenceEnd";

// When no sprite can be made from the picture, the overload below gets null and just switches the
// bone to its display 0.
void NodeHelper::changeBoneSkin(engine::Armature* armature, const std::string& boneName, const std::string& picture) {
    changeBoneSkin(armature, boneName, engine::Sprite::create(picture));
}

void NodeHelper::changeBoneSkin(engine::Armature* armature, const std::string& boneName, engine::Sprite* sprite) {
    if (armature == nullptr) {
        ENGINE_ASSERT(armature != nullptr, "The Armature is nullptr");
        return;
    }
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) return;
    // Display 0 is selected first, so that the render node examined below is the one to be changed
    // and not whichever display the animation had chosen.
    bone->changeDisplayWithIndex(0, true);
    if (sprite == nullptr) return;
    if (auto* skin = dynamic_cast<engine::Skin*>(bone->getDisplayRenderNode())) {
        // An existing skin takes the new picture and stays in place as the bone's display. Any
        // other display is replaced by the sprite in slot 0, which then has to be selected again.
        skin->setSpriteFrame(sprite->getSpriteFrame());
    } else {
        bone->addDisplay(sprite, 0);
        bone->changeDisplayWithIndex(0, true);
    }
}

void NodeHelper::hideBone(engine::Armature* armature, const std::string& boneName) {
    if (armature == nullptr) {
        ENGINE_LOG(Error, kTag, "Armature can not be nullptr!");
        return;
    }
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) return;
    // Comes before the index change: with index -1 the bone has no display left whose opacity
    // could be set.
    if (engine::Node* render = bone->getDisplayRenderNode()) render->setOpacity(0);
    bone->changeDisplayWithIndex(-1, false);
}

void NodeHelper::showBone(engine::Armature* armature, const std::string& boneName) {
    if (armature == nullptr) {
        ENGINE_LOG(Error, kTag, "Armature can not be nullptr!");
        return;
    }
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) return;
    // Picks display 0 only if none is selected, as after hideBone, so a display chosen by an
    // animation is kept. The opacity then goes to 255, whatever it was before hiding.
    if (bone->getDisplayRenderNode() == nullptr) bone->changeDisplayWithIndex(0, false);
    if (engine::Node* render = bone->getDisplayRenderNode()) render->setOpacity(255);
}

void NodeHelper::setBonesBlendFuncAlpha(engine::Armature* armature) {
    if (armature == nullptr) return;
    // Reaches the bones the armature has now; one added later keeps its own blending.
    for (const auto& [name, bone] : armature->getBoneDic()) bone->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

void NodeHelper::changeSkinWithScale(engine::Armature* armature, const std::string& boneName, engine::Node* node,
                                     float scale) {
    if (armature == nullptr || node == nullptr) return;
    engine::Bone* bone = armature->getBone(boneName);
    if (bone == nullptr) return;
    // Shifts the node by the part of the bone's offset that scaling takes away: x = 10 at scale
    // 0.8 gives about 2, and scale 1 gives 0. The scale is used for this shift alone; the node's
    // own scale stays as it came.
    if (engine::BoneData* data = bone->getBoneData())
        node->setPosition(engine::Vec2(data->x * (1.f - scale), data->y * (1.f - scale)));
    bone->addDisplay(node, 0);
    bone->changeDisplayWithIndex(0, true);
}

namespace {
// The one movement sequence of the process.
std::deque<std::string>& pendingMovements() {
    // Shared by all armatures, so starting a sequence on one drops the movements still waiting for
    // another.
    static std::deque<std::string> names;
    return names;
}
std::string& currentMovement() {
    // The movement the sequence is waiting on; empty once the sequence is over.
    static std::string name;
    return name;
}

// Steps the sequence on. For "a", "b": when "a" completes, "b" is taken from the queue and played,
// which leaves the queue empty. The next event of whatever type then removes this callback, and
// "b" plays on without it. While names are waiting, events of other types or other movements
// change nothing.
void onSequenceEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movement) {
    auto& pending = pendingMovements();
    auto& current = currentMovement();
    ENGINE_LOG(Debug, kTag, "%s = %s, t = %d, size = %d", movement.c_str(), current.c_str(), static_cast<int>(type),
               static_cast<int>(pending.size()));
    if (movement == current && type == engine::COMPLETE && !pending.empty()) {
        current = pending.front();
        pending.pop_front();
        armature->getAnimation()->play(current, -1, -1);
    } else if (pending.empty()) {
        // The callback clears itself; the engine calls it through a copy.
        armature->getAnimation()->setMovementEventCallFunc(nullptr);
        current.clear();
    }
}
}  // namespace

// Plays the named movements one after another. The list must end with a null pointer or with
// kSequenceEnd itself, which is compared by address: a literal with the same text need not match,
// and reading would run past the arguments. The list is read even if first is null, so the end
// mark is needed then too. Names are copied and need not outlive the call.
void NodeHelper::sequenceAniamtions(engine::Armature* armature, const char* first, ...) {
    auto& pending = pendingMovements();
    pending.clear();
    if (first != nullptr) pending.push_back(first);
    va_list args;
    va_start(args, first);
    for (const char* name = va_arg(args, const char*); name != nullptr && name != kSequenceEnd;
         name = va_arg(args, const char*))
        pending.push_back(name);
    va_end(args);
    if (armature == nullptr || pending.empty()) {
        pending.clear();
        return;
    }
    // Set before playing starts, because onSequenceEvent compares the movement it is told of with
    // this name.
    currentMovement() = pending.front();
    pending.pop_front();
    armature->getAnimation()->setMovementEventCallFunc(&onSequenceEvent);
    armature->getAnimation()->play(currentMovement(), -1, -1);
}

// --- editor layouts and widget margins ---------------------------------------------------------

engine::Node* NodeHelper::loadCSB(const std::string& path, const std::string& childName) {
    engine::Node* root = engine::editor::LayoutReader::createNode(path);
    if (root == nullptr) return nullptr;
    // The layout is worked out before the child's size is read, so the root takes on the size
    // after layout. A child name that is not found leaves the root's size alone.
    engine::ui::Helper::doLayout(root);
    if (!childName.empty())
        if (engine::Node* child = findViewByName<engine::Node>(root, childName)) root->setContentSize(child->getContentSize());
    return root;
}

// Creates the timeline and attaches it to the node if there is one, but does not start an
// animation; the caller does that with play.
engine::editor::ActionTimeline* NodeHelper::getActionTimeLine(const std::string& path, engine::Node* node) {
    engine::editor::ActionTimeline* timeline = engine::editor::LayoutReader::createTimeline(path);
    if (timeline && node) node->runAction(timeline);
    return timeline;
}

// If the layout has no timeline, the root is still returned, but nothing plays and the callback is
// not called. Null means that the layout itself could not be loaded.
engine::Node* NodeHelper::loadRunCSBAction(const std::string& path, const std::string& animation, bool loop,
                                           const TimelineCallback& callback) {
    engine::Node* root = loadCSB(path, "");
    if (root == nullptr) return nullptr;
    engine::editor::ActionTimeline* timeline = getActionTimeLine(path, root);
    if (timeline == nullptr) return root;
    // getActionTimeLine has already run the timeline on root; clearing first avoids adding it a
    // second time.
    root->stopAllActions();
    root->runAction(timeline);
    timeline->setLastFrameCallFunc([timeline, callback, root] {
        // Clearing the callback destroys this closure: what the call needs is copied first.
        const TimelineCallback call = callback;
        engine::editor::ActionTimeline* const t = timeline;
        engine::Node* const r = root;
        // Cleared before the call, so the callback comes once even when the animation loops, and a
        // new one set from inside the call is not wiped out.
        t->clearLastFrameCallFunc();
        if (call) call(r, t);
    });
    // Comes after the callback is set, so that even a very short animation finds it in place at
    // its last frame.
    timeline->play(animation, loop);
    return root;
}

engine::ui::Widget* NodeHelper::loadWidgetFromJson(const std::string& path) {
    return engine::editor::LayoutReader::createWidget(path);
}

namespace {
// kMarginUnchanged is compared exactly and leaves a side alone in both modes. A plain 0 also
// changes nothing when adding, but sets the side to 0 otherwise.
float side(float current, float given, bool add) {
    if (given == NodeHelper::kMarginUnchanged) return current;
    return add ? current + given : given;
}
void setMargin(engine::ui::Widget* widget, float left, float top, float right, float bottom, bool add) {
    // Margins belong to the layout parameter; a widget without one is left as it is.
    if (widget == nullptr || widget->getLayoutParameter() == nullptr) return;
    engine::ui::LayoutParameter* parameter = widget->getLayoutParameter();
    const engine::ui::Margin m = parameter->getMargin();
    parameter->setMargin(engine::ui::Margin(side(m.left, left, add), side(m.top, top, add), side(m.right, right, add),
                                            side(m.bottom, bottom, add)));
}
}  // namespace

void NodeHelper::widgetMarginTo(engine::ui::Widget* widget, float left, float top, float right, float bottom) {
    setMargin(widget, left, top, right, bottom, false);
}

void NodeHelper::widgetMarginBy(engine::ui::Widget* widget, float left, float top, float right, float bottom) {
    setMargin(widget, left, top, right, bottom, true);
}

// Builds a move that also carries the margins along, so that a later layout pass does not pull the
// widget back. The action is returned and not run here. With a duration, nothing changes until the
// caller runs it, and the final margins are those worked out at this call, whatever changes
// meanwhile.
engine::Action* NodeHelper::widgetMoveBy(engine::ui::Widget* widget, float duration, engine::Vec2 offset) {
    if (widget == nullptr || widget->getLayoutParameter() == nullptr) return nullptr;
    const engine::ui::Margin m = widget->getLayoutParameter()->getMargin();
    // Positions grow upward while the top margin grows downward, so y counts against top and right
    // shrinks as left grows. Margins of left 5, top 20, right 5, bottom 0 moved by (10, 5) become
    // 15, 15, -5, 5.
    const engine::ui::Margin moved(m.left + offset.x, m.top - offset.y, m.right - offset.x, m.bottom + offset.y);
    // Without a duration the move is made at once, so it holds even if the returned action is not
    // run. The offset is then zeroed so that running the action does not move the widget twice.
    if (duration == 0.f) {
        widget->getLayoutParameter()->setMargin(moved);
        widget->setPosition(widget->getPosition() + offset);
        offset = engine::Vec2::ZERO;
    }
    engine::RefPtr<engine::ui::Widget> keep(widget);  // the caller may run the action elsewhere
    return engine::Sequence::create(engine::MoveBy::create(duration, offset), engine::CallFunc::create([keep, moved] {
                                        // Looked up again because the widget may have lost its
                                        // layout parameter while the move was running.
                                        if (keep->getLayoutParameter()) keep->getLayoutParameter()->setMargin(moved);
                                    }),
                                    nullptr);
}
