// The discovery that runs when video output is switched on, and the picker.

#include "ffmpeg_test_files.h"
#include "local_http_server.h"
#include "prefs/prefs.h"
#include "sandbox_platform.h"
#include "scripted_dialogs.h"
#include "test_files.h"
#include "window/find_ffmpeg.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// These texts are compared whole, line breaks included, so a change of wording in the dialogs has
// to be made here too.
const QString question = QStringLiteral("FFmpeg and/or FFprobe could not be found\n"
                                        "Shall I download and install it?\n"
                                        "(Nothing will work without it!)\n"
                                        "It might take a while,\n"
                                        "but I'll warn you when it's done.)");
const QString notFoundHere = QStringLiteral("FFmpeg and/or FFprobe could not be found.\n"
                                            "Install them with your system's package manager "
                                            "(for example \"sudo apt install ffmpeg\"),\n"
                                            "or choose them with \"Pick FFmpeg\" in the \"Setup\" menu.");
// Shown by the picker, not by the discovery. It breaks its lines with HTML, where the two texts
// above use newlines.
const QString pickFailed
    = QStringLiteral("FFmpeg / FFprobe could not be found!<br>Download it from here:<br><br>"
                     "<a href=\"https://ffmpeg.org/download.html\">FFmpeg builds for your system</a>"
                     "<br><br>See the manual about installing it.");

} // namespace

class tst_FindFFmpeg : public QObject {
    Q_OBJECT

private slots:
    void init();
    void discovery_data();
    void discovery();
    void pickerStartsInTheFolderOfFFmpeg_data();
    void pickerStartsInTheFolderOfFFmpeg();
    void picker_data();
    void picker();

private:
    // A working and a broken program in `programs`, and prefs of the platform.
    std::unique_ptr<Prefs> prefsFor(const QString& systemName, bool ffmpegWorks, bool ffprobeWorks);

    // Held by pointer so that init() can swap in a new folder; the two program paths below point
    // into it.
    std::unique_ptr<QTemporaryDir> root_;
    QString working_;
    QString broken_;
    // Serves no file in these tests; it is there to record requests that should not happen.
    LocalHttpServer server_;
};

// Qt Test calls this before every test function and again before every data row, so no row sees
// programs left by another. Assigning the new folder deletes the previous one.
void tst_FindFFmpeg::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    working_ = root_->filePath(QStringLiteral("working"));
    broken_ = root_->filePath(QStringLiteral("broken"));
    writeProgram(working_, workingProgram);
    // Runs and prints a version line, yet has to count as broken: such output alone must not
    // satisfy the probe.
    writeProgram(broken_, "echo 'ffmpeg version 6'\n");
}

// Either way the path leads to an existing program, so a failed discovery comes from how the
// program behaves, not from a missing file.
std::unique_ptr<Prefs> tst_FindFFmpeg::prefsFor(
    const QString& systemName, bool ffmpegWorks, bool ffprobeWorks)
{
    auto prefs = std::make_unique<Prefs>(injectedPlatform(systemName, root_->path()));
    prefs->setText(SettingKey::FFmpeg, ffmpegWorks ? working_ : broken_);
    prefs->setText(SettingKey::FFprobe, ffprobeWorks ? working_ : broken_);
    return prefs;
}

void tst_FindFFmpeg::discovery_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<bool>("ffmpegWorks");
    QTest::addColumn<bool>("ffprobeWorks");
    QTest::addColumn<QString>("shownKind");
    QTest::addColumn<QString>("shownText");

    QTest::newRow("both work: nothing shown") << "Darwin" << true << true << QString() << QString();
    // One broken program of the two is enough to bring up the dialog; this row and the next break
    // a different one each.
    QTest::newRow("macOS, FFprobe broken: the question")
        << "Darwin" << true << false << "question" << question;
    QTest::newRow("Windows, FFmpeg broken: the question")
        << "Windows" << false << true << "question" << question;
    QTest::newRow("Linux, both broken: how to install them, no question")
        << "Linux" << false << false << "about" << notFoundHere;
    QTest::newRow("Linux, both work: nothing shown") << "Linux" << true << true << QString() << QString();
}

