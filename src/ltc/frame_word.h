#pragma once
// The 80-bit LTC frame word of one video frame (SMPTE 12M linear timecode), bit 0 sent first.
// Digits come from the frame's label in BCD; user bits from the clip's eight digits, laid in
// from the last one (user_bits.h). Every value goes into its group least significant bit first.
// The flag bits depend on the rate's word family (frame_rate.h):
//
// | Bits  | Content                              | 30-frame family        | 25-frame family        |
// |-------|--------------------------------------|------------------------|------------------------|
// |  0-3  | frames units                         |                        |                        |
// |  4-7  | user bits place 7 (the last digit)   |                        |                        |
// |  8-9  | frames tens                          |                        |                        |
// |  10   | drop-frame flag                      | 1 in drop-frame        | 1 in drop-frame        |
// |  11   | colour-frame flag                    | 0                      | 0                      |
// | 12-15 | user bits place 6                    |                        |                        |
// | 16-19 | seconds units                        |                        |                        |
// | 20-23 | user bits place 5                    |                        |                        |
// | 24-26 | seconds tens                         |                        |                        |
// |  27   |                                      | polarity correction    | BGF0, 0                |
// | 28-31 | user bits place 4                    |                        |                        |
// | 32-35 | minutes units                        |                        |                        |
// | 36-39 | user bits place 3                    |                        |                        |
// | 40-42 | minutes tens                         |                        |                        |
// |  43   |                                      | BGF0, always 1         | BGF2, always 1         |
// | 44-47 | user bits place 2                    |                        |                        |
// | 48-51 | hours units                          |                        |                        |
// | 52-55 | user bits place 1                    |                        |                        |
// | 56-57 | hours tens                           |                        |                        |
// |  58   | BGF1                                 | 0                      | 0                      |
// |  59   |                                      | BGF2, 0                | polarity correction    |
// | 60-63 | user bits place 0 (the first digit)  |                        |                        |
// | 64-79 | sync word 0011 1111 1111 1101, bit 64 first                                            |
//
// BGF0-2 are the binary-group flags that say what the user bits hold. The flag at bit 43 has
// always been set, at every rate, and files in use carry it, so it stays set.
//
// Polarity correction: when the other 79 bits hold an odd number of 0s, the correction bit
// is set, so every word has an even number of 0s and every biphase-mark frame starts on the
// same level.

#include "timecode/bcd_label.h"
#include "timecode/frame_rate.h"
#include "timecode/user_bits.h"

#include <cstdint>

struct LtcFrameWord {
    static constexpr int bitCount = 80;
    // Bits 64-79, bit 64 in the lowest place.
    static constexpr uint16_t syncWord = 0xBFFC;

    uint64_t low = 0; // bits 0-63, bit 0 in the lowest place

    bool bit(int i) const { return i < 64 ? (low >> i) & 1u : (syncWord >> (i - 64)) & 1u; }
    int zeroCount() const;
};

// The word of the frame labelled `label`, drop-frame flag as given, flags where `family`
// puts them.
LtcFrameWord ltcFrameWord(const BcdLabel& label, bool dropFrame, const UserBits& userBits, WordFamily family);
