#pragma once
// The VITC line of a frame named by its printed label ("01:23:45;12": ";" marks drop-frame),
// for tests that name frames by their text.

#include "timecode/bcd_label.h"
#include "timecode/timecode.h"
#include "video/vitc_line.h"

#include <QString>

inline VitcLine lineOf(const QString& timecode, const QString& userBits)
{
    const std::array<int64_t, 4> fields = Timecode::parse_timecode(timecode.toStdString());
    TimecodeDigits digits;
    digits.hours = fields[0];
    digits.minutes = fields[1];
    digits.seconds = fields[2];
    digits.frames = double(fields[3]);
    return generateBitlist(
        bcdLabel(digits), timecode.at(8) == ';', UserBits::fromText(userBits.toStdString()));
}
