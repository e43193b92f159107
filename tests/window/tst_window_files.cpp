// Files into the real window: dropped ALE, EDL and media files, File > Open Recent, the
// files named on the command line of the real program, its --help and --version without a
// display; and the window's keys, size and place.

#include "clips/entry_messages.h"
#include "window/program_arguments.h"
#include "window_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>

namespace {

// The path is built from PW_CLIP_FILES_DIR, which the build defines. The drop tests depend on this
// file's name and on the three clips it yields.
const QString edl = QStringLiteral(PW_CLIP_FILES_DIR "/edl/lower_case.edl");

// Two clips at 25 fps, named take1 and take2.
QByteArray aleText()
{
    // An ALE is tab-separated text in which blank lines part the heading, the column names and the
    // data, so the tabs and the empty lines matter. take1 runs ten seconds and take2 five.
    return "Heading\nFIELD_DELIM\tTABS\nVIDEO_FORMAT\t1080\nFPS\t25\n\nColumn\nName\tStart\tEnd\n\nData\n"
           "take1\t10:00:00:00\t10:00:10:00\ntake2\t11:00:00:00\t11:00:05:00\n";
}

// A second of picture at 25 fps whose timecode track starts at 01:00:00:00.
void makeMovie(const QString& path)
{
    QProcess ffmpeg;
    // One second at 25 fps is 25 frames, so the movie runs from 01:00:00:00 to 01:00:01:00. The
    // drop test finds both ends in the clip name 25_01000000_01000100. With -y, ffmpeg overwrites
    // a file without stopping to ask.
    ffmpeg.start("ffmpeg",
        { "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "1", "-timecode",
            "01:00:00:00", path });
    // Also false when ffmpeg could not be started. A failed check returns from this helper alone,
    // but it marks initTestCase as failed, and QTest then skips the test functions.
    QVERIFY(ffmpeg.waitForFinished(60000));
    QCOMPARE(ffmpeg.exitCode(), 0);
}

// Drags the files over the clip list and drops them there, as a file manager would.
void dropFiles(WindowFixture& fixture, const QStringList& paths)
{
    // The events keep only a pointer to this data, so it has to outlive both sendEvent calls.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The pointer of a real drag is over the list's viewport, so the enter event starts there and
    // Qt offers it to the parents until one accepts it.
    QWidget* target = fixture.child<QAbstractItemView>("cliplist")->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted()); // by the window: the list takes only its own rows
    // The drop goes straight to the window, which is the widget that accepted the enter. Its point
    // is therefore converted from the viewport's coordinates to the window's.
    QDropEvent drop(
        fixture.window().mapFromGlobal(target->mapToGlobal(at)), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&fixture.window(), &drop);
    QVERIFY(drop.isAccepted());
}

// The clips' names in list order, so comparing them with an expected list checks the order as well
// as the content.
QStringList names(WindowFixture& fixture)
{
    QStringList shown;
    for (const Ltc_clip& clip : fixture.window().entry().todolist())
        shown << clip.barename;
    return shown;
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program for at most quitAfterMs, then asks it to quit and gives it 30 seconds more. A
// program that ends by itself sooner gets no signal. The output is read after the wait, so it
// includes what was printed on the way out.
Run runWindowProgram(const QStringList& arguments, const QProcessEnvironment& environment, int quitAfterMs)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(PW_WINDOW), arguments);
    if (!program.waitForFinished(quitAfterMs)) {
        program.terminate(); // the quit signal: the window closes and saves its settings
        program.waitForFinished(30000);
    }
    return { program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
        QString::fromUtf8(program.readAllStandardError()) };
}

} // namespace

// QTest runs the private slots in the order declared, initTestCase first, and calls a test once
// for each row of the _data slot that shares its name. The ALE and the movie are made once and
// then only read, while the tests of the window each build their own WindowFixture, so no clip
// list carries over from one to the next.
class TestWindowFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dropEachKind_data();
    void dropEachKind();
    void dropOfOtherDataIgnored();
    void openRecent();
    void commandLine_data();
    void commandLine();
    void programOpensFilesAtStart();
    void helpAndVersionWithoutDisplay_data();
    void helpAndVersionWithoutDisplay();
    void shortcuts_data();
    void shortcuts();
    void geometryRemembered();
    void clipListGrowsWithTheWindow();
    void tooltipsOnUnlabelledControls();

private:
    // Deleted with the test object, along with the files in it. openRecent adds list0.ale to
    // list8.ale here, names that do not clash with list.ALE.
    QTemporaryDir folder_;
    QString ale_;
    QString movie_;
};

