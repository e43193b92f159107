#pragma once
// Verifies a movie: its timecode track (FFprobe), the VITC line of every frame and the LTC of
// its sound track (both decoded by FFmpeg through a pipe), and where the three part.

#include "movie_probe.h"
#include "verify_options.h"
#include "verify_report.h"

FileFindings verifyMovie(const QString& path, const MovieProbe& probe, const VerifyOptions& options,
    const VerifyProgress& progress);
