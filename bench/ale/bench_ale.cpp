// How long "Open ALE" takes for a list of 10,000 clips: the file is read, every row goes
// through the clip entry as typed values, and the clip list display is rebuilt as the window
// does when the list has changed.

#include "base/feedback.h"
#include "clips/ale_import.h"
#include "clips/clip_entry.h"
#include "prefs/prefs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Serves both as the number of rows written and as the count the import must report back for the
// run to pass.
constexpr int rows = 10000;
constexpr int passes = 3;
constexpr double goalSeconds = 2.0;

// Drops status messages and counts warnings, so that a single one is enough to fail the run in
// main.
class CountingFeedback : public Feedback {
public:
    void info_status(const QString&) override { }
    void warnuser(const QString&, const QString&) override { ++warnings; }
    int warnings = 0;
};

// Splits a frame count at 25 fps into HH:MM:SS:FF, with hours wrapping at 24: 900000 frames give
// 10:00:00:00.
QString timecode(int frames)
{
    const int fps = 25;
    return QString::asprintf("%02d:%02d:%02d:%02d", frames / (3600 * fps) % 24, frames / (60 * fps) % 60,
        frames / fps % 60, frames % fps);
}

// A dailies export: heading, 20 columns with Start and End far apart, one row per clip.
QByteArray dailiesAle()
{
    QByteArray text
        = "Heading\r\nFIELD_DELIM\tTABS\r\nVIDEO_FORMAT\t1080\r\nFPS\t25\r\n\r\nColumn\r\n"
          "Name\tTracks\tEnd\tTake\tScene\tCamroll\tCamera\tShoot Date\tSoundroll\tDuration\t"
          "Audio SR\tSource File\tStart\tTape\tUnc\tManufacturer\tComments\tTrk1\tTrk2\tRoll\t\r\n"
          "\r\nData\r\n";
    for (int row = 0; row < rows; ++row) {
        // Starts lie 300 frames apart from 10:00:00:00 and lengths run from 100 to 299, so clips
        // never overlap. Row 4200 starts at 2160000 frames, which wraps to 00:00:00:00.
        const int start = 36000 * 25 + row * 300;
        const int length = 100 + row % 200;
        // The arguments follow column order, so End and Duration come before Start. %1 appears
        // three times and one arg call fills them all; the Comments field is quoted with doubled
        // quotes inside.
        text += QStringLiteral(
            "clip_%1\tVA1A2\t%2\t%3\t101B\tA120\tA\t2011-12-15\t19-A\t%4\t48000\t"
            "A120C%1.mov\t%5\tA120\t/Volumes/backup/A120C%1.mov\tARRI\t\"note, \"\"ok\"\"\"\t"
            "MixL\tMixR\tA120\t\r\n")
                    .arg(row, 5, 10, QLatin1Char('0'))
                    .arg(timecode(start + length))
                    .arg(row % 9 + 1)
                    .arg(timecode(length))
                    .arg(timecode(start))
                    .toUtf8();
    }
    return text;
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("dailies.ale");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(dailiesAle()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    // Closing flushes buffered rows to disk before the import opens the file by its path.
    file.close();

    Platform platform = Platform::current();
    platform.dataFolder = folder.path();
    double best = 1e9;
    int added = 0;
    int displays = 0;
    int warnings = 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Fresh objects for each pass keep earlier clips from piling up, and their setup stays
        // outside the timed span.
        Prefs prefs(platform);
        CountingFeedback feedback;
        ClipEntry entry(prefs);
        int shown = 0;
        // Runs while the timer is going, so rebuilding the display is part of the measured time.
        // It adds 1 only when the display is not empty.
        entry.clipsChanged = [&] { shown += entry.display_clips().size() > 0; };
        QElapsedTimer timer;
        timer.start();
        added = tellImport(import_ale(path, entry, prefs), feedback);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
        displays = shown;
        warnings = feedback.warnings;
    }
    // A wrong count or any warning ends the program before a RESULT line is printed.
    if (added != rows || warnings != 0) {
        std::fprintf(stderr, "imported %d of %d rows with %d messages\n", added, rows, warnings);
        return 1;
    }
    std::printf("import_ale of %d rows (%.1f MB), best of %d passes: %.3f s, display rebuilt %d time(s)\n",
        rows, file.size() / 1e6, passes, best, displays);
    // The ratio is time over goal, so 0.5 s prints 0.250; missing the goal does not change the
    // exit status.
    std::printf("RESULT ale_import_10000_rows | %.3f s | ratio %.3f | goal < %.0f s\n", best,
        best / goalSeconds, goalSeconds);
    return 0;
}
