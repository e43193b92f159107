// How long `pulsewright-render --edl FILE --list` takes for an edit of 10,000 events, start-up
// included: the file is read, every source range goes through the clip entry as typed values,
// and the list is printed. Beside it, the same program listing one typed clip, which is the
// start-up alone.

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int events = 10000;
constexpr int runs = 3;
constexpr double goalSeconds = 2.0;

QString timecode(int frames)
{
    const int fps = 25;
    return QString::asprintf("%02d:%02d:%02d:%02d", frames / (3600 * fps) % 24, frames / (60 * fps) % 60,
        frames / fps % 60, frames % fps);
}

QByteArray line(int event, const QString& reel, const QString& channels, const QString& transition,
    int sourceIn, int sourceOut, int recordIn)
{
    return QStringLiteral("%1  %2 %3 %4 %5 %6 %7 %8\r\n")
        .arg(event, 5, 10, QLatin1Char('0'))
        .arg(reel, -8)
        .arg(channels, -5)
        .arg(transition, -8)
        .arg(timecode(sourceIn), timecode(sourceOut), timecode(recordIn),
            timecode(recordIn + sourceOut - sourceIn))
        .toUtf8();
}

// A long conform: cuts with their audio, a dissolve every tenth event, a motion effect every
// fiftieth, a title every hundredth. Returns the number of clips it must give.
int writeEdit(QByteArray& text)
{
    text = "TITLE: BENCH REEL\r\nFCM: NON-DROP FRAME\r\n\r\n";
    int record = 36000 * 25;
    int clips = 0;
    for (int event = 1; event <= events; ++event) {
        const QString reel
            = QStringLiteral("A%1C%2").arg(event % 400, 3, 10, QLatin1Char('0')).arg(event % 7);
        const int in = 3600 * 25 + event * 250;
        const int length = 50 + event % 150;
        if (event % 100 == 0) {
            text += line(event, "AX", "V", "C", 0, length, record);
            text += "* FROM CLIP NAME: title " + QByteArray::number(event) + "\r\n";
        } else if (event % 10 == 0) {
            text += line(event, reel, "V", "C", in, in, record);
            text += line(event, reel + "B", "V", "D    025", in, in + length, record);
            text += "* FROM CLIP NAME: " + reel.toUtf8() + ".mov\r\n* TO CLIP NAME: " + reel.toUtf8()
                + "B.mov\r\n";
        } else {
            text += line(event, reel, "V", "C", in, in + length, record);
            text += line(event, reel, "A", "C", in, in + length, record);
            text += "* FROM CLIP NAME: " + reel.toUtf8() + ".mov\r\n";
            if (event % 50 == 7)
                text += "M2   " + reel.toUtf8() + "       050.0                " + timecode(in).toUtf8()
                    + "\r\n";
        }
        ++clips;
        record += length;
    }
    return clips;
}

// Seconds of one run, or a negative number when the run failed or listed the wrong count.
double timedRun(const QStringList& arguments, int expectedLines)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(PW_RENDER_CLI), arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", process.readAllStandardError().constData());
        return -1;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    const int lines = process.readAllStandardOutput().count('\n');
    if (lines != expectedLines) {
        std::fprintf(stderr, "listed %d lines, expected %d\n", lines, expectedLines);
        return -1;
    }
    return seconds;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("conform.edl");
    QByteArray text;
    const int clips = writeEdit(text);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();

    std::vector<double> edl;
    std::vector<double> startUp;
    for (int run = 0; run < runs; ++run) {
        edl.push_back(timedRun({ "--edl", path, "--list", "--quiet" }, clips + 1));
        startUp.push_back(timedRun({ "--clip", "25,01000000,00000100", "--list", "--quiet" }, 2));
        if (edl.back() < 0 || startUp.back() < 0)
            return 1;
    }
    const double seconds = median(edl);
    std::printf("pulsewright-render --edl of %d events (%.1f MB, %d clips), median of %d runs: %.3f s; "
                "start-up alone (one --clip): %.3f s\n",
        events, text.size() / 1e6, clips, runs, seconds, median(startUp));
    std::printf("RESULT edl_import_10000_events | %.3f s | ratio %.3f | goal < %.0f s\n", seconds,
        seconds / goalSeconds, goalSeconds);
    return 0;
}
