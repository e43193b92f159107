/*
 * Feeds edit decision lists to the importer, some from fixture files and some from bytes written
 * on the spot, and checks the clips made, the rate left selected and the messages shown. Each test
 * starts from a fresh ImportSetup holding the rate selected beforehand, runs importEdl, and then
 * reads the clips, the entry's rate and what the feedback object recorded. A clip is compared as
 * one line of text: start, duration, end, rate and name, the name beginning with the event number.
 * Messages are compared piece by piece, so their number is strict but their wording matters only
 * where a row spells it out.
 */
#include "clips/edl_import.h"
#include "clips/list_file_text.h"
#include "import_setup.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Stands alone in the 50 fps row, where the question is enough; overMidnightOf() adds the line
// that names the clip.
const QString overMidnight = QStringLiteral("You know this will run over midnight?");

// The three values go into one arg() call, which fills the places in a single pass, so a percent
// sign inside a clip name is not taken for another place marker.
QString overMidnightOf(const QString& name, const QString& in, const QString& out)
{
    return overMidnight
        + QStringLiteral("\nThe clip \"%1\" runs from %2 over midnight to %3.").arg(name, in, out);
}

// PW_CLIP_FILES_DIR has to be a string literal set by the build, because it is joined to "/edl/"
// at compile time.
QString fixture(const QString& name)
{
    return QStringLiteral(PW_CLIP_FILES_DIR "/edl/") + name;
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // qFatal ends the whole run. Returning empty bytes instead would let a wrong fixture path show
    // up later as a puzzling difference between clips.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

// Each message must contain its texts, in this order, and there are no other messages.
void compareMessages(const QStringList& warnings, const QList<QStringList>& expected)
{
    // This check comes first because the loop indexes expected by the position in warnings. On
    // failure QCOMPARE marks the test as failed but leaves only this helper, so the caller still
    // runs its next lines.
    QCOMPARE(warnings.size(), expected.size());
    for (int i = 0; i < warnings.size(); ++i) {
        int from = 0;
        for (const QString& text : expected[i]) {
            const int at = warnings[i].indexOf(text, from);
            if (at < 0)
                QFAIL(qPrintable(
                    QStringLiteral("message %1 lacks \"%2\" in order:\n%3").arg(i).arg(text, warnings[i])));
            from = at + text.size();
        }
    }
}

} // namespace

// Qt Test runs a slot once for each row made by the slot of the same name ending in _data. One
// object serves all the tests, so files written to folder_ by one test are still there for the
// next.
class TestEdlImport : public QObject {
    Q_OBJECT
private slots:
    void imports_data();
    void imports();
    void lineEndsGiveTheSameClips_data();
    void lineEndsGiveTheSameClips();
    void encodings_data();
    void encodings();
    void manyProblemsAreCounted();
    void rangesGetNamesOfTheirOwn();
    void reelWithASpace_data();
    void reelWithASpace();
    void unusableFile_data();
    void unusableFile();
    void sameAsSourceReadsNothing();
    void storesFolderAsLastlocAndShowsStatus();
    void rebuildsDisplayOnce();

private:
    // Rows that leave the name out all write list.edl, so each import has to follow its own write
    // directly.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("list.edl"));
    // Removed with its contents when the test object is destroyed.
    QTemporaryDir folder_;
};

QString TestEdlImport::write(const QByteArray& bytes, const QString& name)
{
    writeFile(folder_.filePath(name), bytes);
    return folder_.filePath(name);
}

