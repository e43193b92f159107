#pragma once
// The clips and the settings made into the movie encoder's jobs, once per render: one codec
// check, one frame set-up with its font-size search, one list of movies.

#include "clips/ltc_clip.h"
#include "render/render_request.h"
#include "timecode/expected.h"
#include "video/movie_job.h"

#include <QString>
#include <QVector>

struct Platform;
class Prefs;

// Reads Hsize, Vsize, vitcHeight, vitcCell, UB and BITC. Sizes that are not whole numbers (an empty
// field), too small to paint or larger than FramePainter::largestSide, and a VITC height above
// the frame's height or a VITC cell other than fit or broadcast, give the reason instead of a
// painter; otherwise an odd width or height is made even (481 paints 480). Changes no setting.
Expected<FramePainter, QString> framePainter(const Prefs& prefs);

// Stores the size a painter paints at where Hsize or Vsize differs ("481" -> "480"), so that the
// settings a front end keeps say what was rendered.
void storePaintedSize(Prefs& prefs, const FrameSettings& painted);

// The codec (`codec`), the frame painter and the FFmpeg path (`FFmpeg`) every movie of the
// render shares; the reason instead when the codec is unknown or the frame does not fit.
// This is the check of those settings before anything is written.
Expected<MovieSettings, QString> movieSettings(const Prefs& prefs);

// The movies of `clips` in the folder of `placed`: one per clip, or all in one one for them all,
// named after the (first) clip's barename; with the LTC as sound track each takes the LTC file
// beside it. A clip whose timecode cannot be read leaves its movie with a problem.
QVector<MovieJob> movieJobs(const ClipList& clips, const RenderRequest& placed, const Platform& platform);
