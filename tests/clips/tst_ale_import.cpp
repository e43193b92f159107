/*
 * Writes ALE clip lists to a temporary folder, imports them through an ImportSetup and checks what
 * comes out: the clips, the frame rate left selected and the messages given. Most cases are table
 * rows that a shared test body runs one at a time, each with a fresh ImportSetup, so no clip, rate
 * or message passes from one case to the next. The list text is mostly built with ale() and row(),
 * whose fixed layout gives the line numbers that the expected messages quote. Other tables cover
 * files that cannot be used, text encodings and the title of the message. The last table is filled
 * from a folder of sample files, checked against the expectations kept in the code.
 */
#include "clips/ale_import.h"
#include "clips/list_file_text.h"
#include "import_setup.h"
#include "test_files.h"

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

// Fits the default titles of ale(): the fixed "V" fills Tracks, so Start is the third field and
// End the fourth. Rows for other column orders are written out by hand.
QString row(const QString& name, const QString& start, const QString& end)
{
    return name + "\tV\t" + start + "\t" + end;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once per row
// of that table. The slots without a table run once.
class TestAleImport : public QObject {
    Q_OBJECT
private slots:
    void imports_data();
    void imports();
    void problemsGoInOneMessage();
    void manyProblemsAreCounted();
    void unusableFile_data();
    void unusableFile();
    void encodings_data();
    void encodings();
    void messageTitle_data();
    void messageTitle();
    void storesFolderAsLastloc();
    void rebuildsDisplayOnce();
    void realExports_data();
    void realExports();

private:
    // The default name leads to the same path each time, so a test imports right after writing.
    // Tests that check the path in a message or the stored folder pass a name of their own.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("list.ale"));
    // One folder serves the whole run and goes with the test object. What one test writes is still
    // there for the next, so a name meant to be missing, such as gone.ale, must not be written
    // anywhere else.
    QTemporaryDir folder_;
};

// Returns the full path, ready to hand to importAle. The name may contain a folder;
// storesFolderAsLastloc makes that folder before it calls this.
QString TestAleImport::write(const QByteArray& bytes, const QString& name)
{
    writeFile(folder_.filePath(name), bytes);
    return folder_.filePath(name);
}

// A clip is written as Start, duration, End, rate and name, as in "01:00:00:00 00:00:10:00
// 01:00:10:00 25 A". The list holds no duration that is used: it follows from Start, End and the
// rate. A "d" after the rate means drop-frame, and its labels have a semicolon before the frames.
void TestAleImport::imports_data()
{
    QTest::addColumn<QString>("text");
    // The rate selected before the import. Where it differs from the list's own rate, the row also
    // proves that the list changes the selection.
    QTest::addColumn<QString>("rateBefore");
    QTest::addColumn<QStringList>("clips");
    // The rate still selected when the import is over, which can be the one a single row asked for
    // and not the heading's.
    QTest::addColumn<QString>("rateAfter");
    // The messages in order, no others; each line of a message (after the line naming the
    // file) contains the line given here.
    QTest::addColumn<QStringList>("messages");

    // Found by the fuzzer: Column sections inside the data, the last one cut off mid-line.
    QTest::newRow("fuzzed: Column sections inside the data")
        << QString(
               "Heading\nFIEDL_DELIM\tTABS\nVIDEO_FORMAT\t1080\nFSP\t25\n\nColumn\nName\tStart\tEnd\tTape\n\n"
               "Data\nclip1\t80:00:001080\nFSP\t25\n\nColumn\nName\tStart\tEnColumn\nName\tStart\tEnd\tT")
        << "25" << QStringList {} << "25"
        << QStringList {
               "line 10: the row has 2 field(s), too few to reach its Start and End; not imported.\n"
               "line 11: the row has 2 field(s), too few\n"
               "line 13: the row has 1 field(s), too few\n"
               "line 14: the Start \"Start\" is not a timecode\n"
               "line 15: the Start \"Start\" is not a timecode"
           };
    // The End is exclusive: 10:00:00:00 to 10:00:00:01 is one frame, not two.
    QTest::newRow("25 fps, three rows named after Name")
        << ale("25",
               { row("A", "01:00:00:00", "01:00:10:00"), row("B", "02:00:00:00", "02:01:00:00"),
                   row("C", "10:00:00:00", "10:00:00:01") })
        << "24"
        << QStringList { "01:00:00:00 00:00:10:00 01:00:10:00 25 A",
               "02:00:00:00 00:01:00:00 02:01:00:00 25 B", "10:00:00:00 00:00:00:01 10:00:00:01 25 C" }
        << "25" << QStringList {};
    // 01:00:30:00 less 01:00:10:00 is 20 seconds. A duration kept from the row before would show
    // as 30 seconds here.
    QTest::newRow("same End, different Starts: each its own duration")
        << ale("25", { row("X", "01:00:00:00", "01:00:30:00"), row("Y", "01:00:10:00", "01:00:30:00") })
        << "25"
        << QStringList { "01:00:00:00 00:00:30:00 01:00:30:00 25 X",
               "01:00:10:00 00:00:20:00 01:00:30:00 25 Y" }
        << "25" << QStringList {};
    // At minute 1 drop-frame skips the labels ;00 and ;01, so 01:01:00;02 is the 1800th frame
    // after 01:00:00;00 and the duration is labelled 00:01:00;02. The second row, with colons,
    // must go back to plain 29.97, which is also the rate left selected.
    QTest::newRow("a drop-frame Start counts drop-frame for its own row, not for the rows after it")
        << ale("29.97", { row("D1", "01:00:00;00", "01:01:00;02"), row("D2", "02:00:00:00", "02:00:10:00") })
        << "25"
        << QStringList { "01:00:00;00 00:01:00;02 01:01:00;02 29.97d D1",
               "02:00:00:00 00:00:10:00 02:00:10:00 29.97 D2" }
        << "29.97" << QStringList {};
    QTest::newRow("FPS 29.97 selects non-drop")
        << ale("29.97", { row("N", "01:00:00:00", "01:00:01:00") }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 29.97 N" } << "29.97" << QStringList {};
    // Two FPS lines: the later one holds, for the row and for the rate left selected.
    QTest::newRow("FPS 23.976 and 30 select their rates")
        << "FPS\t23.976\nFPS\t30\nColumn\nName\tStart\tEnd\nData\nT\t01:00:00:00\t01:00:01:00\n"
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 30 T" } << "30" << QStringList {};
    QTest::newRow("FPS line without a value changes nothing")
        << "FPS\nColumn\nName\tStart\tEnd\nData\nT\t01:00:00:00\t01:00:01:00\n"
        << "24" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 24 T" } << "24" << QStringList {};
    // The default name is made of the rate, the Start and the End without their separators:
    // 25_01000000_01000100.
    QTest::newRow("empty Name gives the default name")
        << ale("25", { row("", "01:00:00:00", "01:00:01:00") }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 25_01000000_01000100" } << "25"
        << QStringList {};
    // Equal Start and End count as no length, not as a clip of 24 hours.
    QTest::newRow("Start equal to End is refused, the other rows imported")
        << ale("25", { row("Z", "01:00:00:00", "01:00:00:00"), row("OK", "01:00:00:00", "01:00:01:00") })
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 OK" } << "25"
        << QStringList { "Zero duration!" };
    // An End earlier than the Start lies on the next day: 30 minutes to midnight and 30 after it
    // make 01:00:00:00. The message only informs, the clip is still added.
    QTest::newRow("a row past midnight is added after the message")
        << ale("25", { row("M", "23:30:00:00", "00:30:00:00") }) << "25"
        << QStringList { "23:30:00:00 01:00:00:00 00:30:00:00 25 M" } << "25"
        << QStringList { "You know this will run over midnight?\nThe clip \"M\" runs from 23:30:00:00 over "
                         "midnight to 00:30:00:00." };
    // The short row stops right at its End, the fourth field, and that is enough. The long one has
    // nine fields, more than there are titles, and the surplus is ignored. Neither gives a
    // message.
    QTest::newRow(
        "real-export layout: CRLF, heading pairs on one line, blanks, trailing tab, short and long rows")
        << "\r\nHeading\r\n\r\nFIELD_DELIM\tTABS\tVIDEO_FORMAT\t1080\tFPS\t25\r\n\r\n\r\nColumn\r\n\r\n"
           "Name\tTape\tStart\tEnd\tDuration\tComments\t\r\n\r\nData\r\n\r\n"
           "short\tT1\t01:00:00:00\t01:00:02:00\r\n\r\n"
           "long\tT1\t02:00:00:00\t02:00:03:00\t\tnote\t\textra\tmore\r\n\r\n"
        << "24"
        << QStringList { "01:00:00:00 00:00:02:00 01:00:02:00 25 short",
               "02:00:00:00 00:00:03:00 02:00:03:00 25 long" }
        << "25" << QStringList {};
    // Two quotes inside a quoted field stand for one, so the Name reads Take "A", and its quotes
    // then become underscores because a file name cannot hold them. The line ends in the last
    // field do not end the row, or its remains would be reported as short rows.
    QTest::newRow("quoted fields: doubled quotes, tabs and line ends inside")
        << ale("25",
               { "\"Take \"\"A\"\"\"\tV\t\"01:00:00:00\"\t01:00:01:00\t\"note\twith tab\r\nand two\nlines\"",
                   row("next", "02:00:00:00", "02:00:01:00") })
        << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 Take _A_",
               "02:00:00:00 00:00:01:00 02:00:01:00 25 next" }
        << "25" << QStringList { "line 10: the Name \"Take \"A\"\" cannot name a file" };
    // The extension goes without a message, unlike other changes to a Name. Not everything after a
    // dot is dropped: "nul.txt" further down keeps its ending.
    QTest::newRow("a Name with its movie's extension: the extension is not doubled")
        << ale("25", { row("A020C003_150905_E2XZ.mov", "01:00:00:00", "01:00:01:00") }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 A020C003_150905_E2XZ" } << "25"
        << QStringList {};
    // Start is at column index 0 here, which must count as found and not as missing.
    QTest::newRow("Start in the first column")
        << "Column\nStart\tEnd\tName\nData\n01:00:00:00\t01:00:01:00\tfirst\n"
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 first" } << "25" << QStringList {};
    // A line of lone tabs splits into empty fields. It counts as blank, so no message about too
    // few fields may appear.
    QTest::newRow("lines of lone tabs after the rows are passed over")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00"), "\t", "\t\t\t" }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 A" } << "25" << QStringList {};
    // The FPS line is read before the missing marker is noticed, so the rate has moved from 24 to
    // 25 although the file is refused.
    QTest::newRow("no column marker: not an ALE file")
        << "FPS\t25\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n"
        << "24" << QStringList {} << "25" << QStringList { "is not an ALE file: it has no Column line." };
    QTest::newRow("no data marker: not an ALE file")
        << "Column\nName\tStart\tEnd\nA\t01:00:00:00\t01:00:01:00\n"
        << "25" << QStringList {} << "25" << QStringList { "is not an ALE file: it has no Data line." };
    QTest::newRow("a line of text: not an ALE file")
        << "x\n"
        << "25" << QStringList {} << "25" << QStringList { "is not an ALE file: it has no Column line." };
    // Without a Start column no row can give a clip, so the fault is reported once, at the titles,
    // and not again for each row.
    QTest::newRow("column titles without Start: no clip, one message")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00") }, "Name\tTracks\tBegin\tEnd") << "25"
        << QStringList {} << "25" << QStringList { "line 7: the column titles have no \"Start\"; no clip" };
    // Both missing titles go into the same line of the message.
    QTest::newRow("column titles without Start and End")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00") }, "Name\tTracks") << "25" << QStringList {}
        << "25" << QStringList { "line 7: the column titles have no \"Start\" and \"End\"" };
    // A missing Name column does not stop the import, as a missing Start does: the default name
    // needs only the timecodes and the rate.
    QTest::newRow("column titles without Name: default names, one message")
        << ale("25", { row("A", "01:00:00:00", "01:00:01:00") }, "Clip\tTracks\tStart\tEnd") << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 25_01000000_01000100" } << "25"
        << QStringList { "line 7: the column titles have no \"Name\"; the clips get their default names." };
    // End is the fourth column and the row has three fields. Only this row is lost.
    QTest::newRow("a row too short for its End is named, the others imported")
        << ale("25", { "A\tV\t01:00:00:00", row("B", "02:00:00:00", "02:00:01:00") }) << "25"
        << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 25 B" } << "25"
        << QStringList {
               "line 10: the row has 3 field(s), too few to reach its Start and End; not imported."
           };
    // Here the Name is the last column and the row stops before it. Start and End are both there,
    // so the clip is made and no message is given.
    QTest::newRow("a row ending before its Name gets the default name")
        << ale("25", { "01:00:00:00\t01:00:01:00" }, "Start\tEnd\tName") << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 25_01000000_01000100" } << "25"
        << QStringList {};
    // Both kinds of slash become underscores, so "../../etc/x" turns into the plain file name
    // ".._.._etc_x". The name ".." has no slash to replace and is still no file name, so the clip
    // falls back to its default name.
    QTest::newRow("a Name with a folder part or of dots cannot leave the render folder")
        << ale("25",
               { row("../../etc/x", "01:00:00:00", "01:00:01:00"), row("..", "02:00:00:00", "02:00:01:00"),
                   row("a\\b", "03:00:00:00", "03:00:01:00") })
        << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 .._.._etc_x",
               "02:00:00:00 00:00:01:00 02:00:01:00 25 25_02000000_02000100",
               "03:00:00:00 00:00:01:00 03:00:01:00 25 a_b" }
        << "25"
        << QStringList {
               "line 10: the Name \"../../etc/x\" cannot name a file in the render folder; the clip is "
               "named \".._.._etc_x\".\n"
               "line 11: the Name \"..\" cannot name a file in the render folder; the clip is named by its "
               "timecode.\n"
               "line 12: the Name \"a\\b\" cannot name a file in the render folder; the clip is named "
               "\"a_b\"."
           };
    // The text has the length and the colons of a timecode, so only a check of the digits can
    // refuse it.
    QTest::newRow("a Start of eleven characters that is no timecode")
        << ale("25", { row("bad", "ab:cd:ef:gh", "01:00:01:00"), row("B", "02:00:00:00", "02:00:01:00") })
        << "25" << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 25 B" } << "25"
        << QStringList { "line 10: the Start \"ab:cd:ef:gh\" is not a timecode (two digits per field" };
    // The bad row comes last here: the clip already taken from the row before it stays.
    QTest::newRow("an End of eleven characters that is no timecode")
        << ale("25", { row("B", "02:00:00:00", "02:00:01:00"), row("bad", "01:00:00:00", "01:00:0x:00") })
        << "25" << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 25 B" } << "25"
        << QStringList { "line 11: the End \"01:00:0x:00\" is not a timecode (two digits per field" };
    QTest::newRow("a quote never closed swallows the rest, and says so")
        << ale("25",
               { row("A", "01:00:00:00", "01:00:01:00"), "\"open\tV\t02:00:00:00\t02:00:01:00",
                   row("B", "03:00:00:00", "03:00:01:00") })
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 A" } << "25"
        << QStringList { "line 11: the row has 1 field(s)\nline 11: a quoted field is never closed" };
    // The section words mean something only ahead of the data. After the Data line they are
    // ordinary names, and a "Data" or "Column" there must not start a new section.
    QTest::newRow("rows named Column, Data and Heading are clips, and the rows after them too")
        << ale("25",
               { row("Column", "01:00:00:00", "01:00:01:00"), row("B", "02:00:00:00", "02:00:01:00"),
                   row("Data", "03:00:00:00", "03:00:01:00"), row("Heading", "04:00:00:00", "04:00:01:00"),
                   row("E", "05:00:00:00", "05:00:01:00") })
        << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 Column",
               "02:00:00:00 00:00:01:00 02:00:01:00 25 B", "03:00:00:00 00:00:01:00 03:00:01:00 25 Data",
               "04:00:00:00 00:00:01:00 04:00:01:00 25 Heading", "05:00:00:00 00:00:01:00 05:00:01:00 25 E" }
        << "25" << QStringList {};
    // The row looks like a heading pair of FPS and 30. It is a clip named FPS, and its 30 comes
    // from the FPS column, which outranks the heading's 25.
    QTest::newRow("a row named FPS is a clip, at the rate of its FPS column")
        << ale("25", { "FPS\t30\t01:00:00:00\t01:00:01:00" }, "Name\tFPS\tStart\tEnd") << "24"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 30 FPS" } << "30" << QStringList {};

    // The FPS heading, as exports write it.
    QTest::newRow("FPS 23.98 reads as 23.976")
        << ale("23.98", { row("F", "01:00:00:00", "01:00:01:00") }) << "24"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 23.976 F" } << "23.976" << QStringList {};
    // The second FPS line wins, so "24.00" is the text that has to match 24.
    QTest::newRow("FPS 24.00 and 25.0: trailing zeros make no difference")
        << "FPS\t25.0\nFPS\t24.00\nColumn\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n"
        << "30" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 24 A" } << "24" << QStringList {};
    // The DF mark decides for the whole list: a Start with colons is still counted drop-frame and
    // comes out with a semicolon.
    QTest::newRow("FPS 29.97 DF counts drop-frame, also for Starts written with colons")
        << ale("29.97 DF", { row("D", "01:00:00:00", "01:00:01:00") }) << "25"
        << QStringList { "01:00:00;00 00:00:01;00 01:00:01;00 29.97d D" } << "29.97d" << QStringList {};
    // Starts from 29.97d, so the NDF mark has to switch drop-frame off and not merely leave the
    // rate alone.
    QTest::newRow("FPS 29.97 NDF counts non-drop")
        << ale("29.97 NDF", { row("N", "01:00:00:00", "01:00:01:00") }) << "29.97d"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 29.97 N" } << "29.97" << QStringList {};
    // At 50 the last label of a second is :49, so the next frame is 01:00:01:00 and the clip is
    // one frame long.
    QTest::newRow("FPS 50 selects 50, labels to 49")
        << ale("50", { row("H", "01:00:00:49", "01:00:01:00") }) << "25"
        << QStringList { "01:00:00:49 00:00:00:01 01:00:01:00 50 H" } << "50" << QStringList {};
    // A clip of one frame from label :47 shows that the rate counts 48 labels to the second.
    QTest::newRow("FPS 47.95 reads as 47.952")
        << "FPS\t47.95\nColumn\nName\tStart\tEnd\nData\nA\t01:00:00:47\t01:00:01:00\n"
        << "24" << QStringList { "01:00:00:47 00:00:00:01 01:00:01:00 47.952 A" } << "47.952"
        << QStringList {};
    QTest::newRow("FPS 48.00 reads as 48")
        << ale("48.00", { row("B", "01:00:00:47", "01:00:01:00") }) << "24"
        << QStringList { "01:00:00:47 00:00:00:01 01:00:01:00 48 B" } << "48" << QStringList {};
    // The same digits give two lengths. Drop-frame skips ;00 to ;03 at minute 1, so the way from
    // ;58 to ;06 runs over ;59, ;04 and ;05 and takes 4 frames. Non-drop counts all labels and
    // takes 8.
    QTest::newRow("FPS 59.94: a \";\" row counts drop-frame, a \":\" row after it non-drop")
        << ale("59.94", { row("D", "00:00:59;58", "00:01:00;06"), row("N", "00:00:59:58", "00:01:00:06") })
        << "25"
        << QStringList { "00:00:59;58 00:00:00;04 00:01:00;06 59.94d D",
               "00:00:59:58 00:00:00:08 00:01:00:06 59.94 N" }
        << "59.94" << QStringList {};
    // There is no drop-frame at 60, so the semicolon selects 59.94 drop-frame for that row. As the
    // row is the last one, that rate also stays selected.
    QTest::newRow("FPS 60; a \";\" row at 60 counts 59.94 drop-frame")
        << ale("60", { row("S", "01:00:00:59", "01:00:01:00"), row("D", "01:00:00;00", "01:00:01;00") })
        << "25"
        << QStringList { "01:00:00:59 00:00:00:01 01:00:01:00 60 S",
               "01:00:00;00 00:00:01;00 01:00:01;00 59.94d D" }
        << "59.94d" << QStringList {};
    // The empty FPS field of C means the heading's 24, not the 30 of the row before it. E combines
    // its own 59.94 with a semicolon and so counts drop-frame: ;58 to the next second is 2 frames.
    QTest::newRow("a row's own FPS overrides the heading's: a 30 fps clip in a 24 fps list")
        << ale("24",
               { "A\t24\t01:00:00:23\t01:00:01:00", "B\t30\t02:00:00:29\t02:00:01:00",
                   "C\t\t03:00:00:00\t03:00:01:00", "E\t59.94\t04:00:00;58\t04:00:01;00" },
               "Name\tFPS\tStart\tEnd")
        << "25"
        << QStringList { "01:00:00:23 00:00:00:01 01:00:01:00 24 A",
               "02:00:00:29 00:00:00:01 02:00:01:00 30 B", "03:00:00:00 00:00:01:00 03:00:01:00 24 C",
               "04:00:00;58 00:00:00;02 04:00:01;00 59.94d E" }
        << "59.94d" << QStringList {};
    // An FPS that cannot be used does not cost the clip: the row is read at the heading's 25, and
    // the message says so.
    QTest::newRow("a row's FPS that names no rate: the heading's, with a notice")
        << ale("25", { "A\tPAL\t01:00:00:00\t01:00:01:00" }, "Name\tFPS\tStart\tEnd") << "24"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 A" } << "25"
        << QStringList {
               "line 10: the FPS \"PAL\" is no frame rate Pulsewright makes; the row is read at 25."
           };
    QTest::newRow("FPS 30 DF, 120 and PAL are named")
        << "FPS\t59.94\nFPS\t120\nFPS\t30 "
           "DF\nFPS\tPAL\nColumn\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n"
        << "24" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 59.94 A" } << "59.94"
        << QStringList {
               "line 2: the FPS \"120\" is no frame rate\n"
               "line 3: the FPS \"30 DF\" is no frame rate\nline 4: the FPS \"PAL\" is no frame rate"
           };
    // Keys and values alternate along the line. FPS is the seventh field, a key, and the eighth is
    // its value.
    QTest::newRow("heading pairs on one line: FPS where it stands")
        << "Heading\nFIELD_DELIM\tTABS\tVIDEO_FORMAT\t1080\tAUDIO_FORMAT\t48khz\tFPS\t23.98\n\nColumn\n"
           "Name\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n"
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 23.976 A" } << "23.976"
        << QStringList {};
    // FPS is the second field here, the value of TAPE. Taken for a key it would have
    // "VIDEO_FORMAT" as its rate, and a message would follow; none is expected.
    QTest::newRow("heading pairs: FPS as a value is no key")
        << "TAPE\tFPS\tVIDEO_FORMAT\t30\nColumn\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n"
        << "25" << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 A" } << "25" << QStringList {};

    // Start and End texts: two digits per field, digits the rate can have.
    QTest::newRow("an End beyond the frames of the rate is named and skipped, not carried into the next day")
        << ale("24", { row("253", "00:00:00:00", "23:59:59:29"), row("B", "02:00:00:00", "02:00:01:00") })
        << "25" << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 24 B" } << "24"
        << QStringList { "line 10: the End \"23:59:59:29\" has frames beyond 24 fps; not imported." };
    // 24:00:00:00 is refused as well: the end of the day has to be written as 00:00:00:00.
    QTest::newRow("minutes, seconds and hours beyond their range are named and skipped")
        << ale("25",
               { row("m", "01:60:00:00", "02:00:00:00"), row("s", "01:00:60:00", "02:00:00:00"),
                   row("h", "01:00:00:00", "24:00:00:00") })
        << "25" << QStringList {} << "25"
        << QStringList { "line 10: the Start \"01:60:00:00\" has minutes beyond 59; not imported.\n"
                         "line 11: the Start \"01:00:60:00\" has seconds beyond 59; not imported.\n"
                         "line 12: the End \"24:00:00:00\" has hours beyond 23; not imported." };
    // The first five bad texts have eleven characters or differ by a sign, a space or a missing
    // digit, which a plain number conversion could let through. The last one has the shape of a
    // timecode, since a full stop may separate fields. Its 50 is then a frame number beyond 25
    // fps, hence the different message.
    QTest::newRow("signs, spaces inside, fractions and long fields are named and skipped")
        << ale("25",
               { row("a", "-1:00:00:00", "02:00:00:00"), row("b", "+1:00:00:00", "02:00:00:00"),
                   row("c", "01:00: 0:00", "02:00:00:00"), row("d", "01:00:00:00", "1:2:3:45678"),
                   row("e", "1:00:00:00", "02:00:00:00"), row("f", "00:00:00.50", "02:00:00:00") })
        << "25" << QStringList {} << "25"
        << QStringList { "line 10: the Start \"-1:00:00:00\" is not a timecode (two digits per field, as in "
                         "01:00:00:00); not imported.\n"
                         "line 11: the Start \"+1:00:00:00\" is not a timecode\n"
                         "line 12: the Start \"01:00: 0:00\" is not a timecode\n"
                         "line 13: the End \"1:2:3:45678\" is not a timecode\n"
                         "line 14: the Start \"1:00:00:00\" is not a timecode\n"
                         "line 15: the Start \"00:00:00.50\" has frames beyond 25 fps" };
    // Spaces are cut off at both ends only. A space between the digits makes the text unusable, as
    // in the row before.
    QTest::newRow("spaces around a timecode are padding")
        << ale("25", { row("P", " 01:00:00:00 ", "01:00:01:00   ") }) << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 P" } << "25" << QStringList {};
    // Minute 18 begins at ;02, as ;00 and ;01 are skipped. Up to 01:18:10;00 that is 300 less 2,
    // so 298 frames, or 00:00:09;28. The clip shows colons and one semicolon, whatever the list
    // used.
    QTest::newRow("all semicolons: drop-frame, entered in the clip's own spelling")
        << ale("29.97", { row("S", "01;18;00;02", "01;18;10;00") }) << "25"
        << QStringList { "01:18:00;02 00:00:09;28 01:18:10;00 29.97d S" } << "29.97d" << QStringList {};
    // Full stops separate like colons and do not ask for drop-frame.
    QTest::newRow("full stops as separators")
        << ale("25", { row("P", "01.00.00.00", "01.00.01.00") }) << "24"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 P" } << "25" << QStringList {};
    // Minute 1 is not a multiple of ten, so its labels ;00 and ;01 do not exist in drop-frame. The
    // rate stays at 29.97: the semicolon of a refused row does not select 29.97d.
    QTest::newRow("a label that drop-frame counting skips is named and skipped")
        << ale("29.97", { row("L", "01:01:00;00", "01:02:00;02") }) << "29.97" << QStringList {} << "29.97"
        << QStringList {
               "line 10: the Start \"01:01:00;00\" is a label that drop-frame counting skips; not imported."
           };
    // A skipped row must leave nothing behind. If its semicolons counted, row B would be read at a
    // drop-frame rate and not at 25.
    QTest::newRow("a skipped row's semicolon selects no rate")
        << ale("25", { row("X", "01;00;00;xx", "01:00:01:00"), row("B", "02:00:00:00", "02:00:01:00") })
        << "25" << QStringList { "02:00:00:00 00:00:01:00 02:00:01:00 25 B" } << "25"
        << QStringList { "line 10: the Start \"01;00;00;xx\" is not a timecode" };
    // The message quotes the first 40 characters and an ellipsis, so a damaged file cannot blow it
    // up.
    QTest::newRow("an End of 80,000 digits is cut short in the message")
        << ale("25", { row("long", "01:00:00:00", QString(80000, '1')) }) << "25" << QStringList {} << "25"
        << QStringList { "line 10: the End \"" + QString(40, '1') + QChar(0x2026) + "\" is not a timecode" };

    // Names become file names on every system.
    QTest::newRow("control characters, characters Windows refuses, device names, names of spaces")
        << ale("25",
               { row("a\x1b[31mb", "01:00:00:00", "01:00:01:00"),
                   "\"tab\there\"\tV\t02:00:00:00\t02:00:01:00",
                   row("what?<*>", "03:00:00:00", "03:00:01:00"), row("CON", "04:00:00:00", "04:00:01:00"),
                   row("nul.txt", "05:00:00:00", "05:00:01:00"), row("   ", "06:00:00:00", "06:00:01:00") })
        << "25"
        << QStringList { "01:00:00:00 00:00:01:00 01:00:01:00 25 a_[31mb",
               "02:00:00:00 00:00:01:00 02:00:01:00 25 tab_here",
               "03:00:00:00 00:00:01:00 03:00:01:00 25 what____",
               "04:00:00:00 00:00:01:00 04:00:01:00 25 _CON",
               "05:00:00:00 00:00:01:00 05:00:01:00 25 _nul.txt",
               "06:00:00:00 00:00:01:00 06:00:01:00 25 25_06000000_06000100" }
        << "25"
        << QStringList {
               "line 10: the Name \"a\x1b[31mb\" cannot name a file in the render folder; the clip is named "
               "\"a_[31mb\".\n"
               "line 11: the Name \"tab\there\" cannot name a file in the render folder; the clip is named "
               "\"tab_here\".\n"
               "line 12: the Name \"what?<*>\" cannot name a file in the render folder; the clip is named "
               "\"what____\".\n"
               "line 13: the Name \"CON\" cannot name a file in the render folder; the clip is named "
               "\"_CON\".\n"
               "line 14: the Name \"nul.txt\" cannot name a file in the render folder; the clip is named "
               "\"_nul.txt\".\n"
               "line 15: the Name \"   \" cannot name a file in the render folder; the clip is named by "
               "its timecode."
           };
    // There is no FPS line, so "same" is still selected when the rows are added. These refusals
    // come as one message per row and are not gathered into a single one.
    QTest::newRow("\"same\" selected: add_clip refuses every row")
        << "Column\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\nB\t02:00:00:00\t02:00:01:00\n"
        << "same" << QStringList {} << "same"
        << QStringList { "do NOT select 'same as source' as FPS", "do NOT select 'same as source' as FPS" };
    // The semicolon selects 29.97d before the clip is added, so the refusal of "same" does not
    // apply.
    QTest::newRow("\"same\" selected: a drop-frame Start still selects 29.97d")
        << "Column\nName\tStart\tEnd\nData\nA\t01:00:00;00\t01:00:01;00\n"
        << "same" << QStringList { "01:00:00;00 00:00:01;00 01:00:01;00 29.97d A" } << "29.97d"
        << QStringList {};
}

