#pragma once
// Biphase-mark LTC audio: 48 kHz, 16-bit, mono. Every bit is one cell of two halves of L
// samples; a 1 changes level in the middle of its cell, every cell starts with a change.
// After each change the level rises along a first-order low-pass curve (the shaping table)
// unless the shaping is off. Where the cells alone run short of the word's real duration (at 24
// words a second and at the 1000/1001 rates), hold samples after some bits pace the clip to it.

#include "timecode/frame_rate.h"

#include <array>
#include <cstdint>

struct LtcFrameWord;

// Full amplitude of a level in dB; a positive level counts as negative.
int makeVol(int dB);

// What a frame rate means for the waveform, from its words a second.
struct LtcRate {
    int halfBit = 0; // L, samples per half cell
    int fps = 0; // F, words per labelled second, which the pacing counts
    bool paced = false; // the cells of a word fall short of its duration: hold samples follow
    bool pulledDown = false; // 1000/1001 rates: the pacing runs 1.001 times longer
    int framesPerWord = 1; // 2 above 30 frames a second: a word spans a frame pair

    int cellBytes() const { return 2 * halfBit * 2; }
};
LtcRate ltcRate(const FrameRate& rate);

// The four cells of a clip as ready little-endian sample bytes, and its two hold samples.
class BitCells {
public:
    static constexpr int maxCellBytes = 2 * 12 * 2;

    BitCells(const LtcRate& rate, int amplitude, bool lowpass);

    const LtcRate& rate() const { return rate_; }
    int amplitude() const { return amplitude_; }
    // onelist[polarity] or zerolist[polarity]; polarity 0 is the cell that starts high.
    const char* cell(bool bit, int polarity) const { return cells_[bit ? polarity : 2 + polarity].data(); }
    // The level the last cell ended on: −A at polarity 0, +A at polarity 1.
    const char* hold(int polarity) const { return holds_[polarity].data(); }

private:
    LtcRate rate_;
    int amplitude_;
    std::array<std::array<char, maxCellBytes>, 4> cells_ {};
    std::array<std::array<char, 2>, 2> holds_ {};
};

// The target length of a clip after each bit, evaluated in double precision in exactly this
// order: bits ÷ 80 × 96000 ÷ F (× 1.001), truncated. The order decides where hold samples
// fall (at 30000/1001 the 25th bit gives 1000.9999999999999, not 1001).
class Pacing {
public:
    explicit Pacing(const LtcRate& rate);
    // Counts one more bit; the hold samples the clip of `clipBytes` bytes needs now.
    int holdSamplesAfterBit(uint64_t clipBytes);

private:
    LtcRate rate_;
    uint64_t bits_ = 0;
};

// Turns frame words into samples: a copy of a ready cell per bit, plus hold samples.
class BiphaseEncoder {
public:
    // Room one frame can take: 80 cells and at most two hold samples after each.
    static constexpr int maxFrameBytes = 80 * (BitCells::maxCellBytes + 2 * 2);

    // A fresh clip: polarity 0 (`last_polarity`), pacing from the clip's start.
    explicit BiphaseEncoder(const BitCells& cells);

    // Writes the frame's samples to `out`, which has room for maxFrameBytes; returns the
    // number of bytes written.
    int encodeFrame(const LtcFrameWord& word, char* out);
    // Bits 0-39 (half 0) or 40-79 (half 1) of a word, paced as part of the clip: a clip at a
    // pair rate that starts or ends on the second frame of a pair holds half a word there.
    int encodeHalf(const LtcFrameWord& word, int half, char* out);
    int polarity() const { return polarity_; }
    uint64_t clipBytes() const { return clipBytes_; }

private:
    int encodeBits(const LtcFrameWord& word, int firstBit, int endBit, char* out);

    const BitCells& cells_;
    Pacing pacing_;
    int polarity_ = 0;
    uint64_t clipBytes_ = 0;
};

// The words of a clip's frames: with frame pairs, word n labels frames 2n and 2n + 1, and a clip
// that starts or ends on the second frame of a pair holds only half of that word.
struct WordSpan {
    int64_t firstWord = 0;
    int64_t endWord = 0; // one past the last
    bool startsHalfWay = false; // only bits 40-79 of the first word
    bool endsHalfWay = false; // only bits 0-39 of the last word
};
WordSpan wordSpan(int framesPerWord, int64_t firstFrame, int64_t frameCount);

// The exact number of sample bytes a clip of that many frames from `firstFrame` gets at that
// rate: with frame pairs, a half word less at a start or an end on the second frame of a pair.
uint64_t clipSampleBytes(const LtcRate& rate, int64_t firstFrame, int64_t frameCount);
