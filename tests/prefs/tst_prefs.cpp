/*
 * Checks how Prefs loads, repairs and saves its settings file, byte for byte where the layout
 * matters. Each test works in a Sandbox, whose data folder and search path lie in a temporary
 * folder. A typical test writes a settings file there, lets loadprefs read it, then looks at the
 * values, the printed lines and the file left behind. freshFile spells out the expected default
 * file, and many tests start from it and replace a piece of its text. After a fresh start prefpath
 * is set in memory, and it reaches the file with the next saveprefs.
 */
#include "file_size_limit.h"
#include "prefs/prefs.h"
#include "sandbox_platform.h"
#include "stdout_capture.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

// A system of the given name whose folders all lie in one temporary folder. Its search path
// holds one empty folder, "bin", so the machine's own ffmpeg never leaks into a test.
struct Sandbox {
    // Declared before platform because the constructor builds platform from dir.path(), and
    // members are initialised in the order of their declaration. The folder is removed with the
    // sandbox.
    QTemporaryDir dir;
    Platform platform;

    explicit Sandbox(const QString& system = QStringLiteral("Linux"))
        : platform(injectedPlatform(system, dir.path()))
    {
        // The data folder is named here but not created, unlike bin below, so an untouched sandbox
        // stands for a first start.
        platform.dataFolder = dir.filePath("data/Ombrel/Pulsewright");
        platform.applicationsFolder = QStringLiteral("/Applications/");
        platform.executableSearchPath = QStringList { bin() };
        QDir().mkpath(bin());
    }
    QString bin() const { return dir.filePath("bin"); }
    QString settings() const { return platform.dataFolder; }
    // Asks a Prefs that has loaded nothing, built from the platform as it is now, so a dataFolder
    // changed after construction is followed.
    QString file() const { return Prefs(platform).settingsFile(); }
    // Fills in <settings>, <bin>, <file> and <tmp>.
    QString expand(QString text) const
    {
        // A text without a placeholder comes back unchanged, so fixed paths such as
        // /Applications/ffmpeg can pass through as well.
        return text.replace("<settings>", settings())
            .replace("<bin>", bin())
            .replace("<file>", file())
            .replace("<tmp>", dir.path());
    }
};

// Writes a small shell script in place of a real program. Without the execute permission the file
// exists but cannot run, a case that the search for programs must pass over.
void writeProgram(const QString& path, bool executable = true)
{
    writeFile(path, "#!/bin/sh\necho 'fake version' >&2\n");
    QFile::setPermissions(path,
        executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                   : QFile::ReadOwner | QFile::WriteOwner);
}

Json readJson(const QString& path)
{
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw.
    return Json::parse(readFile(path).toStdString(), nullptr, false);
}

// The keys come in file order because Json is ordered_json. Plain nlohmann::json would sort them,
// and the checks on order would fail.
QStringList keysOf(const Json& object)
{
    QStringList keys;
    for (const auto& item : object.items())
        keys << QString::fromStdString(item.key());
    return keys;
}

// Quotes and escapes the text as JSON requires. Windows paths need this, since each backslash has
// to appear doubled in the file.
QByteArray jsonText(const QString& text)
{
    return QByteArray::fromStdString(Json(text.toStdString()).dump());
}

// The file a fresh start writes, spelled out line by line.
QByteArray freshFile(
    const QString& ffmpeg, const QString& ffprobe, const QByteArray& eol = "\n", const QString& prefpath = {})
{
    // Order, indent and quotes are part of what the tests compare. A new setting or a changed
    // default has to be entered here too, and the line count 25 and the key count 24 in the tests
    // below depend on the number of entries.
    QList<QByteArray> lines = {
        "{",
        "    \"version\": \"1.9.6\",",
        "    \"FFmpeg\": " + jsonText(ffmpeg) + ",",
        "    \"FFprobe\": " + jsonText(ffprobe) + ",",
        "    \"colorsystem\": \"25\",",
        "    \"lastrenderloc\": \"\",",
        "    \"lastloc\": \"\",",
        "    \"lowpass\": true,",
        "    \"volume\": \"-18\",",
        "    \"sourcesub\": false,",
        "    \"allinone\": false,",
        "    \"addLTCtoVITC\": true,",
        "    \"LTCout\": true,",
        "    \"alpha\": true,",
        "    \"VITCout\": false,",
        "    \"BITC\": true,",
        "    \"UB\": true,",
        "    \"Hsize\": \"480\",",
        "    \"Vsize\": \"270\",",
        "    \"vitcHeight\": \"4\",",
        "    \"vitcCell\": \"fit\",",
        "    \"codec\": \"H264\",",
        "    \"recentLists\": \"\",",
        "    \"windowGeometry\": \"\"",
        "}",
    };
    if (!prefpath.isEmpty()) {
        // The last entry before the closing brace has no comma, so it gets one before prefpath
        // goes in between it and the brace.
        lines[lines.size() - 2] += ',';
        lines.insert(lines.size() - 1, "    \"prefpath\": " + jsonText(prefpath));
    }
    QByteArray bytes;
    // The line ending goes between lines and not after the last one, so the file ends on the
    // brace.
    for (const QByteArray& line : lines)
        bytes += (bytes.isEmpty() ? QByteArray() : eol) + line;
    return bytes;
}

