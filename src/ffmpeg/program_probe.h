#pragma once
// Decides whether a path names a working FFmpeg or FFprobe: started without arguments, both
// print their version banner on standard error and end.

#include <QString>

struct Platform;

// A few seconds: a real FFmpeg prints its banner at once, and a program that never ends must
// not freeze the window for good.
constexpr int probeTimeLimitMs = 5000;

// True exactly when the program starts, ends within the time limit and writes valid UTF-8
// holding "version" (in any case) on standard error; standard output and exit status do not
// count. On macOS the quarantine attribute is removed first (xattr; its failures are ignored).
bool programAnswersVersion(const QString& path, const Platform& platform, int timeLimitMs = probeTimeLimitMs);
