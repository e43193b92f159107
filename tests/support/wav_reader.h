#pragma once
// Reads a RIFF or RF64 WAVE file the way a player does, chunk by chunk, without the
// program's own writer: the size fields, the PCM format, the bext time reference and where
// the samples are.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

struct WavInfo {
    QByteArray form; // "RIFF" or "RF64"
    uint64_t riffSize = 0; // of ds64 in an RF64 file
    uint64_t dataSize = 0; // of ds64 in an RF64 file
    uint64_t ds64Samples = 0; // sample count of ds64
    uint32_t riffSize32 = 0; // the 32-bit fields as they stand
    uint32_t dataSize32 = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int64_t timeReference = -1;
    qint64 dataOffset = 0;
    qint64 fileSize = 0;
    QString error; // empty when the file reads as a WAVE file
};

WavInfo readWavInfo(const QString& path);

// Hands the samples of the data chunk to `sink` in pieces, in order.
bool forEachSampleBlock(const QString& path, const WavInfo& info,
    const std::function<void(const int16_t* samples, size_t count)>& sink);

std::vector<int16_t> readSamples(const QString& path);
