#include "vitc_reader.h"

#include <algorithm>

namespace {

constexpr int bitCount = 90;
constexpr int syncPairs = 9;
// Rows with less contrast than this hold no line.
constexpr int leastContrast = 64;

int field(const std::array<uint8_t, bitCount>& bits, int first, int width)
{
    int value = 0;
    for (int i = 0; i < width; ++i)
        value |= bits[size_t(first + i)] << i;
    return value;
}

// Check bit 82 + i is the exclusive OR of every bit n of 0-81 with n mod 8 == (82 + i) mod 8.
bool checkWordHolds(const std::array<uint8_t, bitCount>& bits)
{
    for (int i = 0; i < 8; ++i) {
        uint8_t parity = 0;
        for (int n = (82 + i) % 8; n < 82; n += 8)
            parity ^= bits[size_t(n)];
        if (parity != bits[size_t(82 + i)])
            return false;
    }
    return true;
}

bool syncPairsHold(const std::array<uint8_t, bitCount>& bits)
{
    for (int k = 0; k < syncPairs; ++k)
        if (bits[size_t(10 * k)] != 1 || bits[size_t(10 * k + 1)] != 0)
            return false;
    return true;
}

// The first falling edge at or after `from`: the first dark pixel after a light one.
int fallingEdge(const uint8_t* row, int width, int from, int threshold)
{
    for (int x = std::max(from, 1); x < width; ++x)
        if (row[x] < threshold && row[x - 1] >= threshold)
            return x;
    return -1;
}

bool sample(
    const uint8_t* row, int width, int threshold, double x0, double cell, std::array<uint8_t, bitCount>& bits)
{
    if (x0 + cell * (bitCount - 0.5) >= width)
        return false;
    for (int i = 0; i < bitCount; ++i)
        bits[size_t(i)] = row[int(x0 + (i + 0.5) * cell)] >= threshold;
    return syncPairsHold(bits);
}

bool readRow(const uint8_t* row, int width, std::array<uint8_t, bitCount>& bits)
{
    constexpr double step = 0.05;
    const auto [low, high] = std::minmax_element(row, row + width);
    if (*high - *low < leastContrast)
        return false;
    const int threshold = (*low + *high + 1) / 2;
    const int x0 = int(std::find_if(row, row + width, [&](uint8_t p) { return p >= threshold; }) - row);
    // Bit 0 is 1 and bit 1 is 0: the first falling edge is about one cell in. Cells need not be
    // whole pixels (720 / 96 is 7.5), so widths around it are tried until all nine sync pairs
    // read right; once the last pair does, every cell between is sampled inside itself.
    const int firstEdge = fallingEdge(row, width, x0, threshold);
    if (firstEdge < 0)
        return false;
    const double measured = firstEdge - x0;
    for (int k = 0; k <= int(1.0 / step); ++k)
        for (double cell : { measured + k * step, measured - k * step })
            if (cell >= 1 && sample(row, width, threshold, x0, cell, bits))
                return true;
    return false;
}

} // namespace

LabelDigits VitcRead::label() const
{
    LabelDigits digits;
    const int frameUnits = field(bits, 2, 4);
    const int secondUnits = field(bits, 22, 4);
    const int minuteUnits = field(bits, 42, 4);
    const int hourUnits = field(bits, 62, 4);
    digits.frames = field(bits, 12, 2) * 10 + frameUnits;
    digits.seconds = field(bits, 32, 3) * 10 + secondUnits;
    digits.minutes = field(bits, 52, 3) * 10 + minuteUnits;
    digits.hours = field(bits, 72, 2) * 10 + hourUnits;
    digits.dropFlag = bits[14];
    digits.unitsValid = frameUnits < 10 && secondUnits < 10 && minuteUnits < 10 && hourUnits < 10;
    return digits;
}

bool VitcRead::fieldMark(bool twentyFiveFamily) const
{
    return bits[twentyFiveFamily ? 75 : 35];
}

VitcRead readVitc(const uint8_t* rows, int width, int rowCount)
{
    VitcRead read;
    for (int r = 0; r < rowCount; ++r)
        if (readRow(rows + size_t(r) * size_t(width), width, read.bits)) {
            read.status = checkWordHolds(read.bits) ? VitcRead::Status::Good : VitcRead::Status::CheckError;
            return read;
        }
    read.bits = {};
    return read;
}