// The number of messages and of their lines must match exactly, while each line only has to
// contain the expected text. The tables can therefore give just the telling part of a message, but
// one problem too many still fails.
void TestAleImport::imports()
{
    QFETCH(QString, text);
    QFETCH(QString, rateBefore);
    QFETCH(QStringList, clips);
    QFETCH(QString, rateAfter);
    QFETCH(QStringList, messages);

    ImportSetup setup(rateBefore);
    const int added = setup.importAle(write(text.toUtf8()));

    QCOMPARE(setup.clips(), clips);
    // The return value counts the clips added, not the rows read.
    QCOMPARE(added, clips.size());
    QCOMPARE(setup.entry.rate(), rateAfter);
    // Must come before the loop: it ends the test on a mismatch, so the index below stays within
    // the warnings.
    QCOMPARE(setup.feedback.warnings.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i) {
        const QString& warning = setup.feedback.warnings[i];
        // The line naming the file holds a temporary path, so it is taken off before comparing.
        // Messages without that line, such as the one about midnight, are compared whole.
        QStringList lines = warning.split('\n');
        if (lines.first().startsWith("In the ALE file "))
            lines.removeFirst();
        const QStringList expected = messages[i].split('\n');
        // Keeps expected[j] in range when the message has more lines than the table.
        QVERIFY2(lines.size() == expected.size(), qPrintable(warning));
        for (int j = 0; j < lines.size(); ++j)
            QVERIFY2(lines[j].contains(expected[j]), qPrintable(warning));
    }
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
    setup.importAle(path);

    QCOMPARE(setup.clips().size(), 1);
    QCOMPARE(setup.feedback.warnings.size(), 1);
    const QStringList lines = setup.feedback.warnings.first().split('\n');
    // One line for the file and three for the problems, in the order of their line numbers.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("In the ALE file \"%1\":").arg(QDir::toNativeSeparators(path)));
    QVERIFY(lines[1].startsWith("line 7: "));
    QVERIFY(lines[2].startsWith("line 10: "));
    QVERIFY(lines[3].startsWith("line 12: "));
}

