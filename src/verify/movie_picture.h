#pragma once
// The VITC line of every frame of a movie: FFmpeg decodes the picture and sends only its top
// rows, as 8-bit grey, through a pipe, one frame at a time.

#include "movie_probe.h"
#include "timecode/expected.h"
#include "verify_options.h"
#include "vitc_reader.h"

#include <functional>

// Rows read from the top: room for a line placed a few dozen lines down, as broadcast VITC is.
constexpr int vitcRowsRead = 64;

// Calls `frame` with each frame's number and what its line reads; FFmpeg's message when
// FFmpeg cannot be run or fails.
Expected<void, QString> readMovieVitc(const QString& path, const MovieProbe& probe,
    const VerifyOptions& options, const std::function<void(int64_t frame, const VitcRead& read)>& frame);
