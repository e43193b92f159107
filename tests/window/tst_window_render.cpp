// Rendering from the real window: Stop during the LTC run and during the movies, closing the
// window during a render, the quit signals' way out, the question before files are replaced,
// and the progress bar.

#include "clips/entry_messages.h"
#include "window/render_progress.h"
#include "window_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Clips at 25 fps named a, b, c...: the first `shortClips` last a second, the rest an hour, so
// a stop lands in the first long one.
void addClips(WindowFixture& fixture, int shortClips, int longClips)
{
    ClipEntry& entry = fixture.window().entry();
    entry.selectRate(QStringLiteral("25"));
    for (int i = 0; i < shortClips + longClips; ++i) {
        tellEntry(entryMessages(entry.set_tc_duration(
                      i < shortClips ? QStringLiteral("00000100") : QStringLiteral("01000000"))),
            fixture.window());
        tellEntry(entryMessages(entry.set_tc_in(
                      QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + QStringLiteral("000000"))),
            fixture.window());
        tellEntry(entryMessages(entry.add_clip(QString(QChar('a' + i)))), fixture.window());
    }
}

// Runs `work` from the event loop once `ready` holds: inside the render's status messages.
void when(std::function<bool()> ready, std::function<void()> work)
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, ready, work] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        work();
    });
    poll->start();
}

// The render runs from the event loop after the click; its LTC part ends before this returns.
void startRender(WindowFixture& fixture, bool byButton = false)
{
    if (byButton)
        QTest::mouseClick(fixture.child<QPushButton>("render"), Qt::LeftButton);
    else
        fixture.child<QAction>("actionRender")->trigger();
    QCoreApplication::processEvents();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The bytes written so far of `name` (such as "c.wav"), which grows under a hidden temporary
// name beside its own until it is complete; -1 while it is not being written.
qint64 bytesBeingWritten(const QString& folder, const QString& name)
{
    const QFileInfo final(name);
    const QFileInfoList writing = QDir(folder).entryInfoList(
        { "." + final.completeBaseName() + ".pw-*." + final.suffix() }, QDir::Files | QDir::Hidden);
    return writing.isEmpty() ? -1 : writing.first().size();
}

// Nothing left under a temporary name.
bool noTemporaryFiles(const QString& folder)
{
    return QDir(folder).entryList({ ".*.pw-*" }, QDir::Files | QDir::Hidden).isEmpty();
}

// Whether an FFmpeg started by this process is still running.
bool ffmpegRunning()
{
    const QString self = QString::number(QCoreApplication::applicationPid());
    for (const QString& pid : QDir("/proc").entryList({ "[0-9]*" }, QDir::Dirs)) {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString line = QString::fromLatin1(stat.readAll());
        // pid (comm) state ppid ...
        const QString comm = line.section('(', 1).section(')', 0, 0);
        const QString parent = line.section(')', 1).split(' ', Qt::SkipEmptyParts).value(1);
        if (comm == "ffmpeg" && parent == self)
            return true;
    }
    return false;
}

} // namespace

class TestWindowRender : public QObject {
    Q_OBJECT

private slots:
    void stopDuringLtc_data();
    void stopDuringLtc();
    void stopDuringMovies();
    void closeDuringRender_data();
    void closeDuringRender();
    void quitSignalStopsWithoutAsking();
    void overwriteAsked_data();
    void overwriteAsked();
    void progressBar();
    void allInOneFollowedFromTheNextClip();
    void paintedSizeStored_data();
    void paintedSizeStored();
};

void TestWindowRender::stopDuringLtc_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Stop button") << "button";
    QTest::newRow("Escape") << "Escape";
}

void TestWindowRender::stopDuringLtc()
{
    QFETCH(QString, how);
    QTemporaryDir out;
    WindowFixture fixture;
    addClips(fixture, 2, 2);
    fixture.dialogs.paths << out.path();
    QElapsedTimer clock;
    qint64 stoppedAfter = -1;
    when([&] { return bytesBeingWritten(out.path(), "c.wav") >= 0; },
        [&] {
            auto* stop = fixture.child<QPushButton>("stop");
            QVERIFY(stop->isEnabled());
            clock.start();
            if (how == "button")
                QTest::mouseClick(stop, Qt::LeftButton);
            else
                QTest::keyClick(&fixture.window(), Qt::Key_Escape);
            when([&] { return fixture.child<QLabel>("info")->text().startsWith("Stopped"); },
                [&] { stoppedAfter = clock.elapsed(); });
        });
    startRender(fixture, true);

    QVERIFY(clock.isValid());
    // The run looks at Stop before every frame, well within a second; the bound is loose for
    // a loaded machine and still far below the rest of an hour's clip and the next one.
    QVERIFY2(stoppedAfter < 3000, qPrintable(QString::number(stoppedAfter)));
    QCOMPARE(filesIn(out.path()), (QStringList { "a.wav", "b.wav" }));
    QVERIFY(noTemporaryFiles(out.path()));
    QCOMPARE(fixture.child<QLabel>("info")->text(),
        QStringLiteral("Stopped: kept 2 complete files in %1 (a.wav, b.wav); removed the unfinished c.wav")
            .arg(out.path()));
    QVERIFY(!fixture.child<QPushButton>("stop")->isEnabled());
    QVERIFY(!fixture.window().findChild<RenderProgress*>()->isVisible());
    QVERIFY(fixture.dialogs.texts("about").isEmpty());
}

