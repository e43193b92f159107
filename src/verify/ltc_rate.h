#pragma once
// The rates an LTC word can run at (SMPTE ST 12-1): 24, 25 and 30 frames a second, the last
// two also slowed by 1000/1001, the slowed 30 also counted drop-frame. Above 30 frames a second a
// word labels a pair of frames, so a word never runs faster than 30.

#include <QString>

#include <cstdint>

struct LtcRate {
    int nominal = 25; // frames counted per second: 24, 25 or 30
    bool slowed = false; // runs at nominal × 1000/1001
    bool dropFrame = false;

    double fps() const { return slowed ? nominal * 1000.0 / 1001.0 : nominal; }
    // As a frame-rate string of the timecode library: the frame-rate table's value.
    QString rateText() const;
    // As printed: the table's value of the rate counted without drop frames.
    QString fpsText() const;
    // The real position of the frame count's start in samples (1000/1001 taken exactly).
    double samplesAt(int64_t frames, int sampleRate) const;
    // The frame that holds the sample `position` counted from midnight.
    int64_t frameAtSample(int64_t position, int sampleRate) const;
    bool operator==(const LtcRate& other) const
    {
        return nominal == other.nominal && slowed == other.slowed && dropFrame == other.dropFrame;
    }
};

// The LTC rate nearest a measured word rate; the drop-frame flag of the words picks the
// drop-frame count.
LtcRate nearestLtcRate(double measuredFps, bool dropFlag);

// The LTC rate that carries a picture rate (frames per second as the movie gives it): the rate
// itself up to 30, the pair rate above, and whether a word spans two frames.
struct PictureRate {
    LtcRate ltc;
    bool pairs = false;
    QString rateText; // of the picture, as the table writes it
};
PictureRate pictureRate(double fps, bool dropFrame);
