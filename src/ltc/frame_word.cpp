/*
 * Packs a frame's BCD label, user bits and flags into the low 64 bits of an LTC word; the sync
 * word is a constant. Each value is shifted to its group's first bit and ORed in without a mask,
 * so one too wide for its group would spill into the next bits.
 */
#include "frame_word.h"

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
// User bits place 7 (the last digit) goes to bits 4-7, place 0 to bits 60-63.
constexpr std::array<int, 8> userBitsGroup = { 60, 52, 44, 36, 28, 20, 12, 4 };

// Where a word family puts its flags.
struct FlagBits {
    int polarityCorrection;
    int setBinaryGroupFlag; // BGF0 at 30 frames, BGF2 at 25: bit 43 either way
};

constexpr FlagBits frames30Flags { 27, 43 };
constexpr FlagBits frames25Flags { 59, 43 };

uint64_t digit(uint8_t value, int firstBit)
{
    return uint64_t(value) << firstBit;
}

uint8_t hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return uint8_t(u - '0');
    if (u >= 'A' && u <= 'F')
        return uint8_t(u - 'A' + 10);
    if (u >= 'a' && u <= 'f')
        return uint8_t(u - 'a' + 10);
    // Any other character counts as 0 and is not reported.
    return 0;
}

} // namespace

int LtcFrameWord::zeroCount() const
{
    // Ones are subtracted from 80. The sync word has 13, so an empty low gives 80 - 0 - 13 = 67.
    return bitCount - int(std::bitset<64>(low).count()) - int(std::bitset<16>(syncWord).count());
}

UserBitValues userBitValues(const QString& ub)
{
    UserBitValues values {};
    // Short text leaves the remaining places 0, and characters after the eighth are ignored.
    for (int place = 0; place < int(values.size()) && place < ub.size(); ++place)
        values[place] = hexValue(ub[place]);
    return values;
}

LtcFrameWord ltcFrameWord(
    const BcdLabel& label, bool dropFrame, const UserBitValues& userBits, WordFamily family)
{
    const FlagBits& flags = family == WordFamily::Frames25 ? frames25Flags : frames30Flags;
    LtcFrameWord word;
    word.low = digit(label.framesUnits, framesUnitsBit) | digit(label.framesTens, framesTensBit)
        | digit(label.secondsUnits, secondsUnitsBit) | digit(label.secondsTens, secondsTensBit)
        | digit(label.minutesUnits, minutesUnitsBit) | digit(label.minutesTens, minutesTensBit)
        | digit(label.hoursUnits, hoursUnitsBit) | digit(label.hoursTens, hoursTensBit);
    for (size_t place = 0; place < userBits.size(); ++place)
        word.low |= uint64_t(userBits[place]) << userBitsGroup[place];
    if (dropFrame)
        word.low |= uint64_t(1) << dropFrameBit;
    word.low |= uint64_t(1) << flags.setBinaryGroupFlag;
    // Has to come last, as it counts all the other bits. The correction bit is still 0 and counted
    // too, so setting it turns an odd count such as 67 into 66.
    if (word.zeroCount() % 2 != 0)
        word.low |= uint64_t(1) << flags.polarityCorrection;
    return word;
}
