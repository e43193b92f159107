/*
 * Checks 16-bit mono WAV headers with a bext chunk byte by byte, in the RIFF form and in the RF64
 * form used when the sizes no longer fit 32 bits. Writing takes three steps in a fixed order:
 * makeWav picks the form from the expected data size and writes the header alone, samples are
 * appended, and wav::patchSizes then enters the real sizes. appendBytes plays the sample writer
 * here, and readWavInfo or ffprobe reads the result back.
 */
#include "file_size_limit.h"
#include "ltc/broadcast_wave.h"
#include "wav_reader.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Ten hours are 36000 s, which at 48000 samples per second gives 1728000000; the constant is one
// more. In the header it appears little-endian as 01 30 ff 66 followed by four zero bytes.
constexpr int64_t tenHoursAt25 = 1728000001;

QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// Append mode creates a missing file, which some tests use to make one. The count must fit in an
// int. A failed check marks the test as failed but returns only from this helper, so the calling
// test runs on.
void appendBytes(const QString& path, qint64 count)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(QByteArray(int(count), '\x11')), count);
}

bool patch(const QString& path)
{
    QFile file(path);
    // ReadWrite keeps the header and samples in place, where WriteOnly alone would truncate the
    // file.
    return file.open(QIODevice::ReadWrite) && wav::patchSizes(file).has_value();
}

} // namespace

class TestBroadcastWave : public QObject {
    Q_OBJECT
private slots:
    void riffHeader_data();
    void riffHeader();
    void rf64Header_data();
    void rf64Header();
    void layout_data();
    void layout();
    void patchedSizes_data();
    void patchedSizes();
    void replacesExistingFile();
    void unwritableFile();
    void headerCutShortByAFullDisk();
    void ffprobeReadsRf64();

private:
    QTemporaryDir dir_;
};

void TestBroadcastWave::riffHeader_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("RIFF") << 0 << QByteArray("RIFF");
    QTest::newRow("RIFF size 0") << 4 << zeros(4);
    QTest::newRow("WAVEfmt ") << 8 << QByteArray("WAVEfmt ");
    QTest::newRow("fmt size 16, PCM, mono") << 16 << QByteArray::fromHex("10000000 0100 0100");
    QTest::newRow("48000 Hz, 96000 bytes/s") << 24 << QByteArray::fromHex("80bb0000 00770100");
    QTest::newRow("block align 2, 16 bits") << 32 << QByteArray::fromHex("0200 1000");
    // Little-endian 5a 02 is 0x025a, or 602: 338 bytes of text, 8 of time reference and 256 for
    // the rest. With its 8-byte chunk head, bext runs from 36 to 646, where the data chunk starts.
    QTest::newRow("bext, 602 bytes") << 36 << QByteArray("bext") + QByteArray::fromHex("5a020000");
    QTest::newRow("empty text fields") << 44 << zeros(338);
    QTest::newRow("time reference of 10:00:00:00 at 25") << 382 << QByteArray::fromHex("0130ff6600000000");
    QTest::newRow("version 0 and reserved") << 390 << zeros(256);
    QTest::newRow("data, size 0") << 646 << QByteArray("data") + zeros(4);
}

void TestBroadcastWave::riffHeader()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    const QByteArray header = wav::header(48000, 16, 1, tenHoursAt25, wav::Layout::Riff);
    QCOMPARE(header.size(), 654);
    QCOMPARE(header.mid(offset, bytes.size()).toHex(), bytes.toHex());
}

void TestBroadcastWave::rf64Header_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("RF64, size in ds64") << 0 << QByteArray("RF64") + QByteArray::fromHex("ffffffff");
    // The ds64 chunk takes 8 bytes of head and 28 of content. These 36 bytes shift all that
    // follows: bext moves from 36 to 72, and the header grows from 654 to 690 bytes.
    QTest::newRow("WAVEds64, 28 bytes") << 8 << QByteArray("WAVEds64") + QByteArray::fromHex("1c000000");
    QTest::newRow("sizes, count, table length 0") << 20 << zeros(28);
    QTest::newRow("fmt as in RIFF") << 48 << QByteArray("fmt ") + QByteArray::fromHex("10000000 0100 0100");
    QTest::newRow("bext as in RIFF") << 72 << QByteArray("bext") + QByteArray::fromHex("5a020000");
    QTest::newRow("time reference") << 418 << QByteArray::fromHex("0130ff6600000000");
    QTest::newRow("data, size in ds64") << 682 << QByteArray("data") + QByteArray::fromHex("ffffffff");
}

void TestBroadcastWave::rf64Header()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    const QByteArray header = wav::header(48000, 16, 1, tenHoursAt25, wav::Layout::Rf64);
    QCOMPARE(header.size(), 690);
    QCOMPARE(header.mid(offset, bytes.size()).toHex(), bytes.toHex());
    // Everything from "fmt " to the data chunk's id is the RIFF layout's, 36 bytes later.
    QCOMPARE(header.mid(48, 634), wav::header(48000, 16, 1, tenHoursAt25, wav::Layout::Riff).mid(12, 634));
}

void TestBroadcastWave::layout_data()
{
    QTest::addColumn<qint64>("dataBytes");
    QTest::addColumn<bool>("rf64");
    QTest::newRow("empty") << 0LL << false;
    QTest::newRow("one hour at 25") << 345600000LL << false;
    QTest::newRow("past the signed 32-bit range") << 2147483648LL << false;
    // The RIFF size leaves out the file's first 8 bytes, so it is the data size plus 646. Here
    // that gives 4294967294, the largest even number that fits 32 bits. One 2-byte sample more
    // gives 4294967296, which does not fit, so the next row expects RF64.
    QTest::newRow("largest: RIFF size 0xFFFFFFFF - 1") << 4294966648LL << false;
    QTest::newRow("one sample more") << 4294966650LL << true;
    QTest::newRow("24 hours at 25") << 8294400000LL << true;
}