// The default file of a Linux sandbox with an empty bin: neither program is found, so both paths
// point into the settings folder. Without prefpath it is what loadprefs writes at a first start,
// with it what the following saveprefs leaves.
QByteArray linuxFreshFile(const Sandbox& sandbox, const QString& prefpath = {})
{
    return freshFile(sandbox.expand("<settings>/FFmpeg/ffmpeg.exe"),
        sandbox.expand("<settings>/FFmpeg/ffprobe.exe"), "\n", prefpath);
}

// The capture ends with this function, so a test that checks the lines of a later saveprefs opens
// its own.
QStringList loadCapturingLines(Prefs& prefs)
{
    StdoutCapture out;
    prefs.loadprefs();
    return out.lines();
}

} // namespace

class TestPrefs : public QObject {
    Q_OBJECT
private slots:
    void freshFileBytes_data();
    void freshFileBytes();
    void firstSaveAddsPrefpathLast();
    void startupLines_data();
    void startupLines();
    void unusableFileGivesDefaults_data();
    void unusableFileGivesDefaults();
    void brokenFilesNeverReplaceAKeptCopy();
    void unusableStoredRateGivesDefaultRate_data();
    void unusableStoredRateGivesDefaultRate();
    void otherVersionResets_data();
    void otherVersionResets();
    void currentFileRoundTripsByteForByte();
    void storedPrefpathReplacedInPlace();
    void nonAsciiRoundTrip_data();
    void nonAsciiRoundTrip();
    void numericLookingSettingsStayTexts_data();
    void numericLookingSettingsStayTexts();
    void wrongJsonTypeReadsAsDefault_data();
    void wrongJsonTypeReadsAsDefault();
    void toggleFlipsWhatIsShown();
    void failedWriteKeepsOldFile();
    void programDefaults_data();
    void programDefaults();
};

void TestPrefs::freshFileBytes_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("ffmpeg");
    QTest::addColumn<QString>("ffprobe");
    QTest::addColumn<QByteArray>("eol");
    QTest::newRow("Linux, nothing on the path") << "Linux"
                                                << "<settings>/FFmpeg/ffmpeg.exe"
                                                << "<settings>/FFmpeg/ffprobe.exe" << QByteArray("\n");
    QTest::newRow("macOS") << "Darwin"
                           << "/Applications/ffmpeg"
                           << "/Applications/ffprobe" << QByteArray("\n");
    // The system name comes from the sandbox and not from the machine, so backslashes and CRLF are
    // checked on other systems too.
    QTest::newRow("Windows: backslashes, CRLF") << "Windows"
                                                << "<settings>\\FFmpeg\\ffmpeg.exe"
                                                << "<settings>\\FFmpeg\\ffprobe.exe" << QByteArray("\r\n");
}

void TestPrefs::freshFileBytes()
{
    QFETCH(QString, system);
    QFETCH(QString, ffmpeg);
    QFETCH(QString, ffprobe);
    QFETCH(QByteArray, eol);
    Sandbox sandbox(system);
    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);

    const QByteArray bytes = readFile(prefs.settingsFile());
    QCOMPARE(bytes, freshFile(sandbox.expand(ffmpeg), sandbox.expand(ffprobe), eol));
    QCOMPARE(bytes.split('\n').size(), 25); // the braces and the 23 keys
    QVERIFY(bytes.endsWith('}'));
}

