#include "clips/ale_import.h"
#include "import_setup.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// An ALE as exporters write it, LF endings: the FPS on line 4, the column titles on line 7,
// the data rows from line 10 on.
QString ale(const QString& fps, const QStringList& rows, const QString& titles = "Name\tTracks\tStart\tEnd")
{
    return "Heading\nFIELD_DELIM\tTABS\nVIDEO_FORMAT\t1080\nFPS\t" + fps + "\n\nColumn\n" + titles
        + "\n\nData\n" + rows.join('\n') + "\n";
}

QString row(const QString& name, const QString& start, const QString& end)
{
    return name + "\tV\t" + start + "\t" + end;
}

} // namespace

class TestAleImport : public QObject {
    Q_OBJECT
private slots:
    void imports_data();
    void imports();
    void problemsGoInOneMessage();
    void manyProblemsAreCounted();
    void unusableFile_data();
    void unusableFile();
    void storesFolderAsLastloc();
    void rebuildsDisplayOnce();
    void realExports_data();
    void realExports();

private:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("list.ale"));
    QTemporaryDir folder_;
};

QString TestAleImport::write(const QByteArray& bytes, const QString& name)
{
    const QString path = folder_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestAleImport::imports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rateBefore");
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("rateAfter");
    // Each message must contain its text, in this order, and there are no others.
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("25 fps, three rows named after Name")
        << ale("25",
               { row("A", "01:00:00:00", "01:00:10:00"), row("B", "02:00:00:00", "02:01:00:00"),
                   row("C", "10:00:00:00", "10:00:00:01") })
        << "24"
        << QStringList { "01:00:00:00 00:00:10:00 01:00:10:00 25 A",
               "02:00:00:00 00:01:00:00 02:01:00:00 25 B", "10:00:00:00 00:00:00:01 10:00:00:01 25 C" }
        << "25" << QStringList {};
    QTest::newRow("same End, different Starts: each its own duration")
        << ale("25", { row("X", "01:00:00:00", "01:00:30:00"), row("Y", "01:00:10:00", "01:00:30:00") })
        << "25"
        << QStringList { "01:00:00:00 00:00:30:00 01:00:30:00 25 X",
               "01:00:10:00 00:00:20:00 01:00:30:00 25 Y" }
        << "25" << QStringList {};
    QTest::newRow("drop-frame Start selects 29.97d, and the rate stays for later rows")
        << ale("29.97", { row("D1", "01:00:00;00", "01:01:00;02"), row("D2", "02:00:00:00", "02:00:10:00") })
        << "25"
        << QStringList { "01:00:00;00 00:01:00;02 01:01:00;02 29.97d D1",
               "02:00:00:00 00:00:10;00 02:00:10;00 29.97d D2" }
        << "29.97d" << QStringList {};
    QTest::newRow("FPS 29.97 selects non-drop")
        << ale("29.97", { row("N", "01:00:00:00", "01:00:01:00") }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 29.97 N" } << "29.97" << QStringList {};
    QTest::newRow("FPS 23.98 changes nothing")
        << ale("23.98", { row("F", "01:00:00:00", "01:00:01:00") }) << "24"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 24 F" } << "24" << QStringList {};
    QTest::newRow("FPS 23.976 and 30 select their rates")
        << "FPS\t23.976\nFPS\t30\nColumn\nName\tStart\tEnd\nData\nT\t01:00:00:00\t01:00:01:00\n"
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 30 T" } << "30" << QStringList {};
    QTest::newRow("FPS line without a value changes nothing")
        << "FPS\nColumn\nName\tStart\tEnd\nData\nT\t01:00:00:00\t01:00:01:00\n"
        << "24" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 24 T" } << "24" << QStringList {};
    QTest::newRow("empty Name gives the default name")
        << ale("25", { row("", "01:00:00:00", "01:00:01:00") }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 25_01000000_01000100" } << "25"
        << QStringList {};
    QTest::newRow("Start equal to End is refused, the other rows imported")
        << ale("25", { row("Z", "01:00:00:00", "01:00:00:00"), row("OK", "01:00:00:00", "01:00:01:00") })
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 OK" } << "25"
        << QStringList { "Zero duration!" };
    QTest::newRow("a row past midnight is added after the message")
        << ale("25", { row("M", "23:30:00:00", "00:30:00:00") }) << "25"
        << QStringList { "23:30:00:00 01:00:00:00 00:30:00:00 25 M" } << "25"
        << QStringList { "You know this will run over midnight?" };
    QTest::newRow("a Start of ten characters is refused by add_clip")
        << ale("25", { row("S", "1:00:00:00", "01:00:01:00") }) << "25" << QStringList {} << "25"
        << QStringList { "Incomplete In, Out or Duration TC" };
    QTest::newRow("real-export layout: CRLF, heading on one line, blanks, trailing tab, short and long rows")
        << "\r\nHeading\r\n\r\nFIELD_DELIM\tTABS\tVIDEO_FORMAT\t1080\tFPS\t25\r\n\r\n\r\nColumn\r\n\r\n"
           "Name\tTape\tStart\tEnd\tDuration\tComments\t\r\n\r\nData\r\n\r\n"
           "short\tT1\t01:00:00:00\t01:00:02:00\r\n\r\n"
           "long\tT1\t02:00:00:00\t02:00:03:00\t\tnote\t\textra\tmore\r\n\r\n"
        << "24"
        << QStringList { "01:00:00:00 00:00:02:00 01:00:02:00 24 short",
               "02:00:00:00 00:00:03:00 02:00:03:00 24 long" }
        << "24" << QStringList {};
    QTest::newRow("quoted fields: doubled quotes, tabs and line ends inside")
        << ale("25",
               { "\"Take \"\"A\"\"\"\tV\t\"01:00:00:00\"\t01:00:01:00\t\"note\twith tab\r\nand two\nlines\"",
                   row("next", "02:00:00:00", "02:00:01:00") })
        << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 Take \"A\"",
               "02:00:00:00 00:00:01:00 02:00:01:00 25 next" }
        << "25" << QStringList {};
    QTest::newRow("Start in the first column")
        << "Column\nStart\tEnd\tName\nData\n01:00:00:00\t01:00:01:00\tfirst\n"
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 first" } << "25" << QStringList {};
    QTest::newRow("lines of lone tabs after the rows are passed over")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00"), "\t", "\t\t\t" }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 A" } << "25" << QStringList {};
    QTest::newRow("no column marker: nothing, no message")
        << "FPS\t25\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n"
        << "24" << QStringList {} << "25" << QStringList {};
    QTest::newRow("no data marker: nothing, no message")
        << "Column\nName\tStart\tEnd\nA\t01:00:00:00\t01:00:01:00\n"
        << "25" << QStringList {} << "25" << QStringList {};
    QTest::newRow("column titles without Start: no clip, one message")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00") }, "Name\tTracks\tBegin\tEnd") << "25"
        << QStringList {} << "25" << QStringList { "line 7: the column titles have no \"Start\"; no clip" };
    QTest::newRow("column titles without Start and End")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00") }, "Name\tTracks") << "25" << QStringList {}
        << "25" << QStringList { "line 7: the column titles have no \"Start\" and \"End\"" };
    QTest::newRow("column titles without Name: default names, one message")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00") }, "Clip\tTracks\tStart\tEnd") << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 25_01000000_01000100" } << "25"
        << QStringList { "line 7: the column titles have no \"Name\"; the clips get their default names." };
    QTest::newRow("a row too short for its End is named, the others imported")
        << ale("25", { "A\tV\t01:00:00:00", row("B", "02:00:00:00", "02:00:01:00") }) << "25"
        << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 25 B" } << "25"
        << QStringList {
               "line 10: the row has 3 field(s), too few to reach its Start and End; not imported."
           };
    QTest::newRow("a row ending before its Name gets the default name")
        << ale("25", { "01:00:00:00\t01:00:01:00" }, "Start\tEnd\tName") << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 25_01000000_01000100" } << "25"
        << QStringList {};
    QTest::newRow("a Start of eleven characters that is no timecode")
        << ale("25", { row("bad", "ab:cd:ef:gh", "01:00:01:00"), row("B", "02:00:00:00", "02:00:01:00") })
        << "25" << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 25 B" } << "25"
        << QStringList { "line 10: the Start \"ab:cd:ef:gh\" is not a timecode; not imported." };
    QTest::newRow("an End of eleven characters that is no timecode")
        << ale("25", { row("B", "02:00:00:00", "02:00:01:00"), row("bad", "01:00:00:00", "01:00:0x:00") })
        << "25" << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 25 B" } << "25"
        << QStringList { "line 11: the End \"01:00:0x:00\" is not a timecode; not imported." };
    QTest::newRow("a quote never closed swallows the rest, and says so")
        << ale("25",
               { row("A", "01:00:00:00", "01:00:01:00"), "\"open\tV\t02:00:00:00\t02:00:01:00",
                   row("B", "03:00:00:00", "03:00:01:00") })
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 A" } << "25"
        << QStringList { "line 11: the row has 1 field(s)" };
    QTest::newRow("\"same\" selected: add_clip refuses every row")
        << "Column\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\nB\t02:00:00:00\t02:00:01:00\n"
        << "same" << QStringList {} << "same"
        << QStringList { "do NOT select 'same as source' as FPS", "do NOT select 'same as source' as FPS" };
    QTest::newRow("\"same\" selected: a drop-frame Start still selects 29.97d")
        << "Column\nName\tStart\tEnd\nData\nA\t01:00:00;00\t01:00:01;00\n"
        << "same" << QStringList { "01:00:00;00 00:00:01;00 01:00:01;00 29.97d A" } << "29.97d"
        << QStringList {};
}

