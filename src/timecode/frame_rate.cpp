/*
 * Keeps the supported frame rates in one constant table and answers lookups by text, by exact
 * fraction or by measured speed. Each lookup scans from the top and returns a pointer to the first
 * matching row, or nullptr. The pointers lead into the table itself, so callers can keep them
 * without owning them.
 */
#include "frame_rate.h"

#include <cmath>

namespace {

// Measured rates are rounded by whoever wrote them ("23.98", "29.970"); 0.05 % keeps those
// and still tells 23.976 from 24, which lie 0.1 % apart.
constexpr double measuredRateTolerance = 0.0005;

const std::vector<FrameRate> table = {
    // value     label                    exact rate   fps drop  family                framePairs
    { "23.976", "23.976", 24000, 1001, 24, 0, WordFamily::Frames30, false },
    { "24", "24", 24, 1, 24, 0, WordFamily::Frames30, false },
    { "25", "25", 25, 1, 25, 0, WordFamily::Frames25, false },
    { "29.97d", "29.97 drop-frame", 30000, 1001, 30, 2, WordFamily::Frames30, false },
    { "29.97", "29.97 non-drop-frame", 30000, 1001, 30, 0, WordFamily::Frames30, false },
    { "30", "30", 30, 1, 30, 0, WordFamily::Frames30, false },
    { "47.952", "47.952", 48000, 1001, 48, 0, WordFamily::Frames30, true },
    { "48", "48", 48, 1, 48, 0, WordFamily::Frames30, true },
    { "50", "50", 50, 1, 50, 0, WordFamily::Frames25, true },
    { "59.94d", "59.94 drop-frame", 60000, 1001, 60, 4, WordFamily::Frames30, true },
    { "59.94", "59.94 non-drop-frame", 60000, 1001, 60, 0, WordFamily::Frames30, true },
    { "60", "60", 60, 1, 60, 0, WordFamily::Frames30, true },
};

// Only `value` has its "D" folded, so the arguments can't be swapped and table values must use a
// small "d". "29.97D" matches "29.97d", but "24.0" doesn't match "24".
bool sameValue(std::string_view row, std::string_view value)
{
    if (row.size() != value.size())
        return false;
    for (size_t i = 0; i < row.size(); ++i) {
        const char c = value[i] == 'D' ? 'd' : value[i];
        if (c != row[i])
            return false;
    }
    return true;
}

} // namespace

std::string FrameRate::rational() const
{
    return denominator == 1 ? std::to_string(numerator)
                            : std::to_string(numerator) + "/" + std::to_string(denominator);
}

namespace frame_rates {

const std::vector<FrameRate>& all()
{
    return table;
}

const FrameRate* find(std::string_view value)
{
    for (const FrameRate& rate : table) {
        if (sameValue(rate.value, value))
            return &rate;
    }
    return nullptr;
}

const FrameRate* withCounting(const FrameRate& rate, bool dropFrame)
{
    for (const FrameRate& row : table) {
        // Compares the fractions field by field without reducing them, so rows at the same rate
        // must spell it alike, as both 29.97 rows do with 30000/1001.
        if (row.numerator == rate.numerator && row.denominator == rate.denominator
            && row.dropFrame() == dropFrame)
            return &row;
    }
    return nullptr;
}

const FrameRate* nearest(double framesPerSecond, bool dropFrame)
{
    if (!std::isfinite(framesPerSecond) || framesPerSecond <= 0)
        return nullptr;
    for (const FrameRate& rate : table) {
        const double exact = double(rate.numerator) / double(rate.denominator);
        // The margin scales with the row's rate: 23.98 is 0.004 from 23.976, inside its 0.012, so
        // that row is taken before 24 is tried.
        if (rate.dropFrame() == dropFrame
            && std::abs(framesPerSecond - exact) <= exact * measuredRateTolerance)
            return &rate;
    }
    return nullptr;
}

const FrameRate& fastest()
{
    const FrameRate* fastest = &table.front();
    // Cross-multiplying compares the fractions in whole numbers: 60 beats 60000/1001 because 60 *
    // 1001 = 60060 exceeds 60000 * 1. This relies on positive denominators, and on a tie the
    // earlier row stays.
    for (const FrameRate& rate : table)
        if (rate.numerator * fastest->denominator > fastest->numerator * rate.denominator)
            fastest = &rate;
    return *fastest;
}

bool fasterThanAll(double framesPerSecond)
{
    const FrameRate& top = fastest();
    const double exact = double(top.numerator) / double(top.denominator);
    // With 60 as the top rate the limit is 60.03, so 60.02 still passes as 60 while 119.88 is too
    // fast.
    return framesPerSecond > exact * (1 + measuredRateTolerance);
}

std::string valueList(std::string_view separator)
{
    std::string list;
    for (const FrameRate& rate : table) {
        if (!list.empty())
            list += separator;
        list += rate.value;
    }
    return list;
}

} // namespace frame_rates
