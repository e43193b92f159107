#include "frame_word.h"

#include <bitset>

namespace {

// First bit of each group, by the table in the header.
constexpr int framesUnitsBit = 0;
constexpr int framesTensBit = 8;
constexpr int dropFrameBit = 10;
constexpr int secondsUnitsBit = 16;
constexpr int secondsTensBit = 24;
constexpr int correctionBitOtherRates = 27;
constexpr int minutesUnitsBit = 32;
constexpr int minutesTensBit = 40;
constexpr int alwaysOneBit = 43;
constexpr int hoursUnitsBit = 48;
constexpr int hoursTensBit = 56;
constexpr int correctionBit25 = 59;
// User bits place 7 (the last digit) goes to bits 4-7, place 0 to bits 60-63.
constexpr std::array<int, 8> userBitsGroup = { 60, 52, 44, 36, 28, 20, 12, 4 };

uint64_t digitAt(const char* text, int place, int firstBit)
{
    return uint64_t(text[place] - '0') << firstBit;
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
    return 0;
}

} // namespace

int LtcFrameWord::zeroCount() const
{
    return bitCount - int(std::bitset<64>(low).count()) - int(std::bitset<16>(syncWord).count());
}

UserBitValues userBitValues(const QString& ub)
{
    UserBitValues values {};
    for (int place = 0; place < int(values.size()) && place < ub.size(); ++place)
        values[place] = hexValue(ub[place]);
    return values;
}

LtcFrameWord ltcFrameWord(const char* text, const UserBitValues& userBits, bool rate25)
{
    LtcFrameWord word;
    word.low = digitAt(text, 10, framesUnitsBit) | digitAt(text, 9, framesTensBit)
        | digitAt(text, 7, secondsUnitsBit) | digitAt(text, 6, secondsTensBit)
        | digitAt(text, 4, minutesUnitsBit) | digitAt(text, 3, minutesTensBit)
        | digitAt(text, 1, hoursUnitsBit) | digitAt(text, 0, hoursTensBit);
    for (size_t place = 0; place < userBits.size(); ++place)
        word.low |= uint64_t(userBits[place]) << userBitsGroup[place];
    if (text[8] == ';')
        word.low |= uint64_t(1) << dropFrameBit;
    word.low |= uint64_t(1) << alwaysOneBit;
    if (word.zeroCount() % 2 != 0)
        word.low |= uint64_t(1) << (rate25 ? correctionBit25 : correctionBitOtherRates);
    return word;
}
