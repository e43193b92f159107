// pulsewright-render as a render farm's task: shards, chunks, atomic outputs, manifests and
// re-runs, each through real processes writing into real folders.
#include "farm_runs.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

namespace {

// Seven clips at every rate, of a few frames to a few seconds.
const QStringList sevenClips { "--clip", "25,10000000,00000200,1A2B3C4D,a", "--clip",
    "29.97d,00005900,00000300,,b", "--clip", "24,01000000,00000100,,c", "--clip", "30,02000000,00000112,,d",
    "--clip", "23.976,03000000,00000100,,e", "--clip", "25,23595900,00000200,,f", "--clip",
    "29.97,05000000,00000020,,g" };
const QStringList smallMovies { "--set", "VITCout=true", "--set", "codec=PNG", "--set", "Hsize=160", "--set",
    "Vsize=90" };

bool isTemporaryName(const QString& name)
{
    // The whole name must fit: a leading dot, any text, .pw-, letters, digits or hyphens, a
    // decimal number, exactly eight lower-case hex digits and at most one extension. So
    // .a.wav.pw-node-12-0a1b2c3d.wav counts, while a record such as .a.wav.pw-made, which has
    // neither number nor hex digits, does not and may stay in the folder.
    return QRegularExpression(QStringLiteral(R"(^\..*\.pw-[A-Za-z0-9-]+-[0-9]+-[0-9a-f]{8}(\.[^.]*)?$)"))
        .match(name)
        .hasMatch();
}

// Gives names without their path. QDir::Hidden is needed because temporary names start with a dot,
// and a folder that does not exist yet gives an empty list, so killedMidFile can poll before the
// run has created it.
QStringList temporaryFiles(const QString& folder)
{
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        if (isTemporaryName(name))
            names << name;
    return names;
}

// Shows whether a file was left alone between two runs. A new file renamed over the old one
// changes the inode, and a rewrite in place changes the modification time, so either way the two
// values differ.
struct Identity {
    qint64 inode = 0;
    qint64 mtimeNs = 0;
    bool operator==(const Identity& other) const { return inode == other.inode && mtimeNs == other.mtimeNs; }
};

// A path that cannot be read gives the zero value, so two missing files compare equal;
// skipExisting takes its names from a folder listing first. Seconds are widened to 64 bits before
// the multiplication, and a present-day time of about 1.7e18 ns still fits.
Identity identityOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { qint64(status.st_ino), qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec };
}

QMap<QString, QString> statusesOf(const QList<QJsonObject>& lines)
{
    QMap<QString, QString> statuses;
    for (const QJsonObject& line : lines)
        statuses.insert(
            QFileInfo(line.value("output").toString()).fileName(), line.value("status").toString());
    return statuses;
}

} // namespace

class TestRenderFarm : public QObject {
    Q_OBJECT
private slots:
    void partsMakeOneRun_data();
    void partsMakeOneRun();
    void oneNameAtOnce();
    void symlinkIsReplaced();
    void skipExisting_data();
    void skipExisting();
    void killedMidFile_data();
    void killedMidFile();
    void badSelection_data();
    void badSelection();
    void listShowsTheShard();

private:
    // One folder serves the whole test object and is removed with it. Each function that writes,
    // and each data row, works under a subfolder or name of its own, so no run meets the files of
    // another.
    QTemporaryDir dir_;
};