void TestWindowRender::stopDuringMovies()
{
    QTemporaryDir out;
    WindowFixture fixture({ { "VITCout", true }, { "LTCout", false }, { "addLTCtoVITC", true },
        { "codec", "PNG" }, { "FFmpeg", "ffmpeg" } });
    addClips(fixture, 1, 1);
    fixture.dialogs.paths << out.path();
    bool stopped = false;
    // The first movie made, the second under way.
    when([&] { return bytesBeingWritten(out.path(), "b.mov") > 0; },
        [&] {
            QVERIFY(ffmpegRunning());
            fixture.child<QAction>("actionStop")->trigger();
            stopped = true;
        });
    startRender(fixture);
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 60000);

    QVERIFY(!ffmpegRunning());
    QCOMPARE(filesIn(out.path()), (QStringList { "a.mov", "a.wav", "b.wav" }));
    QVERIFY(noTemporaryFiles(out.path()));
    QCOMPARE(fixture.child<QLabel>("info")->text(),
        QStringLiteral(
            "Stopped: kept 3 complete files in %1 (a.wav, b.wav, a.mov); removed the unfinished b.mov")
            .arg(out.path()));
    QTRY_VERIFY(!fixture.child<QPushButton>("stop")->isEnabled());
    // The stopped movies' end brings no message and no "all done".
    QTest::qWait(50);
    QVERIFY(fixture.dialogs.texts("about").isEmpty());
    QVERIFY(fixture.child<QLabel>("info")->text().startsWith("Stopped"));
}

void TestWindowRender::closeDuringRender_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Stop and quit") << true;
    QTest::newRow("Cancel: the render goes on") << false;
}

void TestWindowRender::closeDuringRender()
{
    QFETCH(bool, answer);
    QTemporaryDir out;
    WindowFixture fixture;
    addClips(fixture, 1, 1);
    fixture.dialogs.paths << out.path();
    fixture.dialogs.answers << answer;
    bool closed = true;
    when([&] { return bytesBeingWritten(out.path(), "b.wav") >= 0; },
        [&] { closed = fixture.window().close(); });
    startRender(fixture);

    QCOMPARE(fixture.dialogs.texts("confirm"), QStringList { "A render is running. Stop it and quit?" });
    QCOMPARE(fixture.dialogs.callsOf("confirm").first().filter, QStringLiteral("Stop and quit"));
    QVERIFY(!closed); // the close waits for the LTC run to end
    QCOMPARE(fixture.window().isVisible(), !answer);
    QCOMPARE(filesIn(out.path()), answer ? QStringList { "a.wav" } : (QStringList { "a.wav", "b.wav" }));
    QVERIFY(noTemporaryFiles(out.path()));
    // The settings were written on the way out only.
    QCOMPARE(fixture.settingsFile().value("lastrenderloc").toString(), answer ? out.path() : QString());
}

void TestWindowRender::quitSignalStopsWithoutAsking()
{
    QTemporaryDir out;
    WindowFixture fixture;
    addClips(fixture, 1, 1);
    fixture.dialogs.paths << out.path();
    when([&] { return bytesBeingWritten(out.path(), "b.wav") >= 0; },
        [&] { fixture.window().closeStoppingRender(); });
    startRender(fixture);

    QVERIFY(fixture.dialogs.callsOf("confirm").isEmpty());
    QVERIFY(!fixture.window().isVisible());
    QCOMPARE(filesIn(out.path()), QStringList { "a.wav" });
    QVERIFY(noTemporaryFiles(out.path()));
}

void TestWindowRender::overwriteAsked_data()
{
    QTest::addColumn<int>("existing");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question"); // empty: none asked

    QTest::newRow("nothing there: no question") << 0 << true << QString();
    QTest::newRow("one file, Replace") << 1 << true << "Replace 1 existing file?\n\n@/a.wav";
    QTest::newRow("three files, Cancel")
        << 3 << false << "Replace 3 existing files?\n\n@/a.wav\n@/b.wav\n@/c.wav";
    QTest::newRow("seven files: the first five named")
        << 7 << false
        << "Replace 7 existing files?\n\n@/a.wav\n@/b.wav\n@/c.wav\n@/d.wav\n@/e.wav\nand 2 more";
}