void TestPrefs::firstSaveAddsPrefpathLast()
{
    Sandbox sandbox;
    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);
    // The file written by the load does not have this entry yet; the value exists in memory until
    // the save below appends it.
    QCOMPARE(prefs.text(SettingKey::prefpath), sandbox.settings());

    StdoutCapture out;
    QVERIFY(prefs.saveprefs());
    QCOMPARE(out.lines(), QStringList({ "SAVING", sandbox.file() }));
    QCOMPARE(readFile(sandbox.file()), linuxFreshFile(sandbox, sandbox.settings()));
}

void TestPrefs::startupLines_data()
{
    // The situation names the state of the disk that startupLines sets up before it loads: no
    // folder, an empty folder, a current file, or a path that cannot become a folder.
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QStringList>("expected"); // a line ending in "*" is matched as a prefix
    QTest::newRow("no folder: created, defaults written")
        << "none" << QStringList { "succes", "SAVING", "<file>" };
    QTest::newRow("folder without a file: defaults written")
        << "folder" << QStringList { "SAVING", "<file>" };
    QTest::newRow("current file: nothing printed") << "current" << QStringList {};
    QTest::newRow("folder cannot be made: said, and the write fails clearly")
        << "blocked"
        << QStringList { "mkdir settingsfolder failed", "SAVING", "<file>",
               "could not save the settings to <file>: *" };
}

void TestPrefs::startupLines()
{
    QFETCH(QString, situation);
    QFETCH(QStringList, expected);
    Sandbox sandbox;
    if (situation == "folder")
        QDir().mkpath(sandbox.settings());
    if (situation == "current")
        writeFile(sandbox.file(), linuxFreshFile(sandbox, sandbox.settings()));
    if (situation == "blocked") {
        writeFile(sandbox.expand("<tmp>/blocker"), "a file where a folder belongs");
        sandbox.platform.dataFolder = sandbox.expand("<tmp>/blocker/Pulsewright");
    }

    Prefs prefs(sandbox.platform);
    const QStringList lines = loadCapturingLines(prefs);
    // A failed QCOMPARE returns from the test, so the loop below can use i on expected without
    // running past its end.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString want = sandbox.expand(expected[i]);
        // The star marks an open end: the text before it is compared, and the reason that follows
        // is left free.
        if (want.endsWith('*'))
            QVERIFY2(lines[i].startsWith(want.chopped(1)), qPrintable(lines[i]));
        else
            QCOMPARE(lines[i], want);
    }
    // Whatever happened on disk, the program goes on with a complete set of settings.
    QCOMPARE(prefs.text(SettingKey::colorsystem), QString("25"));
    QCOMPARE(prefs.text(SettingKey::prefpath), sandbox.settings());
}

namespace {

// Depth 2 gives [[]] as the value of deep. The brackets balance, so the text is valid JSON, and
// even 100,000 levels take only about 200 kB, well below the limit of 1 MiB. What remains to
// refuse is the nesting.
QByteArray nestedValue(int depth)
{
    return "{\"version\": \"1.9.6\", \"deep\": " + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

} // namespace

void TestPrefs::unusableFileGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("problem"); // empty: nothing to keep, no message
    // The closing brace is missing. The 30 inside must not be picked up from the part that could
    // be read: the test expects 25.
    QTest::newRow("broken JSON") << QByteArray("{\"version\": \"1.9.6\", \"colorsystem\": \"30\"")
                                 << "it is not valid JSON";
    QTest::newRow("JSON array") << QByteArray("[\"version\", \"1.9.6\"]") << "it is not a JSON object";
    QTest::newRow("JSON text") << QByteArray("\"1.9.6\"") << "it is not a JSON object";
    QTest::newRow("JSON null") << QByteArray("null") << "it is not a JSON object";
    // An empty file holds nothing of the user's, so it is replaced without a copy or a message.
    QTest::newRow("empty file") << QByteArray() << "";
    // The bytes FF and FE cannot occur in UTF-8, so the text is refused although its braces and
    // quotes are in order.
    QTest::newRow("invalid UTF-8") << QByteArray("{\"version\": \"1.9.6\", \"lastloc\": \"\xff\xfe\"}")
                                   << "it is not valid JSON";
    // The version is current and the JSON valid, so it is the object used as a value that makes
    // the whole file unusable, not just the codec entry.
    QTest::newRow("an object inside")
        << QByteArray("{\"version\": \"1.9.6\", \"codec\": {\"name\": \"PNG\"}}") << "it holds nested values";
    // Once saved back as 1.6 GB.
    QTest::newRow("nested 20,000 deep") << nestedValue(20000) << "it holds nested values";
    // Once a stack overflow at every start.
    QTest::newRow("nested 100,000 deep") << nestedValue(100000) << "it holds nested values";
    // The run of x alone is one byte over 1048576. The JSON is otherwise flat and valid, so the
    // size is the reason to refuse it.
    QTest::newRow("over 1 MiB") << "{\"version\": \"1.9.6\", \"lastloc\": \"" + QByteArray((1 << 20) + 1, 'x')
            + "\"}"
                                << "it is larger than 1 MiB";
}