void TestRenderFarm::partsMakeOneRun_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QList<QStringList>>("parts");
    const QList<QStringList> shards { { "--shard", "1/3" }, { "--shard", "2/3" }, { "--shard", "3/3" } };
    QTest::newRow("three shards, LTC and movies") << smallMovies << shards;
    QTest::newRow("chunks of items, LTC")
        << QStringList()
        << QList<QStringList> { { "--items", "1-3" }, { "--items", "4-6" }, { "--items", "7-7" } };
    // --items 1-7 covers the whole list, so a shard of that chunk must pick the same clips as the
    // same shard of the full list, and the two forms can be mixed in one farm. With nine shards
    // for seven clips at least two have nothing to do and must still exit with 0.
    QTest::newRow("shards of a chunk, and more shards than clips")
        << QStringList()
        << QList<QStringList> { { "--items", "1-7", "--shard", "1/9" },
               { "--items", "1-7", "--shard", "2/9" }, { "--shard", "3/9" }, { "--shard", "4/9" },
               { "--shard", "5/9" }, { "--shard", "6/9" }, { "--shard", "7/9" }, { "--shard", "8/9" },
               { "--shard", "9/9" } };
}

// The parts, run at once into one folder, make the files of one run byte for byte; each part's
// manifest names its outputs and together they name every output once.
void TestRenderFarm::partsMakeOneRun()
{
    QFETCH(QStringList, settings);
    QFETCH(QList<QStringList>, parts);
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',');
    const QString whole = dir_.filePath(tag + "/whole");
    const QString farm = dir_.filePath(tag + "/farm");
    QCOMPARE(runCli(settings + sevenClips + QStringList { "--out", whole, "--quiet" }).exitCode, 0);

    QList<QStringList> runs;
    // Each part gets the full clip list and picks its own share from it. The manifests m0.jsonl,
    // m1.jsonl and so on lie beside the farm folder, not in it, or the comparison of folder
    // contents would find them as extra files.
    for (int i = 0; i < parts.size(); ++i)
        runs << settings + sevenClips + parts.at(i)
                + QStringList { "--out", farm, "--quiet", "--manifest",
                      dir_.filePath(tag + QString("/m%1.jsonl").arg(i)) };
    for (const CliResult& result : runTogether(runs))
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    const QMap<QString, QByteArray> expected = folderContents(whole);
    QCOMPARE(expected.size(), settings.isEmpty() ? 7 : 14);
    QCOMPARE(folderContents(farm).keys(), expected.keys());
    for (auto file = expected.begin(); file != expected.end(); ++file)
        QVERIFY2(folderContents(farm).value(file.key()) == file.value(), qPrintable(file.key()));

    QStringList named;
    for (int i = 0; i < parts.size(); ++i) {
        for (const QJsonObject& line : manifestLines(dir_.filePath(tag + QString("/m%1.jsonl").arg(i)))) {
            const QString output = line.value("output").toString();
            const QString name = QFileInfo(output).fileName();
            named << name;
            QCOMPARE(QFileInfo(output).path(), farm);
            QCOMPARE(line.value("status").toString(), QString("made"));
            QCOMPARE(line.value("kind").toString(), QFileInfo(output).suffix());
            QCOMPARE(line.value("name").toString(), QFileInfo(output).completeBaseName());
            // Clips are named a to g in list order, so the letter gives the expected number. It
            // counts in the full list, not within the part: e must report 5 even from shard 2/3,
            // where it is the second clip.
            QCOMPARE(line.value("clip").toInt(), int(name.at(0).unicode() - 'a' + 1));
            QCOMPARE(qint64(line.value("bytes").toDouble()), qint64(expected.value(name).size()));
            QVERIFY(line.value("seconds").toDouble() >= 0);
            QVERIFY(line.value("digest").toString().contains(QRegularExpression("^sha256:[0-9a-f]{64}$")));
        }
    }
    // The list keeps duplicates, so an output named by two parts would make it longer than the
    // sorted keys it is compared with.
    named.sort();
    QCOMPARE(named, expected.keys());
}