// Thirty rows of two fields each give thirty problems. The message lists the first 20 and sums up
// the remaining 10.
void TestAleImport::manyProblemsAreCounted()
{
    QStringList rows;
    for (int i = 0; i < 30; ++i)
        rows << "short\tV";
    ImportSetup setup("25");
    setup.importAle(write(ale("25", rows).toUtf8()));

    QCOMPARE(setup.feedback.warnings.size(), 1);
    const QStringList lines = setup.feedback.warnings.first().split('\n');
    // The line naming the file, twenty problems and the closing count.
    QCOMPARE(lines.size(), 1 + 20 + 1);
    QCOMPARE(lines.last(), QStringLiteral("and 10 more."));
}

// Each row describes a file that must give no clip and exactly one message. The name also steers
// the set-up: a slash at the end asks for a folder, an absolute path stands for a device of the
// system.
void TestAleImport::unusableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // empty: nothing is written there
    QTest::addColumn<qint64>("sparseSize"); // above 0: a file of this many zero bytes that takes no disk
    QTest::addColumn<QString>("message");
    // Built from the limit itself, so the expected text follows when maxListFileBytes changes.
    const QString tooLarge
        = QStringLiteral("is larger than %1 MiB, more than any clip list; it was not read.")
              .arg(maxListFileBytes / (1024 * 1024));
    QTest::newRow("missing file") << "gone.ale" << QByteArray() << qint64(0) << "Cannot read the ALE file";
    QTest::newRow("a folder") << "folder.ale/" << QByteArray() << qint64(0) << "Cannot read the ALE file";
    // The length is given because the bytes contain zeros: without it the array would end at the
    // first one.
    QTest::newRow("binary file") << "picture.ale" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << qint64(0) << "is not an ALE file: it is not text.";
    // The answer "not text" shows that the content was read. A refusal for size would give the
    // other message.
    QTest::newRow("a file at the size limit is read")
        << "limit.ale" << QByteArray() << maxListFileBytes << "is not an ALE file: it is not text.";
    QTest::newRow("one byte over the limit is refused unread")
        << "over.ale" << QByteArray() << maxListFileBytes + 1 << tooLarge;
    // 2,200,000,000 bytes are more than the 2,147,483,647 a 32-bit int can hold. A size cut down
    // to int would turn negative and pass as small.
    QTest::newRow("past 2 GiB, where a byte count overflows int")
        << "huge.ale" << QByteArray() << qint64(2200) * 1000 * 1000 << tooLarge;
    // The size asked for beforehand tells nothing here, so the limit has to hold while reading
    // too, or the import would not end.
    QTest::newRow("a device that tells no size and never ends")
        << "/dev/zero" << QByteArray() << qint64(0) << tooLarge;
    // Opening succeeds and the read fails. That must be reported as unreadable and not be taken
    // for an empty file.
    QTest::newRow("a file that opens but cannot be read")
        << "/proc/self/mem" << QByteArray() << qint64(0) << "Cannot read the ALE file";
}