void TestPrefs::unusableFileGivesDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, problem);
    Sandbox sandbox;
    writeFile(sandbox.file(), content);
    Prefs prefs(sandbox.platform);
    const QStringList lines = loadCapturingLines(prefs);
    // loadprefs has already replaced the file, without waiting for a save; as after a first start,
    // there is no prefpath in it.
    QCOMPARE(readFile(sandbox.file()), linuxFreshFile(sandbox));
    QCOMPARE(prefs.text(SettingKey::colorsystem), QString("25"));
    // The end of the copy's name varies, so it is looked up by pattern.
    const QStringList kept = QDir(sandbox.settings()).entryList({ "preferences.json.broken-*" }, QDir::Files);
    if (problem.isEmpty()) {
        QCOMPARE(lines, QStringList({ "SAVING", sandbox.file() }));
        QCOMPARE(kept, QStringList());
        return;
    }
    // The user's file is kept, byte for byte, beside the new one, and the message names both.
    QCOMPARE(kept.size(), 1);
    const QString keptPath = sandbox.settings() + "/" + kept[0];
    QCOMPARE(readFile(keptPath), content);
    // This form of arg fills the three markers in one pass, so a percent sign inside a path cannot
    // be taken for a marker.
    QCOMPARE(lines,
        QStringList({ QString("%1 is broken (%2); it is kept as %3 and the defaults are used")
                          .arg(sandbox.file(), problem, keptPath),
            "SAVING", sandbox.file() }));
}

void TestPrefs::brokenFilesNeverReplaceAKeptCopy()
{
    Sandbox sandbox;
    // Each round overwrites the fresh file that the round before left and builds a new Prefs, as
    // three starts of the program would.
    for (const QByteArray& content : { QByteArray("[1]"), QByteArray("[2]"), QByteArray("[3]") }) {
        writeFile(sandbox.file(), content);
        Prefs prefs(sandbox.platform);
        loadCapturingLines(prefs);
    }
    // Three breaks within a second or two: three copies, each with its own content.
    QStringList contents;
    for (const QString& name :
        QDir(sandbox.settings()).entryList({ "preferences.json.broken-*" }, QDir::Files))
        contents << readFile(sandbox.settings() + "/" + name);
    // The order of the names need not be the order of the breaks, so the contents are sorted
    // before they are compared.
    contents.sort();
    QCOMPARE(contents, QStringList({ "[1]", "[2]", "[3]" }));
}

void TestPrefs::unusableStoredRateGivesDefaultRate_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("said");
    QTest::newRow("absurd rate") << "1000000000000000000000d"
                                 << "25" << true;
    QTest::newRow("a word") << "fast"
                            << "25" << true;
    // same and ms are not numbers, yet they are valid values and must pass the rate check
    // unchanged and without a message.
    QTest::newRow("same is a setting") << "same"
                                       << "same" << false;
    QTest::newRow("a rate the lists use") << "59.94d"
                                          << "59.94d" << false;
    QTest::newRow("millisecond mode") << "ms"
                                      << "ms" << false;
}

void TestPrefs::unusableStoredRateGivesDefaultRate()
{
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    QFETCH(bool, said);
    Sandbox sandbox;
    QByteArray content = linuxFreshFile(sandbox, sandbox.settings());
    // replace does nothing when the text is not found, so the search text has to match the line in
    // freshFile exactly. A miss would leave 25 in the file.
    content.replace("\"colorsystem\": \"25\"", "\"colorsystem\": " + jsonText(stored));
    writeFile(sandbox.file(), content);
    Prefs prefs(sandbox.platform);
    const QStringList lines = loadCapturingLines(prefs);
    QCOMPARE(prefs.text(SettingKey::colorsystem), loaded);
    // One message and no SAVING: the default rate is used in memory, and the load does not rewrite
    // the file.
    QCOMPARE(lines,
        said ? QStringList(QString("unusable frame rate \"%1\" in the settings: 25 is used").arg(stored))
             : QStringList());
}

