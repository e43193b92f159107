#pragma once
// The FFmpeg command line that turns the frame images into a QuickTime movie, and the concat
// list that names the images. FFmpeg gets its arguments one by one, never through a shell.

#include <QString>
#include <QStringList>

#include <optional>

// "-r" for a clip's frame-rate string: the exact NTSC ratios for the 1000/1001 rates.
QString frameRateArgument(const QString& sys);

// What follows "-c:v" for the codec setting ("PNG", "RLE", "ProRes LT", "H264"); nothing for
// any other text.
std::optional<QStringList> codecArguments(const QString& codec);

struct EncodeJob {
    QString concatList;
    QString tcin; // the movie's start timecode, ";" before the frames for drop-frame
    QString sys; // the frame-rate string
    QString moviePath; // ".mov"
    QString codec;
    bool withLtc = false; // the LTC file beside the movie becomes its sound track
};

// The LTC file the LTC run wrote for this movie: the movie path with ".wav" for its extension.
QString soundInputPath(const QString& moviePath);

// Empty when the codec is unknown.
QStringList ffmpegArguments(const EncodeJob& job);

// One entry of the concat list: the image path in single quotes, a quote inside the path
// written as '\'' (close, escaped quote, reopen) the way FFmpeg's concat reader splits it,
// then the duration line. Lines end with CR LF.
QByteArray concatEntry(const QString& imagePath);
