// Downloading a build, with the progress dialog and a clear message for every failure.

#include "ffmpeg_test_files.h"
#include "find_ffmpeg_setup.h"
#include "test_files.h"
#include "window/downloadinfo.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

// Records every text the download dialog's label shows while the dialog is visible (the event
// loop runs after every change), and the dialog's look.
class DownloadInfoWatcher : public QObject {
public:
    // Texts in the order shown. A text equal to the one before it is not added again, so the many
    // events during one state leave a single entry.
    QStringList labels;
    QString title;
    QSize size;
    QRect labelGeometry;

    // Installed on the application, the filter sees the events of all widgets, so it needs no
    // pointer to a dialog that comes and goes within download(). QObject's destructor takes the
    // filter out again.
    DownloadInfoWatcher() { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent*) override
    {
        // An event of the dialog or of any widget inside it counts, since window() climbs to the
        // top-level widget. Non-widgets, other windows and a hidden dialog give a null label and
        // are passed over.
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* dialog = widget ? qobject_cast<downloadinfo*>(widget->window()) : nullptr;
        auto* label = dialog && dialog->isVisible() ? dialog->findChild<QLabel*>(QStringLiteral("label_info"))
                                                    : nullptr;
        if (label && (labels.isEmpty() || labels.last() != label->text())) {
            labels << label->text();
            // Title and sizes are taken again with each new text, so the tests compare those that
            // went with the last one.
            title = dialog->windowTitle();
            size = dialog->size();
            labelGeometry = label->geometry();
        }
        // False lets the event go on to its receiver; true would swallow it, and the dialog could
        // not work.
        return false;
    }
};

bool anyDownloadInfoLeft()
{
    // Hidden windows are listed too, so this tells a dialog that was destroyed from one that was
    // merely closed.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<downloadinfo*>(window))
            return true;
    return false;
}

} // namespace

class tst_FindFFmpegDownload : public QObject {
    Q_OBJECT

private slots:
    void init() { setup_ = std::make_unique<FindFFmpegSetup>(); }
    void cleanup() { setup_.reset(); } // its dialogs uninstall before the next ones install
    void downloadShowsItsProgress_data();
    void downloadShowsItsProgress();
    void downloadFailuresAreExplained_data();
    void downloadFailuresAreExplained();

private:
    // Made anew for each data row, as QtTest calls init() and cleanup() around every one, so
    // recorded dialogs and server answers do not carry over.
    std::unique_ptr<FindFFmpegSetup> setup_;
};

void tst_FindFFmpegDownload::downloadShowsItsProgress_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("sendLength");
    QTest::addColumn<QStringList>("labels");

    QStringList tenths { "downloading", "" };
    // The expected texts advance in steps of 8192 bytes: 81920 bytes are ten steps, hence 0, 10
    // and so on up to 90, with no text for 100.
    for (int percent = 0; percent < 100; percent += 10)
        tenths << QStringLiteral("downloading FFmpeg: %1%").arg(percent);
    QTest::newRow("81920 bytes: 0 to 90 %") << "ffmpeg.zip" << 81920 << true << tenths;
    // 8192 of 20000 bytes are 40.96 % and 16384 are 81.92 %, so the figures are cut down, not
    // rounded. The last 3616 bytes bring no further text.
    QTest::newRow("full.7z gets the default prefix")
        << "full.7z" << 20000 << true
        << QStringList { "downloading", "", "downloading FFmpeg / FFprobe: 0%",
               "downloading FFmpeg / FFprobe: 40%", "downloading FFmpeg / FFprobe: 81%" };
    // Without a total there is no percentage to give; the same steps of 8192 appear as plain
    // counts.
    QTest::newRow("no content length: bytes so far")
        << "ffprobe.zip" << 20000 << false
        << QStringList { "downloading", "", "downloading FFprobe: 0 bytes", "downloading FFprobe: 8192 bytes",
               "downloading FFprobe: 16384 bytes" };
}

