// LTC render speed and memory, whole processes timed:
//   one hour at 25 rendered by this program (as a child process of its own) against dd
//   writing the same number of bytes with bs=1M, best of seven each, alternating; and the
//   peak memory of the one-hour render and of a 24-hour "All in one file" render (8.3 GB,
//   skipped when the disk has less than 10 GB free).
//
// Usage: bench_ltc [folder]            the benchmark (default folder: a new one in /tmp)
//        bench_ltc render FOLDER N     renders N one-hour clips at 25 from 00:00:00:00,
//                                      all in one file when N > 1

#include "clips/feedback.h"
#include "ltc/ltc_renderer.h"
#include "prefs/prefs.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

class QuietFeedback : public Feedback {
public:
    void info_status(const QString&) override { }
    void warnuser(const QString& message, const QString&) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
};

int renderHours(const QString& folder, int hours)
{
    Platform platform;
    platform.systemName = "Linux";
    platform.dataFolder = folder;
    Prefs prefs(platform);
    prefs.setFlag("allinone", hours > 1);
    ClipList clips;
    for (int h = 0; h < hours; ++h)
        clips << Ltc_clip(QString::asprintf("%02d:00:00:00", h), "01:00:00:00",
            QString::asprintf("%02d:00:00:00", (h + 1) % 24), "25", "00000000");
    QuietFeedback feedback;
    return LtcRenderer(clips, prefs, folder, feedback).run() ? 0 : 1;
}

struct ProcessRun {
    double seconds = 0;
    double cpuSeconds = 0; // user + system: what the process itself costs on a busy machine
    long maxRssKb = 0;
    bool ok = false;
};

ProcessRun runProcess(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ProcessRun run;
    // Each process starts with no dirty pages of the one before it to write back.
    sync();
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return run;
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.maxRssKb = usage.ru_maxrss;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double freeGigabytes(const QString& folder)
{
    struct statvfs fs { };
    if (statvfs(folder.toLocal8Bit().constData(), &fs) != 0)
        return 0;
    return double(fs.f_bavail) * double(fs.f_frsize) / 1e9;
}

int bench(const std::string& self, QString folder)
{
    constexpr int rounds = 7;
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QString("bench_ltc_%1").arg(getpid()));
    QDir().mkpath(folder);
    const std::string dir = folder.toStdString();
    const std::string renderedFile = dir + "/25_00000000_01000000.wav";
    const std::string ddFile = dir + "/dd.bin";

    double bestRender = 1e9;
    double bestDd = 1e9;
    double bestRenderCpu = 1e9;
    double bestDdCpu = 1e9;
    long hourRss = 0;
    qint64 bytes = 0;
    for (int round = 0; round < rounds; ++round) {
        const ProcessRun render = runProcess({ self, "render", dir, "1" });
        bytes = QFileInfo(QString::fromStdString(renderedFile)).size();
        std::remove(renderedFile.c_str());
        const ProcessRun dd = runProcess({ "dd", "if=/dev/zero", "of=" + ddFile, "bs=1M",
            "count=" + std::to_string(bytes), "iflag=count_bytes", "status=none" });
        std::remove(ddFile.c_str());
        if (!render.ok || !dd.ok) {
            std::fprintf(stderr, "a run failed (render %d, dd %d)\n", render.ok, dd.ok);
            return 1;
        }
        std::printf("round %d: render %.3f s (cpu %.3f s, peak %ld KB), dd %.3f s (cpu %.3f s), %lld bytes\n",
            round + 1, render.seconds, render.cpuSeconds, render.maxRssKb, dd.seconds, dd.cpuSeconds,
            static_cast<long long>(bytes));
        bestRender = std::min(bestRender, render.seconds);
        bestDd = std::min(bestDd, dd.seconds);
        bestRenderCpu = std::min(bestRenderCpu, render.cpuSeconds);
        bestDdCpu = std::min(bestDdCpu, dd.cpuSeconds);
        hourRss = std::max(hourRss, render.maxRssKb);
    }

    QString day = "24 h all in one skipped (less than 10 GB free)";
    if (freeGigabytes(folder) >= 10) {
        const ProcessRun render = runProcess({ self, "render", dir, "24" });
        const std::string dayFile = dir + "/25_00000000_01000000.wav";
        const qint64 dayBytes = QFileInfo(QString::fromStdString(dayFile)).size();
        std::remove(dayFile.c_str());
        std::printf("24 h all in one: %.3f s, %lld bytes, peak %ld KB\n", render.seconds,
            static_cast<long long>(dayBytes), render.maxRssKb);
        day = QString::asprintf(
            "24 h all in one %.1f s, peak memory %.1f MB", render.seconds, render.maxRssKb / 1024.0);
    }
    QDir(folder).removeRecursively();

    std::printf(
        "RESULT ltc | 1 h at 25 render %.3f s (cpu %.3f s), dd %.3f s (cpu %.3f s), %lld bytes, cpu ratio "
        "%.2f, peak memory %.1f MB; %s | ratio %.2f | goal 1.5\n",
        bestRender, bestRenderCpu, bestDd, bestDdCpu, static_cast<long long>(bytes),
        bestRenderCpu / bestDdCpu, hourRss / 1024.0, qPrintable(day), bestRender / bestDd);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "render") == 0)
        return renderHours(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    return bench(argv[0], argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString());
}