// The clips column lists the expected clips in file order, and an event number missing from it is
// an event that gives no clip. The rates before and after differ where the list itself switches
// between drop-frame and non-drop counting.
void TestEdlImport::imports_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("rateBefore");
    QTest::addColumn<QStringList>("clips");
    QTest::addColumn<QString>("rateAfter");
    QTest::addColumn<QList<QStringList>>("messages");

    // From 14:22:10:12 to 14:22:12:00 there are 13 frames to the full second at 25 fps and then
    // one second more, hence 00:00:01:13. Events 002, 004 and 007 give no clip. The last range
    // passes midnight: two seconds before it and one after make 00:00:03:00.
    const QStringList cutsAt25 { "01:00:00:00 00:00:05:00 01:00:05:00 25 001_A001C003",
        "14:22:10:12 00:00:01:13 14:22:12:00 25 003_A002C001",
        "00:00:00:00 00:00:04:00 00:00:04:00 25 005_graphics v2",
        "14:22:20:00 00:00:02:00 14:22:22:00 25 006_A002C001",
        "23:59:58:00 00:00:03:00 00:00:01:00 25 008_A003C002" };
    // The clip over midnight is imported all the same; the message only asks about it.
    QTest::newRow(
        "cuts: black, a repeated range of one reel and audio events give nothing; AX named by its clip")
        << "cuts.edl"
        << "25" << cutsAt25 << "25"
        << QList<QStringList> { { overMidnightOf("008_A003C002", "23:59:58:00", "00:00:01:00") } };
    // The digits of the timecodes are kept, not converted, so only the duration that starts inside
    // a second changes: 24 - 12 leaves 12 frames, giving 00:00:01:12.
    QTest::newRow("cuts at 24: the same digits at the selected rate")
        << "cuts.edl"
        << "24"
        << QStringList { "01:00:00:00 00:00:05:00 01:00:05:00 24 001_A001C003",
               "14:22:10:12 00:00:01:12 14:22:12:00 24 003_A002C001",
               "00:00:00:00 00:00:04:00 00:00:04:00 24 005_graphics v2",
               "14:22:20:00 00:00:02:00 14:22:22:00 24 006_A002C001",
               "23:59:58:00 00:00:03:00 00:00:01:00 24 008_A003C002" }
        << "24" << QList<QStringList> { { overMidnightOf("008_A003C002", "23:59:58:00", "00:00:01:00") } };
    // At 29.97 a second holds 30 frame labels, so the same event now lasts 00:00:01:18. The rate
    // after the import has lost its "d", which shows that the list changed the selection and not
    // just its own clips.
    QTest::newRow("NON-DROP FRAME turns 29.97d into 29.97")
        << "cuts.edl"
        << "29.97d"
        << QStringList { "01:00:00:00 00:00:05:00 01:00:05:00 29.97 001_A001C003",
               "14:22:10:12 00:00:01:18 14:22:12:00 29.97 003_A002C001",
               "00:00:00:00 00:00:04:00 00:00:04:00 29.97 005_graphics v2",
               "14:22:20:00 00:00:02:00 14:22:22:00 29.97 006_A002C001",
               "23:59:58:00 00:00:03:00 00:00:01:00 29.97 008_A003C002" }
        << "29.97" << QList<QStringList> { { overMidnightOf("008_A003C002", "23:59:58:00", "00:00:01:00") } };
    // Events 006 and 007 touch at 12:00:02:00 on the same reel and still stay two clips. The tests
    // for the status line and the display rebuild count the nine clips of this fixture too, so a
    // change to it must be carried into them.
    QTest::newRow("dissolves, wipes and keys: the incoming sources, empty outgoing ranges give nothing")
        << "transitions.edl"
        << "24"
        << QStringList { "01:00:00:00 00:00:10:00 01:00:10:00 24 001_A001",
               "02:00:00:00 00:00:05:00 02:00:05:00 24 002_B001",
               "03:00:00:00 00:00:02:00 03:00:02:00 24 003_C001",
               "10:00:00:00 00:00:03:00 10:00:03:00 24 004_GFX1",
               "11:00:00:00 00:00:01:12 11:00:01:12 24 005_GFX2",
               "12:00:00:00 00:00:02:00 12:00:02:00 24 006_GFX3",
               "12:00:02:00 00:00:01:00 12:00:03:00 24 007_GFX3",
               "00:00:00:00 00:00:02:00 00:00:02:00 24 008_title card",
               "13:00:00:00 00:00:01:00 13:00:01:00 24 009_GFX4" }
        << "24" << QList<QStringList> {};
    // Drop-frame counting leaves out labels ;00 and ;01 at the start of a minute, except in every
    // tenth minute. From 00:00:59;28 to 00:01:00;02 there are therefore only the frames ;28 and
    // ;29, a duration of 00:00:00;02.
    const QStringList dropFrameClips { "01:00:00;00 00:00:10;00 01:00:10;00 29.97d 001_A001",
        "01:00:00;00 00:00:10;00 01:00:10;00 29.97d 002_B001",
        "00:00:59;28 00:00:00;02 00:01:00;02 29.97d 003_C001",
        "02:00:00:00 00:00:01:00 02:00:01:00 29.97 005_D001" };
    // Minute 2 is not a tenth minute, so no frame bears the label 00:02:00;00. This is why event
    // 004 is missing from the clips above.
    const QList<QStringList> skippedLabel { { "In the EDL file", "drop_frame.edl",
        "line 7: the source in \"00:02:00;00\" is a label that drop-frame counting skips; not imported." } };
    // The rate selected before makes no difference here: this row and the next expect the same
    // clips and the same final rate. The rate ends at 29.97 because the last counting line of the
    // list is the one that holds.
    QTest::newRow("DROP FRAME at 29.97: \";\" and \":\" give one clip; a later NON-DROP FRAME turns it back")
        << "drop_frame.edl"
        << "29.97" << dropFrameClips << "29.97" << skippedLabel;
    QTest::newRow("DROP FRAME at 29.97d") << "drop_frame.edl"
                                          << "29.97d" << dropFrameClips << "29.97" << skippedLabel;
    // At 59.94 four labels are skipped, ;00 to ;03. From 00:00:59;58 to 00:01:00;06 the frames are
    // ;58, ;59, ;04 and ;05, hence a duration of 00:00:00;04.
    const QStringList dropFrameAt5994 { "00:00:59;58 00:00:00;04 00:01:00;06 59.94d 001_A001",
        "02:00:00:00 00:00:01:00 02:00:01:00 59.94 002_D001" };
    QTest::newRow("DROP FRAME at 59.94, then NON-DROP FRAME")
        << "drop_frame_5994.edl"
        << "59.94" << dropFrameAt5994 << "59.94" << QList<QStringList> {};
    QTest::newRow("DROP FRAME at 59.94d, then NON-DROP FRAME")
        << "drop_frame_5994.edl"
        << "59.94d" << dropFrameAt5994 << "59.94" << QList<QStringList> {};
    // 50 - 12 leaves 38 frames, giving 00:00:01:38. Only the question is compared in the message
    // here, not the line with the clip's range.
    QTest::newRow("cuts at 50: the same digits at the selected rate")
        << "cuts.edl"
        << "50"
        << QStringList { "01:00:00:00 00:00:05:00 01:00:05:00 50 001_A001C003",
               "14:22:10:12 00:00:01:38 14:22:12:00 50 003_A002C001",
               "00:00:00:00 00:00:04:00 00:00:04:00 50 005_graphics v2",
               "14:22:20:00 00:00:02:00 14:22:22:00 50 006_A002C001",
               "23:59:58:00 00:00:03:00 00:00:01:00 50 008_A003C002" }
        << "50" << QList<QStringList> { { overMidnight } };
    // Without drop-frame counting the outcome of two events is swapped against the 29.97 rows.
    // Event 004 is imported, since 00:02:00:00 is an ordinary label at 25 fps, and event 003 is
    // refused, since frame 28 lies beyond the last frame, 24. The refusal is expected before the
    // notice about the counting mode.
    QTest::newRow("DROP FRAME at 25: a notice, the events read at 25")
        << "drop_frame.edl"
        << "25"
        << QStringList { "01:00:00:00 00:00:10:00 01:00:10:00 25 001_A001",
               "01:00:00:00 00:00:10:00 01:00:10:00 25 002_B001",
               "00:02:00:00 00:00:01:00 00:02:01:00 25 004_E001",
               "02:00:00:00 00:00:01:00 02:00:01:00 25 005_D001" }
        << "25"
        << QList<QStringList> {
               { "line 6: the source in \"00:00:59;28\" has frames beyond 25 fps; not imported." },
               { "In the EDL file",
                   "line 2: DROP FRAME counting needs 29.97 or 59.94 fps; the events after it are read at "
                   "25." }
           };
    QTest::newRow("broken lines: one message naming each, the good events imported")
        << "broken.edl"
        << "25"
        << QStringList { "01:00:00:00 00:00:05:00 01:00:05:00 25 001_A001",
               "01:00:30:00 00:00:01:00 01:00:31:00 25 010_A010" }
        << "25"
        << QList<QStringList> { { "In the EDL file", "broken.edl",
               "line 4: the event line has 7 field(s), too few",
               "line 5: the record out \"later\" is not a timecode",
               "line 6: the source in \"01:00:00:25\" has frames beyond 25 fps",
               "line 7: the source in \"1:00:00:00\" is not a timecode",
               "line 8: the transition \"X\" is none of C, D, Wnnn, K, KB, KO",
               "line 9: the source in \"24:00:00:00\" has hours beyond 23",
               "line 10: the event line has 7 field(s), too few" } };
    // A negative M2 speed plays the reel backwards: its source out comes before its in. Without
    // one, an out before the in is a range over midnight only when it is as long as the record.
    QTest::newRow("reverse motion: the range between the timecodes; reversed without it: refused")
        << "reverse.edl"
        << "24"
        << QStringList { "01:00:06:00 00:00:04:00 01:00:10:00 24 001_R1",
               "23:59:59:00 00:00:02:00 00:00:01:00 24 003_R3",
               "04:00:00:00 00:00:04:00 04:00:04:00 24 005_R6" }
        << "24"
        << QList<QStringList> { { overMidnightOf("003_R3", "23:59:59:00", "00:00:01:00") },
               { "In the EDL file", "reverse.edl",
                   "line 6: the source out \"02:00:06:00\" is before the source in \"02:00:10:00\", and no "
                   "M2 "
                   "line gives the reel \"R2\" a reverse (negative) speed; not imported.",
                   "line 8: the source out \"03:00:01:00\" is before the source in \"03:00:05:00\"",
                   "line 12: the source out \"00:00:01:00\" is before the source in \"23:59:50:00\"" } };
    // Keywords count in any case, and the lower-case counting line moves the rate from 29.97 to
    // 29.97d. Reel and clip names keep the case they are written in, as in "001_a001".
    QTest::newRow("keywords, reels and comments in lower case")
        << "lower_case.edl"
        << "29.97"
        << QStringList { "01:00:00;00 00:00:01;00 01:00:01;00 29.97d 001_a001",
               "05:00:00;00 00:00:02;00 05:00:02;00 29.97d 002_b001",
               "00:00:00;00 00:00:02;00 00:00:02;00 29.97d 003_Lower Title" }
        << "29.97d" << QList<QStringList> {};
}