void TestWindowRender::overwriteAsked()
{
    QFETCH(int, existing);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QTemporaryDir out;
    for (int i = 0; i < existing; ++i)
        writeFile(out.filePath(QString(QChar('a' + i)) + ".wav"), "old");
    WindowFixture fixture;
    addClips(fixture, 7, 0);
    fixture.dialogs.paths << out.path();
    fixture.dialogs.answers << answer;
    startRender(fixture);

    question.replace('@', QDir::toNativeSeparators(out.path()));
    QCOMPARE(fixture.dialogs.texts("confirm"), question.isEmpty() ? QStringList() : QStringList { question });
    if (!question.isEmpty()) {
        QCOMPARE(fixture.dialogs.titles("confirm"), QStringList { "Replace files" });
        QCOMPARE(fixture.dialogs.callsOf("confirm").first().filter, QStringLiteral("Replace"));
    }
    const bool rendered = question.isEmpty() || answer;
    QCOMPARE(filesIn(out.path()).size(), rendered ? 7 : existing);
    QCOMPARE(readFile(out.filePath("a.wav")) == "old", existing > 0 && !rendered);
}

void TestWindowRender::progressBar()
{
    QTemporaryDir out;
    WindowFixture fixture;
    addClips(fixture, 0, 2);
    fixture.dialogs.paths << out.path();
    QString seen;
    int percent = -1;
    bool visible = false;
    when([&] { return bytesBeingWritten(out.path(), "b.wav") >= 0; },
        [&] {
            auto* progress = fixture.window().findChild<RenderProgress*>();
            // Wait for the second file's first figures.
            when([progress] { return progress->text().contains("b.wav"); },
                [&, progress] {
                    seen = progress->text();
                    percent = progress->percent();
                    visible = progress->isVisible();
                });
        });
    startRender(fixture);

    QVERIFY2(seen.startsWith("LTC clip 2 of 2: b.wav"), qPrintable(seen));
    QVERIFY2(percent >= 50 && percent < 100, qPrintable(QString::number(percent)));
    QVERIFY(visible);
    QVERIFY(!fixture.window().findChild<RenderProgress*>()->isVisible());
    QCOMPARE(
        fixture.child<QLabel>("info")->text(), QStringLiteral("all done: 2 files in %1").arg(out.path()));
}

// "All in one file" clicked while the second clip is written: the third joins its file.
void TestWindowRender::allInOneFollowedFromTheNextClip()
{
    QTemporaryDir out;
    WindowFixture fixture;
    ClipEntry& entry = fixture.window().entry();
    entry.selectRate(QStringLiteral("25"));
    tellEntry(entryMessages(entry.set_tc_duration(QStringLiteral("00000600"))), fixture.window());
    for (const char* name : { "a", "b", "c" }) {
        tellEntry(entryMessages(entry.set_tc_in(
                      QString::number(10 + entry.todolist().size()) + QStringLiteral("000000"))),
            fixture.window());
        tellEntry(entryMessages(entry.add_clip(name)), fixture.window());
    }
    fixture.dialogs.paths << out.path();
    auto* box = fixture.child<QCheckBox>("checkBox_allinone");
    when([&] { return bytesBeingWritten(out.path(), "b.wav") >= 0; },
        [&] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); });
    startRender(fixture);

    QVERIFY(box->isChecked());
    QCOMPARE(filesIn(out.path()), (QStringList { "a.wav", "b.wav" }));
    constexpr qint64 header = 654;
    constexpr qint64 sixSeconds = 150 * 3840;
    QCOMPARE(QFileInfo(out.filePath("a.wav")).size(), header + sixSeconds);
    QCOMPARE(QFileInfo(out.filePath("b.wav")).size(), header + 2 * sixSeconds);
}

void TestWindowRender::paintedSizeStored_data()
{
    QTest::addColumn<QString>("vitcHeight");
    QTest::addColumn<QString>("width"); // after the render
    QTest::addColumn<QString>("height");
    QTest::newRow("odd sizes are stored as painted") << "4"
                                                     << "480"
                                                     << "270";
    QTest::newRow("a refused size stores nothing") << "300"
                                                   << "481"
                                                   << "271";
}

// The movie check changes no setting; the window stores the size the movies are painted at.
void TestWindowRender::paintedSizeStored()
{
    QFETCH(QString, vitcHeight);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QTemporaryDir out;
    WindowFixture fixture({ { "VITCout", true }, { "codec", "PNG" }, { "FFmpeg", "ffmpeg" },
        { "Hsize", "481" }, { "Vsize", "271" }, { "vitcHeight", vitcHeight } });
    addClips(fixture, 1, 0);
    fixture.dialogs.paths << out.path();
    startRender(fixture);
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.child<QPushButton>("stop")->isEnabled(), 60000);

    const Prefs& prefs = fixture.window().prefs();
    QCOMPARE(prefs.text(SettingKey::Hsize), width);
    QCOMPARE(prefs.text(SettingKey::Vsize), height);
    QCOMPARE(fixture.dialogs.texts("about").size(), width == "481" ? 1 : 0);
    QCOMPARE(filesIn(out.path()), width == "481" ? QStringList() : (QStringList { "a.mov", "a.wav" }));
}

QTEST_MAIN(TestWindowRender)
#include "tst_window_render.moc"