void TestPrefs::otherVersionResets_data()
{
    QTest::addColumn<QByteArray>("version"); // the JSON value stored, or empty for none
    QTest::addColumn<bool>("ffmpegExists");
    QTest::addColumn<bool>("ffprobeExists");
    QTest::addColumn<bool>("programsKept");
    QTest::newRow("1.9.5, both programs present") << QByteArray("\"1.9.5\"") << true << true << true;
    // The two programs are kept or reset as a pair. FFmpeg still exists here, but with FFprobe
    // gone both paths go back to their defaults.
    QTest::newRow("1.9.5, FFprobe gone") << QByteArray("\"1.9.5\"") << true << false << false;
    QTest::newRow("1.9.5, FFmpeg gone") << QByteArray("\"1.9.5\"") << false << true << false;
    QTest::newRow("no version at all") << QByteArray() << true << true << true;
    // A version that is not a text is treated like an old one: the settings are reset, and the
    // file does not count as broken.
    QTest::newRow("version as a number") << QByteArray("1.96") << true << true << true;
}

void TestPrefs::otherVersionResets()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, ffmpegExists);
    QFETCH(bool, ffprobeExists);
    QFETCH(bool, programsKept);
    Sandbox sandbox;
    const QString ffmpeg = sandbox.expand("<tmp>/tools/ffmpeg");
    const QString ffprobe = sandbox.expand("<tmp>/tools/ffprobe");
    if (ffmpegExists)
        writeProgram(ffmpeg);
    if (ffprobeExists)
        writeProgram(ffprobe);
    // Without a version the whole entry is left out, comma included, so that the file stays valid
    // JSON.
    const QByteArray versionEntry = version.isEmpty() ? QByteArray() : "\"version\": " + version + ", ";
    writeFile(sandbox.file(),
        "{\"colorsystem\": \"30\", \"FFmpeg\": " + jsonText(ffmpeg) + ", " + versionEntry
            + "\"myKey\": 12, \"FFprobe\": " + jsonText(ffprobe)
            + ", \"volume\": \"-6\", \"lowpass\": false}");

    Prefs prefs(sandbox.platform);
    QCOMPARE(loadCapturingLines(prefs), QStringList({ "SAVING", sandbox.file() }));

    const QString expectedFFmpeg = programsKept ? ffmpeg : sandbox.expand("<settings>/FFmpeg/ffmpeg.exe");
    const QString expectedFFprobe = programsKept ? ffprobe : sandbox.expand("<settings>/FFmpeg/ffprobe.exe");
    QCOMPARE(prefs.text(SettingKey::FFmpeg), expectedFFmpeg);
    QCOMPARE(prefs.text(SettingKey::FFprobe), expectedFFprobe);
    // The file held 30, -6 and false. Unlike the program paths, these settings do not survive a
    // change of version.
    QCOMPARE(prefs.text(SettingKey::colorsystem), QString("25"));
    QCOMPARE(prefs.text(SettingKey::volume), QString("-18"));
    QCOMPARE(prefs.flag(SettingKey::lowpass), true);

    // Rewritten at once: the file's keys keep their places, new ones follow, unknown ones stay.
    const Json stored = readJson(sandbox.file());
    QCOMPARE(stored.value("version", ""), std::string("1.9.6"));
    QCOMPARE(QString::fromStdString(stored.value("FFmpeg", "")), expectedFFmpeg);
    QCOMPARE(stored["myKey"], Json(12));
    const QStringList keys = keysOf(stored);
    // The seven entries in the order of the file. If no version was stored, that key is new to the
    // file and comes after lowpass, ahead of the other added keys.
    QStringList fileOrder = { "colorsystem", "FFmpeg", "version", "myKey", "FFprobe", "volume", "lowpass" };
    if (version.isEmpty())
        fileOrder
            = QStringList { "colorsystem", "FFmpeg", "myKey", "FFprobe", "volume", "lowpass", "version" };
    QCOMPARE(keys.mid(0, fileOrder.size()), fileOrder);
    // The 23 keys of a fresh file plus myKey. prefpath is not among them, since the load does not
    // write it.
    QCOMPARE(keys.size(), 24);
}