// Runs one row. The return value must equal the number of clips in the list, so an importer that
// counts refused events as well would fail here.
void TestEdlImport::imports()
{
    QFETCH(QString, file);
    QFETCH(QString, rateBefore);
    QFETCH(QStringList, clips);
    QFETCH(QString, rateAfter);
    QFETCH(QList<QStringList>, messages);

    ImportSetup setup(rateBefore);
    QCOMPARE(setup.importEdl(fixture(file)), clips.size());
    QCOMPARE(setup.clips(), clips);
    // Read after the import, because a counting line in the list may have changed the selected
    // rate.
    QCOMPARE(setup.entry.rate(), rateAfter);
    compareMessages(setup.feedback.warnings, messages);
}

// LF needs no row: the fixtures use it, and the test takes their import as the standard for the
// others.
void TestEdlImport::lineEndsGiveTheSameClips_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestEdlImport::lineEndsGiveTheSameClips()
{
    QFETCH(QByteArray, lineEnd);
    // cuts.edl compares an ordinary import, broken.edl the line numbers in the messages.
    for (const QString name : { "cuts.edl", "broken.edl" }) {
        ImportSetup withLf("25");
        withLf.importEdl(fixture(name));
        ImportSetup other("25");
        // The copy keeps the fixture's file name, so a message that names the file differs only in
        // the folder, which the comparison below replaces with "F" on both sides. The fixtures
        // must hold bare LF, otherwise the replacement would double the CR.
        const QString path = write(contents(fixture(name)).replace("\n", lineEnd), name);
        other.importEdl(path);
        // Without this check two imports that both gave nothing would pass as equal.
        QVERIFY(!withLf.clips().isEmpty());
        QCOMPARE(other.clips(), withLf.clips());
        // The same lines are named: line numbers count CR LF and CR as one line end.
        QCOMPARE(other.feedback.warnings.join('\n').replace(folder_.path(), "F"),
            withLf.feedback.warnings.join('\n').replace(QStringLiteral(PW_CLIP_FILES_DIR "/edl"), "F"));
    }
}

