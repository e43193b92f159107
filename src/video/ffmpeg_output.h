#pragma once
// Reading FFmpeg's merged standard output and error while it encodes.

#include <QString>

#include <optional>

// The status line for one chunk of output: a chunk that starts with a progress line
// ("frame=" within its first 8 characters) gives "Rendering " followed by each word that
// holds "time" or "speed", each after one space; any other chunk gives nothing.
std::optional<QString> progressMessage(const QString& chunk);

// The last line that says why a run failed: not a progress line and not FFmpeg's closing
// "Conversion failed!".
QString lastDiagnostic(const QString& output);
