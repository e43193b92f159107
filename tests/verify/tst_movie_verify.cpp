/*
 * Renders short movies, runs the verifier on them and checks what it reports for the three
 * timecode carriers: the tmcd track, the VITC lines in the picture and the LTC words in the sound.
 * Untouched movies must pass with the carriers in agreement. Two further tests use ffmpeg to spoil
 * a single carrier and expect the verifier to name the frame and the values that disagree.
 */
#include "run_verify.h"
#include "timecode/frame_rate.h"
#include "verify_files.h"

#include <QTemporaryDir>
#include <QtTest>

class TestMovieVerify : public QObject {
    Q_OBJECT
private slots:
    void ownMovies_data();
    void ownMovies();
    void remuxedWithAnotherTimecode();
    void flippedVitcBit_data();
    void flippedVitcBit();

private:
    // One folder serves all the slots, so each test gives its movies a name of its own. The folder
    // is deleted along with the test object.
    QTemporaryDir folder_;
};

void TestMovieVerify::ownMovies_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QString>("start");

    // Each row holds two seconds of picture, here 2 × 25 = 50 frames.
    for (const char* codec : { "PNG", "RLE", "ProRes LT", "H264" })
        QTest::addRow("25 %s", codec) << "25" << codec << 50 << "10:00:00:00";
    QTest::newRow("23.976 PNG") << "23.976"
                                << "PNG" << 48 << "10:00:00:00";
    QTest::newRow("24 PNG") << "24"
                            << "PNG" << 48 << "10:00:00:00";
    QTest::newRow("29.97 PNG") << "29.97"
                               << "PNG" << 60 << "10:00:00:00";
    QTest::newRow("29.97d H264") << "29.97d"
                                 << "H264" << 60 << "10:00:00;00";
    QTest::newRow("30 RLE") << "30"
                            << "RLE" << 60 << "10:00:00:00";
    // Frame pairs: two seconds are twice the frames, and the words stay at one per pair.
    QTest::newRow("50 PNG") << "50"
                            << "PNG" << 100 << "10:00:00:00";
    QTest::newRow("59.94d PNG") << "59.94d"
                                << "PNG" << 120 << "10:00:00;00";
    QTest::newRow("60 RLE") << "60"
                            << "RLE" << 120 << "10:00:00:00";
    QTest::newRow("47.952 PNG") << "47.952"
                                << "PNG" << 96 << "10:00:00:00";
}

void TestMovieVerify::ownMovies()
{
    QFETCH(QString, rate);
    QFETCH(QString, codec);
    QFETCH(int, frames);
    QFETCH(QString, start);
    const QString movie = renderMovie(folder_.path(), rate, codec, "own");
    QVERIFY(!movie.isEmpty());

    const FileFindings found = verifyFile(movie, {});
    QVERIFY2(found.passes(), qPrintable(found.failures.join("; ")));
    // The carriers are dereferenced from here on, so their presence has to be established first.
    QVERIFY(found.tmcd && found.vitc && found.ltc);
    QCOMPARE(found.tmcd->start, start);
    QCOMPARE(found.vitc->frames, int64_t(frames));
    // All the frames must have been read, not merely counted, and the next check wants no failed
    // check word among them.
    QCOMPARE(found.vitc->framesRead, int64_t(frames));
    QCOMPARE(found.vitc->checkErrors, int64_t(0));
    // A word covers framesPerWord pictures: 120 frames at 59.94d give 60 words, while 50 frames at
    // 25 give 50.
    QCOMPARE(found.ltc->words, int64_t(frames / frame_rates::find(rate.toStdString())->framesPerWord()));
    QCOMPARE(found.ltc->first.timecode, start);
    QCOMPARE(found.mismatchCount, int64_t(0));
}

void TestMovieVerify::remuxedWithAnotherTimecode()
{
    const QString movie = renderMovie(folder_.path(), "25", "PNG", "remux_source");
    QVERIFY(!movie.isEmpty());
    const QString remuxed = folder_.filePath("remuxed.mov");
    // Stream copy leaves picture and sound untouched, so VITC and LTC still say 10:00:00:00 and
    // only the new timecode track differs.
    QVERIFY(ffmpeg(
        { "-i", movie, "-map", "0:v", "-map", "0:a", "-c", "copy", "-timecode", "01:00:00:00", remuxed }));

    const FileFindings found = verifyFile(remuxed, {});
    QVERIFY(!found.passes());
    QCOMPARE(found.tmcd->start, QString("01:00:00:00"));
    // The tracks disagree from the start, yet a single mismatch is expected, at frame 0, and not
    // one for each frame. The count is checked before the first element is read.
    QCOMPARE(found.mismatchCount, int64_t(1));
    const CarrierMismatch& m = found.mismatches[0];
    QCOMPARE(m.frame, int64_t(0));
    QCOMPARE(m.tmcd, std::optional<QString>("01:00:00:00"));
    QCOMPARE(m.vitc, std::optional<QString>("10:00:00:00"));
    QCOMPARE(m.ltc, std::optional<QString>("10:00:00:00"));
}

void TestMovieVerify::flippedVitcBit_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QString>("encoder");
    // Both codecs are lossless, so encoding again adds no compression noise to the lines. The
    // second column is ffmpeg's name for the encoder.
    QTest::newRow("PNG") << "PNG"
                         << "png";
    QTest::newRow("RLE") << "RLE"
                         << "qtrle";
}

// Bit 15 (the colour-frame flag, always 0 in our lines) painted white in frame 5: the line's
// sync pairs still read, its check word no longer holds.
void TestMovieVerify::flippedVitcBit()
{
    QFETCH(QString, codec);
    QFETCH(QString, encoder);
    const QString movie = renderMovie(folder_.path(), "25", codec, "flip_source");
    QVERIFY(!movie.isEmpty());
    const QString flipped = folder_.filePath("flipped.mov");
    // 480 wide: cells of 5 pixels from x = 15, four rows high.
    QVERIFY(ffmpeg({ "-i", movie, "-map", "0:v", "-map", "0:a", "-vf",
        "drawbox=x=90:y=0:w=5:h=4:color=white:t=fill:enable='eq(n,5)'", "-c:v", encoder, "-c:a", "copy",
        flipped }));

    const FileFindings found = verifyFile(flipped, {});
    QVERIFY(!found.passes());
    QCOMPARE(found.vitc->checkErrors, int64_t(1));
    QCOMPARE(found.vitc->firstCheckError, int64_t(5));
    // The damaged line still counts as read, because its sync pairs are intact; only the check
    // error tells it apart.
    QCOMPARE(found.vitc->framesRead, int64_t(50));
    QCOMPARE(found.mismatchCount, int64_t(1));
    const CarrierMismatch& m = found.mismatches[0];
    QCOMPARE(m.frame, int64_t(5));
    QCOMPARE(m.tmcd, std::optional<QString>("10:00:00:05"));
    // A value that fails its check word is left out of the report, while the two other carriers
    // agree on frame 5.
    QVERIFY(!m.vitc);
    QCOMPARE(m.ltc, std::optional<QString>("10:00:00:05"));
}

QTEST_GUILESS_MAIN(TestMovieVerify)
#include "tst_movie_verify.moc"
