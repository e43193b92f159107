/*
 * Turns the settings and the clip list into what the movie encoder works from. framePainter()
 * checks the size, VITC and burnt-in text settings and rounds the frame to even sides;
 * movieSettings() puts the codec check in front of it and adds the FFmpeg path. movieJobs() reads
 * no settings: it gathers the clips' frame runs into movies and records an unreadable clip as a
 * problem on its movie instead of failing the list. storePaintedSize() is the one function here
 * that writes settings.
 */
#include "movie_jobs.h"

#include "base/std_text.h"
#include "clip_frames.h"
#include "prefs/prefs.h"
#include "timecode/timecode.h"
#include "video/encode_arguments.h"

#include <optional>

namespace {

// A whole number from a size field, at least `minimum`; nullopt for anything else.
std::optional<int> wholeNumber(const QString& text, int minimum)
{
    // toInt() gives 0 for text it cannot read, so `ok` has to be tested too: with a minimum of 0,
    // a word would otherwise pass as 0.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

// The match is exact, so "Fit" or " fit" gives nullopt, although the number fields are trimmed.
std::optional<VitcCell> vitcCellOf(const QString& text)
{
    if (text == QLatin1String("fit"))
        return VitcCell::Fit;
    if (text == QLatin1String("broadcast"))
        return VitcCell::Broadcast;
    return std::nullopt;
}

// The frames of one clip, or why its movie cannot be made.
Expected<FrameRun, QString> frameRun(const Ltc_clip& clip)
{
    // Checked ahead of clipFrames() so that the message quotes the clip's rate text rather than a
    // timecode error.
    if (!clip.rate.row())
        return Unexpected(QStringLiteral("the clip %1 has no usable timecode: Unusable frame rate \"%2\".")
                              .arg(clip.barename, clip.sys));
    const Expected<ClipFrames> frames = clipFrames(clip);
    if (!frames)
        return Unexpected(QStringLiteral("the clip %1 has no usable timecode: %2")
                              .arg(clip.barename, toQt(frames.error())));
    return FrameRun { frames->rate, frames->start, frames->count, UserBits::fromText(toStd(clip.ub)) };
}

// Encoders take frames of even sizes only.
int evenSide(int side)
{
    // 719 gives 718, and 2, the smallest height accepted, stays 2, so an accepted height cannot
    // become 0.
    return side - side % 2;
}

} // namespace

Expected<FramePainter, QString> framePainter(const Prefs& prefs)
{
    // The VITC line's blocks need a pixel each (narrower, the frame is black) and a frame one
    // even pixel of height; a VITC height of 0 paints no block.
    const QString widthText = prefs.text(SettingKey::Hsize);
    const QString heightText = prefs.text(SettingKey::Vsize);
    const QString vitcHeightText = prefs.text(SettingKey::vitcHeight);
    const QString vitcCellText = prefs.text(SettingKey::vitcCell);
    const auto vitcCell = vitcCellOf(vitcCellText);
    const auto width = wholeNumber(widthText, vitcBitCount);
    const auto height = wholeNumber(heightText, 2);
    const auto vitcHeight = wholeNumber(vitcHeightText, 0);
    // Only the first problem found is told, and the order matters: a value is dereferenced only
    // after the branch that reports it missing. The VITC height is held against the height after
    // rounding, so with a V size of 481 a VITC height of 480 passes and 481 is refused. The font
    // is asked for only when burnt-in text is switched on.
    QString problem;
    if (!width)
        problem = QStringLiteral("H size must be a whole number of at least %1 pixels, not \"%2\".")
                      .arg(vitcBitCount)
                      .arg(widthText);
    else if (*width > FramePainter::largestSide)
        problem = QStringLiteral("H size must be a whole number of at most %1 pixels, not \"%2\".")
                      .arg(FramePainter::largestSide)
                      .arg(widthText);
    else if (!height)
        problem = QStringLiteral("V size must be a whole number of at least 2 pixels, not \"%1\".")
                      .arg(heightText);
    else if (*height > FramePainter::largestSide)
        problem = QStringLiteral("V size must be a whole number of at most %1 pixels, not \"%2\".")
                      .arg(FramePainter::largestSide)
                      .arg(heightText);
    else if (!vitcHeight)
        problem
            = QStringLiteral("VITC height must be a whole number of pixels, not \"%1\".").arg(vitcHeightText);
    else if (*vitcHeight > evenSide(*height))
        problem = QStringLiteral(
            "VITC height must be a whole number of at most %1 pixels (the V size), not \"%2\".")
                      .arg(evenSide(*height))
                      .arg(vitcHeightText);
    else if (!vitcCell)
        problem = QStringLiteral("VITC cell must be fit or broadcast, not \"%1\".").arg(vitcCellText);
    else if ((prefs.flag(SettingKey::UB) || prefs.flag(SettingKey::BITC)) && !FramePainter::hasTextFont())
        problem
            = QStringLiteral("No font is available for the burnt-in user bits and timecode: install Arial "
                             "or Liberation Sans, or switch off \"+ UB\" and \"+ BITC\".");
    if (!problem.isEmpty())
        return Unexpected(problem);

    // All four values are present from here on, since a missing one has set `problem` above.
    FrameSettings settings;
    settings.width = evenSide(*width);
    settings.height = evenSide(*height);
    settings.vitcHeight = *vitcHeight;
    settings.vitcCell = *vitcCell;
    settings.userBits = prefs.flag(SettingKey::UB);
    settings.timecode = prefs.flag(SettingKey::BITC);
    return FramePainter(settings);
}

void storePaintedSize(Prefs& prefs, const FrameSettings& painted)
{
    // Numbers are compared, not texts: " 480 " already reads as 480 and stays as typed. Text that
    // is no whole number differs from the side as well and is replaced.
    for (const auto& [key, side] :
        { std::pair(SettingKey::Hsize, painted.width), std::pair(SettingKey::Vsize, painted.height) })
        if (wholeNumber(prefs.text(key), 0) != side)
            prefs.setText(key, QString::number(side));
}

Expected<MovieSettings, QString> movieSettings(const Prefs& prefs)
{
    // Checked first, so an unknown codec returns before the painter and its font-size search are
    // set up.
    const QString codec = prefs.text(SettingKey::codec);
    if (!codecArguments(codec))
        return Unexpected(unknownCodecMessage(codec));
    Expected<FramePainter, QString> painter = framePainter(prefs);
    if (!painter)
        return Unexpected(painter.error());
    return MovieSettings { std::move(*painter), codec, prefs.text(SettingKey::FFmpeg) };
}

QVector<MovieJob> movieJobs(const ClipList& clips, const RenderRequest& placed, const Platform& platform)
{
    QVector<MovieJob> movies;
    for (const Ltc_clip& clip : clips) {
        // The empty test lets the first clip open the combined movie: three clips give three
        // movies with one run each at most, or one movie with up to three runs.
        if (!placed.allInOne || movies.isEmpty()) {
            MovieJob movie;
            movie.moviePath = platform.join(placed.folder, clip.barename + ".mov");
            if (placed.ltcSoundTrack)
                movie.soundTrack = soundInputPath(movie.moviePath);
            movies.append(movie);
        }
        // Fetched anew for each clip, after the append, because append() may move the elements and
        // leave an older reference dangling.
        MovieJob& movie = movies.last();
        const Expected<FrameRun, QString> run = frameRun(clip);
        // The first problem is kept and later clips still add their runs: with only clip 2 of 3
        // unreadable, a combined movie holds two runs and a problem. Its runs are the full list
        // only while `problem` is empty.
        if (run)
            movie.runs.append(*run);
        else if (movie.problem.isEmpty())
            movie.problem = run.error();
    }
    return movies;
}
