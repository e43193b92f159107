#pragma once
// The 90-bit line painted along the top of every frame image: the SMPTE 12M vertical
// interval timecode (VITC) code word of one frame, bit 0 leftmost.
//
// Number fields are least significant bit first (the value 2 in bits 2-5 sets bit 3).
//
// | Bits  | Content                                   | Bits  | Content                             |
// |-------|-------------------------------------------|-------|-------------------------------------|
// | 0-1   | sync pair 1, 0                            | 40-41 | sync pair 1, 0                      |
// | 2-5   | frames units                              | 42-45 | minutes units                       |
// | 6-9   | user-bits digit 1 (first character)       | 46-49 | user-bits digit 5                   |
// | 10-11 | sync pair 1, 0                            | 50-51 | sync pair 1, 0                      |
// | 12-13 | frames tens                               | 52-54 | minutes tens                        |
// | 14    | drop-frame flag                           | 55    | binary group flag, always 0         |
// | 15    | colour-frame flag, always 0               | 56-59 | user-bits digit 6                   |
// | 16-19 | user-bits digit 2                         | 60-61 | sync pair 1, 0                      |
// | 20-21 | sync pair 1, 0                            | 62-65 | hours units                         |
// | 22-25 | seconds units                             | 66-69 | user-bits digit 7                   |
// | 26-29 | user-bits digit 3                         | 70-71 | sync pair 1, 0                      |
// | 30-31 | sync pair 1, 0                            | 72-73 | hours tens                          |
// | 32-34 | seconds tens                              | 74-75 | binary group flags; 75 is the field |
// |       |                                           |       | mark in the 25-frame family         |
// | 35    | field mark (30-frame family)              | 76-79 | user-bits digit 8 (last character)  |
// | 36-39 | user-bits digit 4                         | 80-81 | sync pair 1, 0                      |
// |       |                                           | 82-89 | check bits (CRC, x^8 + 1)           |
//
// The user bits run in reading order from the left, unlike the LTC frame word, which starts
// with the last digit (user_bits.h).
//
// Check bit 82 + i is the exclusive OR of every bit n of 0-81 with n mod 8 == (82 + i) mod 8:
// the remainder of bits 0-81 (bit 0 the highest power) times x^8 divided by x^8 + 1.

#include "timecode/bcd_label.h"
#include "timecode/user_bits.h"

#include <array>
#include <cstdint>

constexpr int vitcBitCount = 90;
using VitcLine = std::array<uint8_t, vitcBitCount>;

// The line of one frame from its word label's digits (the pair number above 30 frames a
// second), its drop-frame flag and the clip's user bits. `fieldMark` marks the second frame of
// a pair, in bit 35 or, in the 25-frame family, bit 75; the check bits cover it. Built in place,
// with no allocation: it runs once for every frame of a movie.
VitcLine generateBitlist(const BcdLabel& label, bool dropFrame, const UserBits& userBits,
    bool fieldMark = false, WordFamily family = WordFamily::Frames30);
