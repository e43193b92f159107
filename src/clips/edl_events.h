#pragma once
// The events of a CMX 3600 edit decision list, as written: no rate is known here, so the
// timecode stays text. Line layout, fields separated by any run of spaces or tabs:
//
//   TITLE: name                   passed over
//   FCM: DROP FRAME               frame counting of the events after it (also NON-DROP FRAME)
//   NNN REEL CHANNELS TRANSITION [DURATION] SRC_IN SRC_OUT REC_IN REC_OUT
//                                 an event line; TRANSITION is C, D, Wnnn, K, KB (or K B),
//                                 KO (or K O); a dissolve or wipe is two lines with one NNN
//   * FROM CLIP NAME: name        the clip of the event's first line (* TO CLIP NAME: its
//                                 second), * SOURCE FILE: path; other comments passed over
//   M2 REEL SPEED TIMECODE        motion of REEL in the event above it: SPEED in frames per
//                                 second, negative when the reel plays backwards (its source
//                                 out then comes before its source in)
//
// Keywords in any case; LF, CR LF or CR line ends. Lines it does not know are passed over.

#include <QString>
#include <QVector>

enum class EdlCounting { Unstated, DropFrame, NonDropFrame };

// One event line: a source and the part of it the edit uses.
struct EdlSource {
    int lineNumber = 0;
    QString reel;
    QString sourceIn;
    QString sourceOut;
    QString recordIn;
    QString recordOut;
    EdlCounting counting = EdlCounting::Unstated; // the last FCM line before it
    int countingLine = 0; // that FCM line's number, 0 without one
};

// An M2 line: the speed at which the event plays a reel.
struct EdlMotion {
    int lineNumber = 0;
    QString reel;
    double speed = 0; // frames per second; below 0 backwards
};

// The event lines sharing one number, one after another, and the comments after them.
struct EdlEvent {
    QString number; // as written ("001")
    QVector<EdlSource> sources;
    QString fromClipName;
    QString toClipName;
    QString sourceFile;
    QVector<EdlMotion> motions;
};

struct EdlLineProblem {
    int lineNumber;
    QString text; // a phrase for the import's message
};

struct EdlText {
    QVector<EdlEvent> events;
    // Event lines that cannot be read: too few fields, an unknown transition, a reel name
    // with a space.
    QVector<EdlLineProblem> problems;
};

EdlText readEdlEvents(const QString& text);