void TestAleImport::unusableFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, sparseSize);
    QFETCH(QString, message);
    if (name.endsWith('/'))
        QVERIFY(QDir(folder_.path()).mkpath(name));
    // QDir::filePath returns an absolute name unchanged, so the device paths are not moved into
    // the temporary folder. Empty bytes leave the path unwritten, as the missing file needs.
    const QString path = bytes.isEmpty() ? QDir(folder_.path()).filePath(name) : write(bytes, name);
    // Resizing makes the length without writing the content. The block closes the file before the
    // import opens it.
    if (sparseSize > 0) {
        QFile sparse(path);
        QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(sparseSize));
    }
    // Only absolute names are skipped when absent: for gone.ale being absent is the point of the
    // row.
    if (QDir::isAbsolutePath(name) && !QFileInfo::exists(name))
        QSKIP("this system has no such device");

    ImportSetup setup("25");
    QCOMPARE(setup.importAle(path), 0);

    QVERIFY(setup.clips().isEmpty());
    QCOMPARE(setup.feedback.warnings.size(), 1);
    QVERIFY2(setup.feedback.warnings.first().contains(message), qPrintable(setup.feedback.warnings.first()));
    // The message must name the file in the spelling of the platform.
    QVERIFY(setup.feedback.warnings.first().contains(QDir::toNativeSeparators(path)));
}

