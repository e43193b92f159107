#include "waveform.h"

#include "frame_word.h"

#include <QtEndian>

#include <algorithm>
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
    result.framesPerWord = rate.framesPerWord();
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

// Bits [firstBit, endBit) of the word: the 64 bits of `low`, then the sync word.
template <int CellBytes, bool Paced>
char* emitWordBits(const LtcFrameWord& word, int firstBit, int endBit, const BitCells& cells, Pacing& pacing,
    int& polarity, uint64_t bytesBefore, char* out)
{
    constexpr int lowBits = 64;
    char* p = out;
    if (firstBit < lowBits)
        p = emitBits<CellBytes, Paced>(word.low >> firstBit, std::min(endBit, lowBits) - firstBit, cells,
            pacing, polarity, bytesBefore, out, p);
    if (endBit > lowBits) {
        const int syncFirst = std::max(firstBit, lowBits) - lowBits;
        p = emitBits<CellBytes, Paced>(uint64_t(LtcFrameWord::syncWord) >> syncFirst,
            endBit - lowBits - syncFirst, cells, pacing, polarity, bytesBefore, out, p);
    }
    return p;
}

} // namespace

int BiphaseEncoder::encodeBits(const LtcFrameWord& word, int firstBit, int endBit, char* out)
{
    constexpr int wideCell = 2 * 12 * 2;
    constexpr int narrowCell = 2 * 10 * 2;
    const LtcRate& rate = cells_.rate();
    const uint64_t before = clipBytes_;
    char* end = nullptr;
    if (rate.cellBytes() == wideCell)
        end = rate.paced
            ? emitWordBits<wideCell, true>(word, firstBit, endBit, cells_, pacing_, polarity_, before, out)
            : emitWordBits<wideCell, false>(word, firstBit, endBit, cells_, pacing_, polarity_, before, out);
    else
        end = rate.paced
            ? emitWordBits<narrowCell, true>(word, firstBit, endBit, cells_, pacing_, polarity_, before, out)
            : emitWordBits<narrowCell, false>(
                word, firstBit, endBit, cells_, pacing_, polarity_, before, out);
    const int written = int(end - out);
    clipBytes_ += uint64_t(written);
    return written;
}

int BiphaseEncoder::encodeFrame(const LtcFrameWord& word, char* out)
{
    return encodeBits(word, 0, bitsPerFrame, out);
}

int BiphaseEncoder::encodeHalf(const LtcFrameWord& word, int half, char* out)
{
    constexpr int halfBits = bitsPerFrame / 2;
    return encodeBits(word, half * halfBits, (half + 1) * halfBits, out);
}

namespace {

// The sample bytes of a clip's first `bits` bits, paced from the clip's start.
uint64_t bytesAfterBits(const LtcRate& rate, int64_t bits)
{
    if (!rate.paced)
        return uint64_t(bits) * uint64_t(rate.cellBytes());
    Pacing pacing(rate);
    uint64_t bytes = 0;
    for (int64_t bit = 0; bit < bits; ++bit) {
        bytes += uint64_t(rate.cellBytes());
        bytes += 2 * uint64_t(pacing.holdSamplesAfterBit(bytes));
    }
    return bytes;
}

} // namespace

uint64_t clipSampleBytes(const LtcRate& rate, int64_t firstFrame, int64_t frameCount)
{
    if (frameCount <= 0)
        return 0;
    const WordSpan span = wordSpan(rate.framesPerWord, firstFrame, frameCount);
    constexpr int64_t halfBits = bitsPerFrame / 2;
    const int64_t firstBit = span.startsHalfWay ? halfBits : 0;
    const int64_t endBit = (span.endWord - span.firstWord) * bitsPerFrame - (span.endsHalfWay ? halfBits : 0);
    return bytesAfterBits(rate, endBit) - bytesAfterBits(rate, firstBit);
}

WordSpan wordSpan(int framesPerWord, int64_t firstFrame, int64_t frameCount)
{
    const int64_t endFrame = firstFrame + frameCount;
    WordSpan span;
    span.firstWord = firstFrame / framesPerWord;
    span.endWord = (endFrame + framesPerWord - 1) / framesPerWord;
    span.startsHalfWay = firstFrame % framesPerWord != 0;
    span.endsHalfWay = endFrame % framesPerWord != 0;
    return span;
}