void TestAleImport::imports()
{
    QFETCH(QString, text);
    QFETCH(QString, rateBefore);
    QFETCH(QStringList, clips);
    QFETCH(QString, rateAfter);
    QFETCH(QStringList, messages);

    ImportSetup setup(rateBefore);
    const int added = import_ale(write(text.toUtf8()), setup.entry, setup.prefs, setup.feedback);

    QCOMPARE(setup.clips(), clips);
    QCOMPARE(added, clips.size());
    QCOMPARE(setup.entry.rate(), rateAfter);
    QCOMPARE(setup.feedback.warnings.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(setup.feedback.warnings[i].contains(messages[i]), qPrintable(setup.feedback.warnings[i]));
}

void TestAleImport::problemsGoInOneMessage()
{
    ImportSetup setup("25");
    const QString path = write(ale("25",
                                   { "A\tV\t01:00:00:00", row("B", "02:00:00:00", "02:00:01:00"),
                                       row("C", "xx:00:00:00", "03:00:01:00") },
                                   "Clip\tTracks\tStart\tEnd")
                                   .toUtf8(),
        "three problems.ale");
    import_ale(path, setup.entry, setup.prefs, setup.feedback);

    QCOMPARE(setup.clips().size(), 1);
    QCOMPARE(setup.feedback.warnings.size(), 1);
    const QStringList lines = setup.feedback.warnings.first().split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("In the ALE file \"%1\":").arg(QDir::toNativeSeparators(path)));
    QVERIFY(lines[1].startsWith("line 7: "));
    QVERIFY(lines[2].startsWith("line 10: "));
    QVERIFY(lines[3].startsWith("line 12: "));
}

