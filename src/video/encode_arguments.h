#pragma once
// The FFmpeg command line that turns raw frames on its standard input into a QuickTime movie.
// FFmpeg gets its arguments one by one, never through a shell.

#include "timecode/frame_rate.h"

#include <QString>
#include <QStringList>

#include <optional>

// "-r": the exact rate as a ratio, "25/1" or "30000/1001".
QString frameRateArgument(const FrameRate& rate);

// What follows "-c:v" for the codec setting ("PNG", "RLE", "ProRes LT", "H264"); nothing for
// any other text, so this is also the check of the setting before anything is written. The
// frames arrive as grey, so the lossless codecs are told to keep storing RGB.
std::optional<QStringList> codecArguments(const QString& codec);
// What the user is told when codecArguments has nothing for the setting.
QString unknownCodecMessage(const QString& codec);

struct EncodeJob {
    int width = 0; // of the frames on standard input, 8-bit grey, one byte per pixel
    int height = 0;
    QString tcin; // the movie's start timecode as printed at its rate, ";" before drop-frame frames
    const FrameRate* rate = nullptr;
    QString moviePath; // ".mov"
    QString codec;
    QString soundTrack; // the LTC file copied in as the movie's sound; empty for none
    QString outputPath; // where FFmpeg writes the movie, when not at moviePath (a temporary name)
};

// The LTC file the LTC run wrote for this movie: the movie path with ".wav" for its extension.
QString soundInputPath(const QString& moviePath);

// Empty when the codec is unknown.
QStringList ffmpegArguments(const EncodeJob& job);
