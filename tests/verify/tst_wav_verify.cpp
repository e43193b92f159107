/*
 * Checks verifyFile on real WAV files: clips from our own renderer, the same files with bytes
 * changed afterwards, a tone without LTC, and files written by FFmpeg or libltc. A test first
 * makes its file in the temporary folder through the helpers of verify_files.h, then compares the
 * findings for LTC, bext and format with figures worked out by hand or by label(). The tests that
 * change bytes rely on the two fixed offsets below, so they hold just for the header layout our
 * renderer writes.
 */
#include "run_verify.h"
#include "timecode/timecode.h"
#include "verify_files.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Where the samples begin in a rendered file. With 16-bit mono at 25 fps a frame is 3840 bytes, so
// frame 10 starts at 654 + 38400 = 39054.
constexpr qint64 riffHeader = 654;
// Where the 64-bit time reference of the bext chunk lies, counted from the start of the file.
constexpr qint64 bextTimeReference = 382;

// The label `frames` frames after `start`, counted through frame numbers so that carries come out
// right: 49 frames after 10:00:00:00 at 25 is 10:00:01:24.
QString label(const QString& rate, const QString& start, int64_t frames)
{
    const Timecode tc(rate.toStdString(), start.toStdString());
    return QString::fromStdString(Timecode(rate.toStdString(), tc.frame_number() + frames).text());
}

} // namespace

class TestWavVerify : public QObject {
    Q_OBJECT
private slots:
    void ownFiles_data();
    void ownFiles();
    void allInOneJumpsOnPurpose();
    void framesCopiedOverLaterFrames_data();
    void framesCopiedOverLaterFrames();
    void bextMoved_data();
    void bextMoved();
    void sineWithoutLtc();
    void otherWriters_data();
    void otherWriters();

private:
    QTemporaryDir folder_;
};

// The clips last four seconds of labels, so the frame count is four times the nominal rate: 96,
// 100 or 120. `last` is the label of the final frame, thus count - 1 frames after the start.
void TestWavVerify::ownFiles_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<bool>("dropFrame");
    QTest::addColumn<QString>("last");

    QTest::newRow("23.976") << "23.976"
                            << "10:00:00:00" << 96 << "23.976" << false << "10:00:03:23";
    QTest::newRow("24") << "24"
                        << "10:00:00:00" << 96 << "24" << false << "10:00:03:23";
    QTest::newRow("25") << "25"
                        << "10:00:00:00" << 100 << "25" << false << "10:00:03:24";
    QTest::newRow("29.97") << "29.97"
                           << "10:00:00:00" << 120 << "29.97" << false << "10:00:03:29";
    QTest::newRow("29.97d") << "29.97d"
                            << "10:00:00;00" << 120 << "29.97" << true << "10:00:03;29";
    QTest::newRow("30") << "30"
                        << "10:00:00:00" << 120 << "30" << false << "10:00:03:29";
    // 60 frames lead up to the minute, where the labels go from 10:00:59;29 to 10:01:00;02. Of the
    // 60 that follow, 28 fall in second 00 and 30 in second 01, so the last is 10:01:02;01. The
    // skipped labels must not count as a discontinuity.
    QTest::newRow("29.97d over a dropping minute")
        << "29.97d"
        << "10:00:58;00" << 120 << "29.97" << true << "10:01:02;01";
    // 25 frames bring the labels to 00:00:00:00 and 74 more to 00:00:02:24. The wrap at midnight
    // must not count as a jump either.
    QTest::newRow("25 over midnight") << "25"
                                      << "23:59:59:00" << 100 << "25" << false << "00:00:02:24";
}

