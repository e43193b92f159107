// Opt-in, not run by CTest: "Make 24 hours" at 25 rendered all in one file (8.3 GB, RF64),
// then read to its last frame by FFprobe, FFmpeg and libltc. The file goes into
// $PW_DAY_FOLDER (default: the temporary folder) and is removed afterwards.

#include "ltc_decode.h"
#include "prefs/prefs.h"
#include "recording_feedback.h"
#include "render/ltc_run.h"
#include "sandbox_platform.h"
#include "test_clips.h"
#include "timecode/timecode.h"
#include "wav_reader.h"

#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

// Qt Test runs the slots in the order of their declaration, and the order matters: rendersRf64
// writes the file that the three reading tests open, and cleanupTestCase deletes it last.
class TestLtcDay : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rendersRf64();
    void ffprobeReadsSizes();
    void ffmpegReadsToTheEnd();
    void libltcDecodesEveryFrame();
    void cleanupTestCase();

private:
    QString runProgram(const QString& program, const QStringList& arguments);

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    // An hour at 25 is 90000 frames of 1920 samples of 2 bytes, 345600000 bytes. Times 24 that is
    // 8294400000, past the 4294967295 a 32-bit size field can hold, hence RF64.
    static constexpr qint64 dataBytes = 24LL * 345600000;
};

void TestLtcDay::initTestCase()
{
    const QString base = qEnvironmentVariableIsSet("PW_DAY_FOLDER") ? qEnvironmentVariable("PW_DAY_FOLDER")
                                                                    : QDir::tempPath();
    // Asks for 1 GiB beyond the samples. A skip here leaves path_ empty, which cleanupTestCase
    // checks.
    if (QStorageInfo(base).bytesAvailable() < dataBytes + (1LL << 30))
        QSKIP("less than 9.3 GB free where the day file would go");
    dir_ = std::make_unique<QTemporaryDir>(base + "/ltc_day_XXXXXX");
    path_ = dir_->filePath("day.wav");
}

void TestLtcDay::rendersRf64()
{
    Prefs prefs(injectedPlatform("Linux", dir_->path()));
    ClipList day;
    for (int h = 0; h < 24; ++h)
        day << clipOf("25", QString::asprintf("%02d:00:00:00", h), "01:00:00:00", "00000000");
    // All in one takes its file name from the first clip, so this must agree with path_.
    day.first().barename = "day";
    const bool allInOne = true;
    RecordingFeedback feedback;
    QVERIFY(LtcRenderer(day, prefs, dir_->path(), allInOne, feedback).run().has_value());
    // The 24 clips report one by one although they share a file.
    QCOMPARE(feedback.statuses.filter(" is done").size(), 24);

    const WavInfo info = readWavInfo(path_);
    QCOMPARE(info.form, QByteArray("RF64"));
    QCOMPARE(qint64(info.dataSize), dataBytes);
    QCOMPARE(qint64(info.riffSize), info.fileSize - 8);
    QCOMPARE(qint64(info.ds64Samples), dataBytes / 2);
    QCOMPARE(info.timeReference, 1);
}

void TestLtcDay::ffprobeReadsSizes()
{
    const QString out = runProgram("ffprobe",
        { "-v", "error", "-show_entries", "stream=duration_ts", "-show_entries", "format_tags=time_reference",
            "-of", "default=nw=1", path_ });
    QVERIFY2(out.contains(QString("duration_ts=%1").arg(dataBytes / 2)), qPrintable(out));
    QVERIFY2(out.contains("TAG:time_reference=1"), qPrintable(out));
}

void TestLtcDay::ffmpegReadsToTheEnd()
{
    // Copying to the null output walks through the whole data and stores nothing. 86400 s are
    // 86400000000 microseconds.
    const QString out = runProgram(
        "ffmpeg", { "-v", "error", "-i", path_, "-c", "copy", "-f", "null", "-", "-progress", "pipe:1" });
    QVERIFY2(out.contains("out_time_us=86400000000"), qPrintable(out.right(400)));
}

void TestLtcDay::libltcDecodesEveryFrame()
{
    const std::vector<DecodedFrame> frames = decodeLtcFile(path_, 1920);
    // 24 x 3600 x 25 frames.
    QCOMPARE(int64_t(frames.size()), int64_t(2160000));
    for (int64_t f = 0; f < int64_t(frames.size()); ++f) {
        if (frames[size_t(f)].timecode != QString::fromStdString(Timecode("25", f).text()))
            QFAIL(qPrintable(QString("frame %1 decodes as %2").arg(f).arg(frames[size_t(f)].timecode)));
    }
    QCOMPARE(frames.back().timecode, QStringLiteral("23:59:59:24"));
    QCOMPARE(frames.back().userBits, QStringLiteral("00000000"));
}

void TestLtcDay::cleanupTestCase()
{
    if (!path_.isEmpty())
        QFile::remove(path_);
}

QString TestLtcDay::runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // -1 waits without a limit; the default of 30 s could end before 8.3 GB are read.
    process.waitForFinished(-1);
    // Errors are joined to the output so that a failed check prints them. A program that cannot
    // start gives empty text, which fails the callers' checks too.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QTEST_GUILESS_MAIN(TestLtcDay)
#include "tst_ltc_day.moc"
