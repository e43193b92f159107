#include "cli_feedback.h"

#include <QTime>

namespace {

// Accepted with a notice in the window; never a reason to refuse a run.
const QString overMidnight = QStringLiteral("You know this will run over midnight?");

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

void CliFeedback::progress(const QString& file, qint64 framesDone, qint64 framesTotal)
{
    if (progress_ != Progress::UpdatingLine || framesTotal <= 0)
        return;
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
    std::fprintf(stream_, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stream_);
}

void CliFeedback::updateLine(const QString& text)
{
    // Carriage return and erase-to-end-of-line redraw the one line in place.
    std::fprintf(stream_, "\r\033[K%s", text.toLocal8Bit().constData());
    std::fflush(stream_);
    lineOpen_ = true;
}

void CliFeedback::error(const QString& text)
{
    printLine(source_.isEmpty() ? text : source_ + ": " + text);
}