void TestWavVerify::ownFiles()
{
    QFETCH(QString, rate);
    QFETCH(QString, start);
    QFETCH(int, frames);
    QFETCH(QString, fps);
    QFETCH(bool, dropFrame);
    QFETCH(QString, last);
    // The renderer's clip argument takes a label as bare digits: 10:00:58;00 becomes 10005800.
    const QString digits = QString(start).remove(':').remove(';');
    const QString wav = renderClip(folder_.path(), rate + "," + digits + ",00000400,1A2B3C4D", "own", "wav");
    QVERIFY(!wav.isEmpty());

    const FileFindings found = verifyFile(wav, {});
    QVERIFY2(found.passes(), qPrintable(found.failures.join("; ")));
    // The lines below reach into the optional, and a failed QVERIFY leaves the function before
    // they can.
    QVERIFY(found.ltc);
    QCOMPARE(found.ltc->fps, fps);
    QCOMPARE(found.ltc->dropFrame, dropFrame);
    QCOMPARE(found.ltc->words, int64_t(frames));
    QCOMPARE(found.ltc->first.timecode, start);
    QCOMPARE(found.ltc->first.sample, int64_t(0));
    QCOMPARE(found.ltc->last.timecode, last);
    QCOMPARE(found.ltc->userBits, QString("1A2B3C4D"));
    QCOMPARE(found.ltc->parityErrors, int64_t(0));
    QCOMPARE(found.ltc->discontinuityCount, int64_t(0));
    QVERIFY(std::abs(found.ltc->peakDbfs - -18.0) < 0.05);
    // Frames need not start on a whole sample: at 29.97 one lasts 48000 * 1001 / 30000 = 1601.6
    // samples. That is why up to one sample of error is allowed.
    QVERIFY(found.ltc->maxStartErrorSamples <= 1.0);
    QVERIFY(found.bext);
    QVERIFY(found.bext->agrees);
    QCOMPARE(found.bext->timecode, start);
}

void TestWavVerify::allInOneJumpsOnPurpose()
{
    const QString wav = folder_.filePath("day.wav");
    // Two clips of 50 frames each, one after the other in a single file, with labels an hour
    // apart.
    QVERIFY(runsCleanly(PW_RENDER_CLI,
        { "--clip", "25,10000000,00000200", "--clip", "25,11000000,00000200", "--all-in-one", wav,
            "--quiet" }));

    const FileFindings strict = verifyFile(wav, {});
    QVERIFY(!strict.passes());
    QCOMPARE(strict.ltc->discontinuityCount, int64_t(1));
    // The second clip starts after 50 frames of 1920 samples, at sample 96000. `from` is the last
    // label before the jump and `to` the first one after it.
    QCOMPARE(strict.ltc->discontinuities[0].sample, int64_t(50 * 1920));
    QCOMPARE(strict.ltc->discontinuities[0].from, QString("10:00:01:24"));
    QCOMPARE(strict.ltc->discontinuities[0].to, QString("11:00:00:00"));

    // Allowing jumps changes the verdict, not the findings: the jump is still counted, and the
    // frame starts must still fit.
    VerifyOptions allowJumps;
    allowJumps.allowJumps = true;
    const FileFindings allowed = verifyFile(wav, allowJumps);
    QVERIFY2(allowed.passes(), qPrintable(allowed.failures.join("; ")));
    QCOMPARE(allowed.ltc->discontinuityCount, int64_t(1));
    QVERIFY(allowed.ltc->maxStartErrorSamples <= 1.0);
}

// Just rates whose frames are a whole number of samples at 48 kHz, such as 48000 / 25 = 1920. At
// 29.97 a block of ten frames would not land exactly on the frame it replaces.
void TestWavVerify::framesCopiedOverLaterFrames_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("frameSamples");
    QTest::newRow("24") << "24" << 2000;
    QTest::newRow("25") << "25" << 1920;
    QTest::newRow("30") << "30" << 1600;
}

