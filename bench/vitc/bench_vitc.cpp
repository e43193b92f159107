// 100 seconds of 25 fps video at 480x270, H.264: our whole render (painting the frames and
// FFmpeg encoding them) against FFmpeg alone burning a running timecode into black frames
// with drawtext. Three rounds, the two taking turns, so that both meet the same load on a
// shared machine; the best time of each is compared. Also the temporary disk use of the
// frame images.

#include "clips/feedback.h"
#include "prefs/prefs.h"
#include "video/vitc_renderer.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int seconds = 100;
constexpr int rounds = 3;
constexpr double goal = 2.5;

// Processor seconds of this process (painting) or of its ended children (FFmpeg).
double cpuSeconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

qint64 folderBytes(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

// Marks the end of painting at FFmpeg's first progress report: every frame of the clip is
// written by then and none is deleted yet.
class Probe : public Feedback {
public:
    explicit Probe(QString folder)
        : folder_(std::move(folder))
    {
    }
    void info_status(const QString& text) override
    {
        if (text.startsWith("start rendering"))
            clock_.start();
        if (text.startsWith("Rendering") && paintSeconds < 0) {
            paintSeconds = clock_.elapsed() / 1000.0;
            frameBytes = folderBytes(folder_);
        }
    }
    void warnuser(const QString& message, const QString&) override
    {
        std::printf("%s\n", qPrintable(message));
    }

    qint64 frameBytes = -1;
    double paintSeconds = -1;

private:
    QString folder_;
    QElapsedTimer clock_;
};

struct Timing {
    double seconds = -1;
    double paintSeconds = -1;
    qint64 frameBytes = -1;
};

Timing ourRender(const QString& ffmpeg, const QString& work)
{
    Platform platform = Platform::current();
    platform.tempFolder = work;
    platform.dataFolder = work;
    Prefs prefs(platform);
    prefs.setText("FFmpeg", ffmpeg);
    prefs.setText("codec", "H264");
    prefs.setFlag("addLTCtoVITC", false);
    Probe probe(platform.join(work, "vitc_tmp"));

    const ClipList clips { Ltc_clip("10:00:00:00", "00:01:40:00", "10:01:40:00", "25", "1234ABCD") };
    VitcRenderer renderer(clips, prefs, work, probe);
    QEventLoop loop;
    bool made = false;
    QObject::connect(&renderer, &VitcRenderer::finished, &loop, [&](bool allMade) {
        made = allMade;
        loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    if (!renderer.start())
        return {};
    loop.exec();
    if (!made)
        return {};
    return { clock.elapsed() / 1000.0, probe.paintSeconds, probe.frameBytes };
}

double drawtextRender(const QString& ffmpeg, const QString& work)
{
    const QString font = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
    const QStringList arguments { "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
        QString("color=black:s=480x270:r=25:d=%1").arg(seconds), "-vf",
        "drawtext=timecode='10\\:00\\:00\\:00':rate=25:fontfile=" + font
            + ":fontsize=28:fontcolor=white:x=20:y=h-28",
        "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-timecode", "10:00:00:00",
        work + "/drawtext.mov", "-y" };
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(ffmpeg, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return clock.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QTemporaryDir work;
    if (ffmpeg.isEmpty() || !work.isValid()) {
        std::printf("RESULT vitc | no ffmpeg or no temporary folder | ratio n/a | goal <= %.1f\n", goal);
        return 1;
    }

    Timing best;
    double bestDrawtext = -1;
    double paintCpu = 0, encodeCpu = 0, drawtextCpu = 0;
    for (int round = 0; round < rounds; ++round) {
        const double selfBefore = cpuSeconds(RUSAGE_SELF);
        const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
        const Timing ours = ourRender(ffmpeg, work.path());
        const double childrenBetween = cpuSeconds(RUSAGE_CHILDREN);
        paintCpu += cpuSeconds(RUSAGE_SELF) - selfBefore;
        encodeCpu += childrenBetween - childrenBefore;
        const double drawtext = drawtextRender(ffmpeg, work.path());
        drawtextCpu += cpuSeconds(RUSAGE_CHILDREN) - childrenBetween;
        if (ours.seconds <= 0 || drawtext <= 0) {
            std::printf("RESULT vitc | a render failed | ratio n/a | goal <= %.1f\n", goal);
            return 1;
        }
        if (best.seconds < 0 || ours.seconds < best.seconds)
            best = ours;
        bestDrawtext = bestDrawtext < 0 ? drawtext : std::min(bestDrawtext, drawtext);
    }

    const double mbPerHour = best.frameBytes / 1e6 * 3600 / seconds;
    std::printf("RESULT vitc | %d s of 25 fps 480x270 H264, best of %d: ours %.2f s (painting %.2f s), "
                "drawtext %.2f s; processor per run: painting %.1f s + FFmpeg %.1f s, drawtext %.1f s; "
                "frame images %.0f MB per hour | ratio %.2f | goal <= %.1f\n",
        seconds, rounds, best.seconds, best.paintSeconds, bestDrawtext, paintCpu / rounds, encodeCpu / rounds,
        drawtextCpu / rounds, mbPerHour, best.seconds / bestDrawtext, goal);
    return 0;
}
