#pragma once
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

// The node utility singleton every scene reaches through NodeHelper::getInstance().
// Operations that need no scene: random numbers, the wall clock, calendar dates, day checks,
// one-shot flags and texts. Randomness comes from the C library's rand() (seeded by the engine)
// unless a test installs its own source; the wall clock is the engine's (engine::Clock).
class NodeHelper {
public:
    // A calendar date; timeMillis is the time it was made from, before any zone shift.
    struct kDate {
        int32_t year = 0;
        int32_t month = 0;
        int32_t day = 0;
        int32_t hour = 0;
        int32_t minute = 0;
        int32_t second = 0;
        int64_t timeMillis = 0;
    };

    static NodeHelper* getInstance();

    // --- random values ------------------------------------------------------------------
    // min + rand() mod (max - min + 1). min > max is reported and gives min.
    int randomI(int min, int max);
    // A decimal from min up to max + 1 - 10^-digits in steps of 10^-digits, so that its whole number
    // is min .. max with equal chances. An empty range is reported and gives min.
    float randomF(float min, float max, float digits);
    // True with the given probability (0 .. 1), in whole percent.
    bool percentToDo(float probability);
    // 36 random letters with dashes at 8, 13, 18 and 23.
    std::string randomUUID(bool lowerCase);
    // Source of the random values, returning 0 .. RAND_MAX like rand(); null restores rand().
    void setRandomSource(std::function<int()> source);

    // --- clock and calendar -------------------------------------------------------------
    // Wall-clock milliseconds since 1970-01-01 00:00 UTC.
    int64_t currentTimeMillis();
    std::string currentTimeMillisString();
    // Gregorian date of the time shifted by whole hours.
    kDate convertToDate(int64_t timeMillis, int32_t zoneHours);
    // The current date at UTC+8, whatever the device's zone.
    kDate currentTimeDate();
    // printf-style format applied to year, month, day, hour, minute, second; at most 63 characters
    // (longer output is cut).
    std::string convertToDateFormat(const kDate& date, const char* format);
    std::string getCurrentTimeFormat(const char* format);
    // Days from 0001-01-01 to the date.
    int absDay(const kDate& date);
    // True when the local day (of the engine's wall clock) changed since the last call; the first
    // call of an installation gives false. Keeps the day in the user-default store.
    bool isNewDay();

    // --- one-shot flags -------------------------------------------------------------------
    // True the first time it is asked for the key on this installation, false ever after.
    bool isFirstTimeToDo(const std::string& key);

    // --- texts and platform -------------------------------------------------------------
    // Pieces between separators; a trailing separator gives an empty last piece, the empty text one
    // empty piece. An empty separator gives the text as the only piece.
    std::vector<std::string> split(std::string text, std::string separator);
    // Text between the last character of left (a set of characters) and the next right after it.
    std::string splitEdges(const std::string& text, const std::string& left, const std::string& right);
    template <typename T>
    std::string atos(T value) const {
        std::ostringstream out;
        out << value;
        std::istringstream in(out.str());
        std::string word;
        in >> word;
        return word;
    }
    bool isiPhoneSystem();
    bool isAndroidSystem();

private:
    NodeHelper();
    ~NodeHelper();
    NodeHelper(const NodeHelper&) = delete;
    NodeHelper& operator=(const NodeHelper&) = delete;

    int nextRandom();

    static NodeHelper* _pHelper;

    bool _debug = false;    // debug overlays on
    bool _textTip = false;  // a text tip is on screen
    std::function<int()> _random;
};
