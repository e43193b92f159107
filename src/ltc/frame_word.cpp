/*
 * Packs a frame's BCD digits, user bits and flags into the low 64 bits of an LTC word. The fields
 * are ORed into a word that starts at zero, so each must stay within its own group. The polarity
 * correction comes last, because it depends on the zeros left by the other bits and the constant
 * sync word.
 */
#include "frame_word.h"

#include <array>
#include <bitset>

namespace {

// First bit of each group, by the table in the header.
constexpr int framesUnitsBit = 0;
constexpr int framesTensBit = 8;
constexpr int dropFrameBit = 10;
constexpr int secondsUnitsBit = 16;
constexpr int secondsTensBit = 24;
constexpr int minutesUnitsBit = 32;
constexpr int minutesTensBit = 40;
constexpr int hoursUnitsBit = 48;
constexpr int hoursTensBit = 56;
// Binary groups 1-8: bits 4-7, 12-15, ... 60-63.
constexpr std::array<int, UserBits::digitCount> userBitsGroupBit = { 4, 12, 20, 28, 36, 44, 52, 60 };

// Where a word family puts its flags.
struct FlagBits {
    int polarityCorrection;
    int setBinaryGroupFlag; // BGF0 at 30 frames, BGF2 at 25: bit 43 either way
};

constexpr FlagBits frames30Flags { 27, 43 };
constexpr FlagBits frames25Flags { 59, 43 };

// Does not mask the value, so one too wide would spill into the next field; widening before the
// shift lets it reach bit 60.
uint64_t digit(uint8_t value, int firstBit)
{
    return uint64_t(value) << firstBit;
}

} // namespace

int LtcFrameWord::zeroCount() const
{
    return bitCount - int(std::bitset<64>(low).count()) - int(std::bitset<16>(syncWord).count());
}

LtcFrameWord ltcFrameWord(const BcdLabel& label, bool dropFrame, const UserBits& userBits, WordFamily family)
{
    const FlagBits& flags = family == WordFamily::Frames25 ? frames25Flags : frames30Flags;
    LtcFrameWord word;
    word.low = digit(label.framesUnits, framesUnitsBit) | digit(label.framesTens, framesTensBit)
        | digit(label.secondsUnits, secondsUnitsBit) | digit(label.secondsTens, secondsTensBit)
        | digit(label.minutesUnits, minutesUnitsBit) | digit(label.minutesTens, minutesTensBit)
        | digit(label.hoursUnits, hoursUnitsBit) | digit(label.hoursTens, hoursTensBit);
    for (int group = 0; group < UserBits::digitCount; ++group)
        word.low |= digit(userBits.ltcGroup(group), userBitsGroupBit[size_t(group)]);
    if (dropFrame)
        word.low |= uint64_t(1) << dropFrameBit;
    word.low |= uint64_t(1) << flags.setBinaryGroupFlag;
    // The count includes the correction bit, still 0 here: frames units 1 with nothing else but
    // bit 43 gives 65 zeros, and setting it leaves 64.
    if (word.zeroCount() % 2 != 0)
        word.low |= uint64_t(1) << flags.polarityCorrection;
    return word;
}
