#pragma once
// What the movie encoder needs: no settings store, no clip list. The render command makes
// these once per render from the clips and the settings.

#include "frame_painter.h"
#include "frame_queue.h"

#include <QString>
#include <QVector>

// What every movie of a render shares, checked before anything is written.
struct MovieSettings {
    FramePainter painter; // the frame settings, the text size chosen once
    QString codec; // one that codecArguments knows
    QString ffmpeg; // the program
};

// One QuickTime movie: the frames of its clips in order, at the first clip's rate, starting
// the movie's timecode at the first frame.
struct MovieJob {
    QVector<FrameRun> runs;
    QString moviePath; // ".mov"
    QString soundTrack; // the LTC file for "+ LTC"; empty for a silent movie
    QString problem; // why the movie cannot be made (a clip's unreadable timecode); reported in its turn
};