// Four renders of one name at once, each of other user bits: one complete file stays, the
// one of whichever render finished last, never a splice of several.
void TestRenderFarm::oneNameAtOnce()
{
    const QString folder = dir_.filePath("one_name");
    QList<QStringList> runs;
    QStringList references;
    for (int i = 0; i < 4; ++i) {
        // arg() replaces every %1, so render 2 gets the user bits 2222. Different bits make each
        // render's content its own, and a run alone in a separate folder gives the reference to
        // recognise it by.
        const QStringList clip { "--clip", QString("25,10000000,00010000,%1%1%1%1,take").arg(i), "--quiet" };
        runs << clip + QStringList { "--out", folder };
        references << dir_.filePath(QString("one_name_%1").arg(i));
        QCOMPARE(runCli(clip + QStringList { "--out", references.last() }).exitCode, 0);
    }
    for (const CliResult& result : runTogether(runs))
        QVERIFY2(result.exitCode == 0, qPrintable(result.err));

    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList("take.wav"));
    const QByteArray made = folderContents(folder).value("take.wav");
    // One minute at 25 frames a second, 1920 * 2 bytes a frame, and 654 bytes besides: 5760654 in
    // all.
    QCOMPARE(made.size(), 654 + 60 * 25 * 1920 * 2);
    int matches = 0;
    for (const QString& reference : references)
        matches += folderContents(reference).value("take.wav") == made;
    // None would mean a splice or a damaged file; more than one would mean that the user bits made
    // no difference and the test proved nothing.
    QCOMPARE(matches, 1);
}

// An output name that is a symbolic link is replaced by the new file; what it pointed at,
// outside the folder, stays as it was.
void TestRenderFarm::symlinkIsReplaced()
{
    const QString folder = dir_.filePath("links/out");
    QVERIFY(QDir().mkpath(folder));
    const QString keep = dir_.filePath("links/keep.txt");
    QFile file(keep);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a WAVE file\n");
    file.close();
    // The link's target is relative and resolves from the folder the link is in: ../keep.txt seen
    // from links/out is links/keep.txt.
    QVERIFY(QFile::link("../keep.txt", folder + "/take1.wav"));

    QCOMPARE(runCli({ "--clip", "25,10000000,00000100,,take1", "--out", folder, "--quiet" }).exitCode, 0);
    // Opening take1.wav for writing would follow the link and overwrite keep.txt, so its unchanged
    // text shows that the name itself was replaced.
    QCOMPARE(folderContents(dir_.filePath("links")).value("keep.txt"), QByteArray("not a WAVE file\n"));
    const QFileInfo made(folder + "/take1.wav");
    QVERIFY(!made.isSymLink());
    QCOMPARE(made.size(), 654 + 25 * 1920 * 2);
    QVERIFY(folderContents(folder).value("take1.wav").startsWith("RIFF"));
}

void TestRenderFarm::skipExisting_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<QStringList>("remade"); // the rest are skipped
    const QStringList clips { "--clip", "25,10000000,00000100,,a", "--clip", "30,11000000,00000100,,b" };
    QTest::newRow("nothing changed: everything skipped")
        << smallMovies + clips << smallMovies + clips << QStringList();
    QTest::newRow("volume changed: the LTC and the movies that carry it")
        << smallMovies + clips << smallMovies + QStringList { "--set", "volume=-12" } + clips
        << QStringList { "a.mov", "a.wav", "b.mov", "b.wav" };
    QTest::newRow("codec changed, movies without LTC: the movies alone")
        << smallMovies + QStringList { "--set", "addLTCtoVITC=false" } + clips
        << smallMovies + QStringList { "--set", "addLTCtoVITC=false", "--set", "codec=RLE" } + clips
        << QStringList { "a.mov", "b.mov" };
    // b keeps its name and start but lasts ten frames more, so a file being there under the right
    // name is not enough to skip it.
    QTest::newRow("another clip under a name: that name alone")
        << clips << QStringList { "--clip", "25,10000000,00000100,,a", "--clip", "30,11000000,00000110,,b" }
        << QStringList { "b.wav" };
}