void TestEdlImport::encodings_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<QStringList>("notices");
    // The literal is split after the byte-order mark because a hex escape in C++ takes in all the
    // hex digits that follow it, and the event number "001" would become part of it. The mark
    // itself must not end up in the event number or the clip name.
    QTest::newRow("UTF-8 with a byte-order mark")
        << QByteArray("\xef\xbb\xbf"
                      "001  AX V C 01:00:00:00 01:00:01:00 00:00:00:00 00:00:01:00\n"
                      "* FROM CLIP NAME: Caf\xc3\xa9 \xe2\x80\x93 titles\n")
        << QString("01:00:00:00 00:00:01:00 01:00:01:00 25 001_Caf\u00e9 \u2013 titles") << QStringList {};
    QTest::newRow("Windows-1252")
        << QByteArray("001  AX V C 01:00:00:00 01:00:01:00 00:00:00:00 00:00:01:00\n"
                      "* FROM CLIP NAME: Caf\xe9 \x96 titles\n")
        << QString("01:00:00:00 00:00:01:00 01:00:01:00 25 001_Caf\u00e9 \u2013 titles")
        << QStringList { "In the EDL file",
               "line 2: the text is not UTF-8; the file was read as Windows-1252." };
    QTest::newRow("a clip name with a folder part and a colon is cleaned, with a notice")
        << QByteArray("001  AX V C 01:00:00:00 01:00:01:00 00:00:00:00 00:00:01:00\n"
                      "* FROM CLIP NAME: scene 1/take 2: alt\n")
        << QString("01:00:00:00 00:00:01:00 01:00:01:00 25 001_scene 1_take 2_ alt")
        << QStringList { "In the EDL file",
               "line 1: the name \"001_scene 1/take 2: alt\" cannot name a file; the clip is named "
               "\"001_scene "
               "1_take 2_ alt\"." };
    // Of the source path only the last part counts, and of its dots only the last one ends the
    // name: "lower third.v2.mov" gives "lower third.v2".
    QTest::newRow("an AX event without a clip name takes its source file's name")
        << QByteArray("001  AX V C 01:00:00:00 01:00:01:00 00:00:00:00 00:00:01:00\n"
                      "* SOURCE FILE: /Volumes/GFX/lower third.v2.mov\n")
        << QString("01:00:00:00 00:00:01:00 01:00:01:00 25 001_lower third.v2") << QStringList {};
}

