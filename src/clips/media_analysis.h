#pragma once
// The MediaInfo analysis of one media file, reduced to the fields the media import reads.

#include "timecode/expected.h"

#include <QString>
#include <QVector>

struct MediaTrack {
    QString kind; // MediaInfo's stream kind: "General", "Video", "Audio", "Other", ...
    QString timeCodeFirstFrame; // TimeCode_FirstFrame, on timecode ("Other") tracks
    QString durationTimecode; // Duration/String4: the duration as HH:MM:SS:FF
    QString frameRate; // FrameRate, such as "25.000"
    QString dropFrame; // Delay_DropFrame on video tracks: "Yes" or "No"
};

// The file's tracks in MediaInfo's order (kind by kind, General first); the reason instead
// when MediaInfo cannot open the file or the library cannot be loaded.
// The library is loaded on first use, so a run that imports no media never pays for it.
// Empty texts stand for fields a track lacks.
Expected<QVector<MediaTrack>, QString> analyseMedia(const QString& path);
