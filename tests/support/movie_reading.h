/*
 * Runs command-line tools as child processes and turns what they print into Qt values. probe()
 * yields the JSON object that stream() and movieTimecode() search; readVitc() yields a list in the
 * same form as the one expectedTimecodes() computes.
 */
#pragma once
// Reading movies back with tools no one here wrote: FFprobe for the streams, FFmpeg's
// readvitc filter for the VITC line of every frame.

#include "timecode/timecode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

inline QString program(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

inline QString run(const QString& name, const QStringList& arguments)
{
    QProcess process;
    process.start(program(name), arguments);
    // Waits at most 120000 ms, two minutes. A tool that cannot start leaves the output empty,
    // which probe() turns into an empty object and readVitc() into an empty list.
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QJsonObject probe(const QString& movie)
{
    // -count_frames makes FFprobe decode the streams, which is what fills nb_read_frames.
    const QString json = run("ffprobe",
        { "-v", "error", "-count_frames", "-show_entries",
            "stream=codec_type,codec_name,r_frame_rate,nb_read_frames,duration,"
            "pix_fmt,width,height:stream_tags=timecode",
            "-of", "json", movie });
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

inline QJsonObject stream(const QJsonObject& probed, const QString& type)
{
    for (const QJsonValue value : probed["streams"].toArray())
        if (value["codec_type"].toString() == type)
            return value.toObject();
    return {};
}

inline QString movieTimecode(const QJsonObject& probed)
{
    // Any stream may carry the tag, not just the video one, so the first tagged stream wins.
    for (const QJsonValue value : probed["streams"].toArray())
        if (value["tags"].toObject().contains("timecode"))
            return value["tags"]["timecode"].toString();
    return {};
}

// FFmpeg's readvitc filter, an independent reader: the timecode in each frame's VITC line,
// or "none" where it found no valid line.
inline QStringList readVitc(const QString& movie, const QString& reader = "readvitc")
{
    // "file=-" prints the metadata to standard output, where run() collects it; the null muxer
    // discards the frames.
    const QString printed = run("ffmpeg",
        { "-v", "error", "-i", movie, "-vf", reader + ",metadata=print:file=-", "-f", "null", "-" });
    QStringList timecodes;
    for (const QString& line : printed.split('\n')) {
        if (line.startsWith("lavfi.readvitc.tc_str="))
            timecodes << line.section('=', 1);
        else if (line == "lavfi.readvitc.found=0")
            timecodes << "none";
    }
    return timecodes;
}

inline QStringList expectedTimecodes(const QString& rate, const QString& tcin, int count)
{
    // Stepping by frame number leaves carries to Timecode: a count of 3 gives start, start + 1 and
    // start + 2.
    const int64_t start = Timecode(rate.toStdString(), tcin.toStdString()).frame_number();
    QStringList timecodes;
    for (int k = 0; k < count; ++k)
        timecodes << QString::fromStdString(Timecode(rate.toStdString(), start + k).text());
    return timecodes;
}
