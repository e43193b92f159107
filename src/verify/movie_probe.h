#pragma once
// What FFprobe says about a movie: its picture, its first sound track and its timecode.

#include <QString>

#include <cstdint>
#include <optional>

struct MovieProbe {
    QString videoCodec;
    int width = 0;
    int height = 0;
    int rateNumerator = 0; // the picture rate, frames per second as a fraction
    int rateDenominator = 1;
    int64_t frames = 0; // as the container counts them; 0 when it does not say
    double videoStart = 0; // seconds

    bool hasAudio = false;
    QString audioCodec;
    int sampleRate = 0;
    int channels = 0;
    double audioStart = 0;

    std::optional<QString> timecode; // the timecode track's start, as FFprobe prints it
    int timecodeNumerator = 0; // the timecode track's rate, 0 when it gives none
    int timecodeDenominator = 1;

    double fps() const { return double(rateNumerator) / rateDenominator; }
};

// Nothing when FFprobe cannot read the file or finds no picture in it, or when it cannot be
// started (then *unstarted is set).
std::optional<MovieProbe> probeMovie(const QString& ffprobe, const QString& path, bool* unstarted = nullptr);

// A rate fraction as people write it, in two or three decimals where it is not whole.
QString rateName(int numerator, int denominator);