void TestWindowFiles::initTestCase()
{
    // The upper-case extension is deliberate: the first drop row checks that it is still taken for
    // an ALE.
    ale_ = folder_.filePath("list.ALE");
    writeFile(ale_, aleText());
    movie_ = folder_.filePath("shot.mov");
    makeMovie(movie_);
}

// The files column holds the marks @ale, @edl and @movie, which dropEachKind turns into paths. The
// recent column counts the entries expected in the recent lists: an ALE or an EDL adds one, a
// media file none.
void TestWindowFiles::dropEachKind_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("recent");

    QTest::newRow("ALE, upper-case extension") << QStringList { "@ale" } << QStringList { "take1", "take2" }
                                               << "list.ALE: 2 clips added; 2 in the list" << 1;
    QTest::newRow("EDL") << QStringList { "@edl" }
                         << QStringList { "001_a001", "002_b001", "003_Lower Title" }
                         << "lower_case.edl: 3 clips added; 3 in the list" << 1;
    QTest::newRow("media file") << QStringList { "@movie" } << QStringList { "25_01000000_01000100" }
                                << "shot.mov: 1 clip added; 1 in the list" << 0;
    // The clips follow the order of the drop: 1 from the movie, 2 from the ALE and 3 from the EDL
    // make 6. Only the two lists count as recent. With several files the status gives their number
    // instead of a name.
    QTest::newRow("all three at once")
        << QStringList { "@movie", "@ale", "@edl" }
        << QStringList { "25_01000000_01000100", "take1", "take2", "001_a001", "002_b001", "003_Lower Title" }
        << "3 files: 6 clips added; 6 in the list" << 2;
}

void TestWindowFiles::dropEachKind()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, clips);
    QFETCH(QString, status);
    QFETCH(int, recent);
    files.replaceInStrings("@ale", ale_).replaceInStrings("@edl", edl).replaceInStrings("@movie", movie_);

    // Preset to 25, the rate that aleText and makeMovie write.
    WindowFixture fixture({ { "colorsystem", "25" } });
    dropFiles(fixture, files);
    // Retries while events are processed, so the import may end after the drop has returned. The
    // checks below look only once, so the status and the recent lists must be ready when the last
    // clip shows.
    QTRY_COMPARE(names(fixture), clips);
    QCOMPARE(fixture.child<QLabel>("info")->text(), status);
    // The setting holds one path per line. Splitting an empty text would give one empty part, so
    // empty parts are skipped to make no lists count as 0.
    QCOMPARE(fixture.window().prefs().text(SettingKey::recentLists).split('\n', Qt::SkipEmptyParts).size(),
        recent);
}

// The text looks like a timecode, but the data carries no file URLs, so the window must leave the
// drag unaccepted.
void TestWindowFiles::dropOfOtherDataIgnored()
{
    WindowFixture fixture;
    QMimeData data;
    data.setText("10:00:00:00");
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&fixture.window(), &enter);
    QVERIFY(!enter.isAccepted());
}

void TestWindowFiles::openRecent()
{
    WindowFixture fixture;
    // Nine lists opened, the first one twice: it comes back to the top, once, and the oldest go.
    QStringList lists;
    for (int i = 0; i < 9; ++i) {
        lists << folder_.filePath(QStringLiteral("list%1.ale").arg(i));
        writeFile(lists.last(), aleText());
    }
    // Ten opens in all: list0 to list8, then list0 again.
    for (const QString& list : lists + QStringList { lists.first() }) {
        // The path is queued before the action is triggered, because the fixture's chooser answers
        // from this list.
        fixture.dialogs.paths << list;
        fixture.child<QAction>("actionOpen_ALE")->trigger();
    }
    auto* menu = fixture.child<QMenu>("menuOpen_Recent");
    // Emitted by hand to stand for opening the menu, which is never popped up here.
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    // After the ten opens the order is 0, 8, 7, 6, 5, 4, 3, 2, 1. The menu shows eight, so list1
    // drops off the end.
    QCOMPARE(items,
        (QStringList { "&1 list0.ale", "&2 list8.ale", "&3 list7.ale", "&4 list6.ale", "&5 list5.ale",
            "&6 list4.ale", "&7 list3.ale", "&8 list2.ale" }));
    // The entry shows only the file name, and its tooltip gives the full path. Index 1 is "&2
    // list8.ale".
    QCOMPARE(menu->actions().at(1)->toolTip(), QDir::toNativeSeparators(lists[8]));

    // Picking one imports it again, as Open ALE does.
    fixture.window().entry().clear_list();
    // Index 2 is "&3 list7.ale". The list was emptied just before, so the two names can only come
    // from this import.
    menu->actions().at(2)->trigger();
    QCOMPARE(names(fixture), (QStringList { "take1", "take2" }));
    QCOMPARE(
        fixture.child<QLabel>("info")->text(), QStringLiteral("list7.ale: 2 clips added; 2 in the list"));

    // Kept across runs.
    fixture.reopen();
    emit fixture.child<QMenu>("menuOpen_Recent")->aboutToShow();
    // list7 is first because picking it from the menu moved it to the top, ahead of list0. The
    // menu is looked up again after reopen instead of going through the earlier pointer.
    QCOMPARE(
        fixture.child<QMenu>("menuOpen_Recent")->actions().first()->text(), QStringLiteral("&1 list7.ale"));
}

