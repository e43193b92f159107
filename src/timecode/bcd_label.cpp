/*
 * Splits counted timecode digits into decimal tens and units, halving the frame number first where
 * one word labels two frames.
 */
#include "bcd_label.h"

namespace {

void split(int64_t value, uint8_t& tens, uint8_t& units)
{
    // Needs 0 to 99 for single digits: 37 gives 3 and 7.
    tens = static_cast<uint8_t>(value / 10);
    units = static_cast<uint8_t>(value % 10);
}

} // namespace

BcdLabel bcdLabel(const TimecodeDigits& digits)
{
    BcdLabel label;
    split(digits.hours, label.hoursTens, label.hoursUnits);
    split(digits.minutes, label.minutesTens, label.minutesUnits);
    split(digits.seconds, label.secondsTens, label.secondsUnits);
    split(static_cast<int64_t>(digits.frames), label.framesTens, label.framesUnits);
    return label;
}

BcdLabel wordLabel(const TimecodeDigits& digits, const Rate& rate)
{
    TimecodeDigits pair = digits;
    // Whole-number division: at 60 fps, frames 58 and 59 both give 29.
    pair.frames = double(static_cast<int64_t>(digits.frames) / rate.framesPerWord());
    return bcdLabel(pair);
}

bool secondOfPair(const TimecodeDigits& digits, const Rate& rate)
{
    return rate.framePairs() && static_cast<int64_t>(digits.frames) % 2 == 1;
}