// --skip-existing over finished outputs touches none of them; what a changed setting or clip
// shapes is made again, and the manifest says which.
void TestRenderFarm::skipExisting()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(QStringList, remade);
    const QString tag
        = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',').remove(':');
    const QString folder = dir_.filePath(tag + "/out");
    const QStringList common { "--out", folder, "--quiet", "--skip-existing", "--manifest" };
    CliResult result = runCli(first + common + QStringList(dir_.filePath(tag + "/first.jsonl")));
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QMap<QString, Identity> before;
    const QStringList outputs = QDir(folder).entryList(QDir::Files);
    for (const QString& name : outputs)
        before.insert(name, identityOf(folder + "/" + name));
    for (const QString& status : statusesOf(manifestLines(dir_.filePath(tag + "/first.jsonl"))))
        QCOMPARE(status, QString("made"));

    result = runCli(second + common + QStringList(dir_.filePath(tag + "/second.jsonl")));
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QMap<QString, QString> statuses = statusesOf(manifestLines(dir_.filePath(tag + "/second.jsonl")));
    QCOMPARE(statuses.keys(), outputs);
    for (const QString& name : outputs) {
        const bool made = remade.contains(name);
        QCOMPARE(statuses.value(name), made ? QString("made") : QString("skipped"));
        // The comparison is true for an untouched file, and it must differ from made: a skipped
        // file has to keep inode and time, a remade one has to change at least one of them.
        QVERIFY2((identityOf(folder + "/" + name) == before.value(name)) != made, qPrintable(name));
    }
    QCOMPARE(temporaryFiles(folder), QStringList());

    // What was made again is now current too.
    result = runCli(second + common + QStringList(dir_.filePath(tag + "/third.jsonl")));
    QCOMPARE(result.exitCode, 0);
    for (const QString& status : statusesOf(manifestLines(dir_.filePath(tag + "/third.jsonl"))))
        QCOMPARE(status, QString("skipped"));
}

void TestRenderFarm::killedMidFile_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("growing"); // the output whose temporary file is killed
    // The full size of long.wav, checked in both rows, whichever file was interrupted. For mid-LTC
    // it is 654 + 7200 s * 25 * 3840 = 691200654 bytes.
    QTest::addColumn<qint64>("wavSize");
    // Long enough to be caught growing: LTC is written at hundreds of megabytes a second.
    QTest::newRow("mid-LTC") << QStringList { "--clip", "25,10000000,02000000,,long" } << "long.wav"
                             << qint64(654) + 2 * 3600 * 25 * 1920 * 2;
    QTest::newRow("mid-movie") << smallMovies
            + QStringList { "--set", "Hsize=480", "--set", "Vsize=270", "--clip",
                  "25,10000000,00003000,,long" }
                               << "long.mov" << qint64(654) + 30 * 25 * 1920 * 2;
}

// SIGKILL while a file grows leaves no file under its name; the next run makes it whole and
// removes the temporary file the killed run left.
void TestRenderFarm::killedMidFile()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, growing);
    QFETCH(qint64, wavSize);
    const QString folder = dir_.filePath(QString("killed_") + QTest::currentDataTag());
    arguments << "--out" << folder << "--quiet";
    const QString suffix = "." + QFileInfo(growing).suffix();
    // The extension picks the file meant by the row, as the .wav and the .mov of one clip may both
    // have temporary files. The limit of 100000 bytes waits until data is really being written;
    // until then the result is empty and the poll goes on.
    const auto growingTemporary = [&] {
        for (const QString& name : temporaryFiles(folder))
            if (name.endsWith(suffix) && QFileInfo(folder + "/" + name).size() > 100000)
                return name;
        return QString();
    };

    QProcess process;
    process.start(QStringLiteral(PW_RENDER_CLI), arguments);
    QTRY_VERIFY_WITH_TIMEOUT(!growingTemporary().isEmpty(), 60000);
    const QString left = growingTemporary();
    ::kill(pid_t(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFileInfo::exists(folder + "/" + growing));
    // SIGKILL cannot be caught, so the run had no chance to clean up and the file must still be
    // there; otherwise the check after the rerun would prove nothing.
    QVERIFY(QFileInfo::exists(folder + "/" + left));

    const CliResult rerun = runCli(arguments);
    QVERIFY2(rerun.exitCode == 0, qPrintable(rerun.err));
    QVERIFY(!QFileInfo::exists(folder + "/" + left));
    QCOMPARE(temporaryFiles(folder), QStringList());
    QCOMPARE(QFileInfo(folder + "/long.wav").size(), wavSize);
    // The size of an encoded movie is not known beforehand, so it only has to hold something.
    QVERIFY(QFileInfo(folder + "/" + growing).size() > 0);
}