void TestAleImport::manyProblemsAreCounted()
{
    QStringList rows;
    for (int i = 0; i < 30; ++i)
        rows << "short\tV";
    ImportSetup setup("25");
    import_ale(write(ale("25", rows).toUtf8()), setup.entry, setup.prefs, setup.feedback);

    QCOMPARE(setup.feedback.warnings.size(), 1);
    const QStringList lines = setup.feedback.warnings.first().split('\n');
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QCOMPARE(lines.last(), QStringLiteral("and 10 more."));
}

void TestAleImport::unusableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: nothing is written there
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << "gone.ale" << QByteArray() << "Cannot read the ALE file";
    QTest::newRow("a folder") << "folder.ale/" << QByteArray() << "Cannot read the ALE file";
    QTest::newRow("binary file") << "picture.ale" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << "is not an ALE file: it is not text.";
}

void TestAleImport::unusableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    if (name.endsWith('/'))
        QVERIFY(QDir(folder_.path()).mkpath(name));
    const QString path = bytes.isEmpty() ? folder_.filePath(name) : write(bytes, name);

    ImportSetup setup("25");
    QCOMPARE(import_ale(path, setup.entry, setup.prefs, setup.feedback), 0);

    QVERIFY(setup.clips().isEmpty());
    QCOMPARE(setup.feedback.warnings.size(), 1);
    QVERIFY2(setup.feedback.warnings.first().contains(message), qPrintable(setup.feedback.warnings.first()));
    QVERIFY(setup.feedback.warnings.first().contains(QDir::toNativeSeparators(path)));
}