// The action is kept as an int, a type QTest can store and print without registering the enum.
// qtOptionsLeft says whether Qt's own options are still among the arguments: with it, -style is
// passed over and a.ale is still a file, while --fast is refused.
void TestWindowFiles::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("qtOptionsLeft");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("files");

    const int run = int(ProgramArguments::Action::Run);
    QTest::newRow("files") << QStringList { "a.ale", "b.edl" } << false << run
                           << QStringList { "a.ale", "b.edl" };
    QTest::newRow("--help wins") << QStringList { "a.ale", "--help" } << true
                                 << int(ProgramArguments::Action::Help) << QStringList { "a.ale" };
    QTest::newRow("--version") << QStringList { "--version" } << true
                               << int(ProgramArguments::Action::Version) << QStringList();
    QTest::newRow("Qt's options left for Qt")
        << QStringList { "-style", "a.ale" } << true << run << QStringList { "a.ale" };
    QTest::newRow("an unknown option")
        << QStringList { "--fast" } << true << int(ProgramArguments::Action::Refused) << QStringList();
    QTest::newRow("after --, a file named like an option")
        << QStringList { "--", "--odd.ale" } << false << run << QStringList { "--odd.ale" };
}

void TestWindowFiles::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, qtOptionsLeft);
    QFETCH(int, action);
    QFETCH(QStringList, files);
    const ProgramArguments read = readProgramArguments(arguments, qtOptionsLeft);
    QCOMPARE(int(read.action), action);
    QCOMPARE(read.files, files);
}

// The real program: `pulsewright FILE...` imports them once its window is up. A quit signal
// closes the window, which saves its settings.
void TestWindowFiles::programOpensFilesAtStart()
{
    // HOME and XDG_DATA_HOME point into this folder, so the program starts without the user's
    // settings and writes its own where the test can read them.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The import has to be done within these 3 seconds, since the quit signal follows. The
    // settings file read below is written as the window closes.
    const Run run = runWindowProgram({ "-platform", "offscreen", movie_ }, environment, 3000);
    QCOMPARE(run.exitCode, 0);
    QFile settings(home.filePath("data/Ombrel/Pulsewright/preferences.json"));
    QVERIFY2(settings.open(QIODevice::ReadOnly), qPrintable(run.out + run.err));
    const QJsonObject stored = QJsonDocument::fromJson(settings.readAll()).object();
    // The media import keeps the file's folder for the next chooser.
    QCOMPARE(stored.value("lastloc").toString(), QFileInfo(movie_).absolutePath());
}

void TestWindowFiles::helpAndVersionWithoutDisplay_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");
    QTest::newRow("pulsewright --version") << PW_WINDOW << "--version"
                                           << "pulsewright 1.9.6\n";
    QTest::newRow("pulsewright --help") << PW_WINDOW << "--help"
                                        << "Usage: pulsewright [FILE...]";
    QTest::newRow("pulsewright-render --version") << PW_RENDER << "--version"
                                                  << "pulsewright-render 1.9.6\n";
}

void TestWindowFiles::helpAndVersionWithoutDisplay()
{
    QFETCH(QString, program);
    QFETCH(QString, option);
    QFETCH(QString, output);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With QT_QPA_PLATFORM left in place, an offscreen setting inherited from the test run could
    // hide that the program needs a display.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, { option });
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    // Only the start is compared. The version rows include the line end, so the number must be
    // complete, while the help row checks just the usage line.
    QVERIFY(QString::fromUtf8(process.readAllStandardOutput()).startsWith(output));
    // A complaint from Qt about a missing display would appear here, even if the exit code were 0.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
}