void TestRenderFarm::badSelection_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("message");
    const QString shard = QStringLiteral("--shard takes K/N");
    const QString items = QStringLiteral("--items takes A-B");
    QTest::newRow("shard 0") << QStringList { "--shard", "0/3" } << shard;
    QTest::newRow("shard above N") << QStringList { "--shard", "4/3" } << shard;
    QTest::newRow("N of 0") << QStringList { "--shard", "1/0" } << shard;
    QTest::newRow("not numbers") << QStringList { "--shard", "a/b" } << shard;
    QTest::newRow("no N") << QStringList { "--shard", "2" } << shard;
    QTest::newRow("a negative K") << QStringList { "--shard", "-1/3" } << shard;
    QTest::newRow("three parts") << QStringList { "--shard", "1/2/3" } << shard;
    QTest::newRow("a number too large") << QStringList { "--shard", "1/99999999999" } << shard;
    // badSelection puts the selection last on the command line, so nothing follows --shard that
    // could pass for its value.
    QTest::newRow("no value") << QStringList { "--shard" } << "--shard needs a value";
    QTest::newRow("items from 0") << QStringList { "--items", "0-2" } << items;
    QTest::newRow("items backwards") << QStringList { "--items", "3-2" } << items;
    QTest::newRow("items as words") << QStringList { "--items", "one-two" } << items;
    // badSelection gives two clips, so 2-9 starts inside the list and ends beyond it; being well
    // formed, it gets a different message from the rows above.
    QTest::newRow("items past the list")
        << QStringList { "--items", "2-9" } << "reaches past the end of the list";
    // badSelection replaces @OUT@ with the output path of the row. The two rows put --all-in-one
    // after and before the selection, so the order must not matter.
    QTest::newRow("all in one, sharded")
        << QStringList { "--shard", "1/2", "--all-in-one", "@OUT@/day.wav" } << "cannot be split";
    QTest::newRow("all in one, chunked")
        << QStringList { "--all-in-one", "@OUT@/day.wav", "--items", "1-1" } << "cannot be split";
}

// Refused with status 2 before anything is written: no folder, no manifest.
void TestRenderFarm::badSelection()
{
    QFETCH(QStringList, selection);
    QFETCH(QString, message);
    const QString out = dir_.filePath(QString("bad_") + QTest::currentDataTag()).replace(' ', '_');
    const QString manifest = out + ".jsonl";
    selection.replaceInStrings("@OUT@", out);
    QStringList arguments { "--clip", "25,10000000,00000010", "--clip", "25,11000000,00000010", "--manifest",
        manifest };
    if (!selection.contains("--all-in-one"))
        arguments << "--out" << out;
    const CliResult result = runCli(arguments + selection);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(result.exitCode, 2);
    QVERIFY(!QFileInfo::exists(out));
    QVERIFY(!QFileInfo::exists(manifest));
}

void TestRenderFarm::listShowsTheShard()
{
    QProcess process;
    process.start(QStringLiteral(PW_RENDER_CLI), sevenClips + QStringList { "--shard", "2/3", "--list" });
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList lines
        = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The first line is not checked; the other two are the clips of the shard. Shard 2/3 of seven
    // takes items 2 and 5, every third from the second, which are b and e, and not a block of
    // neighbours.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(1).endsWith("\tb"));
    QVERIFY(lines.at(2).endsWith("\te"));
}

QTEST_GUILESS_MAIN(TestRenderFarm)
#include "tst_render_farm.moc"
