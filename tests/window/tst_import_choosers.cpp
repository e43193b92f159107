/*
 * Runs the three import choosers (media files, ALE, EDL) with scripted dialogs in place of the
 * real ones. Each test queues the paths a user would pick, calls the chooser, and then checks what
 * was asked, which clips or messages came of it, and where the next chooser will open. That last
 * place is the lastloc preference: init() sets it to a known folder before every row, a choice
 * moves it to the folder of the chosen file, and cancelling leaves it alone. The script has to be
 * filled before the chooser is called, because the answer is taken during the call.
 */
#include "import_setup.h"
#include "scripted_dialogs.h"
#include "window/import_choosers.h"

#include <QFile>
#include <QtTest>

namespace {

// The one chooser asked for: its kind, caption and filter, opened where the last import was.
void checkAsked(
    const ScriptedDialogs& dialogs, const QString& kind, const QString& caption, const QString& filter)
{
    // Guards the access to calls[0] below. A failing QCOMPARE returns from this helper alone; the
    // calling test goes on with its own checks.
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(dialogs.calls[0].kind, kind);
    QCOMPARE(dialogs.calls[0].title, caption);
    // For a file chooser the recorded text is the folder it opened in, here the one init() stored
    // in lastloc.
    QCOMPARE(dialogs.calls[0].text, QStringLiteral("/where/it/was"));
    QCOMPARE(dialogs.calls[0].filter, filter);
}

} // namespace

class TestImportChoosers : public QObject {
    Q_OBJECT
private slots:
    void init();
    void mediaChooser();
    void listChooser_data();
    void listChooser();
    void cancelChangesNothing_data();
    void cancelChangesNothing();

private:
    // One folder serves all tests of the class, so each uses a file name of its own.
    QTemporaryDir folder_;
    std::unique_ptr<ImportSetup> setup_;
};

void TestImportChoosers::init()
{
    // The frame rate for the imported clips; it comes back as the "25" in the expected clip lines,
    // since neither list file states a rate.
    setup_ = std::make_unique<ImportSetup>("25");
    setup_->prefs.setText(SettingKey::lastloc, "/where/it/was");
}

void TestImportChoosers::mediaChooser()
{
    ScriptedDialogs dialogs;
    // Never created, so the import itself has to notice that the chosen file is gone.
    const QString missing = folder_.filePath("gone.mov");
    dialogs.pathLists << QStringList { missing };
    chooseAndImportMedia(nullptr, setup_->entry, setup_->prefs, setup_->feedback);

    checkAsked(dialogs, "openFileNames", "Select one or more clips.", "Media Files (*.*)");
    QCOMPARE(setup_->feedback.statuses, QStringList({ "Analyzing 1 clip(s)", "No clip loaded" }));
    QCOMPARE(setup_->feedback.warnings, QStringList("Skipped " + missing + ": no such file"));
    // The folder is remembered although no clip was loaded: the choice counts, not the success of
    // the import.
    QCOMPARE(setup_->prefs.text(SettingKey::lastloc), folder_.path());
}

void TestImportChoosers::listChooser_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("clip");
    // The expected clip reads start, length, end, rate, name. From 01:00:00:00 to 01:00:01:00 the
    // length is 00:00:01:00.
    QTest::newRow("ALE file") << "ALE"
                              << "day.ale"
                              << QByteArray("Column\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n")
                              << "Open ALE File..."
                              << "ALE Files (*.ale)"
                              << "01:00:00:00 00:00:01:00 01:00:01:00 25 A";
    // The clip's name joins the event number and the reel, 001 and A001, and its times are the
    // first pair on the line, not the second, which starts at zero.
    QTest::newRow("EDL file, upper-case extension")
        << "EDL"
        << "cut.EDL"
        << QByteArray("TITLE: cut\n001  A001 V C 01:00:00:00 01:00:01:00 00:00:00:00 00:00:01:00\n")
        << "Open EDL File..."
        << "EDL (*.edl *.EDL)"
        << "01:00:00:00 00:00:01:00 01:00:01:00 25 001_A001";
}

void TestImportChoosers::listChooser()
{
    QFETCH(QString, kind);
    QFETCH(QString, fileName);
    QFETCH(QByteArray, contents);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    QFETCH(QString, clip);
    const QString path = folder_.filePath(fileName);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    // Closing writes out what is still buffered; the import opens the file by its path and would
    // otherwise find it short.
    file.close();

    ScriptedDialogs dialogs;
    dialogs.paths << path;
    (kind == "ALE" ? chooseAndImportAle : chooseAndImportEdl)(
        nullptr, setup_->entry, setup_->prefs, setup_->feedback);

    checkAsked(dialogs, "openFileName", caption, filter);
    QCOMPARE(setup_->clips(), QStringList { clip });
    QCOMPARE(setup_->prefs.text(SettingKey::lastloc), folder_.path());
}

void TestImportChoosers::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("media files") << "media";
    QTest::newRow("ALE file") << "ALE";
    QTest::newRow("EDL file") << "EDL";
}

void TestImportChoosers::cancelChangesNothing()
{
    QFETCH(QString, kind);
    ScriptedDialogs dialogs; // unscripted choosers answer as Cancel does
    // The three choosers share one signature, so a single pointer can stand for any of them.
    const auto choose = kind == "media" ? chooseAndImportMedia
        : kind == "ALE"                 ? chooseAndImportAle
                                        : chooseAndImportEdl;
    choose(nullptr, setup_->entry, setup_->prefs, setup_->feedback);

    // The chooser must have been shown; otherwise the checks that nothing changed would prove
    // little.
    QCOMPARE(dialogs.calls.size(), 1);
    QCOMPARE(setup_->prefs.text(SettingKey::lastloc), QStringLiteral("/where/it/was"));
    QCOMPARE(setup_->feedback.statuses, QStringList {});
    QCOMPARE(setup_->feedback.warnings, QStringList {});
    QVERIFY(setup_->clips().isEmpty());
}

QTEST_MAIN(TestImportChoosers)
#include "tst_import_choosers.moc"