// The whole file is read either as UTF-8 or, when a byte does not fit, as Windows-1252. The notice
// gives the line of the first byte that does not fit.
void TestAleImport::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("notice"); // the message's line after the file's, empty for none
    const QByteArray head = "Heading\nFPS\t25\nColumn\nName\tStart\tEnd\nData\n";
    const QString windows1252 = QStringLiteral("the text is not UTF-8; the file was read as Windows-1252.");

    QTest::newRow("UTF-8") << head + "Caf\xc3\xa9\t01:00:00:00\t01:00:01:00\n"
                           << QStringList { "Caf\u00e9" } << QString();
    QTest::newRow("UTF-8 with its byte order mark before Heading")
        << "\xef\xbb\xbf" + head + "\xe2\x80\x9cQ\xe2\x80\x9d\t01:00:00:00\t01:00:01:00\n"
        << QStringList { "\u201cQ\u201d" } << QString();
    // A mark left in the text would stick to "Column" and the file would be refused for having no
    // Column line. The literal is split because the C after \xbf would be read as another hex
    // digit.
    QTest::newRow("a byte order mark right before Column")
        << QByteArray("\xef\xbb\xbf"
                      "Column\nName\tStart\tEnd\nData\nA\t01:00:00:00\t01:00:01:00\n")
        << QStringList { "A" } << QString();
    // The bytes 93 and 94 are curly quotes in Windows-1252 but control characters in Latin-1, so
    // this tells the two apart.
    QTest::newRow("Windows-1252") << head + "Caf\xe9 \x93Q\x94\t01:00:00:00\t01:00:01:00\n"
                                  << QStringList { "Caf\u00e9 \u201cQ\u201d" } << "line 6: " + windows1252;
    QTest::newRow("one byte that is not UTF-8 makes the whole file Windows-1252")
        << head + "Caf\xc3\xa9\t01:00:00:00\t01:00:01:00\nB\xe9\t02:00:00:00\t02:00:01:00\n"
        << QStringList { "Caf\u00c3\u00a9", "B\u00e9" } << "line 7: " + windows1252;
    // C0 AF is a slash written in two bytes, which UTF-8 forbids. A lenient decoder would put a
    // real slash into the Name; as Windows-1252 the bytes are two harmless letters and signs.
    QTest::newRow("an overlong slash is not UTF-8 and names no folder") << head
            + "a\xc0\xaf"
              "b\t01:00:00:00\t01:00:01:00\n" << QStringList { "a\u00c0\u00afb" }
                                                                        << "line 6: " + windows1252;
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which is no character by itself.
    QTest::newRow("an encoded surrogate is not UTF-8")
        << head + "s\xed\xa0\x80\t01:00:00:00\t01:00:01:00\n"
        << QStringList { "s\u00ed\u00a0\u20ac" } << "line 6: " + windows1252;
    // E2 80 begins a character of three bytes and the file ends before the third. The broken text
    // stands in a field beyond the titles, but it still decides how the file is read. Both rows
    // are imported.
    QTest::newRow("a sequence cut short by the end of the file")
        << head + "A\t01:00:00:00\t01:00:01:00\nB\t02:00:00:00\t02:00:01:00\tnote \xe2\x80"
        << QStringList { "A", "B" } << "line 7: " + windows1252;
}

