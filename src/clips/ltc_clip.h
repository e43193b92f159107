#pragma once
// One stretch of timecode to render. The fields are texts, for display and names: timecodes
// of eleven characters, the frame-rate string (never "same"), eight upper-case hex user-bit
// digits, and the name of the output files without folder or extension (the renderers add
// ".wav" and ".mov"). Beside them the clip carries its rate, read once when the clip is made.

#include "timecode/rate.h"

#include <QList>
#include <QString>

struct Ltc_clip {
    QString tcin;
    QString dur;
    QString tcout;
    QString sys;
    QString ub;
    QString barename;
    Rate rate; // of `sys`

    // An empty name gives the default: rate "_" in "_" out, without ":" and ";".
    Ltc_clip(
        QString tcin, QString dur, QString tcout, const Rate& rate, QString ub, const QString& name = {});

    static QString defaultName(const QString& sys, const QString& tcin, const QString& tcout);
};

using ClipList = QList<Ltc_clip>;
