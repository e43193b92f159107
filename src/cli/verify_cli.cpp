/*
 * Prepares a verification and hands it to runVerify, whose status becomes the exit status. The
 * --set values are applied to default settings, which then name the FFmpeg and FFprobe programs; a
 * bad value returns 2 before any file is checked. Progress is drawn only on a terminal and without
 * --quiet.
 */
#include "verify_cli.h"

#include "prefs/prefs.h"
#include "prefs/settings_schema.h"
#include "verify/run_verify.h"

#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace {

// The settings name the programs; an empty one means the program of that name on the PATH.
QString program(const Prefs& prefs, SettingKey key, const QString& fallback)
{
    const QString path = prefs.text(key);
    return path.isEmpty() ? fallback : path;
}

} // namespace

int runVerifyCli(const CliOptions& options, const Platform& platform)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    Prefs prefs(platform);
    // As for renders, the user's settings file is neither read nor written.
    prefs.resetToDefaults();
    for (const auto& [key, value] : options.settings) {
        const QString problem = settings_schema::apply(prefs, key, value);
        if (!problem.isEmpty()) {
            err << "pulsewright-render: " << problem << '\n';
            return 2;
        }
    }

    VerifyOptions verify;
    verify.json = options.json;
    verify.allowJumps = options.allowJumps;
    // The default already in `verify` is passed as the fallback, so an empty setting leaves it
    // unchanged.
    verify.ffmpeg = program(prefs, SettingKey::FFmpeg, verify.ffmpeg);
    verify.ffprobe = program(prefs, SettingKey::FFprobe, verify.ffprobe);

    VerifyProgress progress;
    // Starting at -1 lets even 0% be drawn. After that only a new whole percent redraws: 0.421 and
    // 0.428 both give 42.
    int lastPercent = -1;
    const bool showProgress = !options.quiet && isatty(fileno(stderr));
    if (showProgress) {
        progress = [&](double fraction) {
            const int percent = int(fraction * 100);
            if (percent == lastPercent)
                return;
            lastPercent = percent;
            std::fprintf(stderr, "\rverifying: %d%% done", percent);
            std::fflush(stderr);
        };
    }
    const int status = runVerify(options.verifyFiles, verify, out, err, progress);
    // Erases the progress line, if one was ever drawn.
    if (showProgress && lastPercent >= 0)
        std::fputs("\r\033[K", stderr);
    return status;
}
