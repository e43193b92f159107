/*
 * Lets the user choose files, verifies them in one run and shows the report in a dialog. Progress
 * and the verdict go to the status line, the full text to the dialog, with problems ahead of the
 * report. The call lasts until the verification is over.
 */
#include "verify_files.h"

#include "base/feedback.h"
#include "prefs/prefs.h"
#include "verify/run_verify.h"
#include "window/dialogs.h"

#include <QFileInfo>
#include <QTextStream>

namespace {

const QString caption = QStringLiteral("Verify files...");

// The fallback passed in is the default already in VerifyOptions, so an empty preference changes
// nothing.
QString program(const Prefs& prefs, SettingKey key, const QString& fallback)
{
    const QString path = prefs.text(key);
    return path.isEmpty() ? fallback : path;
}

} // namespace

void verifyChosenFiles(QWidget* parent, Prefs& prefs, Feedback& feedback)
{
    const QStringList files = Dialogs::instance().openFileNames(parent, caption,
        prefs.text(SettingKey::lastloc),
        QStringLiteral("WAV files and movies (*.wav *.WAV *.mov *.MOV *.mp4 *.mxf *.mkv);;All files (*)"));
    if (files.isEmpty())
        return;

    VerifyOptions options;
    // Files made from several clips in one jump on purpose; the report still lists every jump.
    options.allowJumps = true;
    options.ffmpeg = program(prefs, SettingKey::FFmpeg, options.ffmpeg);
    options.ffprobe = program(prefs, SettingKey::FFprobe, options.ffprobe);
    // No real percentage, so the first call is reported even at 0. After that only a new whole
    // number is: 0.421 and 0.428 both give 42.
    int lastPercent = -1;
    const VerifyProgress progress = [&](double fraction) {
        const int percent = int(fraction * 100);
        if (percent != lastPercent) {
            lastPercent = percent;
            feedback.info_status(QStringLiteral("Verifying: %1% done").arg(percent));
        }
    };

    QString report;
    QString problems;
    QTextStream out(&report);
    QTextStream err(&problems);
    const int status = runVerify(files, options, out, err, progress);
    // Both streams are flushed before their strings are read below.
    out.flush();
    err.flush();
    feedback.info_status(status == 0 ? QStringLiteral("Verified: every file passes")
                                     : QStringLiteral("Verified: not every file passes"));
    Dialogs::instance().report(parent, caption, problems.isEmpty() ? report : problems + '\n' + report);
}
