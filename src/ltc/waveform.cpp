#include "waveform.h"

#include "frame_word.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

constexpr int fullScale = 32767;
constexpr int bitsPerFrame = LtcFrameWord::bitCount;
constexpr int sampleRate = 48000;
// 48000 samples of 2 bytes per second: the pacing counts bytes.
constexpr int byteRate = 96000;
constexpr double pullDown = 1.001;

// Rise after a change of level: sample k of a half is A ÷ divisor k. The values follow a
// first-order low-pass response (each sample closes about 62 % of the remaining swing) and
// are kept as given, not recomputed.
constexpr int shapedSamples = 10;
constexpr std::array<double, shapedSamples> lowpassDivisors
    = { 4.29, 1.4166, 1.127, 1.0452, 1.0167, 1.0064, 1.0024, 1.0009, 1.0003, 1.0 };

void putSample(char* out, int value)
{
    qToLittleEndian<int16_t>(int16_t(value), out);
}

// L samples starting with a change to the level of `sign`.
void writeHalf(char* out, int halfBit, int sign, int amplitude, bool lowpass)
{
    for (int k = 0; k < halfBit; ++k) {
        // The magnitude is truncated before the sign is applied, so both halves mirror exactly.
        const int magnitude
            = k < shapedSamples && lowpass ? int(std::trunc(amplitude / lowpassDivisors[k])) : amplitude;
        putSample(out + 2 * k, sign * magnitude);
    }
}

void writeFlat(char* out, int halfBit, int level)
{
    for (int k = 0; k < halfBit; ++k)
        putSample(out + 2 * k, level);
}

} // namespace

int makeVol(int dB)
{
    const int level = dB > 0 ? -dB : dB;
    return int(std::trunc(std::pow(10.0, level / 20.0) * fullScale));
}

LtcRate ltcRate(const FrameRate& rate)
{
    // The longest half cell whose 160 halves fit in one word: 12 samples at 24 and 25 words a
    // second, 10 at 30.
    const int wordsPerSecond = rate.wordFramesPerSecond();
    LtcRate result;
    result.halfBit = sampleRate / (2 * bitsPerFrame * wordsPerSecond);
    result.fps = wordsPerSecond;
    result.pulledDown = rate.pulledDown();
    // Hold samples are needed where a word's cells fall short of its real duration.
    result.paced = int64_t(2 * bitsPerFrame * result.halfBit) * rate.wordRateNumerator()
        != int64_t(sampleRate) * rate.wordRateDenominator();
    return result;
}

BitCells::BitCells(const LtcRate& rate, int amplitude, bool lowpass)
    : rate_(rate)
    , amplitude_(amplitude)
{
    const int L = rate.halfBit;
    const int halfBytes = 2 * L;
    enum { onePos, oneNeg, zeroPos, zeroNeg };
    writeHalf(cells_[onePos].data(), L, +1, amplitude, lowpass);
    writeHalf(cells_[onePos].data() + halfBytes, L, -1, amplitude, lowpass);
    writeHalf(cells_[oneNeg].data(), L, -1, amplitude, lowpass);
    writeHalf(cells_[oneNeg].data() + halfBytes, L, +1, amplitude, lowpass);
    writeHalf(cells_[zeroPos].data(), L, +1, amplitude, lowpass);
    writeFlat(cells_[zeroPos].data() + halfBytes, L, +amplitude);
    writeHalf(cells_[zeroNeg].data(), L, -1, amplitude, lowpass);
    writeFlat(cells_[zeroNeg].data() + halfBytes, L, -amplitude);
    putSample(holds_[0].data(), -amplitude);
    putSample(holds_[1].data(), +amplitude);
}

Pacing::Pacing(const LtcRate& rate)
    : rate_(rate)
{
}

int Pacing::holdSamplesAfterBit(uint64_t clipBytes)
{
    if (!rate_.paced)
        return 0;
    ++bits_;
    double target = double(bits_) / bitsPerFrame * byteRate / rate_.fps;
    if (rate_.pulledDown)
        target = target * pullDown;
    const auto targetBytes = uint64_t(target);
    return clipBytes < targetBytes ? int((targetBytes - clipBytes + 1) / 2) : 0;
}

BiphaseEncoder::BiphaseEncoder(const BitCells& cells)
    : cells_(cells)
    , pacing_(cells.rate())
{
}

namespace {

// The per-bit work with the cell size known to the compiler, so each copy is a few moves.
template <int CellBytes, bool Paced>
char* emitBits(uint64_t bits, int count, const BitCells& cells, Pacing& pacing, int& polarity,
    uint64_t bytesBefore, const char* frameStart, char* p)
{
    int pol = polarity; // a local: stores through `p` may alias anything else
    for (int i = 0; i < count; ++i, bits >>= 1) {
        const bool bit = bits & 1u;
        std::memcpy(p, cells.cell(bit, pol), CellBytes);
        p += CellBytes;
        // A 1 ends opposite to its start and the next cell changes level again, so the
        // polarity stays; a 0 ends where it started, so it flips.
        pol ^= int(!bit);
        if (Paced) {
            for (int hold = pacing.holdSamplesAfterBit(bytesBefore + uint64_t(p - frameStart)); hold > 0;
                 --hold) {
                std::memcpy(p, cells.hold(pol), 2);
                p += 2;
            }
        }
    }
    polarity = pol;
    return p;
}

template <int CellBytes, bool Paced>
char* emitFrame(const LtcFrameWord& word, const BitCells& cells, Pacing& pacing, int& polarity,
    uint64_t bytesBefore, char* out)
{
    char* p = emitBits<CellBytes, Paced>(word.low, 64, cells, pacing, polarity, bytesBefore, out, out);
    return emitBits<CellBytes, Paced>(
        LtcFrameWord::syncWord, 16, cells, pacing, polarity, bytesBefore, out, p);
}

} // namespace

int BiphaseEncoder::encodeFrame(const LtcFrameWord& word, char* out)
{
    constexpr int wideCell = 2 * 12 * 2;
    constexpr int narrowCell = 2 * 10 * 2;
    const LtcRate& rate = cells_.rate();
    char* end = nullptr;
    if (rate.cellBytes() == wideCell)
        end = rate.paced ? emitFrame<wideCell, true>(word, cells_, pacing_, polarity_, clipBytes_, out)
                         : emitFrame<wideCell, false>(word, cells_, pacing_, polarity_, clipBytes_, out);
    else
        end = rate.paced ? emitFrame<narrowCell, true>(word, cells_, pacing_, polarity_, clipBytes_, out)
                         : emitFrame<narrowCell, false>(word, cells_, pacing_, polarity_, clipBytes_, out);
    const int written = int(end - out);
    clipBytes_ += uint64_t(written);
    return written;
}

uint64_t clipSampleBytes(const LtcRate& rate, int64_t frameCount)
{
    if (frameCount <= 0)
        return 0;
    if (!rate.paced)
        return uint64_t(frameCount) * bitsPerFrame * uint64_t(rate.cellBytes());
    Pacing pacing(rate);
    uint64_t bytes = 0;
    for (int64_t bit = 0; bit < frameCount * bitsPerFrame; ++bit) {
        bytes += uint64_t(rate.cellBytes());
        bytes += 2 * uint64_t(pacing.holdSamplesAfterBit(bytes));
    }
    return bytes;
}
