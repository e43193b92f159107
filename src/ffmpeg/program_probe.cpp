/*
 * Judges a program by running it and searching its standard error for a word; on macOS a first run
 * of xattr clears the way.
 */
#include "program_probe.h"

#include "base/platform.h"
#include "program_run.h"

#include <QTextCodec>

namespace {

// remainingChars catches a sequence cut short at the very end, such as a lone C3 byte. `text` is
// filled even when the result is false.
bool decodeUtf8(const QByteArray& bytes, QString& text)
{
    QTextCodec::ConverterState state;
    text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
}

} // namespace

bool programAnswersVersion(const QString& path, const Platform& platform, int timeLimitMs)
{
    if (platform.systemName.contains(QLatin1String("Darwin"))) {
        // A downloaded program carries the quarantine attribute, and Gatekeeper would stop it.
        const QString xattr = platform.findExecutable(QStringLiteral("xattr"));
        // This run has a time limit of its own, so on macOS the whole probe can take about twice
        // timeLimitMs.
        if (!xattr.isEmpty())
            runProgram(
                xattr, { QStringLiteral("-dr"), QStringLiteral("com.apple.quarantine"), path }, timeLimitMs);
    }

    const ProgramRun run = runProgram(path, {}, timeLimitMs);
    QString banner;
    if (!run.started || !run.finished || !decodeUtf8(run.standardError, banner))
        return false;
    return banner.toLower().contains(QLatin1String("version"));
}
