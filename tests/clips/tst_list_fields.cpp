/*
 * Checks two functions that work on single fields of a clip list: one turns a name into a usable
 * file name, the other decides whether a text is a timecode at a given rate. Both are plain calls
 * without shared state, so a row holds an input and its expected result, and the rows can stand in
 * any order.
 */
#include "clips/clip_file_name.h"
#include "clips/list_timecode.h"

#include <QtTest>

class TestListFields : public QObject {
    Q_OBJECT

private slots:
    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // clang-format off
        QTest::newRow("plain name kept") << "A001C003_150905" << "A001C003_150905";
        QTest::newRow("non-ASCII kept") << "Szene 1 – Übung" << "Szene 1 – Übung";
        // Both kinds of slash are replaced one for one; dots at the start may stay as long as
        // something else follows.
        QTest::newRow("folder parts") << "../up/and\\away" << ".._up_and_away";
        // An empty result means that nothing usable is left of the name, which the caller has to
        // handle.
        QTest::newRow("dots alone") << ".." << "";
        QTest::newRow("dots and spaces") << " . " << "";
        QTest::newRow("empty") << "" << "";
        // Only the control character is replaced. The printable rest of the sequence does no harm
        // and stays.
        QTest::newRow("escape sequence") << "\x1b[31mred" << "_[31mred";
        QTest::newRow("tab and line break") << "a\tb\nc\rd" << "a_b_c_d";
        // The C1 character is added as a QChar because a lone byte 85 in the literal would not be
        // valid UTF-8.
        QTest::newRow("DEL and C1 control") << QString("a\x7f") + QChar(0x85) + "b" << "a__b";
        QTest::newRow("Windows characters") << "take: 1 * ? \"x\" <y> |z|" << "take_ 1 _ _ _x_ _y_ _z_";
        // Windows reserves these names in any case and also with an extension, so an underscore is
        // put in front.
        QTest::newRow("device name") << "CON" << "_CON";
        QTest::newRow("device name, any case, extension") << "nul.txt" << "_nul.txt";
        QTest::newRow("numbered device") << "Com1" << "_Com1";
        QTest::newRow("device as a prefix only") << "CONSOLE" << "CONSOLE";
        QTest::newRow("COM0 is no device") << "COM0" << "COM0";
        // clang-format on
        // The renderers add ".wav" and ".mov": a media file's own extension would double it.
        QTest::newRow("an ALE Name with its movie's extension") << "A020C003_150905_E2XZ.mov"
                                                                << "A020C003_150905_E2XZ";
        QTest::newRow("an EDL clip name of a sound file") << "002_music.wav"
                                                          << "002_music";
        QTest::newRow("media extensions in any case") << "clip.MXF"
                                                      << "clip";
        QTest::newRow("camera raw") << "A001_C002.braw"
                                    << "A001_C002";
        QTest::newRow("AIFF") << "mix.aiff"
                              << "mix";
        // One extension is removed and the result is not looked at again.
        QTest::newRow("only the last extension") << "take.mov.wav"
                                                 << "take.mov";
        QTest::newRow("a dot that is no media extension stays") << "scene 1.2"
                                                                << "scene 1.2";
        QTest::newRow("an extension that is no media file stays") << "notes.txt"
                                                                  << "notes.txt";
        // Removing the extension here would leave no name at all.
        QTest::newRow("an extension alone is a name") << ".mov"
                                                      << ".mov";
        // Both rules meet in one name: ".wav" goes, and the device name that remains gets its
        // underscore.
        QTest::newRow("a device name behind the extension") << "CON.wav"
                                                            << "_CON";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(cleanClipFileName(name), expected);
    }

    void timecodes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("accepted");
        // clang-format off
        QTest::newRow("colons") << "01:00:00:00" << "25" << true;
        QTest::newRow("drop-frame semicolon") << "01:00:00;00" << "29.97d" << true;
        QTest::newRow("all semicolons") << "01;18;00;02" << "29.97d" << true;
        QTest::newRow("periods") << "01.00.00.00" << "24" << true;
        QTest::newRow("last frame of a second") << "23:59:59:23" << "24" << true;
        // Frames count from 0, so 23 is the last one at 24 fps.
        QTest::newRow("frames beyond the rate") << "23:59:59:29" << "24" << false;
        QTest::newRow("frames 25 at 25") << "00:00:00:25" << "25" << false;
        QTest::newRow("seconds beyond 59") << "00:00:60:00" << "25" << false;
        QTest::newRow("minutes beyond 59") << "00:60:00:00" << "25" << false;
        QTest::newRow("hours beyond 23") << "24:00:00:00" << "25" << false;
        // Minute 1 skips the labels ;00 and ;01, while minute 10, in the next row, keeps them.
        QTest::newRow("skipped drop-frame label") << "01:01:00;00" << "29.97d" << false;
        QTest::newRow("kept drop-frame label") << "01:10:00;00" << "29.97d" << true;
        QTest::newRow("label kept without drop frame") << "01:01:00:00" << "29.97" << true;
        // Signs and blanks need their own rows: "-1" and " 1" are two characters wide, so checking
        // the width of a field would not catch them.
        QTest::newRow("minus sign") << "-1:00:00:00" << "25" << false;
        QTest::newRow("plus sign") << "+1:00:00:00" << "25" << false;
        QTest::newRow("leading space") << " 1:00:00:00" << "25" << false;
        QTest::newRow("fraction of a second") << "00:00:00.50" << "25" << false;
        // As long as a proper timecode, 11 characters, so the length of the whole text proves
        // nothing either.
        QTest::newRow("one digit fields") << "1:2:3:45678" << "25" << false;
        QTest::newRow("negative inside") << "00:-1:00:00" << "25" << false;
        QTest::newRow("other separator") << "01-00-00-00" << "25" << false;
        QTest::newRow("trailing text") << "01:00:00:00x" << "25" << false;
        QTest::newRow("empty") << "" << "25" << false;
        QTest::newRow("no rate to check frames") << "00:00:00:99" << "same" << true;
        // clang-format on
    }
    void timecodes()
    {
        QFETCH(QString, text);
        QFETCH(QString, rate);
        QFETCH(bool, accepted);
        // "same" does not parse as a rate, and the function then gets a null pointer: the frames
        // are not checked against a limit, which is why frame 99 passes.
        const Expected<Rate> counted = Rate::parse(rate.toStdString());
        QCOMPARE(listTimecodeReadable(text, counted ? &*counted : nullptr).has_value(), accepted);
    }
};

// No application object is made, since neither function needs an event loop.
QTEST_APPLESS_MAIN(TestListFields)
#include "tst_list_fields.moc"
