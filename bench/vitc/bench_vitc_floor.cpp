// The movie painter against the encoder's floor, CPU time, start-up included: the real
// pulsewright-render making a 25 fps H.264 movie, against FFmpeg encoding the very same
// frames with the very same arguments, read from a raw grey file instead of the pipe.
//
// A first run through a stand-in FFmpeg records the frames our program sends and its
// arguments. Then pairs, taking turns so both meet the same load on a shared machine; the
// CPU of a run is that of the whole process tree (user + system, from the reaped children).
// The median ratio of each size counts; the RESULT ratio is the larger of the two.
//
// PW_BENCH_FLOOR_PAIRS sets the pairs per size (default 5); PW_BENCH_FLOOR_HD_SECONDS the
// 1080p length (default 10: 250 frames, half a gigabyte of raw frames).

#include "render_arguments.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double goal = 1.1;

double childrenCpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU seconds of the program and everything it started; negative when it failed.
double cpuOf(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const double before = childrenCpuSeconds();
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1)
        || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return childrenCpuSeconds() - before;
}

// Passes its standard input on to the real FFmpeg and keeps a copy, and its arguments.
QString writeRecorder(const QString& folder)
{
    const QString path = folder + "/ffmpeg-recorder";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n"
               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$PW_BENCH_DIR/args\"\n"
               "tee \"$PW_BENCH_DIR/frames.raw\" | \"$PW_REAL_FFMPEG\" \"$@\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

struct Size {
    int width;
    int height;
    int seconds;
    double ratio = 0;
    double ours = 0; // median CPU seconds
    double floor = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Fills in the size's figures; false with a message printed when a run fails.
bool measure(
    Size& size, const QString& ffmpeg, const QString& work, int pairs, const QProcessEnvironment& environment)
{
    const QString out = work + "/out";
    QProcessEnvironment recording = environment;
    recording.insert("PW_BENCH_DIR", work);
    recording.insert("PW_REAL_FFMPEG", ffmpeg);
    if (cpuOf(PW_RENDER_CLI, renderArguments(writeRecorder(work), size.width, size.height, size.seconds, out),
            recording)
        < 0) {
        std::printf("the recording run at %dx%d failed\n", size.width, size.height);
        return false;
    }
    QFile recorded(work + "/args");
    recorded.open(QIODevice::ReadOnly);
    QStringList floorArguments = QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
    const int input = floorArguments.indexOf("pipe:0");
    const int movie = floorArguments.indexOf("-y") - 1;
    if (input < 0 || movie < 0) {
        std::printf("the recorded arguments have no pipe input or no movie\n");
        return false;
    }
    floorArguments[input] = work + "/frames.raw";
    floorArguments[movie] = work + "/floor.mov";

    std::vector<double> ratios, ours, floors;
    for (int pair = 0; pair < pairs; ++pair) {
        const double a = cpuOf(
            PW_RENDER_CLI, renderArguments(ffmpeg, size.width, size.height, size.seconds, out), environment);
        const double b = cpuOf(ffmpeg, floorArguments, environment);
        if (a <= 0 || b <= 0) {
            std::printf("%s failed at %dx%d\n", a <= 0 ? "pulsewright-render" : "FFmpeg from the file",
                size.width, size.height);
            return false;
        }
        ours.push_back(a);
        floors.push_back(b);
        ratios.push_back(a / b);
        std::printf("%dx%d pair %d: ours %.2f s CPU, floor %.2f s CPU, ratio %.3f\n", size.width, size.height,
            pair + 1, a, b, a / b);
        std::fflush(stdout);
    }
    size.ratio = median(ratios);
    size.ours = median(ours);
    size.floor = median(floors);
    QFile::remove(work + "/frames.raw");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    QTemporaryDir work;
    if (ffmpeg.isEmpty() || !work.isValid()) {
        std::printf("RESULT vitc floor | no ffmpeg or no working folder | ratio n/a | goal <= %.1f\n", goal);
        return 1;
    }
    const int pairs = qEnvironmentVariableIsSet("PW_BENCH_FLOOR_PAIRS")
        ? std::max(1, qEnvironmentVariableIntValue("PW_BENCH_FLOOR_PAIRS"))
        : 5;
    const int hdSeconds = qEnvironmentVariableIsSet("PW_BENCH_FLOOR_HD_SECONDS")
        ? std::max(1, qEnvironmentVariableIntValue("PW_BENCH_FLOOR_HD_SECONDS"))
        : 10;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    Size sizes[] = { { 480, 270, 100 }, { 1920, 1080, hdSeconds } };
    QStringList figures;
    double worst = 0;
    for (Size& size : sizes) {
        if (!measure(size, ffmpeg, work.path(), pairs, environment)) {
            std::printf("RESULT vitc floor | %dx%d failed | ratio n/a | goal <= %.1f\n", size.width,
                size.height, goal);
            return 1;
        }
        figures << QString("%1x%2 %3 s H264: ours %4 s, floor %5 s CPU, ratio %6")
                       .arg(size.width)
                       .arg(size.height)
                       .arg(size.seconds)
                       .arg(size.ours, 0, 'f', 2)
                       .arg(size.floor, 0, 'f', 2)
                       .arg(size.ratio, 0, 'f', 3);
        worst = std::max(worst, size.ratio);
    }
    std::printf("RESULT vitc floor | %s (medians of %d pairs) | ratio %.3f | goal <= %.1f\n",
        qPrintable(figures.join("; ")), pairs, worst, goal);
    return 0;
}