void TestEdlImport::encodings()
{
    QFETCH(QByteArray, name);
    QFETCH(QString, clip);
    QFETCH(QStringList, notices);

    ImportSetup setup("25");
    setup.importEdl(write(name));
    QCOMPARE(setup.clips(), QStringList { clip });
    // A row without notices must expect an empty list. A list holding one empty list would instead
    // demand one message with any wording.
    compareMessages(
        setup.feedback.warnings, notices.isEmpty() ? QList<QStringList> {} : QList<QStringList> { notices });
    // These remarks come as notices, not warnings, since the clip is imported in spite of them.
    QCOMPARE(setup.feedback.kinds, notices.isEmpty() ? QStringList {} : QStringList { "Notice" });
}

// A split edit: the picture and the sound of one event from one reel, cut at different points.
void TestEdlImport::rangesGetNamesOfTheirOwn()
{
    ImportSetup setup("25");
    // The first three events share number and reel but have different ranges. The last repeats the
    // number with the reel in lower case, to show whether names that differ only in case count as
    // equal.
    const QString path = write("001  A001 V  C 01:00:00:00 01:00:05:00 00:00:00:00 00:00:05:00\n"
                               "001  A001 A  C 01:00:02:00 01:00:07:00 00:00:00:00 00:00:05:00\n"
                               "001  A001 A2 C 01:00:03:00 01:00:08:00 00:00:00:00 00:00:05:00\n"
                               "002  B001 V  C 02:00:00:00 02:00:05:00 00:00:05:00 00:00:10:00\n"
                               "001  a001 V  C 03:00:00:00 03:00:05:00 00:00:10:00 00:00:15:00\n");
    QCOMPARE(setup.importEdl(path), 5);
    // The first clip keeps the plain name and later ones get _2, _3 and so on. "001_a001" becomes
    // the fourth of the series, because a file system that ignores case would treat it as the same
    // file name; it keeps its own lower-case spelling.
    QCOMPARE(setup.clips(),
        QStringList({ "01:00:00:00 00:00:05:00 01:00:05:00 25 001_A001",
            "01:00:02:00 00:00:05:00 01:00:07:00 25 001_A001_2",
            "01:00:03:00 00:00:05:00 01:00:08:00 25 001_A001_3",
            "02:00:00:00 00:00:05:00 02:00:05:00 25 002_B001",
            "03:00:00:00 00:00:05:00 03:00:05:00 25 001_a001_4" }));
    QVERIFY2(setup.feedback.warnings.isEmpty(), qPrintable(setup.feedback.warnings.join('\n')));
}