// Frames 10-19 copied over frames 50-59: the labels jump back at frame 50 and forward at 60.
void TestWavVerify::framesCopiedOverLaterFrames()
{
    QFETCH(QString, rate);
    QFETCH(int, frameSamples);
    const QString wav = renderClip(folder_.path(), rate + ",10000000,00000400,00000000", "copied", "wav");
    QVERIFY(!wav.isEmpty());
    // Two bytes a sample, one channel.
    const qint64 frameBytes = 2 * frameSamples;
    QVERIFY(copyBytesOver(wav, riffHeader + 10 * frameBytes, riffHeader + 50 * frameBytes, 10 * frameBytes));

    const FileFindings found = verifyFile(wav, {});
    QVERIFY(!found.passes());
    // One changed block gives two jumps, one at each end of it. At 25 they are 10:00:01:24 to
    // 10:00:00:10 at sample 96000, and 10:00:00:19 to 10:00:02:10 at sample 115200.
    QCOMPARE(found.ltc->discontinuityCount, int64_t(2));
    const LtcDiscontinuity& back = found.ltc->discontinuities[0];
    QCOMPARE(back.sample, int64_t(50 * frameSamples));
    QCOMPARE(back.from, label(rate, "10:00:00:00", 49));
    QCOMPARE(back.to, label(rate, "10:00:00:00", 10));
    const LtcDiscontinuity& forward = found.ltc->discontinuities[1];
    QCOMPARE(forward.sample, int64_t(60 * frameSamples));
    QCOMPARE(forward.from, label(rate, "10:00:00:00", 19));
    QCOMPARE(forward.to, label(rate, "10:00:00:00", 60));
    // Whole frames were replaced by whole frames, so the timing stays intact although the labels
    // do not.
    QVERIFY(found.ltc->maxStartErrorSamples <= 1.0);
}

void TestWavVerify::bextMoved_data()
{
    QTest::addColumn<int64_t>("shift");
    QTest::newRow("one second later") << int64_t(48000);
    QTest::newRow("one second earlier") << int64_t(-48000);
    // The smallest shift tried: even a reference three samples past the frame's start has to fail.
    QTest::newRow("two samples later") << int64_t(2);
}

void TestWavVerify::bextMoved()
{
    QFETCH(int64_t, shift);
    const QString wav = renderClip(folder_.path(), "25,10000000,00000200,00000000", "moved", "wav");
    QVERIFY(!wav.isEmpty());
    // Ten hours at 48000 Hz, plus the one sample by which our renderer places it past the frame's
    // start.
    const int64_t reference = 1728000001;
    QVERIFY(writeLittle64(wav, bextTimeReference, reference + shift));

    const FileFindings found = verifyFile(wav, {});
    QVERIFY(!found.passes());
    QVERIFY(found.bext);
    // With one second earlier, the reference reads 1727952001 and the difference is -47999
    // samples; the sign shows the direction.
    QVERIFY(!found.bext->agrees);
    QCOMPARE(found.bext->timeReference, reference + shift);
    // Our own reference is one sample past the frame's start.
    QCOMPARE(found.bext->differenceSamples, double(shift + 1));
    // The fault lies in the header alone, so the LTC itself must still read without a break.
    QCOMPARE(found.ltc->discontinuityCount, int64_t(0));
}

void TestWavVerify::sineWithoutLtc()
{
    const QString wav = folder_.filePath("sine.wav");
    QVERIFY(ffmpeg(
        { "-f", "lavfi", "-i", "sine=frequency=1000:duration=3", "-ar", "48000", "-c:a", "pcm_s16le", wav }));

    const FileFindings found = verifyFile(wav, {});
    QVERIFY(!found.passes());
    QVERIFY(!found.ltc);
    QVERIFY(!found.bext);
    // The single failure also shows that a file without bext is not blamed for lacking it.
    QCOMPARE(found.failures, QStringList { "no LTC found" });
}

