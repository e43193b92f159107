// VITC movies through the real pulsewright-render, start-up included:
// - speed: 100 s of 25 fps 480x270 H.264 against FFmpeg alone burning a running timecode
//   into black frames of the same size, rate and codec with drawtext; three pairs, taking
//   turns so both meet the same load on a shared machine; the median ratio counts;
// - memory: the peak resident memory of the whole process tree (pulsewright-render and its
//   FFmpeg, sampled every 20 ms) for a short and a long 1920x1080 movie; flat means the long
//   one needs no more than the short one;
// - temporary disk: every run has a private, empty TMPDIR, watched while it runs.
//
// PW_BENCH_HD_SECONDS=60,600 sets the two 1080p lengths (default 15,120: on two shared cores
// ten minutes of 1080p take tens of minutes).

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "render_arguments.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int speedSeconds = 100;
constexpr int pairs = 3;
constexpr double goal = 1.5;

// A "Vm…:" figure of a process, in kilobytes, from /proc.
qint64 statusKilobytes(qint64 pid, const QByteArray& field)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field + ':'))
                return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Resident kilobytes of a process and all its descendants.
qint64 treeKilobytes(qint64 pid)
{
    qint64 total = statusKilobytes(pid, "VmRSS");
    for (const QString& task :
        QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QString("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (children.open(QIODevice::ReadOnly))
            for (const QByteArray& child : children.readAll().split(' '))
                if (!child.trimmed().isEmpty())
                    total += treeKilobytes(child.trimmed().toLongLong());
    }
    return total;
}

struct Entries {
    int count = 0;
    qint64 bytes = 0;
};

Entries entriesUnder(const QString& folder)
{
    Entries entries;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++entries.count;
        entries.bytes += it.fileInfo().isFile() ? it.fileInfo().size() : 0;
    }
    return entries;
}

struct Run {
    bool ok = false;
    double seconds = 0;
    qint64 peakKilobytes = 0; // the whole tree
    qint64 ownPeakKilobytes = 0; // the program alone, without FFmpeg
    Entries mostTemporary; // the most seen at once in the private TMPDIR
};

// Runs a program with a private TMPDIR and watches its memory and temporary folder.
Run measure(const QString& program, const QStringList& arguments, const QString& work)
{
    QTemporaryDir temp(work + "/tmp-XXXXXX");
    QTemporaryDir runtime(work + "/runtime-XXXXXX"); // Qt's own runtime folder, not the program's
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", temp.path());
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(work + "/last-run.log");
    Run run;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForStarted())
        return run;
    while (!process.waitForFinished(20)) {
        run.peakKilobytes = std::max(run.peakKilobytes, treeKilobytes(process.processId()));
        run.ownPeakKilobytes = std::max(run.ownPeakKilobytes, statusKilobytes(process.processId(), "VmHWM"));
        const Entries now = entriesUnder(temp.path());
        if (now.count > run.mostTemporary.count || now.bytes > run.mostTemporary.bytes)
            run.mostTemporary = now;
    }
    run.seconds = clock.elapsed() / 1000.0;
    const Entries after = entriesUnder(temp.path());
    run.mostTemporary.count = std::max(run.mostTemporary.count, after.count);
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return run;
}

QStringList drawtextArguments(const QString& out)
{
    const QString font = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
    return { "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
        QString("color=black:s=480x270:r=25:d=%1").arg(speedSeconds), "-vf",
        "drawtext=timecode='10\\:00\\:00\\:00':rate=25:fontfile=" + font
            + ":fontsize=28:fontcolor=white:x=20:y=h-28",
        "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "fast", "-timecode", "10:00:00:00",
        out + "/drawtext.mov", "-y" };
}

void fail(const QString& why, const QString& work)
{
    QFile log(work + "/last-run.log");
    log.open(QIODevice::ReadOnly);
    std::printf("%s\n", log.readAll().right(2000).constData());
    std::printf("RESULT vitc | %s | ratio n/a | goal <= %.1f\n", qPrintable(why), goal);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QTemporaryDir work;
    if (ffmpeg.isEmpty() || !work.isValid()) {
        std::printf("RESULT vitc | no ffmpeg or no working folder | ratio n/a | goal <= %.1f\n", goal);
        return 1;
    }
    const QString out = work.filePath("out");
    QDir().mkpath(out);

    std::vector<double> ratios;
    double ours = 1e9, drawtext = 1e9;
    Entries mostTemporary;
    for (int pair = 0; pair < pairs; ++pair) {
        const Run a
            = measure(PW_RENDER_CLI, renderArguments(ffmpeg, 480, 270, speedSeconds, out), work.path());
        const Run b = measure(ffmpeg, drawtextArguments(out), work.path());
        if (!a.ok || !b.ok) {
            fail(a.ok ? "drawtext failed" : "pulsewright-render failed", work.path());
            return 1;
        }
        ratios.push_back(a.seconds / b.seconds);
        ours = std::min(ours, a.seconds);
        drawtext = std::min(drawtext, b.seconds);
        mostTemporary.count = std::max(mostTemporary.count, a.mostTemporary.count);
        mostTemporary.bytes = std::max(mostTemporary.bytes, a.mostTemporary.bytes);
        std::printf("pair %d: ours %.2f s, drawtext %.2f s, ratio %.2f\n", pair + 1, a.seconds, b.seconds,
            ratios.back());
        std::fflush(stdout);
    }
    std::sort(ratios.begin(), ratios.end());

    const QStringList hd = qEnvironmentVariable("PW_BENCH_HD_SECONDS", "15,120").split(',');
    qint64 peaks[2] = {};
    qint64 ownPeaks[2] = {};
    for (int i = 0; i < 2; ++i) {
        const int seconds = hd.value(i).toInt();
        const Run run
            = measure(PW_RENDER_CLI, renderArguments(ffmpeg, 1920, 1080, seconds, out), work.path());
        if (!run.ok) {
            fail(QString("the %1 s 1080p render failed").arg(seconds), work.path());
            return 1;
        }
        peaks[i] = run.peakKilobytes;
        ownPeaks[i] = run.ownPeakKilobytes;
        mostTemporary.count = std::max(mostTemporary.count, run.mostTemporary.count);
        mostTemporary.bytes = std::max(mostTemporary.bytes, run.mostTemporary.bytes);
        std::printf(
            "1080p %d s: %.1f s, peak memory of the process tree %.1f MB, of pulsewright-render alone "
            "%.1f MB\n",
            seconds, run.seconds, run.peakKilobytes / 1024.0, run.ownPeakKilobytes / 1024.0);
        std::fflush(stdout);
    }

    std::printf("RESULT vitc | %d s 480x270 H264: ours %.2f s, drawtext %.2f s (best of %d); "
                "1080p peak memory (process tree / ours alone) %s s %.0f / %.0f MB, %s s %.0f / %.0f MB "
                "(%+.1f / %+.1f MB); "
                "temporary files %d (%lld bytes) | ratio %.2f | goal <= %.1f\n",
        speedSeconds, ours, drawtext, pairs, qPrintable(hd.value(0)), peaks[0] / 1024.0, ownPeaks[0] / 1024.0,
        qPrintable(hd.value(1)), peaks[1] / 1024.0, ownPeaks[1] / 1024.0, (peaks[1] - peaks[0]) / 1024.0,
        (ownPeaks[1] - ownPeaks[0]) / 1024.0, mostTemporary.count,
        static_cast<long long>(mostTemporary.bytes), ratios[ratios.size() / 2], goal);
    return 0;
}