void TestAleImport::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(QString, notice);

    ImportSetup setup("25");
    setup.importAle(write(bytes));

    QStringList clipNames;
    for (const Ltc_clip& clip : setup.entry.todolist())
        clipNames << clip.barename;
    QCOMPARE(clipNames, names);
    // Drops the first line of each message, the one naming the file, so that only the notice is
    // left to compare.
    QStringList problems;
    for (const QString& warning : setup.feedback.warnings)
        problems << warning.split('\n').mid(1);
    QCOMPARE(problems, notice.isEmpty() ? QStringList {} : QStringList { notice });
}

// The title depends on what was lost: "Notice" when all rows became clips, "Warning" as soon as
// one was skipped.
void TestAleImport::messageTitle_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("title");
    QTest::newRow("a cleaned name is a notice")
        << QStringList { row("a:b", "01:00:00:00", "01:00:01:00") } << "Notice";
    // Frame 99 does not exist at 25 fps, so the row is skipped.
    QTest::newRow("a skipped row is a warning")
        << QStringList { row("a", "01:00:00:00", "01:00:01:99") } << "Warning";
    // Both problems share one message, and the graver one sets its title.
    QTest::newRow("a notice and a skipped row make a warning")
        << QStringList { row("a:b", "01:00:00:00", "01:00:01:00"), row("c", "01:00:00:00", "01:00:01:99") }
        << "Warning";
}