void TestEdlImport::reelWithASpace_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("problem");
    // The reel's second word makes nine fields where a cut has eight, which moves the transition
    // one place to the right.
    QTest::newRow("a reel of two words")
        << QByteArray("001  My Reel  V  C  01:00:00:00 01:00:05:00 00:00:00:00 00:00:05:00\n")
        << "line 1: the reel \"My Reel\" holds a space, or the line has a field too many: a reel name is one "
           "word, followed by the channels, the transition and four timecodes; not imported.";
    // A dissolve carries its length in a field of its own, so nine fields are right for it and the
    // tenth is the extra one.
    QTest::newRow("a field too many before a dissolve")
        << QByteArray("001  A001 extra V  D 030 01:00:00:00 01:00:05:00 00:00:00:00 00:00:05:00\n")
        << "line 1: the reel \"A001 extra\" holds a space, or the line has a field too many";
    // The number of fields is right and no neighbouring field is a transition either, so the
    // message must blame "X" and not a space in the reel name.
    QTest::newRow("no transition anywhere: the transition is named")
        << QByteArray("001  A001  V  X  01:00:00:00 01:00:05:00 00:00:00:00 00:00:05:00\n")
        << "line 1: the transition \"X\" is none of C, D, Wnnn, K, KB, KO; not imported.";
}

void TestEdlImport::reelWithASpace()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, problem);
    ImportSetup setup("25");
    QCOMPARE(setup.importEdl(write(line)), 0);
    compareMessages(setup.feedback.warnings, { { "In the EDL file", problem } });
}

// Limits the length of a message: it spells out 20 problems and gives only the number of the rest.
void TestEdlImport::manyProblemsAreCounted()
{
    QByteArray text = "TITLE: many\n";
    for (int event = 1; event <= 25; ++event)
        text += QByteArray::number(event) + "  R V C 01:00:00:30 01:00:01:00 00:00:00:00 00:00:01:00\n";
    ImportSetup setup("25");
    QCOMPARE(setup.importEdl(write(text)), 0);
    QCOMPARE(setup.feedback.warnings.size(), 1);
    const QStringList lines = setup.feedback.warnings[0].split('\n');
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QVERIFY(lines[1].startsWith("line 2: the source in \"01:00:00:30\" has frames beyond 25 fps"));
    QVERIFY(lines[20].startsWith("line 21: "));
    QCOMPARE(lines.last(), QStringLiteral("and 5 more."));
}

