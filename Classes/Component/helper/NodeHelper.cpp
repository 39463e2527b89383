#include "NodeHelper.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kMinAboveMax = "最小值大于最大值错误";

int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int64_t yearLength(int64_t y) { return isLeap(y) ? 366 : 365; }
// Days from 0001-01-01 to 1 January of year y (proleptic Gregorian).
int64_t daysToYear(int64_t y) {
    int64_t a = y - 1;
    return a * 365 + floorDiv(a, 4) - floorDiv(a, 100) + floorDiv(a, 400);
}

const int kMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

NodeHelper* NodeHelper::_pHelper = nullptr;

NodeHelper* NodeHelper::getInstance() {
    if (!_pHelper) _pHelper = new NodeHelper();
    return _pHelper;
}

NodeHelper::NodeHelper() : _debug(false), _textTip(false) {}

NodeHelper::~NodeHelper() {}

void NodeHelper::setRandomSource(std::function<int()> source) { _random = std::move(source); }

int NodeHelper::nextRandom() { return _random ? _random() : std::rand(); }

int NodeHelper::randomI(int min, int max) {
    if (min > max) {
        ENGINE_ASSERT(min <= max, kMinAboveMax);
        return min;
    }
    int64_t range = static_cast<int64_t>(max) - min + 1;  // wide: INT_MIN .. INT_MAX must not overflow
    return static_cast<int>(min + nextRandom() % range);
}

float NodeHelper::randomF(float min, float max, float digits) {
    if (!(min <= max)) {
        ENGINE_ASSERT(min <= max, kMinAboveMax);
        return min;
    }
    float p = static_cast<float>(std::pow(10.0, static_cast<double>(digits)));
    float span = max * p - min * p + p;
    if (!(span >= 1.f)) {
        ENGINE_LOGW("randomF: no value between %f and %f in steps of 10^-%f; giving the minimum", min, max, digits);
        return min;
    }
    int n = span >= 2147483648.f ? std::numeric_limits<int>::max() : static_cast<int>(span);
    int r = nextRandom() % n;
    return (static_cast<float>(r) + min * p) / p;
}

bool NodeHelper::percentToDo(float probability) { return nextRandom() % 100 + 1 <= probability * 100; }

std::string NodeHelper::randomUUID(bool lowerCase) {
    std::string id(36, '-');
    const char base = lowerCase ? 'a' : 'A';
    for (size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        id[i] = static_cast<char>(base + nextRandom() % 26);
    }
    return id;
}

int64_t NodeHelper::currentTimeMillis() {
    // Seconds and microseconds of the time of day, as gettimeofday would give them.
    int64_t micros = std::llround(engine::Clock::get()->wallSeconds() * 1e6);
    int64_t seconds = floorDiv(micros, 1000000);
    int64_t usec = floorMod(micros, 1000000);
    return seconds * 1000 + usec / 1000;
}

std::string NodeHelper::currentTimeMillisString() { return atos(currentTimeMillis()); }

NodeHelper::kDate NodeHelper::convertToDate(int64_t timeMillis, int32_t zoneHours) {
    kDate date;
    date.timeMillis = timeMillis;
    int64_t s = timeMillis / 1000 + static_cast<int64_t>(zoneHours) * 3600;
    date.second = static_cast<int32_t>(floorMod(s, 60));
    date.minute = static_cast<int32_t>(floorMod(floorDiv(s, 60), 60));
    date.hour = static_cast<int32_t>(floorMod(floorDiv(s, 3600), 24));
    int64_t days = floorDiv(s, 86400);

    // Start at or below the true year (no year is longer than 366 days or shorter than 365), then step.
    int64_t year = 1970 + floorDiv(days, days >= 0 ? 366 : 365);
    const int64_t epoch = daysToYear(1970);
    while (days - (daysToYear(year) - epoch) >= yearLength(year)) ++year;
    int64_t dayOfYear = days - (daysToYear(year) - epoch);

    const int leap = isLeap(year) ? 1 : 0;
    int month = 0;
    for (int m = 0; m < 12; ++m) {
        if (kMonthStart[m] + (m >= 2 ? leap : 0) <= dayOfYear) month = m;
    }
    date.year = static_cast<int32_t>(year);
    date.month = month + 1;
    date.day = static_cast<int32_t>(dayOfYear - (kMonthStart[month] + (month >= 2 ? leap : 0)) + 1);
    return date;
}

NodeHelper::kDate NodeHelper::currentTimeDate() { return convertToDate(currentTimeMillis(), 8); }

std::string NodeHelper::convertToDateFormat(const kDate& date, const char* format) {
    if (!format) return {};
    char buffer[64];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    int n = std::snprintf(buffer, sizeof buffer, format, date.year, date.month, date.day, date.hour, date.minute,
                          date.second);
#pragma GCC diagnostic pop
    if (n < 0) return {};
    return buffer;
}

std::string NodeHelper::getCurrentTimeFormat(const char* format) { return convertToDateFormat(currentTimeDate(), format); }

int NodeHelper::absDay(const kDate& date) {
    int64_t a = static_cast<int64_t>(date.year) - 1;
    int64_t days = a * 365 + a / 4 + a / 400 - a / 100;
    for (int m = 1; m < date.month && m <= 12; ++m) days += kMonthLength[m - 1] + (m == 2 && isLeap(date.year) ? 1 : 0);
    return static_cast<int>(days + date.day - 1);
}

bool NodeHelper::isNewDay() {
    std::time_t now = static_cast<std::time_t>(std::floor(engine::Clock::get()->wallSeconds()));
    std::tm local{};
    localtime_r(&now, &local);
    const int year = local.tm_year + 1900;
    const int day = local.tm_yday;

    auto* store = engine::UserDefault::getInstance();
    const int storedYear = store->getIntegerForKey("Year", year);
    const int storedDay = store->getIntegerForKey("Day", day);
    store->setIntegerForKey("Year", year);
    store->setIntegerForKey("Day", day);
    store->flush();

    if (storedDay == day && storedYear == year) {
        ENGINE_LOGD("==== Same day, Same year ====");
        return false;
    }
    if (storedDay == day) {
        ENGINE_LOGD("==== Same day, New Year, Also a New Day !!! ====");
        return true;
    }
    ENGINE_LOGD("==== New Day !!! ====");
    return true;
}

bool NodeHelper::isFirstTimeToDo(const std::string& key) {
    auto* store = engine::UserDefault::getInstance();
    bool first = store->getBoolForKey(key, true);
    if (first) {
        store->setBoolForKey(key, false);
        store->flush();
    }
    return first;
}

std::vector<std::string> NodeHelper::split(std::string text, std::string separator) {
    std::vector<std::string> pieces;
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    text += separator;
    for (size_t i = 0; i < text.size();) {
        size_t q = text.find(separator, i);
        pieces.push_back(text.substr(i, q - i));
        i = q + separator.size();
    }
    return pieces;
}

std::string NodeHelper::splitEdges(const std::string& text, const std::string& left, const std::string& right) {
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
