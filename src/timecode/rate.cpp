#include "rate.h"

#include "decimal_text.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr int64_t secondsPerDay = 86400;
// SMPTE ST 12-1 drop-frame counting skips labels in every minute but the tenth: a day has
// 1440 minutes, and the 144 that are multiples of ten keep all their labels.
constexpr int64_t labelDroppingMinutesPerDay = 1440 - 144;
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

// The rate text without its drop-frame mark, which may stand anywhere ("29.97d", "d29.97").
std::string withoutDropMark(std::string_view exact, bool* dropFrame)
{
    std::string text;
    for (char c : exact) {
        if (c == 'd' || c == 'D')
            *dropFrame = true;
        else
            text += c;
    }
    return text;
}

// "30000/1001" as the decimal it rounds to ("29.97"); any other text as it stands.
std::optional<std::string> fractionAsDecimal(const std::string& text)
{
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash + 1 == text.size())
        return text;
    const auto num = readDecimal(text.substr(0, slash));
    const auto den = readDecimal(text.substr(slash + 1));
    if (!num || !den || *den == 0)
        return std::nullopt;
    return shortestDecimal(std::round(*num / *den * 100.0) / 100.0);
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
    std::optional<std::string> decimal = fractionAsDecimal(withoutDropMark(exact, &dropFrame));
    if (!decimal)
        return unusableRate(exact);
    std::string text = std::move(*decimal);

    const bool msFrame = text == "ms" || text == "1000";
    if (msFrame)
        text = "1000";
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
    if (!counting)
        rate.countOutsideTable(*real, dropFrame, msFrame);
    if (rate.integerRate_ < 1)
        return unusableRate(exact);

    // A row's own value needs no text of its own; any other spelling keeps what was passed.
    if (row && exact == row->value)
        return rate;
    if (!rate.keepTexts(exact, text))
        return unusableRate(exact);
    return rate;
}

void Rate::countOutsideTable(double real, bool dropFrame, bool msFrame) noexcept
{
    dropFrame_ = dropFrame;
    msFrame_ = msFrame;
    const double pulledUp = real * pullDownFactor;
    const double whole = std::round(pulledUp);
    pulledDown_ = whole <= fastestRate && std::abs(pulledUp - whole) <= whole * pulledDownTolerance;
    integerRate_ = static_cast<int32_t>(pulledDown_ ? whole : std::trunc(real));
    dropCount_ = dropFrame ? static_cast<int32_t>(roundHalfEven(real * dropCountPerFrameOfRate)) : 0;
    framesPerTenMinutes_ = static_cast<int32_t>(roundHalfEven(real * 60 * minutesPerDroppingBlock));
    framesPerDroppingMinute_ = static_cast<int32_t>(roundHalfEven(real) * 60 - dropCount_);
}

bool Rate::keepTexts(std::string_view exact, std::string_view framerate) noexcept
{
    const bool prefix = exact.substr(0, framerate.size()) == framerate;
    const size_t framerateStart = prefix ? 0 : exact.size();
    if (framerateStart + framerate.size() > maxTextLength || exact.size() > maxTextLength)
        return false;
    ownText_ = true;
    exactLength_ = static_cast<uint8_t>(exact.size());
    framerateStart_ = static_cast<uint8_t>(framerateStart);
    framerateLength_ = static_cast<uint8_t>(framerate.size());
    exact.copy(text_, exact.size());
    framerate.copy(text_ + framerateStart, prefix ? 0 : framerate.size());
    return true;
}

int64_t Rate::dayLength() const noexcept
{
    return int64_t { integerRate_ } * secondsPerDay - int64_t { dropCount_ } * labelDroppingMinutesPerDay;
}
