#pragma once
// The frame rates the program makes, one row each. Every place that offers, parses, prints or
// encodes a rate iterates this table; adding a rate is one row here plus its tests.
//
// Exact rates are kept as a rational (30000/1001) beside the whole number of frames in a
// labelled second (30), as SMPTE ST 12-1 counts them; no rate is ever compared as a double.
// Above 30 frames a second, LTC and VITC carry frame pairs: the word's frames digits hold
// the pair number and LTC runs at half the rate.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the 80-bit LTC word and the 90-bit VITC line put their flag bits. The 25-frame family
// moves LTC's polarity correction from bit 27 to bit 59, and the binary-group flags with it.
enum class WordFamily { Frames30, Frames25 };

struct FrameRate {
    std::string_view value; // the setting's value and what a clip carries: "29.97d"
    std::string_view label; // what a person reads: "29.97 drop-frame"
    int64_t numerator; // the exact rate, numerator / denominator frames a second
    int64_t denominator;
    int framesPerSecond; // labels in one second of timecode: 30 at 29.97
    int dropCount; // labels skipped at each minute but every tenth: 2 at 29.97d
    WordFamily family;
    bool framePairs; // above 30 fps a word labels two frames

    bool dropFrame() const noexcept { return dropCount > 0; }
    // A 1000/1001 rate: its timecode runs slower than the clock.
    bool pulledDown() const noexcept { return denominator == 1001; }
    // Frames labelled by one LTC or VITC word: 2 with frame pairs, else 1.
    int framesPerWord() const noexcept { return framePairs ? 2 : 1; }
    // The rate at which LTC words follow each other, as numerator / denominator.
    int64_t wordRateNumerator() const noexcept { return numerator; }
    int64_t wordRateDenominator() const noexcept { return denominator * framesPerWord(); }
    // The word's labelled frames in one second: 30 at 60 fps.
    int wordFramesPerSecond() const noexcept { return framesPerSecond / framesPerWord(); }
    // "30000/1001" or "25": the rate as FFmpeg takes it.
    std::string rational() const;
};

namespace frame_rates {

// Every rate the program makes, in the order the window and the usage text list them.
const std::vector<FrameRate>& all();

// The row of a rate value ("29.97d"; a "D" counts as "d"), or nullptr.
const FrameRate* find(std::string_view value);

// The row at the same exact rate that counts with drop frames or without: 29.97 drop-frame
// for 29.97 and drop; the row itself when it already counts so; nullptr when no row does
// (25 with drop frames).
const FrameRate* withCounting(const FrameRate& rate, bool dropFrame);

// The row whose exact rate lies nearest a measured one (a media file's "29.970", an ALE's
// "23.98"), counting drop-frame as asked, within a tolerance that tells 23.976 from 24;
// nullptr when no rate is that near or the rate cannot drop frames.
const FrameRate* nearest(double framesPerSecond, bool dropFrame);

// The row of the fastest rate: above it no LTC or VITC word carries a frame.
const FrameRate& fastest();

// A measured rate above the fastest row's (100, 119.88, 120), beyond the rounding `nearest`
// allows.
bool fasterThanAll(double framesPerSecond);

// "23.976, 24, 25, 29.97d, 29.97, 30": the values, for usage texts and messages.
std::string valueList(std::string_view separator = ", ");

} // namespace frame_rates
