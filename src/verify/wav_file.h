#pragma once
// Reads the layout of a WAVE file chunk by chunk, as any player would: RIFF, and RF64 or
// BW64 (EBU Tech 3306 / ITU-R BS.2088) whose "ds64" chunk holds the 64-bit sizes. The samples
// are then read in blocks, so a file of a day takes no more memory than one of a second.

#include "pcm_format.h"
#include "timecode/expected.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <optional>

struct WavLayout {
    QByteArray form; // "RIFF", "RF64" or "BW64"
    PcmFormat pcm;
    std::optional<int64_t> timeReference; // of the bext chunk, in samples since midnight
    qint64 dataOffset = 0;
    qint64 dataBytes = 0; // whole sample frames only, within the file
};

// Whether the file begins as a WAVE file of any of the three forms.
bool looksLikeWave(const QString& path);

// The layout, or the reason there is none: not a WAVE file, not integer PCM of 16, 24 or 32
// bits, no "fmt " or "data" chunk. A data size past the file's end (a file still being
// written, or cut short) is taken as far as the file goes.
Expected<WavLayout, QString> readWavLayout(QFile& file);
