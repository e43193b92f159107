#pragma once
// How a verification runs; the front ends fill it from their options and settings.

#include <QString>

#include <functional>

struct VerifyOptions {
    bool json = false; // one JSON document instead of the text report
    bool allowJumps = false; // discontinuities are reported but do not fail (all-in-one files)
    QString ffmpeg = "ffmpeg"; // the programs that read movies: a path, or a name on PATH
    QString ffprobe = "ffprobe";
};

// Called now and then with the fraction of the work done, from 0 to 1.
using VerifyProgress = std::function<void(double fraction)>;
