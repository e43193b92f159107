#pragma once
// A label's digits one by one, as the SMPTE 12M words (LTC and VITC) carry them in binary-coded
// decimal: each field's tens and units apart, from the counted digits rather than printed text.

#include "rate.h"
#include "timecode.h"

#include <cstdint>

struct BcdLabel {
    uint8_t hoursTens = 0;
    uint8_t hoursUnits = 0;
    uint8_t minutesTens = 0;
    uint8_t minutesUnits = 0;
    uint8_t secondsTens = 0;
    uint8_t secondsUnits = 0;
    uint8_t framesTens = 0;
    uint8_t framesUnits = 0;
};

// The digits of hours, minutes, seconds and frames as Timecode::frames_to_tc gives them
// (hours below 24, whole frames).
BcdLabel bcdLabel(const TimecodeDigits& digits);

// What an LTC or VITC word carries for a frame labelled `digits` at `rate`: the label itself, or
// above 30 frames a second its pair number (frames ÷ 2), so a frames-tens digit stays below 3.
BcdLabel wordLabel(const TimecodeDigits& digits, const Rate& rate);

// The frame is the second of its pair (an odd label, as drop-frame skips labels in pairs).
bool secondOfPair(const TimecodeDigits& digits, const Rate& rate);
