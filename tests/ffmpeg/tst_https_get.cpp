/*
 * Tests the download code: which addresses it accepts, how it words progress, how it cuts a body
 * into chunks, and which outcome redirects, errors and bad certificates lead to. The network tests
 * register responses under paths of a loopback server, run the download, then compare its result
 * with what the body handler collected. The plain-HTTP server is shared by the whole class and
 * keeps its responses between tests, so a path has to be set before the fetch that depends on it.
 * The TLS test adds an HTTPS server for each row.
 */
#include "ffmpeg/download_progress.h"
#include "ffmpeg/ffmpeg_sources.h"
#include "ffmpeg/https_get.h"
#include "ffmpeg_test_files.h"
#include "local_http_server.h"

#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

namespace {

// What the body handler saw during one download. The starting values tell "begin was not called"
// (false, -1) apart from "begin was called without a known length", which is reported as 0.
struct Received {
    bool begun = false;
    qint64 contentLength = -1;
    QList<int> chunkSizes;
    QByteArray body;
};

// Runs one download with a handler that accepts everything and records it. The lambdas hold
// references to the caller's object, which works because httpsGet returns only once the download
// has ended. Plain HTTP on loopback is allowed by default since the shared server speaks no TLS.
HttpsGetResult fetch(const QUrl& url, Received& received, bool plainHttpOnLoopback = true)
{
    BodyHandler handler;
    handler.begin = [&](qint64 length) -> Expected<void, QString> {
        received.begun = true;
        received.contentLength = length;
        return {};
    };
    handler.write = [&](const QByteArray& chunk) -> Expected<void, QString> {
        received.chunkSizes << chunk.size();
        received.body += chunk;
        return {};
    };
    return httpsGet(url, plainHttpOnLoopback, handler);
}

// Repeatable test data that depends on the position alone, so a shorter result is a prefix of a
// longer one. The i / 251 term keeps the pattern from repeating every 256 bytes: offset 0 holds 0,
// but offset 8192 holds 32, so swapping the first two chunks of a download would show.
QByteArray bytes(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char(i * 7 + i / 251);
    return data;
}

} // namespace

// QtTest runs the slots in the order declared here and calls each one that has a matching _data
// slot once per row of that table.
class tst_HttpsGet : public QObject {
    Q_OBJECT

private slots:
    void allowedAddresses_data();
    void allowedAddresses();
    void publishedBuildsAreFetchedOverHttpsOnly();
    void prefixByTargetName_data();
    void prefixByTargetName();
    void progressText_data();
    void progressText();
    void bodyArrivesInFullChunksOf8192_data();
    void bodyArrivesInFullChunksOf8192();
    void redirectIsFollowedOnlyToAllowedAddresses_data();
    void redirectIsFollowedOnlyToAllowedAddresses();
    void failures_data();
    void failures();
    void handlerThatCannotWriteStopsTheDownload();
    void smallTextIsCapped();
    void tlsIsChecked_data();
    void tlsIsChecked();

private:
    // A member rather than a local, so that responses registered in a _data slot are still there
    // when the rows run.
    LocalHttpServer server_;
};

void tst_HttpsGet::allowedAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("plainHttpOnLoopback");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("https") << "https://www.gyan.dev/ffmpeg/builds/x.zip" << false << true;
    QTest::newRow("HTTPS in capitals") << "HTTPS://example.org/x.zip" << false << true;
    QTest::newRow("http elsewhere") << "http://example.org/x.zip" << false << false;
    QTest::newRow("http elsewhere, loopback allowed") << "http://example.org/x.zip" << true << false;
    QTest::newRow("http to 127.0.0.1") << "http://127.0.0.1:8080/x.zip" << false << false;
    QTest::newRow("http to 127.0.0.1, loopback allowed") << "http://127.0.0.1:8080/x.zip" << true << true;
    QTest::newRow("http to ::1, loopback allowed") << "http://[::1]:8080/x.zip" << true << true;
    QTest::newRow("http to the name localhost, loopback allowed")
        << "http://localhost/x.zip" << true << false;
    QTest::newRow("ftp") << "ftp://example.org/x.zip" << true << false;
    QTest::newRow("file") << "file:///etc/passwd" << true << false;
}

void tst_HttpsGet::allowedAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, plainHttpOnLoopback);
    QFETCH(bool, allowed);
    QCOMPARE(isAllowedAddress(QUrl(address), plainHttpOnLoopback), allowed);
}

void tst_HttpsGet::publishedBuildsAreFetchedOverHttpsOnly()
{
    const FFmpegSources sources = FFmpegSources::defaults();
    QVERIFY(!sources.plainHttpOnLoopback);
    // Passes false itself, so the addresses must qualify as HTTPS whatever the flag in the sources
    // says.
    for (const QUrl& archive :
        { sources.macFFprobe, sources.macFFmpeg, sources.windowsEssentials, sources.windowsFull })
        QVERIFY2(isAllowedAddress(archive, false), qPrintable(archive.toString()));
}

