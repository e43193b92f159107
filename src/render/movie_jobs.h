#pragma once
// The clips and the settings made into the movie encoder's jobs, once per render: one codec
// check, one frame set-up with its font-size search, one list of movies.

#include "clips/ltc_clip.h"
#include "timecode/expected.h"
#include "video/movie_job.h"

#include <QString>
#include <QVector>

class Prefs;

// Reads Hsize, Vsize, vitcHeight, vitcCell, UB and BITC. Sizes that are not whole numbers (an empty
// field), too small to paint or larger than FramePainter::largestSide, and a VITC height above
// the frame's height or a VITC cell other than fit or broadcast, give the reason instead of a painter,
// and nothing is changed; otherwise an odd width or height is made even and stored back ("481" -> "480").
Expected<FramePainter, QString> framePainter(Prefs& prefs);

// The codec (`codec`), the frame painter and the FFmpeg path (`FFmpeg`) every movie of the
// render shares; the reason instead when the codec is unknown or the frame does not fit.
// This is the check of those settings before anything is written.
Expected<MovieSettings, QString> movieSettings(Prefs& prefs);

// The movies of `clips` in `folder`: one per clip, or with `allinone` one for them all, named
// after the (first) clip's barename; with `addLTCtoVITC` each takes the LTC file beside it as
// its sound track. A clip whose timecode cannot be read leaves its movie with a problem.
QVector<MovieJob> movieJobs(const ClipList& clips, const Prefs& prefs, const QString& folder);
