#pragma once
// A frame rate as a value: what a timecode needs to count, print and encode at it, read once.
//
// A rate comes from a row of the table (Rate::of, no reading at all) or from text
// (Rate::parse): "23.976", "29.97d" (a "d" or "D" anywhere marks drop-frame counting), other
// decimal rates, "ms"/"1000" (millisecond mode) and "numerator/denominator". A row's value
// ("29.97d", "29.97D") gives a rate of the table, with the row's exact rational and word
// layout, the only rates the encoders take. Any other text counts as the row it rounds to
// ("30000/1001" as "29.97") or from the number itself, and has no row and no exact rational.
//
// The value is trivially copyable: timecodes are made and copied on the per-frame path. The
// texts of a rate read from text are kept inside the value, which bounds them (maxTextLength).

#include "expected.h"
#include "frame_rate.h"

#include <cstdint>
#include <string_view>
#include <type_traits>

class Rate {
public:
    // Room for the rate's texts: the text as passed and, unless it begins with it, the rate
    // text without the drop-frame mark ("30000/1001" keeps "29.97" too, "29.97D" does not).
    // A longer text is refused as an unusable rate.
    static constexpr size_t maxTextLength = 24;
    // A 1000/1001 rate's timecode runs this much slower than the clock.
    static constexpr double pullDownFactor = 1.001;
    // Drop-frame counting works on blocks of ten minutes, of which all but the first drop labels.
    static constexpr int64_t minutesPerDroppingBlock = 10;
    static constexpr int64_t labelDroppingMinutesPerBlock = minutesPerDroppingBlock - 1;

    static Rate of(const FrameRate& row) noexcept;
    // The reason is the message a timecode of this text gives: `Unusable frame rate "same".`
    static Expected<Rate> parse(std::string_view text);

    // The table's row, or nullptr for a rate whose text is no row's value.
    constexpr const FrameRate* row() const noexcept { return row_; }
    // Rate text without the drop-frame mark ("29.97" for "29.97d"); "1000" in ms mode.
    constexpr std::string_view framerate() const noexcept
    {
        return row_ && !ownText_ ? row_->value.substr(0, row_->value.size() - (dropFrame_ ? 1 : 0))
                                 : std::string_view(text_ + framerateStart_, framerateLength_);
    }
    // The rate exactly as passed, mark included; the row's value for a rate made from a row.
    constexpr std::string_view exactText() const noexcept
    {
        return row_ && !ownText_ ? row_->value : std::string_view(text_, exactLength_);
    }

    // The exact rate as numerator / denominator frames a second: 30000/1001 at 29.97; 0/1
    // outside the table.
    constexpr int64_t numerator() const noexcept { return row_ ? row_->numerator : 0; }
    constexpr int64_t denominator() const noexcept { return row_ ? row_->denominator : 1; }
    // Labels in one second of timecode: 30 at 29.97, 23 at "23.98", 1000 in ms mode.
    constexpr int integerRate() const noexcept { return integerRate_; }
    constexpr double realRate() const noexcept { return realRate_; }
    // Labels skipped at the start of each minute but every tenth: 2 at 29.97d.
    constexpr int dropCount() const noexcept { return dropCount_; }
    constexpr bool dropFrame() const noexcept { return dropFrame_; }
    constexpr bool msFrame() const noexcept { return msFrame_; }
    // A 1000/1001 rate: seconds and sample positions stretch by 1.001.
    constexpr bool pulledDown() const noexcept { return pulledDown_; }
    // The word layout; outside the table, the 30-frame family without frame pairs.
    constexpr WordFamily family() const noexcept { return row_ ? row_->family : WordFamily::Frames30; }
    constexpr bool framePairs() const noexcept { return row_ && row_->framePairs; }
    constexpr int framesPerWord() const noexcept { return framePairs() ? 2 : 1; }
    // Drop-frame counting works on ten-minute blocks: 17982 frames at 29.97, of which every
    // minute but the first has 1798.
    constexpr int64_t framesPerTenMinutes() const noexcept { return framesPerTenMinutes_; }
    constexpr int64_t framesPerDroppingMinute() const noexcept { return framesPerDroppingMinute_; }
    // Frame count of 24:00:00:00.
    int64_t dayLength() const noexcept;

    // The same rate, however its text was written ("29.97D" and "29.97d").
    constexpr bool operator==(const Rate& other) const noexcept
    {
        return dropFrame_ == other.dropFrame_ && framerate() == other.framerate();
    }
    constexpr bool operator!=(const Rate& other) const noexcept { return !(*this == other); }

    // No rate yet: a place to assign one to (a job, a run, a container's slot).
    Rate() = default;

private:
    // The counts of a rate that no row of the table counts: `real` frames a second.
    void countOutsideTable(double real, bool dropFrame, bool msFrame) noexcept;
    // Keeps `exact` and, where it does not begin with it, `framerate`; false when they do not fit.
    bool keepTexts(std::string_view exact, std::string_view framerate) noexcept;

    const FrameRate* row_ = nullptr;
    double realRate_ = 0;
    int32_t integerRate_ = 0;
    int32_t dropCount_ = 0;
    int32_t framesPerTenMinutes_ = 0;
    int32_t framesPerDroppingMinute_ = 0;
    bool dropFrame_ = false;
    bool msFrame_ = false;
    bool pulledDown_ = false;
    // The texts below, not the row's, are the rate's texts.
    bool ownText_ = false;
    // text_ holds the exact text, then the rate text unless the exact text begins with it.
    uint8_t exactLength_ = 0;
    uint8_t framerateStart_ = 0;
    uint8_t framerateLength_ = 0;
    char text_[maxTextLength] {};
};

static_assert(std::is_trivially_copyable_v<Rate>, "timecodes are copied frame by frame");
