#pragma once
// Reads the 90-bit VITC code word (SMPTE 12-1) from the top rows of a decoded picture, 8-bit
// grey. The cell width and the first cell are found from the sync pairs (bits 0-1, 10-11, ...,
// 80-81 are always 1, 0), so a line painted 90 cells across the width and one painted as
// broadcast VITC is placed read alike.
//
// | Bits  | Content                         | Bits  | Content                              |
// |-------|---------------------------------|-------|--------------------------------------|
// | 2-5   | frames units                    | 42-45 | minutes units                        |
// | 12-13 | frames tens                     | 52-54 | minutes tens                         |
// | 14    | drop-frame flag                 | 55    | binary group flag                    |
// | 15    | colour-frame flag               | 62-65 | hours units                          |
// | 22-25 | seconds units                   | 72-73 | hours tens                           |
// | 32-34 | seconds tens                    | 74-75 | binary group flags; 75 is the field  |
// | 35    | field mark (30-frame family)    |       | mark in the 25-frame family          |
// | 6-9, 16-19, ..., 76-79: user-bits digits 1-8 | 82-89 | check word (CRC, x^8 + 1)        |

#include "timecode_label.h"

#include <array>
#include <cstdint>

struct VitcRead {
    enum class Status { None, CheckError, Good };
    Status status = Status::None;
    std::array<uint8_t, 90> bits {};

    LabelDigits label() const;
    // Bit 35, or bit 75 at 25-frame rates: the second frame of a pair above 30 frames a second.
    bool fieldMark(bool twentyFiveFamily) const;
};

// The first row of `rowCount` rows of `width` pixels whose sync pairs read right.
VitcRead readVitc(const uint8_t* rows, int width, int rowCount);
