#include "rate.h"

#include "decimal_text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int64_t secondsPerDay = 86400;
// SMPTE ST 12-1 drop-frame counting skips labels in every minute but the tenth: a day has
// 1440 minutes, and the 144 that are multiples of ten keep all their labels.
constexpr int64_t labelDroppingMinutesPerDay = 1440 - 144;
constexpr int64_t minutesPerDroppingBlock = 10;
constexpr int64_t labelDroppingMinutesPerBlock = minutesPerDroppingBlock - 1;
// For a drop-frame rate outside the table: real rate × 0.066666 labels a dropping minute,
// which is 2 at 29.97 and 4 at 59.94 (ST 12-1's counts).
constexpr double dropCountPerFrameOfRate = 0.066666;
// A decimal rate printed with few digits ("59.94", "47.952") stands for whole × 1000/1001
// when it lies this close (relative) to it; "23.98" (0.017 % off) does not.
constexpr double pulledDownTolerance = 1e-5;
// Millisecond mode counts 1000 "frames" a second; no real rate is faster. The bound keeps
// every product of a rate in range and every drop-frame block longer than its drop count.
constexpr double fastestRate = 1000;

Unexpected<std::string> unusableRate(std::string_view rate)
{
    return Unexpected("Unusable frame rate \"" + std::string(rate) + "\".");
}

std::string shortestDecimal(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

Rate Rate::of(const FrameRate& row) noexcept
{
    Rate rate;
    rate.row_ = &row;
    rate.integerRate_ = row.framesPerSecond;
    rate.dropCount_ = row.dropCount;
    rate.dropFrame_ = row.dropFrame();
    rate.pulledDown_ = row.pulledDown();
    // The value as written, not numerator / denominator: a fraction of a second read at 29.97
    // counts 29.97 frames a second, as it always has.
    rate.realRate_ = readDecimal(rate.framerate()).value_or(0);
    rate.framesPerDroppingMinute_ = row.framesPerSecond * 60 - row.dropCount;
    rate.framesPerTenMinutes_
        = rate.framesPerDroppingMinute_ * int32_t { labelDroppingMinutesPerBlock } + row.framesPerSecond * 60;
    return rate;
}

Expected<Rate> Rate::parse(std::string_view exact)
{
    bool dropFrame = false;
    std::string text;
    for (char c : exact) {
        if (c == 'd' || c == 'D')
            dropFrame = true;
        else
            text += c;
    }

    if (auto slash = text.find('/'); slash != std::string::npos) {
        const std::string numerator = text.substr(0, slash);
        const std::string denominator = text.substr(slash + 1);
        if (!numerator.empty() && !denominator.empty()) {
            auto num = readDecimal(numerator);
            auto den = readDecimal(denominator);
            if (!num || !den || *den == 0)
                return unusableRate(exact);
            text = shortestDecimal(std::round(*num / *den * 100.0) / 100.0);
        }
    }

    bool msFrame = false;
    if (text == "ms" || text == "1000") {
        msFrame = true;
        text = "1000";
    }
    // "frames" (a rate of 1 with no real rate) has no defined conversions; it is not offered.
    const auto real = readDecimal(text);
    if (!real || *real <= 0 || !std::isfinite(*real))
        return unusableRate(exact);
    if (*real > fastestRate)
        return Unexpected(
            "Unusable frame rate \"" + std::string(exact) + "\": more than 1000 frames per second.");

    const FrameRate* counting = msFrame ? nullptr : frame_rates::find(text + (dropFrame ? "d" : ""));
    Rate rate = counting ? of(*counting) : Rate();
    rate.realRate_ = *real;
    // Only a row's own value makes a rate of the table: "30000/1001" and "25.0" count as 29.97
    // and 25 do, but no encoder takes them.
    const FrameRate* row = frame_rates::find(exact);
    rate.row_ = row;
    if (!counting) {
        rate.dropFrame_ = dropFrame;
        rate.msFrame_ = msFrame;
        const double pulledUp = *real * pullDownFactor;
        const double whole = std::round(pulledUp);
        rate.pulledDown_ = whole <= fastestRate && std::abs(pulledUp - whole) <= whole * pulledDownTolerance;
        rate.integerRate_ = static_cast<int32_t>(rate.pulledDown_ ? whole : std::trunc(*real));
        rate.dropCount_
            = dropFrame ? static_cast<int32_t>(roundHalfEven(*real * dropCountPerFrameOfRate)) : 0;
        rate.framesPerTenMinutes_ = static_cast<int32_t>(roundHalfEven(*real * 60 * minutesPerDroppingBlock));
        rate.framesPerDroppingMinute_ = static_cast<int32_t>(roundHalfEven(*real) * 60 - rate.dropCount_);
    }
    if (rate.integerRate_ < 1)
        return unusableRate(exact);

    // A row's own value needs no text of its own; any other spelling keeps what was passed.
    if (row && exact == row->value)
        return rate;
    const bool prefix = exact.substr(0, text.size()) == text;
    const size_t framerateStart = prefix ? 0 : exact.size();
    if (framerateStart + text.size() > maxTextLength || exact.size() > maxTextLength)
        return unusableRate(exact);
    rate.ownText_ = true;
    rate.exactLength_ = static_cast<uint8_t>(exact.size());
    rate.framerateStart_ = static_cast<uint8_t>(framerateStart);
    rate.framerateLength_ = static_cast<uint8_t>(text.size());
    exact.copy(rate.text_, exact.size());
    text.copy(rate.text_ + framerateStart, prefix ? 0 : text.size());
    return rate;
}

int64_t Rate::dayLength() const noexcept
{
    return int64_t { integerRate_ } * secondsPerDay - int64_t { dropCount_ } * labelDroppingMinutesPerDay;
}
