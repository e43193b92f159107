/*
 * Builds the 90 bits of one VITC line. generateBitlist() starts from zeros, sets the sync bits,
 * then has putField() copy in the digits that decToBin() and hexToBin() make from the label and
 * the user bits. The check bits come last because they are computed from bits 0-81.
 */
#include "vitc_line.h"

namespace {

// Writes value's binary digits into the field that starts at `first`.
void putField(VitcLine& line, int first, const std::vector<uint8_t>& digits)
{
    // Bits beyond the last digit are not touched and keep the zeros of the fresh line: 2 in the
    // field at bit 2 writes 0 and 1 to bits 2 and 3.
    for (size_t i = 0; i < digits.size(); ++i)
        line[first + i] = digits[i];
}

} // namespace

std::vector<uint8_t> decToBin(unsigned value)
{
    std::vector<uint8_t> digits;
    for (; value != 0; value >>= 1)
        digits.push_back(value & 1U);
    return digits;
}

std::vector<uint8_t> hexToBin(QChar digit)
{
    bool ok = false;
    const unsigned value = QString(digit).toUInt(&ok, 16);
    return decToBin(ok ? value : 0);
}

VitcLine generateBitlist(
    const BcdLabel& label, bool dropFrame, const QString& userBits, bool fieldMark, WordFamily family)
{
    constexpr int fieldMark30 = 35;
    constexpr int fieldMark25 = 75;
    constexpr int payloadBits = 82;
    VitcLine line {};
    for (int sync = 0; sync < payloadBits; sync += 10)
        line[sync] = 1;
    // at() requires that userBits holds at least eight characters.
    for (int k = 0; k < 8; ++k)
        putField(line, 6 + 10 * k, hexToBin(userBits.at(k)));

    putField(line, 2, decToBin(label.framesUnits));
    putField(line, 12, decToBin(label.framesTens));
    putField(line, 22, decToBin(label.secondsUnits));
    putField(line, 32, decToBin(label.secondsTens));
    putField(line, 42, decToBin(label.minutesUnits));
    putField(line, 52, decToBin(label.minutesTens));
    putField(line, 62, decToBin(label.hoursUnits));
    putField(line, 72, decToBin(label.hoursTens));
    if (dropFrame)
        line[14] = 1;
    if (fieldMark)
        line[family == WordFamily::Frames25 ? fieldMark25 : fieldMark30] = 1;

    for (int check = payloadBits; check < vitcBitCount; ++check) {
        uint8_t parity = 0;
        // Check bit 82 starts at 82 % 8 = 2 and takes bits 2, 10, 18 and so on up to 74.
        for (int n = check % 8; n < payloadBits; n += 8)
            parity ^= line[n];
        line[check] = parity;
    }
    return line;
}