void TestAleImport::messageTitle()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, title);
    ImportSetup setup("25");
    setup.importAle(write(ale("25", rows).toUtf8()));
    // Comparing the whole list also proves that there was a single message.
    QCOMPARE(setup.feedback.kinds, QStringList { title });
}

// The list has no rows, so the folder is remembered even when the import adds no clip.
void TestAleImport::storesFolderAsLastloc()
{
    QVERIFY(QDir(folder_.path()).mkpath("logs"));
    ImportSetup setup("25");
    setup.importAle(write(ale("25", {}).toUtf8(), "logs/day1.ale"));
    QCOMPARE(setup.prefs.text(SettingKey::lastloc), folder_.filePath("logs"));
}

// Three clips are added but the display is rebuilt a single time, after the import and not once
// per clip.
void TestAleImport::rebuildsDisplayOnce()
{
    ImportSetup setup("25");
    setup.importAle(write(ale("25",
        { row("A", "01:00:00:00", "01:00:01:00"), row("B", "02:00:00:00", "02:00:01:00"),
            row("C", "03:00:00:00", "03:00:01:00") })
                              .toUtf8()));
    QCOMPARE(setup.clips().size(), 3);
    QCOMPARE(setup.displays, 1);
}

// Files exported by other tools, in data/ale (SOURCES.txt there says where each came from):
// every ALE file there is imported, each must have its expected clips here, and a sample
// named here must be there.
struct SampleImport {
    // Differs from the sample's own rate in each entry, so an FPS heading that goes unread shows
    // up in rateAfter.
    QString rateBefore;
    int count = 0;
    // Written like the clips of imports(). The first and the last clip stand for the list, and the
    // count covers what lies between them.
    QString firstClip;
    QString lastClip;
    QString rateAfter;
    QStringList problems; // the message's lines after the one naming the file
};

