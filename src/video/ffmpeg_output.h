#pragma once
// Reading FFmpeg's merged standard output and error while it encodes.

#include <QString>

#include <optional>

// The status line for one chunk of output: a chunk that starts with a progress line
// ("frame=" within its first 8 characters) gives "Rendering " followed by each word that
// holds "time" or "speed", each after one space; any other chunk gives nothing.
std::optional<QString> progressMessage(const QString& chunk);

// What FFmpeg said last, for the message of a failed run: its last few lines (at most
// `count`) that are neither progress lines nor the closing "Conversion failed!", joined by
// " / "; "FFmpeg said nothing" when there are none.
QString lastDiagnostic(const QString& output, int count = 3);

// Whether a line of output says FFmpeg could not use the "-timecode" value; it then writes
// the movie without a timecode track and still ends with status 0.
bool ignoredTimecode(const QString& line);
