#pragma once
// The frame-rate table's texts (a row's value or label) as Qt strings.

#include "timecode/frame_rate.h"

#include <QString>

inline QString rateText(std::string_view text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}
