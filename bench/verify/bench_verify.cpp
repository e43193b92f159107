// Verification speed and memory through whole processes, start-up included:
// - LTC: verifying an hour of 25 fps LTC (made by pulsewright-render) against a bare libltc
//   decode loop over the same samples (ltc_decode_floor), the floor; goal 1.2;
// - movie: verifying a 1920x1080 H.264 movie with VITC and LTC against FFmpeg decoding its
//   picture to raw frames (`ffmpeg -i MOVIE -map 0:v -f rawvideo -y /dev/null`); goal 1.2.
// Best of three each, taking turns. The verifier runs through verify_driver, a stand-in for
// `pulsewright-render --verify` until the command line takes the option.
//
// PW_BENCH_VERIFY_LTC_SECONDS (default 3600) and PW_BENCH_VERIFY_MOVIE_SECONDS (default 600)
// set the lengths; PW_BENCH_VERIFY_MOVIE_SIZE (default 1920x1080) the picture.

#include "../ltc/process_run.h"

#include <QDir>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int rounds = 3;
constexpr double goal = 1.2;

int seconds(const char* variable, int fallback)
{
    const char* value = std::getenv(variable);
    return value && std::atoi(value) > 0 ? std::atoi(value) : fallback;
}

std::string duration(int total)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02d%02d00", total / 3600, total / 60 % 60, total % 60);
    return text;
}

struct Pair {
    ProcessRun best; // of the program measured
    ProcessRun floor; // of its baseline
    long peakKb = 0;
};

Pair measure(const std::vector<std::string>& program, const std::vector<std::string>& baseline)
{
    Pair pair;
    pair.best.seconds = pair.floor.seconds = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const ProcessRun run = runProcess(program);
        const ProcessRun base = runProcess(baseline);
        if (!run.ok || !base.ok) {
            std::fprintf(stderr, "a run failed (verify %d, baseline %d)\n", run.ok, base.ok);
            std::exit(1);
        }
        std::printf("  round %d: %.3f s (cpu %.3f s, peak %ld KB) against %.3f s (cpu %.3f s)\n", round + 1,
            run.seconds, run.cpuSeconds, run.maxRssKb, base.seconds, base.cpuSeconds);
        std::fflush(stdout);
        if (run.seconds < pair.best.seconds)
            pair.best = run;
        if (base.seconds < pair.floor.seconds)
            pair.floor = base;
        pair.peakKb = std::max(pair.peakKb, run.maxRssKb);
    }
    return pair;
}

} // namespace

int main(int, char** argv)
{
    const std::string build = buildFolder(argv[0]);
    const std::string render = build + "/pulsewright-render";
    const std::string driver = build + "/verify_driver";
    const std::string folder = QDir::temp().filePath(QString("bench_verify_%1").arg(getpid())).toStdString();
    QDir().mkpath(QString::fromStdString(folder));
    const int ltcSeconds = seconds("PW_BENCH_VERIFY_LTC_SECONDS", 3600);
    const int movieSeconds = seconds("PW_BENCH_VERIFY_MOVIE_SECONDS", 600);
    const char* sizeSetting = std::getenv("PW_BENCH_VERIFY_MOVIE_SIZE");
    const QString size = sizeSetting ? sizeSetting : "1920x1080";

    std::printf("LTC, %d s at 25 fps\n", ltcSeconds);
    if (!runProcess({ render, "--clip", "25,00000000," + duration(ltcSeconds) + ",00000000,ltc", "--out",
                        folder, "--quiet" })
             .ok)
        return 1;
    const std::string wav = folder + "/ltc.wav";
    const Pair ltc = measure({ driver, wav }, { build + "/ltc_decode_floor", wav });

    std::printf("movie, %d s of %s H.264 at 25 fps with LTC\n", movieSeconds, qPrintable(size));
    const std::string width = size.section('x', 0, 0).toStdString();
    const std::string height = size.section('x', 1, 1).toStdString();
    if (!runProcess(
            { render, "--set", "LTCout=false", "--set", "VITCout=true", "--set", "addLTCtoVITC=true", "--set",
                "codec=H264", "--set", "Hsize=" + width, "--set", "Vsize=" + height, "--clip",
                "25,10000000," + duration(movieSeconds) + ",00000000,movie", "--out", folder, "--quiet" })
             .ok)
        return 1;
    const std::string movie = folder + "/movie.mov";
    const Pair picture = measure({ driver, movie },
        { "ffmpeg", "-v", "error", "-i", movie, "-map", "0:v", "-f", "rawvideo", "-y", "/dev/null" });
    QDir(QString::fromStdString(folder)).removeRecursively();

    const double ltcRatio = ltc.best.seconds / ltc.floor.seconds;
    const double movieRatio = picture.best.seconds / picture.floor.seconds;
    std::printf("RESULT verify | %d s of LTC %.3f s against libltc alone %.3f s (ratio %.2f, peak %.1f MB); "
                "%d s %s H.264 movie %.3f s against FFmpeg decoding %.3f s (ratio %.2f, peak %.1f MB) "
                "| ratio %.2f | goal %.1f\n",
        ltcSeconds, ltc.best.seconds, ltc.floor.seconds, ltcRatio, ltc.peakKb / 1024.0, movieSeconds,
        qPrintable(size), picture.best.seconds, picture.floor.seconds, movieRatio, picture.peakKb / 1024.0,
        std::max(ltcRatio, movieRatio), goal);
    return 0;
}