void TestWindowFiles::shortcuts_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected"); // the chooser or box it opens, or what it does

    QTest::newRow("Ctrl+O Open ALE") << QKeySequence("Ctrl+O") << "openFileName Open ALE File...";
    QTest::newRow("Ctrl+Shift+O Open EDL") << QKeySequence("Ctrl+Shift+O") << "openFileName Open EDL File...";
    QTest::newRow("Ctrl+M media") << QKeySequence("Ctrl+M") << "openFileNames Select one or more clips.";
    QTest::newRow("Ctrl+R Render") << QKeySequence("Ctrl+R") << "existingDirectory render to:";
    QTest::newRow("Enter in the in field adds the clip") << QKeySequence(Qt::Key_Return) << "clip added";
    QTest::newRow("Ctrl+Q quits") << QKeySequence("Ctrl+Q") << "closed";
}

void TestWindowFiles::shortcuts()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    WindowFixture fixture;
    ClipEntry& entry = fixture.window().entry();
    tellEntry(entryMessages(entry.set_tc_in("10000000")), fixture.window());
    tellEntry(entryMessages(entry.set_tc_duration("00000100")), fixture.window());
    // The Enter row starts with an empty list, so that the one clip counted below is proof that
    // the key added it. The other rows start with a clip in place.
    if (expected != "clip added")
        tellEntry(entryMessages(entry.add_clip()), fixture.window());
    // Keys go to the field that has the focus; the window's shortcuts take theirs first.
    QTest::keySequence(fixture.child<QLineEdit>("tc_in"), keys);
    // Runs what the key left in the event loop before the results are checked.
    QCoreApplication::processEvents();

    if (expected == "clip added") {
        QCOMPARE(entry.todolist().size(), 1);
    } else if (expected == "closed") {
        QVERIFY(!fixture.window().isVisible());
    } else {
        // Checked first, because a failed comparison returns and so keeps calls[0] from being read
        // when nothing was opened.
        QCOMPARE(fixture.dialogs.calls.size(), 1);
        QCOMPARE(fixture.dialogs.calls[0].kind + " " + fixture.dialogs.calls[0].title, expected);
    }
}

void TestWindowFiles::geometryRemembered()
{
    WindowFixture fixture;
    QCOMPARE(fixture.window().minimumSize(), QSize(1162, 633));
    // Larger than the minimum both ways, so the minimum does not change the size asked for.
    fixture.window().setGeometry(40, 60, 1300, 760);
    // Read back instead of reusing the numbers above, so an adjustment by the platform does not
    // count as a failure.
    const QRect placed = fixture.window().geometry();
    fixture.reopen();
    QCOMPARE(fixture.window().geometry(), placed);
}

void TestWindowFiles::clipListGrowsWithTheWindow()
{
    WindowFixture fixture;
    QWidget* list = fixture.child<QWidget>("cliplist");
    QWidget* render = fixture.child<QWidget>("render");
    QWidget* remove = fixture.child<QWidget>("remove_clips");
    QWidget* area = fixture.window().centralWidget();
    const QSize areaBefore = area->size();
    const QRect listBefore = list->geometry();
    const QRect renderBefore = render->geometry();
    const QRect removeBefore = remove->geometry();
    fixture.window().resize(fixture.window().width() + 200, fixture.window().height() + 100);
    // Waits for the layout to follow the resize; the geometry read below is out of date until
    // then.
    QTRY_COMPARE(area->width(), areaBefore.width() + 200);
    QCOMPARE(list->width(), listBefore.width() + 200);
    // The list must gain exactly what the central area gains, which need not be the window's 100
    // pixels. The next check rules out a growth of zero, with which this one would prove nothing.
    QCOMPARE(list->height(), listBefore.height() + area->height() - areaBefore.height());
    QVERIFY(area->height() > areaBefore.height());
    QCOMPARE(list->pos(), listBefore.topLeft());
    // The render button stays where it was, while remove_clips keeps its size and moves right by
    // the full 200 pixels, staying beside the list's edge.
    QCOMPARE(render->geometry(), renderBefore);
    QCOMPARE(remove->geometry(), removeBefore.translated(200, 0));

    // Never smaller than its first size.
    fixture.window().resize(400, 300);
    QCOMPARE(fixture.window().size(), fixture.window().minimumSize());
}

void TestWindowFiles::tooltipsOnUnlabelledControls()
{
    WindowFixture fixture;
    // The name is passed as the failure message, so a missing tooltip is reported with the control
    // it belongs to.
    for (const char* name : { "checkBox_UB", "checkBox_BITC", "checkBox_addLTCtoVITC", "checkBox_VITCout",
             "checkBox_LTCout", "checkBox_lowpass", "checkBox_allinone", "render", "stop", "move_up",
             "move_down", "remove_clips", "tc_in", "UserBits" })
        QVERIFY2(!fixture.child<QWidget>(name)->toolTip().isEmpty(), name);
    QVERIFY(fixture.child<QWidget>("stop")->toolTip().contains("Esc"));
}

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestWindowFiles)
#include "tst_window_files.moc"