void TestPrefs::currentFileRoundTripsByteForByte()
{
    Sandbox sandbox;
    // prefpath is already part of the content. Without it the save would add the entry, and the
    // bytes could not stay the same.
    QByteArray content = linuxFreshFile(sandbox, sandbox.settings());
    // Three keys that are no settings, a whole number, a null and a fraction, stand between two
    // known ones. A save that dropped, moved or reformatted them would change the bytes.
    const QByteArray unknown = "    \"lastloc\": \"\",\n"
                               "    \"myKey\": 7,\n"
                               "    \"myNote\": null,\n"
                               "    \"myRatio\": 0.5,\n";
    content.replace("    \"lastloc\": \"\",\n", unknown);
    content.replace("\"colorsystem\": \"25\"", "\"colorsystem\": \"29.97d\"");
    writeFile(sandbox.file(), content);

    Prefs prefs(sandbox.platform);
    // No lines means no SAVING either: a current file is read and left alone.
    QCOMPARE(loadCapturingLines(prefs), QStringList());
    QCOMPARE(prefs.text(SettingKey::colorsystem), QString("29.97d"));
    QVERIFY(prefs.serialized().contains("\"myKey\""));
    StdoutCapture out;
    QVERIFY(prefs.saveprefs());
    QCOMPARE(readFile(sandbox.file()), content);
}

void TestPrefs::storedPrefpathReplacedInPlace()
{
    Sandbox sandbox;
    QByteArray content = linuxFreshFile(sandbox);
    content.replace(
        "\"version\": \"1.9.6\",", "\"version\": \"1.9.6\",\n    \"prefpath\": \"/somewhere/else\",");
    writeFile(sandbox.file(), content);

    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);
    // The folder in use wins over the stored /somewhere/else as soon as the file is loaded.
    QCOMPARE(prefs.text(SettingKey::prefpath), sandbox.settings());
    StdoutCapture out;
    QVERIFY(prefs.saveprefs());
    const QStringList keys = keysOf(readJson(sandbox.file()));
    // Index 1 is the place right after version where the content had the entry. Removing it and
    // adding it again would move it to the end.
    QCOMPARE(keys.indexOf("prefpath"), 1);
    QCOMPARE(QString::fromStdString(readJson(sandbox.file())["prefpath"]), sandbox.settings());
}

void TestPrefs::nonAsciiRoundTrip_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("escape");
    QTest::newRow("accented Latin") << QString::fromUtf8("/home/zoë/Clips") << QByteArray("\\u00eb");
    QTest::newRow("Japanese") << QString::fromUtf8("/データ/素材") << QByteArray("\\u30c7\\u30fc\\u30bf");
    // U+1F3AC is above FFFF, so JSON writes it as two escapes. 1F3AC - 10000 = F3AC in hex; its
    // upper ten bits, 3C, give D83C and its lower ten, 3AC, give DFAC.
    QTest::newRow("emoji outside the BMP: surrogate pair")
        << QString::fromUtf8("/clips/🎬 take 1") << QByteArray("\\ud83c\\udfac");
    // Brackets and escaped quotes in a text are no nesting.
    QTest::newRow("brackets and a quote in a folder name")
        << QString::fromUtf8("/clips/[[{\"é]] take") << QByteArray("[[{\\\"\\u00e9]]");
}

void TestPrefs::nonAsciiRoundTrip()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, escape);
    Sandbox sandbox;
    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);
    prefs.setText(SettingKey::lastloc, folder);
    StdoutCapture out;
    QVERIFY(prefs.saveprefs());

    const QByteArray bytes = readFile(sandbox.file());
    // Characters outside ASCII must be written as escapes. The cast matters where char is signed:
    // a byte from 0x80 up would be negative there and would pass the comparison.
    QVERIFY(
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    QVERIFY2(bytes.contains(escape), bytes.constData());

    // A second Prefs has to take the value from the disk, not from the memory of the first. The
    // capture above is still open while loadCapturingLines opens its own, so captures have to
    // nest.
    Prefs reread(sandbox.platform);
    loadCapturingLines(reread);
    QCOMPARE(reread.text(SettingKey::lastloc), folder);
}

// These values must be written in quotes although they look like numbers. A bare number in their
// place would read as the default at the next start, as wrongJsonTypeReadsAsDefault shows.
void TestPrefs::numericLookingSettingsStayTexts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("volume") << "volume"
                            << "-12";
    QTest::newRow("Hsize") << "Hsize"
                           << "1920";
    QTest::newRow("Vsize") << "Vsize"
                           << "1080";
    QTest::newRow("vitcHeight") << "vitcHeight"
                                << "10";
    QTest::newRow("colorsystem decimal") << "colorsystem"
                                         << "23.976";
    QTest::newRow("colorsystem whole") << "colorsystem"
                                       << "30";
}