void TestWavVerify::otherWriters_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("fps");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int64_t>("words");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("hasBext");

    // The tone goes on channel 1 and the resampled LTC on channel 2, so the reader has to pick the
    // channel that carries LTC, at a rate and sample size our renderer was not asked for.
    QTest::newRow("FFmpeg: 44.1 kHz 24-bit stereo, LTC on channel 2")
        << "resampled"
        << "25"
        << "10:00:00:00" << int64_t(100) << "RIFF WAVE, 24-bit PCM, 44100 Hz, 2 channels" << false;
    QTest::newRow("FFmpeg: RF64 with bext")
        << "rf64"
        << "25"
        << "10:00:00:00" << int64_t(100) << "RF64 WAVE, 16-bit PCM, 48000 Hz, 1 channel" << true;
    QTest::newRow("libltc at 25") << "libltc 25"
                                  << "25"
                                  << "10:00:00:00" << int64_t(100)
                                  << "RIFF WAVE, 16-bit PCM, 48000 Hz, 1 channel" << true;
    QTest::newRow("libltc at 24") << "libltc 24"
                                  << "24"
                                  << "10:00:00:00" << int64_t(100)
                                  << "RIFF WAVE, 16-bit PCM, 48000 Hz, 1 channel" << true;
    // 1800 frames reach 10:01:00;02, so 2000 are enough to cross a minute that drops labels.
    QTest::newRow("libltc at 29.97 drop-frame over a dropping minute")
        << "libltc 29.97d"
        << "29.97"
        << "10:00:00;00" << int64_t(2000) << "RIFF WAVE, 16-bit PCM, 48000 Hz, 1 channel" << true;
}

void TestWavVerify::otherWriters()
{
    QFETCH(QString, writer);
    QFETCH(QString, fps);
    QFETCH(QString, first);
    QFETCH(int64_t, words);
    QFETCH(QString, format);
    QFETCH(bool, hasBext);
    // The writer's name doubles as the file name, which keeps the rows from overwriting each
    // other: "libltc 25" gives libltc_25.wav.
    const QString wav = folder_.filePath(QString(writer).replace(' ', '_') + ".wav");
    if (writer.startsWith("libltc")) {
        const bool drop = writer.endsWith('d');
        // The exact fraction, because 29.97 as a decimal is slightly off and the error would add
        // up over 2000 frames.
        const double rate = fps == "29.97" ? 30000.0 / 1001 : fps.toDouble();
        QVERIFY(writeLibltcWave(wav, rate, drop, int(words)));
    } else {
        // Both FFmpeg rows start from the same rendered clip of 100 frames and differ in how
        // FFmpeg rewrites it.
        const QString own = renderClip(folder_.path(), "25,10000000,00000400,1A2B3C4D", "source", "wav");
        QVERIFY(!own.isEmpty());
        if (writer == "rf64")
            QVERIFY(ffmpeg({ "-i", own, "-c", "copy", "-rf64", "always", "-write_bext", "1", wav }));
        else
            QVERIFY(ffmpeg({ "-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=44100:duration=4", "-i",
                own, "-filter_complex",
                "[0:a]aformat=sample_fmts=s32:channel_layouts=mono[s];"
                "[1:a]aresample=44100,aformat=sample_fmts=s32:channel_layouts=mono[l];[s][l]amerge=inputs=2["
                "a]",
                "-map", "[a]", "-c:a", "pcm_s24le", wav }));
    }

    const FileFindings found = verifyFile(wav, {});
    QVERIFY2(found.passes(), qPrintable(found.failures.join("; ")));
    QCOMPARE(found.format, format);
    QCOMPARE(found.ltc->fps, fps);
    QCOMPARE(found.ltc->first.timecode, first);
    QCOMPARE(found.ltc->first.sample, int64_t(0));
    QCOMPARE(found.ltc->words, words);
    QCOMPARE(found.ltc->userBits, QString("1A2B3C4D"));
    QCOMPARE(found.ltc->discontinuityCount, int64_t(0));
    // FFmpeg writes bext just where -write_bext asks for it, so the resampled file has none and
    // still has to pass.
    QCOMPARE(found.bext.has_value(), hasBext);
    if (writer == "resampled")
        QCOMPARE(found.ltcChannelNote, QString("LTC on channel 2"));
}

QTEST_GUILESS_MAIN(TestWavVerify)
#include "tst_wav_verify.moc"