// The make column tells unusableFile() what to put on the disk; it is also the file's name for the
// rows that write no list.
void TestEdlImport::unusableFile_data()
{
    QTest::addColumn<QString>("make");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing"
                             << "Cannot read the EDL file";
    QTest::newRow("a folder") << "folder"
                              << "Cannot read the EDL file";
    // The NUL follows a complete event line, so good events at the start do not make up for binary
    // content behind them.
    QTest::newRow("binary: a NUL byte") << "binary"
                                        << "is not an EDL file: it is not text.";
    QTest::newRow("text without an event line") << "text"
                                                << "is not an EDL: it has no event line.";
    QTest::newRow("larger than any list")
        << "large"
        << "is larger than 64 MiB, more than any clip list; it was not read.";
}

void TestEdlImport::unusableFile()
{
    QFETCH(QString, make);
    QFETCH(QString, message);

    // The row "missing" goes on with this path as it is, and nothing in this class creates a file
    // of that name.
    QString path = folder_.filePath(make);
    // The NUL of the binary row is appended to the byte array afterwards, because a QByteArray
    // made from a plain literal ends at the first NUL.
    if (make == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (make == "binary")
        path = write(QByteArray("001  A V C 01:00:00:00 01:00:01:00 00:00:00:00 00:00:01:00\n").append('\0'));
    else if (make == "text")
        path = write("TITLE: notes\nnot a single event\n");
    else if (make == "large") {
        // Sparse: a hole of zeros, but the size is checked before the bytes are.
        QFile file(path);
        // One byte over the limit, the smallest size that has to be refused.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(maxListFileBytes + 1));
    }
    ImportSetup setup("25");
    QCOMPARE(setup.importEdl(path), 0);
    QVERIFY(setup.clips().isEmpty());
    QCOMPARE(setup.feedback.warnings.size(), 1);
    QVERIFY2(setup.feedback.warnings[0].contains(message), qPrintable(setup.feedback.warnings[0]));
    // The message shows the path with the platform's own separators, so the expected path is
    // converted before the search.
    QVERIFY(setup.feedback.warnings[0].contains(QDir::toNativeSeparators(path)));
}

void TestEdlImport::sameAsSourceReadsNothing()
{
    // "same" gives no number of frames per second, and without one neither frame labels nor
    // durations can be worked out.
    ImportSetup setup("same");
    QCOMPARE(setup.importEdl(fixture("cuts.edl")), 0);
    QVERIFY(setup.clips().isEmpty());
    compareMessages(setup.feedback.warnings, { { "cuts.edl", "select one, not \"same as source\"" } });
}

void TestEdlImport::storesFolderAsLastlocAndShowsStatus()
{
    ImportSetup setup("25");
    setup.importEdl(fixture("transitions.edl"));
    // The setting receives the absolute folder of the chosen file, not the file itself.
    QCOMPARE(setup.prefs.text(SettingKey::lastloc), QFileInfo(fixture("transitions.edl")).absolutePath());
    const QString shown = QDir::toNativeSeparators(fixture("transitions.edl"));
    // The whole list is compared: one status before the reading and one with the result, and no
    // other between them.
    QCOMPARE(setup.feedback.statuses,
        QStringList(
            { "Reading the EDL file \"" + shown + "\"", "9 clip(s) from the EDL file \"" + shown + "\"" }));
}

void TestEdlImport::rebuildsDisplayOnce()
{
    ImportSetup setup("24");
    QCOMPARE(setup.importEdl(fixture("transitions.edl")), 9);
    // Nine clips, one rebuild: the display is renewed for the import as a whole and not for each
    // clip.
    QCOMPARE(setup.displays, 1);
}

// The moc output is included below because a class with Q_OBJECT that is declared in a .cpp file
// needs its meta-object code compiled in that same file.
QTEST_MAIN(TestEdlImport)
#include "tst_edl_import.moc"