void TestPrefs::numericLookingSettingsStayTexts()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    Sandbox sandbox;
    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);
    // The result of find is used unchecked, so the key in a data row must be one that the schema
    // has.
    prefs.setText(settings_schema::find(key)->key, value);
    StdoutCapture out;
    QVERIFY(prefs.saveprefs());
    QVERIFY(readFile(sandbox.file()).contains(QString("\"%1\": \"%2\"").arg(key, value).toUtf8()));
}

void TestPrefs::wrongJsonTypeReadsAsDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("isSwitch");
    QTest::addColumn<QString>("readsAs"); // "true"/"false" for switches
    // -12 without quotes is a number and is not converted, so the volume reads as its default -18.
    QTest::newRow("number where the level text belongs") << "volume" << QByteArray("-12") << false << "-18";
    QTest::newRow("number where the width text belongs") << "Hsize" << QByteArray("1920") << false << "480";
    QTest::newRow("null rate") << "colorsystem" << QByteArray("null") << false << "25";
    // An object where a text belongs breaks the whole file: see unusableFileGivesDefaults.
    QTest::newRow("number where the FFmpeg path belongs")
        << "FFmpeg" << QByteArray("5") << false << "<settings>/FFmpeg/ffmpeg.exe";
    // A switch takes a JSON true or false and nothing else from these rows. The text "no" does not
    // turn lowpass off and the number 1 does not turn VITCout on; both show their defaults.
    QTest::newRow("text where a switch belongs") << "lowpass" << QByteArray("\"no\"") << true << "true";
    QTest::newRow("number where a switch belongs") << "VITCout" << QByteArray("1") << true << "false";
}

void TestPrefs::wrongJsonTypeReadsAsDefault()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(bool, isSwitch);
    QFETCH(QString, readsAs);
    Sandbox sandbox;
    Json content = Json::parse(linuxFreshFile(sandbox).toStdString());
    content[key.toStdString()] = Json::parse(stored.toStdString());
    writeFile(sandbox.file(), QByteArray::fromStdString(content.dump(4)));

    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);
    const SettingKey typed = settings_schema::find(key)->key;
    // Switches are read with flag and the others with text. Both end up as a text, so one column
    // can hold the expected value.
    const QString read = isSwitch ? QString(prefs.flag(typed) ? "true" : "false") : prefs.text(typed);
    QCOMPARE(read, sandbox.expand(readsAs));

    StdoutCapture out;
    QVERIFY(prefs.saveprefs());
    // Reading as the default does not correct the file: a setting that was not changed is saved
    // with the value and type it had.
    QCOMPARE(readJson(sandbox.file())[key.toStdString()], Json::parse(stored.toStdString()));
}

void TestPrefs::toggleFlipsWhatIsShown()
{
    Sandbox sandbox;
    Json content = Json::parse(linuxFreshFile(sandbox).toStdString());
    content["lowpass"] = "no";
    writeFile(sandbox.file(), QByteArray::fromStdString(content.dump(4)));
    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);

    // The box showed the default (on); a click turns it off and stores a real switch.
    QCOMPARE(prefs.toggle(SettingKey::lowpass), false);
    QCOMPARE(prefs.toggle(SettingKey::lowpass), true);
    // allinone is off by default, so its first toggle turns it on. toggle returns the new state,
    // not the old one.
    QCOMPARE(prefs.toggle(SettingKey::allinone), true);
    StdoutCapture out;
    QVERIFY(prefs.saveprefs());
    QCOMPARE(readJson(sandbox.file())["lowpass"], Json(true));
}