void TestBroadcastWave::layout()
{
    QFETCH(qint64, dataBytes);
    QFETCH(bool, rf64);
    const QString path = dir_.filePath("layout.wav");
    // The data size only selects the form. Nothing of that length is written, as the last check
    // shows: the file ends where its data would begin.
    QVERIFY(makeWav(path, 48000, 16, 1, 1, uint64_t(dataBytes)).has_value());
    const WavInfo info = readWavInfo(path);
    QCOMPARE(info.form, rf64 ? QByteArray("RF64") : QByteArray("RIFF"));
    QCOMPARE(info.dataOffset, rf64 ? 690 : 654);
    QCOMPARE(info.fileSize, info.dataOffset);
}

void TestBroadcastWave::patchedSizes_data()
{
    QTest::addColumn<bool>("rf64");
    QTest::addColumn<qint64>("sampleBytes");
    QTest::newRow("RIFF, nothing appended") << false << 0LL;
    // One frame is 48000 / 25 = 1920 samples of 2 bytes, 3840 bytes in all.
    QTest::newRow("RIFF, one frame at 25") << false << 3840LL;
    QTest::newRow("RF64, one frame at 25") << true << 3840LL;
}

void TestBroadcastWave::patchedSizes()
{
    QFETCH(bool, rf64);
    QFETCH(qint64, sampleBytes);
    const QString path = dir_.filePath("patched.wav");
    // Announcing 24 hours of data forces RF64 although few bytes follow. The form chosen at the
    // start stays, however small the file turns out.
    QVERIFY(makeWav(path, 48000, 16, 1, 1, rf64 ? 8294400000ULL : 0).has_value());
    appendBytes(path, sampleBytes);
    QVERIFY(patch(path));
    const WavInfo info = readWavInfo(path);
    QVERIFY2(info.error.isEmpty(), qPrintable(info.error));
    QCOMPARE(qint64(info.dataSize), sampleBytes);
    // With 3840 bytes appended, an RF64 file has 690 + 3840 = 4530 bytes and a RIFF size of 4522.
    QCOMPARE(qint64(info.riffSize), info.fileSize - 8);
    if (rf64) {
        QCOMPARE(qint64(info.ds64Samples), sampleBytes / 2);
        // The 32-bit fields must still hold 0xFFFFFFFF after patching, since that value sends a
        // reader to ds64 for the real sizes.
        QCOMPARE(info.riffSize32, 0xFFFFFFFFu);
        QCOMPARE(info.dataSize32, 0xFFFFFFFFu);
    } else {
        QCOMPARE(qint64(info.riffSize32), sampleBytes + 646);
    }
}

void TestBroadcastWave::replacesExistingFile()
{
    const QString path = dir_.filePath("existing.wav");
    // The old file is far longer than the new header, so any byte left from it would show up in
    // the comparison.
    appendBytes(path, 100000);
    QVERIFY(makeWav(path, 48000, 16, 1, 1, 0).has_value());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), wav::header(48000, 16, 1, 1, wav::Layout::Riff));
}

void TestBroadcastWave::unwritableFile()
{
    const QString regularFile = dir_.filePath("plain");
    appendBytes(regularFile, 1);
    // A path that leads through a regular file fails for root too, unlike a missing write
    // permission.
    const Expected<void, QString> made = makeWav(regularFile + "/clip.wav", 48000, 16, 1, 1, 0);
    QVERIFY(!made);
    QCOMPARE(made.error(), QStringLiteral("Not a directory"));
}

// A full disk takes what fits and gives no reason; Qt alone would say "Unknown error".
void TestBroadcastWave::headerCutShortByAFullDisk()
{
    const QString path = dir_.filePath("short.wav");
    // The limit lives only inside the lambda, so it is gone before the checks run. It lets 100 of
    // the header's 654 bytes through.
    const Expected<void, QString> made = [&] {
        FileSizeLimit limit(100);
        return makeWav(path, 48000, 16, 1, 1, 0);
    }();
    QVERIFY(!made);
    QCOMPARE(made.error(), QStringLiteral("No space left on device"));
    // The cut-off header must not stay behind, where it could pass for a clip.
    QVERIFY(!QFile::exists(path));
}

// A real reader accepts the RF64 layout and finds the samples through ds64.
void TestBroadcastWave::ffprobeReadsRf64()
{
    const QString path = dir_.filePath("rf64.wav");
    QVERIFY(makeWav(path, 48000, 16, 1, tenHoursAt25, 8294400000ULL).has_value());
    // Three seconds of 96000 bytes are 288000 bytes, or 144000 samples, the duration_ts expected
    // below.
    appendBytes(path, 96000 * 3);
    QVERIFY(patch(path));
    QProcess probe;
    probe.start("ffprobe",
        { "-v", "error", "-show_entries", "stream=codec_name,sample_rate,channels,duration_ts",
            "-show_entries", "format_tags=time_reference", "-of", "default=nw=1", path });
    // This is also false when ffprobe cannot be started, so the test needs it on the PATH.
    QVERIFY(probe.waitForFinished(30000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    QVERIFY2(out.contains("codec_name=pcm_s16le"), qPrintable(out));
    QVERIFY2(out.contains("duration_ts=144000"), qPrintable(out));
    QVERIFY2(out.contains("TAG:time_reference=1728000001"), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestBroadcastWave)
#include "tst_broadcast_wave.moc"