void TestAleImport::storesFolderAsLastloc()
{
    QVERIFY(QDir(folder_.path()).mkpath("logs"));
    ImportSetup setup("25");
    import_ale(write(ale("25", {}).toUtf8(), "logs/day1.ale"), setup.entry, setup.prefs, setup.feedback);
    QCOMPARE(setup.prefs.text("lastloc"), folder_.filePath("logs"));
}

void TestAleImport::rebuildsDisplayOnce()
{
    ImportSetup setup("25");
    import_ale(write(ale("25",
                   { row("A", "01:00:00:00", "01:00:01:00"), row("B", "02:00:00:00", "02:00:01:00"),
                       row("C", "03:00:00:00", "03:00:01:00") })
                         .toUtf8()),
        setup.entry, setup.prefs, setup.feedback);
    QCOMPARE(setup.clips().size(), 3);
    QCOMPARE(setup.displays, 1);
}

// Files exported by other tools, kept outside the repository (see SOURCES.txt beside them).
void TestAleImport::realExports_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rateBefore");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstClip");
    QTest::addColumn<QString>("lastClip");
    QTest::addColumn<QString>("rateAfter");

    QTest::newRow("dailies export, columns out of order, lone-tab lines at the end")
        << "DFTi-ale_parser.js__fixture.ale"
        << "25" << 28 << "13:06:31:23 00:01:00:11 13:07:32:10 23.976 101B-1a"
        << "14:29:17:21 00:01:20:12 14:30:38:09 23.976 101D-6b"
        << "23.976";
    QTest::newRow("all Avid columns; a 30 fps end frame read at 24 wraps the day")
        << "kloptops-ALEParser__all_headings.ALE"
        << "25" << 5 << "01:00:00:00 00:10:00:00 01:10:00:00 24 01"
        << "00:00:00:00 00:00:00:05 00:00:00:05 24 253"
        << "24";
    QTest::newRow("the manuals' sample, no final line end")
        << "kloptops-ALEParser__simple.ALE"
        << "25" << 1 << "01:00:00:00 00:15:05:00 01:15:05:00 29.97 CU Josh & Mary"
        << "01:00:00:00 00:15:05:00 01:15:05:00 29.97 CU Josh & Mary"
        << "29.97";
    QTest::newRow("bin export, 129 columns")
        << "otio-ale-adapter__sample.ale"
        << "25" << 4 << "01:00:00:00 00:00:04:03 01:00:04:03 24 test_017056"
        << "01:00:00:00 00:00:04:06 01:00:04:06 24 Something"
        << "24";
    QTest::newRow("CRLF, heading on one line (its FPS is not read), short rows")
        << "otio-ale-adapter__sample2_CRLF.ale"
        << "25" << 2 << "04:00:00:00 00:00:46:16 04:00:46:16 25 19A-1xa"
        << "04:00:46:16 00:00:50:17 04:01:37:08 25 19A-2xa"
        << "25";
    QTest::newRow("blank lines everywhere, trailing tab after the titles")
        << "otio-ale-adapter__sample_blanks.ale"
        << "24" << 1 << "05:42:12:20 00:00:17:17 05:42:30:12 25 A020C003_150905_E2XZ.mov"
        << "05:42:12:20 00:00:17:17 05:42:30:12 25 A020C003_150905_E2XZ.mov"
        << "25";
}

void TestAleImport::realExports()
{
    QFETCH(QString, file);
    QFETCH(QString, rateBefore);
    QFETCH(int, count);
    QFETCH(QString, firstClip);
    QFETCH(QString, lastClip);
    QFETCH(QString, rateAfter);
    const QString path = QStringLiteral(PW_SHARED_DIR "/ale/") + file;
    if (!QFileInfo::exists(path))
        QSKIP("the exported ALE files are not beside this checkout");

    ImportSetup setup(rateBefore);
    import_ale(path, setup.entry, setup.prefs, setup.feedback);

    QCOMPARE(setup.feedback.warnings, QStringList {});
    QCOMPARE(setup.clips().size(), count);
    QCOMPARE(setup.clips().first(), firstClip);
    QCOMPARE(setup.clips().last(), lastClip);
    QCOMPARE(setup.entry.rate(), rateAfter);
}

QTEST_GUILESS_MAIN(TestAleImport)
#include "tst_ale_import.moc"