void tst_FindFFmpegDownload::downloadShowsItsProgress()
{
    QFETCH(QString, target);
    QFETCH(int, size);
    QFETCH(bool, sendLength);
    QFETCH(QStringList, labels);
    setup_->prefsFor(QStringLiteral("Darwin"));
    const auto find = setup_->findFFmpeg();
    const QByteArray body(size, 'x');
    setup_->server.serve(QStringLiteral("/body"), { 200, body, {}, sendLength, -1, {} });
    // Must exist before download() starts, because the dialog is already gone when that call
    // returns.
    DownloadInfoWatcher watcher;

    QVERIFY(find->download(setup_->server.url(QStringLiteral("/body")), setup_->temp(target)));
    QCOMPARE(watcher.labels, labels);
    QCOMPARE(watcher.title, QStringLiteral("Download info"));
    QCOMPARE(watcher.size, QSize(324, 89));
    QCOMPARE(watcher.labelGeometry, QRect(20, 30, 281, 21));
    QVERIFY(contentOf(setup_->temp(target)) == body);
    QVERIFY(!anyDownloadInfoLeft());
    QCOMPARE(setup_->dialogs.texts(), QStringList());
}

void tst_FindFFmpegDownload::downloadFailuresAreExplained_data()
{
    QTest::addColumn<QString>("path"); // on the test server, or a whole address
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("message"); // its beginning

    QTest::newRow("404") << "/missing"
                         << "ffmpeg.zip"
                         << "Download failed: status code 404\nno such file here";
    QTest::newRow("broken connection") << "/cut"
                                       << "ffmpeg.zip"
                                       << "The download from http://127.0.0.1:";
    QTest::newRow("plain http elsewhere") << "http://example.org/ffmpeg.zip"
                                          << "ffmpeg.zip"
                                          << "Refused to download from http://example.org/ffmpeg.zip: "
                                             "only HTTPS addresses are allowed.";
    // The refusal names the address redirected to, not the one asked for, so the HTTPS rule has to
    // hold for the target of a redirect as well.
    QTest::newRow("redirect to plain http") << "/moved"
                                            << "ffmpeg.zip"
                                            << "Refused to download from http://example.org/ffmpeg.zip";
    QTest::newRow("nobody listening") << "http://127.0.0.1:1/ffmpeg.zip"
                                      << "ffmpeg.zip"
                                      << "Something went wrong downloading...";
    QTest::newRow("target cannot be written") << "/body"
                                              << "not-a-folder/ffmpeg.zip"
                                              << "The download could not be written to ";
}

void tst_FindFFmpegDownload::downloadFailuresAreExplained()
{
    QFETCH(QString, path);
    QFETCH(QString, target);
    QFETCH(QString, message);
    setup_->prefsFor(QStringLiteral("Darwin"));
    const auto find = setup_->findFFmpeg();
    // These answers are set up for every row, whichever address the row asks for. "/missing" is
    // not among them, which gives the 404.
    setup_->server.serve(QStringLiteral("/cut"), { 200, QByteArray(81920, 'x'), {}, true, 30000, {} });
    setup_->server.serve(
        QStringLiteral("/moved"), { 301, {}, "http://example.org/ffmpeg.zip", true, -1, {} });
    setup_->server.serve(QStringLiteral("/body"), QByteArray(100, 'x'));
    // A regular file stands where the target path needs a folder, so "not-a-folder/ffmpeg.zip"
    // cannot be created whatever rights the user has.
    writeFile(setup_->temp(QStringLiteral("not-a-folder")), "a file");
    // Rows starting with a slash are looked up on the test server; the others are whole addresses
    // and bypass it.
    const QUrl address = path.startsWith('/') ? setup_->server.url(path) : QUrl(path);

    QVERIFY(!find->download(address, setup_->temp(target)));
    // Checked before calls[0] is read: a failing QCOMPARE leaves the test here instead of reaching
    // into an empty list.
    QCOMPARE(setup_->dialogs.calls.size(), 1);
    QVERIFY2(setup_->dialogs.calls[0].text.startsWith(message), qPrintable(setup_->dialogs.calls[0].text));
    QCOMPARE(setup_->dialogs.calls[0].title, QStringLiteral("Warning"));
    // No partial file may stay under the target name, even where some of the body arrived before
    // the failure.
    QVERIFY(!QFileInfo::exists(setup_->temp(target)));
    QVERIFY(!anyDownloadInfoLeft());
}

QTEST_MAIN(tst_FindFFmpegDownload)
#include "tst_find_ffmpeg_download.moc"