// The prefix hangs on the file name at the end of the target, with either kind of slash before it.
// Names that match neither program get the combined wording.
void tst_HttpsGet::prefixByTargetName_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("ffprobe.zip") << "/tmp/ffprobe.zip"
                                 << "downloading FFprobe: ";
    QTest::newRow("ffmpeg.zip") << "/tmp/ffmpeg.zip"
                                << "downloading FFmpeg: ";
    QTest::newRow("essentials.zip") << "C:\\Temp\\essentials.zip"
                                    << "downloading FFmpeg / FFprobe: ";
    QTest::newRow("full.7z gets the default") << "C:\\Temp\\full.7z"
                                              << "downloading FFmpeg / FFprobe: ";
    QTest::newRow("a name ending in both: the last test wins") << "/tmp/x-ffmpeg.zip.ffprobe.zip"
                                                               << "downloading FFprobe: ";
}

void tst_HttpsGet::prefixByTargetName()
{
    QFETCH(QString, target);
    QFETCH(QString, prefix);
    QCOMPARE(downloadPrefix(target), prefix);
}

// The percentage counts the chunks written before the current one and is cut down to a whole
// number: 2 of 3 chunks give 66, and 8192 of 8193 bytes give 99. So a download of ten full chunks
// ends its display at 90%, not 100%. A length of 0 means unknown and switches the text to a byte
// count.
void tst_HttpsGet::progressText_data()
{
    QTest::addColumn<qint64>("chunksWritten");
    QTest::addColumn<qint64>("bytesWritten");
    QTest::addColumn<qint64>("contentLength");
    QTest::addColumn<QString>("text");

    QTest::newRow("first chunk shows 0") << qint64(0) << qint64(0) << qint64(81920) << "p: 0%";
    QTest::newRow("tenth of ten shows 90") << qint64(9) << qint64(73728) << qint64(81920) << "p: 90%";
    QTest::newRow("whole part, not rounded") << qint64(2) << qint64(16384) << qint64(3 * 8192) << "p: 66%";
    QTest::newRow("exact where a fraction would fall short")
        << qint64(3) << qint64(24576) << qint64(8192 * 10) << "p: 30%";
    QTest::newRow("a partial last chunk") << qint64(1) << qint64(8192) << qint64(8193) << "p: 99%";
    QTest::newRow("no length: the bytes so far")
        << qint64(3) << qint64(24576) << qint64(0) << "p: 24576 bytes";
}

void tst_HttpsGet::progressText()
{
    QFETCH(qint64, chunksWritten);
    QFETCH(qint64, bytesWritten);
    QFETCH(qint64, contentLength);
    QFETCH(QString, text);
    // The leading :: is needed because this test slot has the same name and would hide the free
    // function under test.
    QCOMPARE(::progressText(QStringLiteral("p: "), chunksWritten, bytesWritten, contentLength), text);
}

// The chunk sizes pin down the buffering: however the network splits the data, the handler gets
// full 8192-byte chunks and then the rest. For 20000 bytes that is 8192 + 8192 + 3616. An empty
// body still calls begin, with length 0, but never write.
void tst_HttpsGet::bodyArrivesInFullChunksOf8192_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<qint64>("reportedLength");
    QTest::addColumn<QList<int>>("chunkSizes");

    QTest::newRow("81920 bytes: ten full chunks")
        << 81920 << true << qint64(81920) << QVector<int>(10, 8192).toList();
    QTest::newRow("20000 bytes: two full, one rest")
        << 20000 << true << qint64(20000) << QList<int> { 8192, 8192, 3616 };
    QTest::newRow("no content length: 0, whole body till the close")
        << 20000 << false << qint64(0) << QList<int> { 8192, 8192, 3616 };
    QTest::newRow("empty body: no chunk") << 0 << true << qint64(0) << QList<int> {};
    QTest::newRow("2 MB") << 2 * 1024 * 1024 << true << qint64(2 * 1024 * 1024)
                          << QVector<int>(256, 8192).toList();
}

void tst_HttpsGet::bodyArrivesInFullChunksOf8192()
{
    QFETCH(int, size);
    QFETCH(bool, sendLength);
    QFETCH(qint64, reportedLength);
    QFETCH(QList<int>, chunkSizes);
    const QByteArray body = bytes(size);
    server_.serve(QStringLiteral("/body"), { 200, body, {}, sendLength, -1, {} });

    Received received;
    const HttpsGetResult result = fetch(server_.url(QStringLiteral("/body")), received);
    QCOMPARE(result.outcome, HttpsGetResult::Received);
    QCOMPARE(result.statusCode, 200);
    QCOMPARE(received.contentLength, reportedLength);
    QCOMPARE(received.chunkSizes, chunkSizes);
    QVERIFY(received.body == body);
}

