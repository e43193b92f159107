#pragma once
// The 80-bit LTC frame word of one video frame (SMPTE 12M linear timecode), bit 0 sent first.
// Digits come from the places of the eleven-character timecode text HH:MM:SS:FF (place 8 is
// ";" in drop-frame timecode); user bits from the eight hex digits of the clip's text, laid
// in from its end. Every value goes into its group least significant bit first.
//
// | Bits  | Content                                                    |
// |-------|------------------------------------------------------------|
// |  0-3  | frames units (text place 10)                               |
// |  4-7  | user bits place 7 (the last digit)                         |
// |  8-9  | frames tens (text place 9)                                 |
// |  10   | drop-frame flag: 1 when text place 8 is ";"                |
// |  11   | 0                                                          |
// | 12-15 | user bits place 6                                          |
// | 16-19 | seconds units (text place 7)                               |
// | 20-23 | user bits place 5                                          |
// | 24-26 | seconds tens (text place 6)                                |
// |  27   | polarity correction at every rate but "25"                 |
// | 28-31 | user bits place 4                                          |
// | 32-35 | minutes units (text place 4)                               |
// | 36-39 | user bits place 3                                          |
// | 40-42 | minutes tens (text place 3)                                |
// |  43   | 1                                                          |
// | 44-47 | user bits place 2                                          |
// | 48-51 | hours units (text place 1)                                 |
// | 52-55 | user bits place 1                                          |
// | 56-57 | hours tens (text place 0)                                  |
// |  58   | 0                                                          |
// |  59   | polarity correction at "25"                                |
// | 60-63 | user bits place 0 (the first digit)                        |
// | 64-79 | sync word 0011 1111 1111 1101, bit 64 first                |
//
// Polarity correction: when the other 79 bits hold an odd number of 0s, the correction bit
// is set, so every word has an even number of 0s and every biphase-mark frame starts on the
// same level. At 25 frames the standard puts it in bit 59, elsewhere in bit 27.

#include <QString>

#include <array>
#include <cstdint>

struct LtcFrameWord {
    static constexpr int bitCount = 80;
    // Bits 64-79, bit 64 in the lowest place.
    static constexpr uint16_t syncWord = 0xBFFC;

    uint64_t low = 0; // bits 0-63, bit 0 in the lowest place

    bool bit(int i) const { return i < 64 ? (low >> i) & 1u : (syncWord >> (i - 64)) & 1u; }
    int zeroCount() const;
};

// The eight values 0-15 of a user-bits text, place 0 (the first digit) first.
using UserBitValues = std::array<uint8_t, 8>;
UserBitValues userBitValues(const QString& ub);

// The word of the frame whose timecode text (eleven characters) is `text`. `rate25` is true
// for a clip whose frame-rate string is "25".
LtcFrameWord ltcFrameWord(const char* text, const UserBitValues& userBits, bool rate25);
