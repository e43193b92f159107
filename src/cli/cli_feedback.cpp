#include "cli_feedback.h"

#include "base/shown_text.h"

#include <QTime>

namespace {

// Accepted with a notice in the window; never a reason to refuse a run.
const QString overMidnight = QStringLiteral("You know this will run over midnight?");

// Files at least this long get a line per tenth on a pipe.
constexpr double stepsFromSeconds = 60;

// The status messages that only say how far a file has come: a terminal's line shows them
// with figures, a log keeps the finished files instead.
bool isProgressChatter(const QString& text)
{
    return text.endsWith(QLatin1String("% done")) || text.startsWith(QLatin1String("rendering @ "))
        || text == QLatin1String("start rendering VITC") || text.startsWith(QLatin1String("Rendering "));
}

QString duration(qint64 seconds)
{
    return seconds >= 3600 ? QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("h:mm:ss"))
                           : QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("m:ss"));
}

} // namespace

CliFeedback::CliFeedback(Progress progress, FILE* stream)
    : progress_(progress)
    , stream_(stream)
{
}

CliFeedback::~CliFeedback()
{
    endLine();
}

void CliFeedback::info_status(const QString& text)
{
    switch (progress_) {
    case Progress::None:
        return;
    case Progress::Lines:
        if (!isProgressChatter(text))
            printLine(text);
        return;
    case Progress::UpdatingLine:
        if (text.endsWith(QLatin1String(" is done")) || text == QLatin1String("all done")) {
            updateLine(text);
            endLine();
        } else if (!text.endsWith(QLatin1String("% done"))) { // progress() shows those with figures
            updateLine(text);
        }
        return;
    }
}

void CliFeedback::warnuser(const QString& message, const QString& kind)
{
    if (!message.startsWith(overMidnight) && kind != notice())
        ++refusals_;
    error(message);
}

void CliFeedback::startingFile(const QString& file, double seconds)
{
    progressFile_ = file;
    lastDone_ = -1;
    fileTimer_.start();
    stepsShown_ = seconds >= stepsFromSeconds;
    lastTenth_ = 0;
}

void CliFeedback::progress(const QString& file, qint64 framesDone, qint64 framesTotal)
{
    if (framesTotal <= 0)
        return;
    if (progress_ == Progress::UpdatingLine)
        updatingProgress(file, framesDone, framesTotal);
    else if (progress_ == Progress::Lines)
        tenthsProgress(file, framesDone, framesTotal);
}

void CliFeedback::tenthsProgress(const QString& file, qint64 framesDone, qint64 framesTotal)
{
    // The tenth reached, once each; the finished file has a line of its own.
    const int tenth = int(framesDone * 10 / framesTotal);
    if (!stepsShown_ || file != progressFile_ || tenth <= lastTenth_ || tenth >= 10)
        return;
    lastTenth_ = tenth;
    printLine(QStringLiteral("%1: %2%").arg(file).arg(tenth * 10));
}

void CliFeedback::updatingProgress(const QString& file, qint64 framesDone, qint64 framesTotal)
{
    if (file != progressFile_ || framesDone < lastDone_) {
        progressFile_ = file;
        fileTimer_.start();
    }
    lastDone_ = framesDone;
    const double seconds = fileTimer_.elapsed() / 1000.0;
    const int percent = int(framesDone * 100 / framesTotal);
    QString line = QStringLiteral("%1: %2%").arg(file).arg(percent);
    if (seconds > 0.2 && framesDone > 0) {
        const double framesPerSecond = framesDone / seconds;
        const qint64 secondsLeft = qint64((framesTotal - framesDone) / framesPerSecond);
        line += QStringLiteral("  %1 fps  %2 left").arg(qint64(framesPerSecond)).arg(duration(secondsLeft));
    }
    updateLine(line);
}

void CliFeedback::endLine()
{
    if (lineOpen_) {
        std::fputc('\n', stream_);
        std::fflush(stream_);
        lineOpen_ = false;
    }
}

void CliFeedback::printLine(const QString& text)
{
    endLine();
    std::fprintf(stream_, "%s\n", escapeControls(text).toLocal8Bit().constData());
    std::fflush(stream_);
}

void CliFeedback::updateLine(const QString& text)
{
    // Carriage return and erase-to-end-of-line redraw the one line in place.
    std::fprintf(stream_, "\r\033[K%s", escapeControls(text, false).toLocal8Bit().constData());
    std::fflush(stream_);
    lineOpen_ = true;
}

void CliFeedback::error(const QString& text)
{
    printLine(source_.isEmpty() ? text : source_ + ": " + text);
}
