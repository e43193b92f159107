#pragma once
// What verifying one file found: the facts the text and JSON reports print. A part that does
// not apply to the file (no bext chunk, no timecode track, no picture) stays empty.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

struct LtcLabel {
    QString timecode;
    int64_t sample = 0; // where the word's first bit begins, in the file's samples
};

struct LtcDiscontinuity {
    int64_t sample = 0;
    QString from; // the previous word's label
    QString to;
};

struct LtcFindings {
    QString fps; // the LTC word rate, as the frame-rate table writes it (without drop-frame)
    bool dropFrame = false;
    int64_t words = 0;
    LtcLabel first;
    LtcLabel last;
    QString userBits; // the first word's, in the order they were typed
    bool userBitsVary = false;
    int binaryGroupFlags = 0; // bit 0: BGF0, bit 1: BGF1, bit 2: BGF2
    int64_t parityErrors = 0;
    double peakDbfs = 0;
    double maxStartErrorSamples = 0; // the largest distance of a word start from the rate's grid
    double driftSamples = 0; // the last word's distance from the grid laid from its run's first word
    std::vector<LtcDiscontinuity> discontinuities; // the first maxKept of them
    int64_t discontinuityCount = 0;
    static constexpr size_t maxKept = 1000;
};

struct BextFindings {
    int64_t timeReference = 0;
    QString timecode; // the time reference at the detected rate
    double differenceSamples = 0; // time reference minus where the first word puts sample 0
    bool agrees = false;
};

struct TmcdFindings {
    QString start;
    QString rate; // as the movie gives it, a fraction such as 60000/1001 shown in decimals
    bool dropFrame = false;
};

struct VitcFindings {
    int64_t frames = 0; // frames decoded
    int64_t framesRead = 0; // frames whose line was found, check word right or wrong
    int64_t checkErrors = 0;
    int64_t firstCheckError = -1; // the frame number
    int64_t firstMissing = -1; // the first frame without a line
};

struct CarrierMismatch {
    int64_t frame = 0;
    std::optional<QString> tmcd;
    std::optional<QString> vitc;
    std::optional<QString> ltc;
};

struct FileFindings {
    QString path;
    QString format; // audio format, or the movie's video and audio streams
    QString ltcChannelNote; // which channel carries the LTC, when there are several
    std::optional<LtcFindings> ltc;
    std::optional<BextFindings> bext;
    std::optional<TmcdFindings> tmcd;
    std::optional<VitcFindings> vitc;
    std::vector<CarrierMismatch> mismatches; // the first of them
    int64_t mismatchCount = 0;
    QStringList failures; // empty: the file passes

    bool passes() const { return failures.isEmpty(); }
};