void tst_FindFFmpeg::discovery()
{
    QFETCH(QString, systemName);
    QFETCH(bool, ffmpegWorks);
    QFETCH(bool, ffprobeWorks);
    QFETCH(QString, shownKind);
    QFETCH(QString, shownText);
    auto prefs = prefsFor(systemName, ffmpegWorks, ffprobeWorks);
    // Taken before the discovery runs, to show at the end that neither a silent discovery nor a
    // refused question changes the settings.
    const QByteArray before = prefs->serialized();
    ScriptedDialogs dialogs;
    dialogs.answers << false; // the question, if asked, is answered No
    // All download addresses lead to the local server, so an attempt to fetch something would show
    // up in requested().
    FFmpegSources everythingHere { server_.url("/a"), server_.url("/b"), server_.url("/c"), server_.url("/d"),
        true };

    // The constructor itself runs the discovery, so the dialogs can be checked right after it.
    FindFFmpeg find(nullptr, *prefs, AppContext(QStringList()), everythingHere);
    QCOMPARE(dialogs.calls.size(), shownKind.isEmpty() ? 0 : 1);
    if (!shownKind.isEmpty()) {
        QCOMPARE(dialogs.calls[0].kind, shownKind);
        QCOMPARE(dialogs.calls[0].title, QStringLiteral("Warning"));
        QCOMPARE(dialogs.calls[0].text, shownText);
        // Yes is the default button of the question; the plain message on Linux has no such
        // default and reports false.
        QCOMPARE(dialogs.calls[0].yesIsDefault, shownKind == QLatin1String("question"));
    }
    QCOMPARE(prefs->serialized(), before);
    QCOMPARE(server_.requested(), QStringList());
}

void tst_FindFFmpeg::pickerStartsInTheFolderOfFFmpeg_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<QString>("ffmpeg");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("filter");

    QTest::newRow("macOS") << "Darwin"
                           << "/Applications/ffmpeg"
                           << "/Applications"
                           << "FFmpeg (ffmpeg)";
    // Without a folder in the setting the dialog gets an empty start folder, not the current one
    // or the root.
    QTest::newRow("Linux, a bare name has no folder") << "Linux"
                                                      << "ffmpeg"
                                                      << ""
                                                      << "FFmpeg (ffmpeg)";
    // Cutting the text at its last slash would leave nothing here; the root itself is expected.
    QTest::newRow("file at the root") << "Linux"
                                      << "/ffmpeg"
                                      << "/"
                                      << "FFmpeg (ffmpeg)";
    // The backslashes have to be understood as separators whatever system the test runs on,
    // because the system name is injected.
    QTest::newRow("Windows") << "Windows"
                             << "C:\\Users\\me\\FFmpeg\\ffmpeg.exe"
                             << "C:\\Users\\me\\FFmpeg"
                             << "FFmpeg (FFmpeg.*)";
    // The folder is still cut at the backslash, but the filter is the ordinary one: the Windows
    // filter depends on the exact name, not on a part of it.
    QTest::newRow("a system name that only contains Windows") << "Windows_NT"
                                                              << "C:\\bin\\ffmpeg.exe"
                                                              << "C:\\bin"
                                                              << "FFmpeg (ffmpeg)";
}

void tst_FindFFmpeg::pickerStartsInTheFolderOfFFmpeg()
{
    QFETCH(QString, systemName);
    QFETCH(QString, ffmpeg);
    QFETCH(QString, folder);
    QFETCH(QString, filter);
    auto prefs = prefsFor(systemName, false, false);
    ScriptedDialogs dialogs;
    // Both programs are broken, so a discovery would add a dialog of its own and the count of one
    // below would fail.
    const auto find = FindFFmpeg::withoutDiscovery(nullptr, *prefs, AppContext(QStringList()));
    // Set after the object is made, so the picker has to read the setting when it opens, not keep
    // an earlier value.
    prefs->setText(SettingKey::FFmpeg, ffmpeg);
    const QByteArray before = prefs->serialized();

    // No path was scripted, which the dialog treats as a cancel.
    find->pickFFmpeg(); // cancelled; no discovery before it, though nothing works
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls[0].kind, QStringLiteral("openFileName"));
    QCOMPARE(dialogs.calls[0].title, QStringLiteral("Pick FFmpeg:"));
    QCOMPARE(dialogs.calls[0].text, folder);
    QCOMPARE(dialogs.calls[0].filter, filter);
    QCOMPARE(prefs->serialized(), before);
}

