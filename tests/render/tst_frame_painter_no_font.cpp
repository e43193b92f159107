// A program without fonts (here Qt's "minimal" platform, which has none) must not paint
// frames whose burnt-in text is silently missing.

#include "prefs/prefs.h"
#include "render/movie_jobs.h"

#include <QGuiApplication>
#include <QtTest>

// Asks framePainter() for a painter where no font exists and expects an error when timecode is to
// be burnt in, with or without user bits, and a painter when neither is.
class TestFramePainterNoFont : public QObject {
    Q_OBJECT
private slots:
    void textNeedsAFont_data();
    void textNeedsAFont();
};

void TestFramePainterNoFont::textNeedsAFont_data()
{
    QTest::addColumn<bool>("userBits");
    QTest::addColumn<bool>("timecode");
    QTest::addColumn<bool>("refused");
    QTest::newRow("user bits and timecode") << true << true << true;
    QTest::newRow("timecode alone") << false << true << true;
    QTest::newRow("no text needs no font") << false << false << false;
}

void TestFramePainterNoFont::textNeedsAFont()
{
    QFETCH(bool, userBits);
    QFETCH(bool, timecode);
    QFETCH(bool, refused);
    Prefs prefs(Platform::current());
    prefs.setFlag(SettingKey::UB, userBits);
    prefs.setFlag(SettingKey::BITC, timecode);
    const auto painter = framePainter(prefs);
    QCOMPARE(!painter, refused);
    // error() is read only when there is no painter; in the row without text both sides are false.
    QCOMPARE(!painter
            && painter.error().startsWith("No font is available for the burnt-in user bits and timecode"),
        refused);
}

int main(int argc, char** argv)
{
    // Has to come before the QGuiApplication, which reads it while being built to choose its
    // platform plugin. QTEST_MAIN would leave no place for it.
    qputenv("QT_QPA_PLATFORM", "minimal");
    QGuiApplication app(argc, argv);
    TestFramePainterNoFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frame_painter_no_font.moc"
