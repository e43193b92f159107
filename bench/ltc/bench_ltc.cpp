// LTC render speed and memory through the real command line, whole processes timed:
//   one hour at 25 rendered by `pulsewright-render --clip 25,00000000,01000000 --out DIR`
//   against dd writing the same number of bytes with bs=1M, best of seven each, alternating;
//   and the peak memory of the one-hour render and of a 24-hour "All in one file" render
//   (`--make-24 25 --all-in-one`, 8.3 GB, skipped when the disk has less than 10 GB free).
//
// Usage: bench_ltc [folder]            (default folder: a new one in /tmp)

#include "hour_against_dd.h"
#include "process_run.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <string>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

double freeGigabytes(const QString& folder)
{
    struct statvfs fs { };
    if (statvfs(folder.toLocal8Bit().constData(), &fs) != 0)
        return 0;
    return double(fs.f_bavail) * double(fs.f_frsize) / 1e9;
}

int bench(const std::string& renderer, QString folder)
{
    constexpr int rounds = 7;
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QString("bench_ltc_%1").arg(getpid()));
    QDir().mkpath(folder);
    const std::string dir = folder.toStdString();
    const HourAgainstDd hour = hourAgainstDd(renderer, dir, "25", rounds);
    if (!hour.ok)
        return 1;

    QString day = "24 h all in one skipped (less than 10 GB free)";
    if (freeGigabytes(folder) >= 10) {
        const std::string dayFile = dir + "/day.wav";
        const ProcessRun render
            = runProcess({ renderer, "--make-24", "25", "--all-in-one", dayFile, "--quiet" });
        const qint64 dayBytes = QFileInfo(QString::fromStdString(dayFile)).size();
        std::remove(dayFile.c_str());
        std::printf("24 h all in one: %.3f s, %lld bytes, peak %ld KB\n", render.seconds,
            static_cast<long long>(dayBytes), render.maxRssKb);
        day = QString::asprintf(
            "24 h all in one %.1f s, peak memory %.1f MB", render.seconds, render.maxRssKb / 1024.0);
    }
    QDir(folder).removeRecursively();

    std::printf(
        "RESULT ltc | 1 h at 25 through pulsewright-render %.3f s (cpu %.3f s), dd %.3f s (cpu %.3f s), %lld "
        "bytes, cpu ratio %.2f, peak memory %.1f MB; %s | ratio %.2f | goal 1.2\n",
        hour.render, hour.renderCpu, hour.dd, hour.ddCpu, static_cast<long long>(hour.bytes),
        hour.renderCpu / hour.ddCpu, hour.renderRssKb / 1024.0, qPrintable(day), hour.render / hour.dd);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return bench(
        buildFolder(argv[0]) + "/pulsewright-render", argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
}
