/*
 * Checks where a program finds its resources when the search starts from its own folder. Rows give
 * the files to lay out, the name to ask for and the path that must come back. The test method
 * writes the files into a fresh temporary tree, has resourceFoldersFor turn the tree's "bin" into
 * a list of folders, and asks an AppContext built on that list for the name.
 */
#include "base/app_context.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QtTest>

// Lays out a program's surroundings in a temporary folder and asks the look-up that the
// running program uses, given that program's folder "bin".
class TestAppContext : public QObject {
    Q_OBJECT
private slots:
    void resolvesFromTheProgramFolder_data();
    void resolvesFromTheProgramFolder();
};

void TestAppContext::resolvesFromTheProgramFolder_data()
{
    QTest::addColumn<QStringList>("files"); // relative to the tree's root
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected"); // relative to the root; empty when not found

    QTest::newRow("installed style sheet")
        << QStringList { "bin/pulsewright", "share/pulsewright/style.css" } << "style.css"
        << "share/pulsewright/style.css";
    QTest::newRow("installed themes folder")
        << QStringList { "bin/pulsewright", "share/pulsewright/themes/dark.json" } << "themes"
        << "share/pulsewright/themes";
    QTest::newRow("installed manual")
        << QStringList { "bin/pulsewright-render", "share/pulsewright/manual.pdf" } << "manual.pdf"
        << "share/pulsewright/manual.pdf";
    QTest::newRow("build tree: resources beside the program")
        << QStringList { "bin/pulsewright", "bin/resources/style.css" } << "style.css"
        << "bin/resources/style.css";
    // Both copies exist here, so the row fixes the order of the folders: the one beside the
    // program is searched before the share folder.
    QTest::newRow("build tree wins over an install around it")
        << QStringList { "bin/resources/style.css", "share/pulsewright/style.css" } << "style.css"
        << "bin/resources/style.css";
    QTest::newRow("a file of another program's share folder is not taken") << QStringList { "bin/pulsewright",
        "share/style.css", "share/other/style.css" } << "style.css" << QString();
    QTest::newRow("missing everywhere") << QStringList { "bin/pulsewright" } << "manual.pdf" << QString();
}

void TestAppContext::resolvesFromTheProgramFolder()
{
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // A new tree for each row, so a file left by an earlier row cannot answer the look-up.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString& file : files)
        writeFile(root.filePath(file), "x");

    const AppContext context(AppContext::resourceFoldersFor(root.filePath("bin")));
    const std::optional<QString> found = context.resource(name);
    // An empty expectation means nothing may be found. The return keeps the dereference below away
    // from an empty optional.
    if (expected.isEmpty()) {
        QVERIFY2(!found, qPrintable(found.value_or(QString())));
        return;
    }
    QVERIFY2(found, qPrintable(name + " not found in " + context.resourceFolders().join(", ")));
    // The found path must already be in clean form: "bin/../share/pulsewright/style.css" would
    // name the right file and still fail here.
    QCOMPARE(*found, QDir::cleanPath(root.filePath(expected)));
}

QTEST_GUILESS_MAIN(TestAppContext)
#include "tst_app_context.moc"
