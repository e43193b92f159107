#pragma once
// The LTC of a movie's first sound track, decoded by FFmpeg to 16-bit PCM through a pipe, and
// which picture frame each word labels.

#include "ltc_rate.h"
#include "movie_probe.h"
#include "verify_options.h"
#include "verify_report.h"

#include <cstdint>
#include <optional>
#include <vector>

struct MovieSound {
    std::optional<LtcFindings> ltc;
    int channel = -1;
    // Per picture frame, the frame count its LTC word gives at the picture rate; -1 where no
    // word starts. Above 30 frames a second a word labels two frames.
    std::vector<int32_t> framesByPicture;
    QString error; // what FFmpeg said when it failed
};

// `picture` is the movie's rate; unless `rateKnown` (from the timecode track) the LTC rate
// is measured from the words.
MovieSound readMovieSound(const QString& path, const MovieProbe& probe, const PictureRate& picture,
    bool rateKnown, const VerifyOptions& options, const VerifyProgress& progress);