// Keyed by the exact file name, which realExports() looks up. A new sample needs an entry here.
static QMap<QString, SampleImport> sampleImports()
{
    return {
        { "DFTi-ale_parser.js__fixture.ale", // columns out of order, lone-tab lines at the end
            { "25", 28, "13:06:31:23 00:01:00:11 13:07:32:10 23.976 101B-1a",
                "14:29:17:21 00:01:20:12 14:30:38:09 23.976 101D-6b", "23.976", {} } },
        { "kloptops-ALEParser__all_headings.ALE", // all Avid columns; a 30 fps tape clip in a 24 fps list
            { "25", 4, "01:00:00:00 00:10:00:00 01:10:00:00 24 01",
                "04:00:00:00 00:10:00:00 04:10:00:00 24 04", "24",
                { "line 15: the End \"23:59:59:29\" has frames beyond 24 fps; not imported." } } },
        { "kloptops-ALEParser__simple.ALE", // the manuals' sample, no final line end
            { "25", 1, "01:00:00:00 00:15:05:00 01:15:05:00 29.97 CU Josh & Mary",
                "01:00:00:00 00:15:05:00 01:15:05:00 29.97 CU Josh & Mary", "29.97", {} } },
        { "otio-ale-adapter__sample.ale", // bin export, 129 columns
            { "25", 4, "01:00:00:00 00:00:04:03 01:00:04:03 24 test_017056",
                "01:00:00:00 00:00:04:06 01:00:04:06 24 Something", "24", {} } },
        { "otio-ale-adapter__sample2_CRLF.ale", // CRLF, heading pairs on one line with FPS 23.98, short rows
            { "25", 2, "04:00:00:00 00:00:46:16 04:00:46:16 23.976 19A-1xa",
                "04:00:46:16 00:00:50:16 04:01:37:08 23.976 19A-2xa", "23.976", {} } },
        { "otio-ale-adapter__sample_blanks.ale", // blank lines everywhere, trailing tab after the titles
            { "24", 1, "05:42:12:20 00:00:17:17 05:42:30:12 25 A020C003_150905_E2XZ",
                "05:42:12:20 00:00:17:17 05:42:30:12 25 A020C003_150905_E2XZ", "25", {} } },
    };
}

void TestAleImport::realExports_data()
{
    QTest::addColumn<QString>("path");
    const QDir samples(QStringLiteral(PW_CLIP_FILES_DIR "/ale"));
    // Name filters ignore case unless told otherwise, so "*.ale" also finds the files ending in
    // .ALE. IgnoreCase here only affects the sorting.
    const QStringList files = samples.entryList({ "*.ale" }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Guards one direction: an entry whose file has gone would otherwise drop out of the run
    // unnoticed. realExports() guards the other, a file without an entry.
    for (const QString& expected : sampleImports().keys())
        QVERIFY2(files.contains(expected), qPrintable(samples.filePath(expected) + " is missing"));
    for (const QString& file : files)
        QTest::newRow(qPrintable(file)) << samples.filePath(file);
}

void TestAleImport::realExports()
{
    QFETCH(QString, path);
    // Kept in a variable because the iterator found in it is used to the end of the test; a
    // temporary map would be gone by then.
    const QMap<QString, SampleImport> imports = sampleImports();
    const auto expected = imports.find(QFileInfo(path).fileName());
    if (expected == imports.end())
        QFAIL("a new sample: add the clips it should give");

    ImportSetup setup(expected->rateBefore);
    setup.importAle(path);

    QStringList problems;
    for (const QString& warning : setup.feedback.warnings)
        problems << warning.split('\n').mid(1);
    QCOMPARE(problems, expected->problems);
    // Stands before first() and last(), which must not be called on an empty list. With the counts
    // in the table, all above 0, an empty result ends the test here.
    QCOMPARE(setup.clips().size(), expected->count);
    QCOMPARE(setup.clips().first(), expected->firstClip);
    QCOMPARE(setup.clips().last(), expected->lastClip);
    QCOMPARE(setup.entry.rate(), expected->rateAfter);
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAleImport)
#include "tst_ale_import.moc"
