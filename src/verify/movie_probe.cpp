/*
 * Runs FFprobe once, reads its JSON and gathers one MovieProbe from all the streams. The first
 * usable picture and the first sound track win; the timecode comes from the first stream tagged
 * with one, or else from the container's tags. The checks after the loop decide whether the result
 * counts as a movie at all.
 */
#include "movie_probe.h"

#include "program_pipe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Writes the outputs only on success, so the caller's defaults survive a missing rate or FFprobe's
// "0/0". Both parts must be above zero, which keeps later divisions valid.
bool readFraction(const QString& text, int* numerator, int* denominator)
{
    const QStringList parts = text.split('/');
    bool ok = parts.size() == 2;
    const int n = ok ? parts[0].toInt(&ok) : 0;
    const int d = ok ? parts[1].toInt(&ok) : 0;
    if (!ok || n <= 0 || d <= 0)
        return false;
    *numerator = n;
    *denominator = d;
    return true;
}

} // namespace

// The denominator must not be 0. 25/1 gives "25", 30000/1001 gives "29.97" and 24000/1001 gives
// "23.976".
QString rateName(int numerator, int denominator)
{
    if (numerator % denominator == 0)
        return QString::number(numerator / denominator);
    const double fps = double(numerator) / denominator;
    // 24000/1001 and 48000/1001 need three decimals to be told from 24 and 48.
    return QString::number(fps, 'f', numerator % 24000 == 0 ? 3 : 2);
}

std::optional<MovieProbe> probeMovie(const QString& ffprobe, const QString& path, bool* unstarted)
{
    int status = 0;
    const QByteArray output = programOutput(
        ffprobe, { "-v", "error", "-show_streams", "-show_format", "-of", "json", "--", path }, &status);
    if (unstarted)
        *unstarted = status == ProgramPipe::notStarted;
    // Output that is no JSON object becomes an empty one, which the next check turns away.
    const QJsonObject root = QJsonDocument::fromJson(output).object();
    if (status != 0 || root.isEmpty())
        return std::nullopt;
    MovieProbe probe;
    bool havePicture = false;
    for (const QJsonValue value : root["streams"].toArray()) {
        const QJsonObject stream = value.toObject();
        const QString type = stream["codec_type"].toString();
        const QString timecode = stream["tags"].toObject()["timecode"].toString();
        if (!timecode.isEmpty() && !probe.timecode)
            probe.timecode = timecode;
        // Cover art is also listed as a video stream, marked attached_pic; it must not pass for
        // the picture.
        if (type == "video" && !havePicture
            && stream["disposition"].toObject()["attached_pic"].toInt() == 0) {
            // A video stream without a usable rate is passed over, and a later one may still
            // become the picture.
            if (!readFraction(
                    stream["r_frame_rate"].toString(), &probe.rateNumerator, &probe.rateDenominator))
                continue;
            havePicture = true;
            probe.videoCodec = stream["codec_name"].toString();
            probe.width = stream["width"].toInt();
            probe.height = stream["height"].toInt();
            // FFprobe writes this count, the start times and the sample rate as JSON strings,
            // hence the detour through text; a missing one becomes 0.
            probe.frames = stream["nb_frames"].toString().toLongLong();
            probe.videoStart = stream["start_time"].toString().toDouble();
        } else if (type == "audio" && !probe.hasAudio) {
            probe.hasAudio = true;
            probe.audioCodec = stream["codec_name"].toString();
            probe.sampleRate = stream["sample_rate"].toString().toInt();
            probe.channels = stream["channels"].toInt();
            probe.audioStart = stream["start_time"].toString().toDouble();
        } else if (type == "data" && stream["codec_tag_string"].toString() == "tmcd")
            readFraction(
                stream["avg_frame_rate"].toString(), &probe.timecodeNumerator, &probe.timecodeDenominator);
    }
    // After this line the optional holds a string, perhaps an empty one, so it can be
    // dereferenced; an empty one is then reset to mean no timecode.
    if (!probe.timecode)
        probe.timecode = root["format"].toObject()["tags"].toObject()["timecode"].toString();
    if (probe.timecode->isEmpty())
        probe.timecode.reset();
    // Still pictures come through image demuxers ("image2", "png_pipe", ...): not movies.
    const QString container = root["format"].toObject()["format_name"].toString();
    const bool still = container.startsWith("image2") || container.endsWith("_pipe");
    if (!havePicture || still || probe.width <= 0 || probe.height <= 0)
        return std::nullopt;
    return probe;
}