// Outcomes travel as int because a test column needs a type known to Qt's meta-type system, and
// int needs no registration.
void tst_HttpsGet::redirectIsFollowedOnlyToAllowedAddresses_data()
{
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("outcome");

    // A relative Location, resolved against the address of the redirecting server, so it stays on
    // loopback.
    QTest::newRow("to loopback, where the test allows plain http")
        << QByteArray("/build.zip") << int(HttpsGetResult::Received);
    QTest::newRow("to plain http elsewhere")
        << QByteArray("http://example.org/build.zip") << int(HttpsGetResult::NotHttps);
    // Qt itself follows no redirect to a scheme other than http and https.
    QTest::newRow("to ftp") << QByteArray("ftp://example.org/build.zip")
                            << int(HttpsGetResult::RequestFailed);
}

void tst_HttpsGet::redirectIsFollowedOnlyToAllowedAddresses()
{
    QFETCH(QByteArray, location);
    QFETCH(int, outcome);
    server_.serve(QStringLiteral("/latest.zip"), { 302, "moved", location, true, -1, {} });
    server_.serve(QStringLiteral("/build.zip"), QByteArray("the build"));
    const bool followed = outcome == HttpsGetResult::Received;

    Received received;
    const HttpsGetResult result = fetch(server_.url(QStringLiteral("/latest.zip")), received);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(received.body, followed ? QByteArray("the build") : QByteArray());
    // Begin must wait for the final response. If it ran for the 302, the handler would take the
    // "moved" text for the start of the build.
    QCOMPARE(received.begun, followed);
    if (outcome == HttpsGetResult::NotHttps)
        QCOMPARE(result.refusedUrl, QUrl(QString::fromLatin1(location)));
}

void tst_HttpsGet::failures_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("plainHttpOnLoopback");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    // Announces 40000 bytes but closes after 20000, so the handler has already begun when the
    // connection breaks.
    server_.serve(QStringLiteral("/cut"), { 200, bytes(40000), {}, true, 20000, {} });
    server_.serve(QStringLiteral("/badlength"), { 200, "abc", {}, true, -1, "12abc" });
    server_.serve(QStringLiteral("/gone"), { 410, "gone for good", {}, true, -1, {} });
    server_.serve(QStringLiteral("/longpage"), { 404, bytes(100000), {}, true, -1, {} });
    // Finds a port with no listener: the system picks a free one, and closing the server frees it
    // again. The number has to be read before close(), after which serverPort() returns 0.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 closedPort = closed.serverPort();
    closed.close();

    QTest::newRow("404 with its body") << server_.url("/missing") << true << int(HttpsGetResult::HttpError)
                                       << 404 << QByteArray("no such file here");
    QTest::newRow("404 with a long page: only its start is kept")
        << server_.url("/longpage") << true << int(HttpsGetResult::HttpError) << 404
        << bytes(100000).left(errorPageKeptBytes);
    QTest::newRow("410") << server_.url("/gone") << true << int(HttpsGetResult::HttpError) << 410
                         << QByteArray("gone for good");
    QTest::newRow("connection broken after half the body")
        << server_.url("/cut") << true << int(HttpsGetResult::BrokenOff) << 0 << QByteArray();
    QTest::newRow("length that is no number")
        << server_.url("/badlength") << true << int(HttpsGetResult::RequestFailed) << 0 << QByteArray();
    QTest::newRow("nobody listening") << QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)) << true
                                      << int(HttpsGetResult::RequestFailed) << 0 << QByteArray();
    // Same address as the 410 row, but with the allowance off the expected status is 0: the
    // refusal comes in place of the server's answer.
    QTest::newRow("plain http to loopback without the test allowance")
        << server_.url("/gone") << false << int(HttpsGetResult::NotHttps) << 0 << QByteArray();
}

void tst_HttpsGet::failures()
{
    QFETCH(QUrl, url);
    QFETCH(bool, plainHttpOnLoopback);
    QFETCH(int, outcome);
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    Received received;
    const HttpsGetResult result = fetch(url, received, plainHttpOnLoopback);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.statusCode, status);
    QCOMPARE(result.body, body);
    // Error pages go into the result's body and not to the handler, so begin is expected for the
    // broken-off download alone. That row also expects status 0, although the server had answered
    // 200.
    QCOMPARE(received.begun, outcome == HttpsGetResult::BrokenOff);
}

