// The media import on a system without the MediaInfo library. This test's copy of the
// analysis is built to load a library name that exists nowhere, as if it were not installed.
#include "clips/media_import.h"
#include "import_setup.h"

#include <QtTest>

class TestMediaLibraryMissing : public QObject {
    Q_OBJECT
private slots:
    void analysisSaysWhy();
    void importSkipsWithTheReason();
};

void TestMediaLibraryMissing::analysisSaysWhy()
{
    const auto tracks = analyseMedia(QStringLiteral(PW_TEST_DATA_DIR "/CMakeLists.txt"));
    QVERIFY(!tracks);
    QCOMPARE(
        tracks.error(), QStringLiteral("the MediaInfo library (" MEDIAINFODLL_NAME ") could not be loaded"));
}

void TestMediaLibraryMissing::importSkipsWithTheReason()
{
    ImportSetup setup("25");
    const QString path = QStringLiteral(PW_TEST_DATA_DIR "/CMakeLists.txt");
    QCOMPARE(setup.importMedia({ path }), 0);
    QCOMPARE(setup.feedback.statuses, QStringList({ "Analyzing 1 clip(s)", "No clip loaded" }));
    QCOMPARE(setup.feedback.warnings,
        QStringList(
            "Skipped " + path + ": the MediaInfo library (" MEDIAINFODLL_NAME ") could not be loaded"));
}

QTEST_GUILESS_MAIN(TestMediaLibraryMissing)
#include "tst_media_library_missing.moc"