void TestPrefs::failedWriteKeepsOldFile()
{
    Sandbox sandbox;
    QByteArray content = linuxFreshFile(sandbox, sandbox.settings());
    // Big enough that the limit below stops the write half-way.
    content.replace("\"lastloc\": \"\"", "\"lastloc\": \"/" + QByteArray(8000, 'x') + "\"");
    // The file holds 30 while memory gets 24 below, so the old and the new content can be told
    // apart after the failed save.
    content.replace("\"colorsystem\": \"25\"", "\"colorsystem\": \"30\"");
    writeFile(sandbox.file(), content);
    Prefs prefs(sandbox.platform);
    loadCapturingLines(prefs);
    prefs.setText(SettingKey::colorsystem, "24");

    StdoutCapture out;
    bool saved = true;
    {
        // The limit lasts for this block, so it covers the save and none of the checks that
        // follow.
        FileSizeLimit limit(4096);
        saved = prefs.saveprefs();
    }
    const QStringList lines = out.lines();
    QVERIFY(!saved);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.mid(0, 2), QStringList({ "SAVING", sandbox.file() }));
    // The system cuts the write short and gives no reason: a full disk.
    QCOMPARE(
        lines[2], QString("could not save the settings to %1: No space left on device").arg(sandbox.file()));
    // The old file must be there whole, still with the rate 30, and not as the first 4096 bytes of
    // the new one.
    QCOMPARE(readFile(sandbox.file()), content);
    // The failed save must not leave a second, partly written file in the folder.
    QCOMPARE(QDir(sandbox.settings()).entryList(QDir::Files), QStringList({ "preferences.json" }));
}

void TestPrefs::programDefaults_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("onPath"); // executables put in <bin>
    QTest::addColumn<QStringList>("notExecutable"); // plain files put in <bin>
    QTest::addColumn<QString>("ffmpeg");
    QTest::addColumn<QString>("ffprobe");
    const QStringList both = { "ffmpeg", "ffprobe" };
    // Both programs lie in bin and may run, but on macOS and Windows the default is a fixed place,
    // whatever the search path holds.
    QTest::newRow("macOS ignores the path") << "Darwin" << both << QStringList() << "/Applications/ffmpeg"
                                            << "/Applications/ffprobe";
    QTest::newRow("Windows ignores the path")
        << "Windows" << both << QStringList() << "<settings>\\FFmpeg\\ffmpeg.exe"
        << "<settings>\\FFmpeg\\ffprobe.exe";
    QTest::newRow("Linux, both on the path") << "Linux" << both << QStringList() << "<bin>/ffmpeg"
                                             << "<bin>/ffprobe";
    QTest::newRow("Linux, neither on the path")
        << "Linux" << QStringList() << QStringList() << "<settings>/FFmpeg/ffmpeg.exe"
        << "<settings>/FFmpeg/ffprobe.exe";
    // Each program is looked up on its own: ffmpeg is taken from bin, while ffprobe falls back to
    // the settings folder.
    QTest::newRow("Linux, only ffmpeg on the path")
        << "Linux" << QStringList { "ffmpeg" } << QStringList() << "<bin>/ffmpeg"
        << "<settings>/FFmpeg/ffprobe.exe";
    // A matching name is not enough. Files without the execute permission count as not found, and
    // the fallback paths are used.
    QTest::newRow("Linux, files that cannot run")
        << "Linux" << QStringList() << both << "<settings>/FFmpeg/ffmpeg.exe"
        << "<settings>/FFmpeg/ffprobe.exe";
    // The search is not tied to the name Linux: FreeBSD gets its defaults from the path in the
    // same way.
    QTest::newRow("another Unix, both on the path") << "FreeBSD" << both << QStringList() << "<bin>/ffmpeg"
                                                    << "<bin>/ffprobe";
}

void TestPrefs::programDefaults()
{
    QFETCH(QString, system);
    QFETCH(QStringList, onPath);
    QFETCH(QStringList, notExecutable);
    QFETCH(QString, ffmpeg);
    QFETCH(QString, ffprobe);
    Sandbox sandbox(system);
    for (const QString& name : onPath)
        writeProgram(QDir(sandbox.bin()).filePath(name));
    for (const QString& name : notExecutable)
        writeProgram(QDir(sandbox.bin()).filePath(name), false);

    Prefs prefs(sandbox.platform);
    // The files must be in bin by now, because this first load picks the defaults and writes them.
    loadCapturingLines(prefs);
    QCOMPARE(prefs.text(SettingKey::FFmpeg), sandbox.expand(ffmpeg));
    QCOMPARE(prefs.text(SettingKey::FFprobe), sandbox.expand(ffprobe));
    // The path that was found is also stored in the file, not just held in memory.
    const Json stored = readJson(prefs.settingsFile());
    QCOMPARE(QString::fromStdString(stored.value("FFmpeg", "")), sandbox.expand(ffmpeg));
}

QTEST_GUILESS_MAIN(TestPrefs)
#include "tst_prefs.moc"