// The body would fill ten chunks, but the handler refuses the third. A count of exactly 3 shows
// that write isn't called again after its error, and the handler's own message must come back
// unchanged in the result.
void tst_HttpsGet::handlerThatCannotWriteStopsTheDownload()
{
    server_.serve(QStringLiteral("/big"), bytes(81920));
    int chunks = 0;
    BodyHandler handler;
    handler.begin = [](qint64) -> Expected<void, QString> { return {}; };
    handler.write = [&](const QByteArray&) -> Expected<void, QString> {
        if (++chunks < 3)
            return {};
        return Unexpected(QStringLiteral("disk full"));
    };

    const HttpsGetResult result = httpsGet(server_.url(QStringLiteral("/big")), true, handler);
    QCOMPARE(result.outcome, HttpsGetResult::HandlerFailed);
    QCOMPARE(result.error, QStringLiteral("disk full"));
    QCOMPARE(chunks, 3);
}

void tst_HttpsGet::smallTextIsCapped()
{
    server_.serve(QStringLiteral("/sum"), QByteArray("abc123  ffmpeg.zip\n"));
    server_.serve(QStringLiteral("/huge"), bytes(100000));

    const HttpsGetResult small = httpsGetSmall(server_.url(QStringLiteral("/sum")), true);
    QCOMPARE(small.outcome, HttpsGetResult::Received);
    QCOMPARE(small.body, QByteArray("abc123  ffmpeg.zip\n"));
    // 100000 bytes exceed the limit of 65536, and going over it counts as a handler failure
    // instead of returning a shortened text.
    QCOMPARE(httpsGetSmall(server_.url(QStringLiteral("/huge")), true, 65536).outcome,
        HttpsGetResult::HandlerFailed);
}

void tst_HttpsGet::tlsIsChecked_data()
{
    QTest::addColumn<QString>("hosts"); // the certificate's subject alternative names
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("reason"); // in the error, in any case

    QTest::newRow("trusted certificate for 127.0.0.1: the body arrives")
        << "IP:127.0.0.1" << true << "/build.zip" << int(HttpsGetResult::Received) << "";
    // The certificate names the right address here, so the missing trust is the sole reason to
    // fail. The next row turns this around: trusted, but issued for another host.
    QTest::newRow("untrusted certificate")
        << "IP:127.0.0.1" << false << "/build.zip" << int(HttpsGetResult::RequestFailed) << "certificate";
    QTest::newRow("certificate for another host name") << "DNS:downloads.example.org" << true << "/build.zip"
                                                       << int(HttpsGetResult::RequestFailed) << "host name";
    // The target is on loopback, yet it must be refused because this test runs without the
    // allowance.
    QTest::newRow("redirect from https to plain http on loopback")
        << "IP:127.0.0.1" << true << "/to-plain" << int(HttpsGetResult::NotHttps) << "";
}

// The plain-http allowance of the other tests is off here, as in the program.
void tst_HttpsGet::tlsIsChecked()
{
    QFETCH(QString, hosts);
    QFETCH(bool, trusted);
    QFETCH(QString, path);
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const TestCertificate made = makeCertificate(dir.path(), hosts);
    // The checks inside makeCertificate can't end this function, so a failed openssl run is caught
    // here before a server is started with null values.
    QVERIFY(!made.certificate.isNull() && !made.key.isNull());
    if (trusted) {
        // The default configuration belongs to the whole process and isn't put back, so a
        // certificate added here stays trusted in later rows. The untrusted row is unaffected
        // because each row makes a new key and certificate. It has to be set before the fetch
        // opens its connection.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificate(made.certificate);
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    LocalHttpServer secure(made.certificate, made.key);
    secure.serve(QStringLiteral("/build.zip"), QByteArray("the build"));
    secure.serve(
        QStringLiteral("/to-plain"), { 302, "moved", server_.url("/build.zip").toEncoded(), true, -1, {} });
    // A different body from the secure server's, so a redirect followed by mistake would show in
    // the received bytes.
    server_.serve(QStringLiteral("/build.zip"), QByteArray("a build nobody vouches for"));

    Received received;
    const HttpsGetResult result = fetch(secure.url(path), received, false);
    QCOMPARE(int(result.outcome), outcome);
    QVERIFY2(result.error.contains(reason, Qt::CaseInsensitive), qPrintable(result.error));
    QCOMPARE(received.body, outcome == HttpsGetResult::Received ? QByteArray("the build") : QByteArray());
    // The refused address is the redirect's target, not the HTTPS address first asked for.
    if (outcome == HttpsGetResult::NotHttps)
        QCOMPARE(result.refusedUrl, server_.url("/build.zip"));
}

// Starts a QCoreApplication without any GUI; its event loop support is what lets the server and
// the download take turns in one thread.
QTEST_GUILESS_MAIN(tst_HttpsGet)
#include "tst_https_get.moc"
