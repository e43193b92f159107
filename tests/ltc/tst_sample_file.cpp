/*
 * Checks appending samples to an existing WAV file through SampleFile, using real files in a
 * temporary folder. The calls go in the order open, then pairs of reserve and commit, then finish,
 * after which the file is read back with the wav_reader helpers. Failures come back as text: open
 * refuses a missing file, and finish reports a file that would outgrow its 32-bit header sizes.
 */
#include "ltc/broadcast_wave.h"
#include "ltc/sample_file.h"
#include "wav_reader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

class TestSampleFile : public QObject {
    Q_OBJECT
private slots:
    void appendsAndPatches();
    void riffFileStopsAtItsLimit_data();
    void riffFileStopsAtItsLimit();
    void missingFileIsNotCreated();
};

void TestSampleFile::appendsAndPatches()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("clip.wav");
    QVERIFY(makeWav(path, 48000, 16, 1, 1, 0).has_value());
    SampleFile file(path);
    QVERIFY(file.open());
    QCOMPARE(file.clipStart(), 654);
    // More than one buffer's worth, so it reaches the file in several writes.
    const int pieces = 3 * SampleFile::bufferBytes / 4000;
    for (int i = 0; i < pieces; ++i) {
        char* out = file.reserve(4000);
        QVERIFY(out);
        std::memset(out, i & 0x7F, 4000);
        file.commit(4000);
    }
    QVERIFY(file.finish());
    const WavInfo info = readWavInfo(path);
    QCOMPARE(qint64(info.dataSize), qint64(pieces) * 4000);
    QCOMPARE(info.fileSize, 654 + qint64(pieces) * 4000);
    const std::vector<int16_t> samples = readSamples(path);
    // Both bytes of a sample hold the same value b, so it reads as b * 0x101; 5 gives 0x0505. The
    // mask 0x7F keeps the sign bit clear.
    QCOMPARE(samples.back(), int16_t(((pieces - 1) & 0x7F) * 0x101));
}

void TestSampleFile::riffFileStopsAtItsLimit_data()
{
    QTest::addColumn<qint64>("appended");
    QTest::addColumn<bool>("fits");
    QTest::newRow("up to RIFF size 0xFFFFFFFF") << 1000LL << true;
    QTest::newRow("one sample past") << 1002LL << false;
}

// A file made for one clip that later clips join ("All in one file" switched on during a
// run) cannot grow past what its 32-bit sizes describe. The file is sparse, so this writes
// kilobytes, not gigabytes.
void TestSampleFile::riffFileStopsAtItsLimit()
{
    QFETCH(qint64, appended);
    QFETCH(bool, fits);
    QTemporaryDir dir;
    const QString path = dir.filePath("long.wav");
    QVERIFY(makeWav(path, 48000, 16, 1, 1, 0).has_value());
    // The RIFF size is the file length less 8, so this leaves room for exactly 1000 bytes:
    // 4294966303 + 1000 - 8 = 0xFFFFFFFF. The other row adds one more 16-bit sample.
    const qint64 finishedClips = 0xFFFFFFFFLL + 8 - 1000;
    QVERIFY(QFile::resize(path, finishedClips));
    SampleFile file(path);
    QVERIFY(file.open());
    char* out = file.reserve(int(appended));
    QVERIFY(out);
    std::memset(out, 0, size_t(appended));
    file.commit(int(appended));
    const Expected<void, QString> finished = file.finish();
    QCOMPARE(finished.has_value(), fits);
    if (!fits) {
        QCOMPARE(
            finished.error(), QStringLiteral("the file would pass the 4 GiB that its header can describe"));
        // A refused append must leave the earlier clips at their old length.
        QCOMPARE(QFileInfo(path).size(), finishedClips);
    } else {
        QCOMPARE(readWavInfo(path).riffSize32, 0xFFFFFFFFu);
    }
}

void TestSampleFile::missingFileIsNotCreated()
{
    QTemporaryDir dir;
    SampleFile file(dir.filePath("gone.wav"));
    const Expected<void, QString> opened = file.open();
    QVERIFY(!opened);
    QVERIFY(!opened.error().isEmpty());
    // QFile creates a missing file when it is opened for reading and writing, so the disk is
    // checked as well as the error.
    QVERIFY(!QFile::exists(dir.filePath("gone.wav")));
}

QTEST_GUILESS_MAIN(TestSampleFile)
#include "tst_sample_file.moc"
