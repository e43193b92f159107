/*
 * Builds the FFmpeg argument list for an encode job, along with the rate, codec and sound path
 * that go into it. The order of the list matters, because FFmpeg applies options to the next input
 * or output named after them.
 */
#include "encode_arguments.h"

#include <QFileInfo>

QString frameRateArgument(const FrameRate& rate)
{
    return QStringLiteral("%1/%2").arg(rate.numerator).arg(rate.denominator);
}

std::optional<QStringList> codecArguments(const QString& codec)
{
    if (codec == "PNG")
        return QStringList { "png", "-pix_fmt", "rgb24" };
    if (codec == "RLE")
        return QStringList { "qtrle", "-pix_fmt", "rgb24" };
    if (codec == "ProRes LT")
        return QStringList { "prores", "-profile:v", "1", "-vendor", "ap10", "-pix_fmt", "yuv422p10le" };
    if (codec == "H264")
        return QStringList { "libx264", "-pix_fmt", "yuv420p", "-preset", "fast" };
    return std::nullopt;
}

QString unknownCodecMessage(const QString& codec)
{
    return QStringLiteral("Unknown codec \"%1\": choose PNG, RLE, ProRes LT or H264.").arg(codec);
}

// Just the last suffix is replaced: "take.one.mov" loses four characters and becomes
// "take.one.wav". A path without a suffix gets ".wav" added.
QString soundInputPath(const QString& moviePath)
{
    const QFileInfo movie(moviePath);
    const QString suffix = movie.suffix();
    const QString stem = suffix.isEmpty() ? moviePath : moviePath.left(moviePath.size() - suffix.size() - 1);
    return stem + ".wav";
}

QStringList ffmpegArguments(const EncodeJob& job)
{
    const auto codec = codecArguments(job.codec);
    if (!codec)
        return {};
    // Raw frames have no header, so pixel format, size and rate must stand before the "-i" they
    // describe. job.rate must not be null here.
    QStringList arguments { "-hide_banner", "-threads", "0", "-f", "rawvideo", "-pix_fmt", "gray", "-s",
        QStringLiteral("%1x%2").arg(job.width).arg(job.height), "-r", frameRateArgument(*job.rate), "-i",
        "pipe:0" };
    if (!job.soundTrack.isEmpty())
        arguments << "-i" << job.soundTrack << "-c:a"
                  << "copy";
    arguments << "-c:v" << *codec << "-timecode" << job.tcin
              << (job.outputPath.isEmpty() ? job.moviePath : job.outputPath) << "-y";
    return arguments;
}
