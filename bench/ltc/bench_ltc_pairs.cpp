// LTC of frame pairs through the real command line, whole processes timed: one hour at 60 fps
// (`pulsewright-render --clip 60,00000000,01000000 --out DIR`, 30 words a second, the bytes of
// an hour at 30) against dd writing the same number of bytes with bs=1M, best of seven each,
// alternating.
//
// Usage: bench_ltc_pairs [folder]      (default folder: a new one in /tmp)

#include "hour_against_dd.h"
#include "process_run.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    constexpr int rounds = 7;
    QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                              : QDir::temp().filePath(QString("bench_ltc_pairs_%1").arg(getpid()));
    QDir().mkpath(folder);
    const HourAgainstDd hour
        = hourAgainstDd(buildFolder(argv[0]) + "/pulsewright-render", folder.toStdString(), "60", rounds);
    QDir(folder).removeRecursively();
    if (!hour.ok)
        return 1;
    std::printf("RESULT ltc_pairs | 1 h at 60 through pulsewright-render %.3f s (cpu %.3f s), dd %.3f s "
                "(cpu %.3f s), %lld bytes, cpu ratio %.2f, peak memory %.1f MB; against dd conv=fsync "
                "%.3f s: ratio %.2f | ratio %.2f | goal 1.2\n",
        hour.render, hour.renderCpu, hour.dd, hour.ddCpu, static_cast<long long>(hour.bytes),
        hour.renderCpu / hour.ddCpu, hour.renderRssKb / 1024.0, hour.ddSynced, hour.render / hour.ddSynced,
        hour.render / hour.dd);
    return 0;
}