// The last two columns tell which settings the pick replaces. They are independent: either program
// can be taken over while the other keeps its old path.
void tst_FindFFmpeg::picker_data()
{
    QTest::addColumn<QString>("systemName");
    QTest::addColumn<bool>("pickedWorks");
    QTest::addColumn<QString>("ffprobeName"); // the working FFprobe beside it; empty: none
    QTest::addColumn<bool>("ffmpegSet");
    QTest::addColumn<bool>("ffprobeSet");

    QTest::newRow("FFmpeg and FFprobe work") << "Darwin" << true << "FFprobe" << true << true;
    QTest::newRow("lower-case ffprobe is found too") << "Linux" << true << "ffprobe" << true << true;
    QTest::newRow("Windows: ffprobe.exe is found") << "Windows" << true << "ffprobe.exe" << true << true;
    // The .exe name counts only on Windows, so on macOS this working program is passed over and
    // the old FFprobe stays set.
    QTest::newRow("ffprobe.exe elsewhere is not looked for")
        << "Darwin" << true << "ffprobe.exe" << true << false;
    QTest::newRow("no FFprobe: FFmpeg is kept") << "Darwin" << true << "" << true << false;
    // The reverse of the row above: FFprobe beside the picked file is taken over even though the
    // picked file itself is refused.
    QTest::newRow("picked program broken: FFprobe is kept")
        << "Darwin" << false << "FFprobe" << false << true;
}

void tst_FindFFmpeg::picker()
{
    QFETCH(QString, systemName);
    QFETCH(bool, pickedWorks);
    QFETCH(QString, ffprobeName);
    QFETCH(bool, ffmpegSet);
    QFETCH(bool, ffprobeSet);
    auto prefs = prefsFor(systemName, true, true);
    ScriptedDialogs dialogs;
    // Both programs work at this point, so the discovery in the constructor shows nothing and the
    // first dialog recorded is the picker's.
    FindFFmpeg find(nullptr, *prefs, AppContext(QStringList()));
    const QString picked = root_->filePath(QStringLiteral("picked/ffmpeg"));
    // The folder has to exist before programs can be written into it.
    QDir().mkpath(root_->filePath(QStringLiteral("picked")));
    // The broken program ends with exit code 0 but prints nothing, so a successful exit alone must
    // not be enough either.
    writeProgram(picked, pickedWorks ? workingProgram : QByteArray("exit 0\n"));
    if (!ffprobeName.isEmpty())
        writeProgram(root_->filePath(QStringLiteral("picked/") + ffprobeName), workingProgram);
    // The scripted answer to the file dialog; it must be in place before pickFFmpeg() asks.
    dialogs.paths << picked;

    find.pickFFmpeg();
    // A setting that is not replaced must still hold the working program from the start, not
    // become empty.
    QCOMPARE(prefs->text(SettingKey::FFmpeg), ffmpegSet ? picked : working_);
    QCOMPARE(prefs->text(SettingKey::FFprobe),
        ffprobeSet ? root_->filePath(QStringLiteral("picked/") + ffprobeName) : working_);
    // Call 0 is the file dialog, call 1 the message with the result.
    QCOMPARE(dialogs.calls.size(), 2);
    // Success is reported only when both were found. With just one of them the user gets the
    // warning, although that one has been stored.
    if (ffmpegSet && ffprobeSet) {
        QCOMPARE(dialogs.calls[1].title, QStringLiteral("happy happy joy joy"));
        QCOMPARE(dialogs.calls[1].text, QStringLiteral("Ok, seems to work!"));
    } else {
        QCOMPARE(dialogs.calls[1].title, QStringLiteral("Warning"));
        QCOMPARE(dialogs.calls[1].text, pickFailed);
    }
}

QTEST_MAIN(tst_FindFFmpeg)
#include "tst_find_ffmpeg.moc"
