#include "vitc_line.h"

namespace {

// A number field of the label: its first bit and how many bits it has, by the table in the
// header. A label's digits always fit their fields (tens of frames below 3 with frame pairs).
struct Field {
    int firstBit;
    int width;
};

constexpr Field framesUnits { 2, 4 };
constexpr Field framesTens { 12, 2 };
constexpr Field secondsUnits { 22, 4 };
constexpr Field secondsTens { 32, 3 };
constexpr Field minutesUnits { 42, 4 };
constexpr Field minutesTens { 52, 3 };
constexpr Field hoursUnits { 62, 4 };
constexpr Field hoursTens { 72, 2 };

// Binary groups 1-8, four bits each: bits 6-9, 16-19, ... 76-79.
constexpr std::array<int, UserBits::digitCount> userBitsGroupBit = { 6, 16, 26, 36, 46, 56, 66, 76 };
constexpr int userBitsGroupWidth = 4;

// Every ten bits a sync pair 1, 0 opens a block: bits 0-1, 10-11, ... 80-81.
constexpr int syncPairSpacing = 10;

constexpr int dropFrameBit = 14;
// The second frame of a pair, by word family.
constexpr int fieldMarkBit30 = 35;
constexpr int fieldMarkBit25 = 75;

// The check word takes bits 82-89 and covers every bit before it.
constexpr int checkWordBit = 82;

void put(VitcLine& line, int firstBit, int width, unsigned value)
{
    for (int i = 0; i < width; ++i)
        line[size_t(firstBit + i)] = uint8_t((value >> i) & 1U);
}

void put(VitcLine& line, Field field, unsigned value)
{
    put(line, field.firstBit, field.width, value);
}

} // namespace

VitcLine generateBitlist(
    const BcdLabel& label, bool dropFrame, const UserBits& userBits, bool fieldMark, WordFamily family)
{
    VitcLine line {};
    for (int sync = 0; sync < checkWordBit; sync += syncPairSpacing)
        line[size_t(sync)] = 1;
    for (int group = 0; group < UserBits::digitCount; ++group)
        put(line, userBitsGroupBit[size_t(group)], userBitsGroupWidth, userBits.vitcGroup(group));

    put(line, framesUnits, label.framesUnits);
    put(line, framesTens, label.framesTens);
    put(line, secondsUnits, label.secondsUnits);
    put(line, secondsTens, label.secondsTens);
    put(line, minutesUnits, label.minutesUnits);
    put(line, minutesTens, label.minutesTens);
    put(line, hoursUnits, label.hoursUnits);
    put(line, hoursTens, label.hoursTens);
    if (dropFrame)
        line[dropFrameBit] = 1;
    if (fieldMark)
        line[family == WordFamily::Frames25 ? fieldMarkBit25 : fieldMarkBit30] = 1;

    for (int check = checkWordBit; check < vitcBitCount; ++check) {
        uint8_t parity = 0;
        for (int n = check % 8; n < checkWordBit; n += 8)
            parity ^= line[size_t(n)];
        line[size_t(check)] = parity;
    }
    return line;
}
