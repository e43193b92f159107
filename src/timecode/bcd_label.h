#pragma once
// A label's digits one by one, as the SMPTE 12M words (LTC and VITC) carry them in binary-coded
// decimal: each field's tens and units apart, from the counted digits rather than printed text.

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
