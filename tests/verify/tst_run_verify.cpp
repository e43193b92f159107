/*
 * Calls runVerify in this process on a rendered WAV, a rendered movie and a plain sine tone, and
 * checks the status, the text or JSON, the error text and the reported progress. initTestCase
 * makes the three files in a temporary folder, and the tests hand their paths to run(), which
 * gathers what one call gives into a Run. The tests expect status 0 when the files pass, 1 when
 * one of them fails, and 2 when an argument is no usable file or FFprobe cannot be started; with
 * status 2 nothing may be printed as output.
 */
#include "run_verify.h"
#include "verify_files.h"

#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// The status starts at -1, which no test expects, so an unset one cannot pass for a result.
struct Run {
    int status = -1;
    QString out;
    QString err;
    std::vector<double> progress;
};

Run run(const QStringList& files, bool json = false, const QString& ffprobe = "ffprobe")
{
    // Declared before the streams and the callback, because they write into its members until
    // runVerify returns.
    Run result;
    VerifyOptions options;
    options.json = json;
    options.ffprobe = ffprobe;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.status
        = runVerify(files, options, out, err, [&](double done) { result.progress.push_back(done); });
    return result;
}

// The names in stored order: ordered_json keeps the order of the parsed text, where plain json
// would sort them by name.
std::vector<std::string> keys(const nlohmann::ordered_json& object)
{
    std::vector<std::string> names;
    for (const auto& item : object.items())
        names.push_back(item.key());
    return names;
}

} // namespace

class TestRunVerify : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void neitherWaveNorMovie_data();
    void neitherWaveNorMovie();
    void movieWithoutFfprobe();
    void allPass();
    void oneFails();
    void jsonKeys();

private:
    // Removes the folder and the files in it when the test object is destroyed.
    QTemporaryDir folder_;
    QString wav_, movie_, sine_;
};

void TestRunVerify::initTestCase()
{
    // Two seconds at 25 make 50 frames, labelled from 10:00:00:00.
    wav_ = renderClip(folder_.path(), "25,10000000,00000200,1A2B3C4D", "clip", "wav");
    movie_ = renderMovie(folder_.path(), "25", "PNG", "movie");
    sine_ = folder_.filePath("sine.wav");
    QVERIFY(!wav_.isEmpty() && !movie_.isEmpty());
    // FFmpeg's sine source gives 44100 Hz unless told otherwise, the rate oneFails looks for in
    // the format line.
    QVERIFY(ffmpeg({ "-f", "lavfi", "-i", "sine=frequency=1000:duration=1", "-c:a", "pcm_s16le", sine_ }));
}

void TestRunVerify::neitherWaveNorMovie_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("text") << "notes.txt" << QByteArray("not a movie\n")
                          << "%1 is neither a WAV file nor a movie";
    QTest::newRow("missing") << "missing.wav" << QByteArray() << "%1 does not exist or is not a file";
}

// Exit 2 names the file, and nothing else is verified.
void TestRunVerify::neitherWaveNorMovie()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = folder_.filePath(name);
    // The "missing" row has no content, so no file is made for it. For the other, leaving the
    // block closes the file and so flushes it before run() reads it.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The good file comes first, so empty output shows that the second was checked before anything
    // was printed about the first.
    const Run result = run({ wav_, path });
    QCOMPARE(result.status, 2);
    QCOMPARE(result.err, message.arg(path) + "\n");
    QVERIFY(result.out.isEmpty());
}

void TestRunVerify::movieWithoutFfprobe()
{
    // Nothing is ever made under this name in the temporary folder, so starting it fails even
    // where FFprobe is installed.
    const QString missing = folder_.filePath("no-ffprobe");
    const Run result = run({ wav_, movie_ }, false, missing);
    QCOMPARE(result.status, 2);
    QCOMPARE(result.err,
        movie_ + " is not a WAV file, and FFprobe (" + missing
            + ") could not be started to read it as a movie\n");
    QVERIFY(result.out.isEmpty());
}

void TestRunVerify::allPass()
{
    const Run result = run({ wav_, movie_ });
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out.count("\nresult: pass\n"), 2);
    QVERIFY(
        result.out.startsWith("file: " + wav_ + "\nformat: RIFF WAVE, 16-bit PCM, 48000 Hz, 1 channel\n"));
    QVERIFY(result.err.isEmpty());
    QVERIFY(!result.progress.empty());
    // Progress is one scale over both files: starting again at 0 for the second would break the
    // order.
    QVERIFY(std::is_sorted(result.progress.begin(), result.progress.end()));
    QCOMPARE(result.progress.back(), 1.0);
}

void TestRunVerify::oneFails()
{
    const Run result = run({ wav_, sine_ });
    QCOMPARE(result.status, 1);
    QVERIFY(result.out.endsWith("file: " + sine_
        + "\nformat: RIFF WAVE, 16-bit PCM, 44100 Hz, 1 channel\n"
          "result: fail (no LTC found)\n"));
}

// The schema's keys in its order, and only those that apply to the file.
void TestRunVerify::jsonKeys()
{
    const Run result = run({ wav_, movie_, sine_ }, true);
    QCOMPARE(result.status, 1);
    const auto document = nlohmann::ordered_json::parse(result.out.toStdString());
    // QCOMPARE leaves the function on a mismatch, so this check and the size check below protect
    // the const lookups, which need the key and the elements to exist.
    QCOMPARE(keys(document), std::vector<std::string> { "files" });
    const auto& files = document["files"];
    QCOMPARE(files.size(), size_t(3));
    using Keys = std::vector<std::string>;
    QCOMPARE(keys(files[0]), (Keys { "path", "result", "ltc", "bext" }));
    QCOMPARE(keys(files[1]), (Keys { "path", "result", "ltc", "tmcd", "vitc", "mismatches" }));
    QCOMPARE(keys(files[2]), (Keys { "path", "result" }));
    QCOMPARE(keys(files[0]["ltc"]),
        (Keys { "fps", "drop_frame", "words", "first", "last", "user_bits", "parity_errors", "peak_dbfs",
            "max_start_error_samples", "discontinuities" }));
    QCOMPARE(keys(files[0]["bext"]), (Keys { "time_reference", "timecode", "agrees" }));
    QCOMPARE(keys(files[1]["tmcd"]), (Keys { "start", "rate", "drop_frame" }));
    QCOMPARE(keys(files[1]["vitc"]), (Keys { "frames_read", "check_errors" }));
    QCOMPARE(files[0]["result"].get<std::string>(), std::string("pass"));
    QCOMPARE(files[0]["ltc"]["first"]["timecode"].get<std::string>(), std::string("10:00:00:00"));
    // Ten hours are 36000 s * 48000 = 1728000000 samples, and the renderer's reference lies one
    // sample past that.
    QCOMPARE(files[0]["bext"]["time_reference"].get<int64_t>(), int64_t(1728000001));
    QCOMPARE(files[2]["result"].get<std::string>(), std::string("fail"));
}

QTEST_GUILESS_MAIN(TestRunVerify)
#include "tst_run_verify.moc"
