#include "movie_jobs.h"

#include "clip_frames.h"
#include "prefs/prefs.h"
#include "timecode/timecode.h"
#include "video/encode_arguments.h"

#include <optional>

namespace {

// A whole number from a size field, at least `minimum`; nullopt for anything else.
std::optional<int> wholeNumber(const QString& text, int minimum)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

std::optional<VitcCell> vitcCellOf(const QString& text)
{
    if (text == QLatin1String("fit"))
        return VitcCell::Fit;
    if (text == QLatin1String("broadcast"))
        return VitcCell::Broadcast;
    return std::nullopt;
}

// The frames of one clip, or why its movie cannot be made.
FrameRun frameRun(const Ltc_clip& clip, QString* problem)
{
    const FrameRate* rate = frame_rates::find(clip.sys.toStdString());
    if (!rate) {
        *problem = QStringLiteral("the clip %1 has no usable timecode: Unusable frame rate \"%2\".")
                       .arg(clip.barename, clip.sys);
        return {};
    }
    try {
        const ClipFrames frames = clipFrames(clip, *rate);
        return { rate, frames.start, frames.count, clip.ub };
    } catch (const TimecodeError& e) {
        *problem = QStringLiteral("the clip %1 has no usable timecode: %2").arg(clip.barename, e.what());
        return {};
    }
}

} // namespace

Expected<FramePainter, QString> framePainter(Prefs& prefs)
{
    // The VITC line's blocks need a pixel each (narrower, the frame is black) and a frame one
    // even pixel of height; a VITC height of 0 paints no block.
    const QString widthText = prefs.text(QStringLiteral("Hsize"));
    const QString heightText = prefs.text(QStringLiteral("Vsize"));
    const QString vitcHeightText = prefs.text(QStringLiteral("vitcHeight"));
    const QString vitcCellText = prefs.text(QStringLiteral("vitcCell"));
    const auto vitcCell = vitcCellOf(vitcCellText);
    const auto width = wholeNumber(widthText, vitcBitCount);
    const auto height = wholeNumber(heightText, 2);
    const auto vitcHeight = wholeNumber(vitcHeightText, 0);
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
    else if (*vitcHeight > *height - *height % 2)
        problem = QStringLiteral(
            "VITC height must be a whole number of at most %1 pixels (the V size), not \"%2\".")
                      .arg(*height - *height % 2)
                      .arg(vitcHeightText);
    else if (!vitcCell)
        problem = QStringLiteral("VITC cell must be fit or broadcast, not \"%1\".").arg(vitcCellText);
    else if ((prefs.flag(QStringLiteral("UB")) || prefs.flag(QStringLiteral("BITC")))
        && !FramePainter::hasTextFont())
        problem
            = QStringLiteral("No font is available for the burnt-in user bits and timecode: install Arial "
                             "or Liberation Sans, or switch off \"+ UB\" and \"+ BITC\".");
    if (!problem.isEmpty())
        return Unexpected(problem);

    FrameSettings settings;
    settings.width = *width - *width % 2;
    settings.height = *height - *height % 2;
    settings.vitcHeight = *vitcHeight;
    settings.vitcCell = *vitcCell;
    settings.userBits = prefs.flag(QStringLiteral("UB"));
    settings.timecode = prefs.flag(QStringLiteral("BITC"));
    if (settings.width != *width)
        prefs.setText(QStringLiteral("Hsize"), QString::number(settings.width));
    if (settings.height != *height)
        prefs.setText(QStringLiteral("Vsize"), QString::number(settings.height));
    return FramePainter(settings);
}

Expected<MovieSettings, QString> movieSettings(Prefs& prefs)
{
    const QString codec = prefs.text(QStringLiteral("codec"));
    if (!codecArguments(codec))
        return Unexpected(unknownCodecMessage(codec));
    Expected<FramePainter, QString> painter = framePainter(prefs);
    if (!painter)
        return Unexpected(painter.error());
    return MovieSettings { std::move(*painter), codec, prefs.text(QStringLiteral("FFmpeg")) };
}

QVector<MovieJob> movieJobs(const ClipList& clips, const Prefs& prefs, const QString& folder)
{
    const bool allInOne = prefs.flag(QStringLiteral("allinone"));
    const bool withLtc = prefs.flag(QStringLiteral("addLTCtoVITC"));
    QVector<MovieJob> movies;
    for (const Ltc_clip& clip : clips) {
        if (!allInOne || movies.isEmpty()) {
            MovieJob movie;
            movie.moviePath = prefs.platform().join(folder, clip.barename + ".mov");
            if (withLtc)
                movie.soundTrack = soundInputPath(movie.moviePath);
            movies.append(movie);
        }
        MovieJob& movie = movies.last();
        QString problem;
        const FrameRun run = frameRun(clip, &problem);
        if (!problem.isEmpty() && movie.problem.isEmpty())
            movie.problem = problem;
        else if (problem.isEmpty())
            movie.runs.append(run);
    }
    return movies;
}
