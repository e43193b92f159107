#include "../clips/recording_feedback.h"
#include "prefs/prefs.h"
#include "render/render_command.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(RenderCommand::Result)

namespace {

// Answers the choosers as a user would and remembers how they were asked.
class ScriptedDestination : public RenderDestination {
public:
    QString existingDirectory(const QString& caption, const QString& folder) override
    {
        asked << QStringList { caption, folder };
        return answer;
    }
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        asked << QStringList { caption, folder, filter };
        return answer;
    }

    QString answer;
    QList<QStringList> asked;
};

class RecordingVideo : public VideoRenderStep {
public:
    QString check(Prefs&) override
    {
        ++checks;
        return problem;
    }
    void start(const ClipList& clips, Prefs&, Feedback&) override { started << clips; }
    bool busy() const override { return encoding; }

    QList<ClipList> started;
    bool encoding = false;
    QString problem;
    int checks = 0;
};

Ltc_clip clipAt(const QString& rate, const QString& tcin = "10:00:00:00", const QString& name = {})
{
    return Ltc_clip(tcin, "00:00:01:00", "10:00:01:00", rate, "00000000", name);
}

QStringList barenames(const ClipList& clips)
{
    QStringList names;
    for (const Ltc_clip& clip : clips)
        names << clip.barename;
    return names;
}

} // namespace

class TestRenderCommand : public QObject {
    Q_OBJECT
private slots:
    void init();
    void refusals_data();
    void refusals();
    void outputs_data();
    void outputs();
    void folderChooser();
    void combinedName_data();
    void combinedName();
    void cancelled_data();
    void cancelled();
    void secondRenderRefused_data();
    void secondRenderRefused();
    void walksCopyOfList();
    void failedLtcStartsNoMovies();
    void videoCheckedBeforeWriting_data();
    void videoCheckedBeforeWriting();
    void clashingNames_data();
    void clashingNames();
    void clashRefusedBeforeWriting_data();
    void clashRefusedBeforeWriting();

private:
    void setOutputs(bool ltcOut, bool addLtc, bool vitcOut, bool allInOne);
    RenderCommand::Result render(ClipList& clips) { return command_->render_clips(clips); }
    QStringList wavFiles() const
    {
        return QDir(dir_->path()).entryList({ "*.wav" }, QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<ScriptedDestination> destination_;
    std::unique_ptr<RecordingVideo> video_;
    std::unique_ptr<RenderCommand> command_;
};

void TestRenderCommand::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    Platform platform;
    platform.systemName = "Linux";
    platform.dataFolder = dir_->path();
    prefs_ = std::make_unique<Prefs>(platform);
    prefs_->setText("lastrenderloc", "/earlier");
    feedback_ = std::make_unique<RecordingFeedback>();
    destination_ = std::make_unique<ScriptedDestination>();
    destination_->answer = dir_->path();
    video_ = std::make_unique<RecordingVideo>();
    command_ = std::make_unique<RenderCommand>(*prefs_, *feedback_, *destination_, video_.get());
}

void TestRenderCommand::setOutputs(bool ltcOut, bool addLtc, bool vitcOut, bool allInOne)
{
    prefs_->setFlag("LTCout", ltcOut);
    prefs_->setFlag("addLTCtoVITC", addLtc);
    prefs_->setFlag("VITCout", vitcOut);
    prefs_->setFlag("allinone", allInOne);
}

void TestRenderCommand::refusals_data()
{
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<bool>("ltcOut");
    QTest::addColumn<bool>("vitcOut");
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<QString>("message");
    const QString mixed = "You cannot have different framerates with VITC out!\nUncheck \"All in one file\"!";
    const QString neither = "Both LTC out and VITC out are disabled!\nCheck at least one!";
    QTest::newRow("empty list") << QStringList() << true << true << true << "No clips to process";
    QTest::newRow("empty list wins over no outputs")
        << QStringList() << false << false << false << "No clips to process";
    QTest::newRow("VITC, all in one, 25 and 30")
        << QStringList { "25", "30" } << true << true << true << mixed;
    QTest::newRow("mixed rates win over no outputs")
        << QStringList { "25", "30" } << false << true << true << mixed;
    QTest::newRow("neither output") << QStringList { "25" } << false << false << false << neither;
}

void TestRenderCommand::refusals()
{
    QFETCH(QStringList, rates);
    QFETCH(bool, ltcOut);
    QFETCH(bool, vitcOut);
    QFETCH(bool, allInOne);
    QFETCH(QString, message);
    setOutputs(ltcOut, true, vitcOut, allInOne);
    ClipList clips;
    for (const QString& rate : rates)
        clips << clipAt(rate);
    const QStringList names = barenames(clips);
    QCOMPARE(render(clips), RenderCommand::Result::Refused);
    QCOMPARE(feedback_->warnings, QStringList(message));
    QCOMPARE(feedback_->kinds, QStringList("Warning"));
    QVERIFY(destination_->asked.isEmpty());
    QCOMPARE(prefs_->text("lastrenderloc"), QStringLiteral("/earlier"));
    QCOMPARE(barenames(clips), names);
    QVERIFY(wavFiles().isEmpty());
    QVERIFY(video_->started.isEmpty());
}

void TestRenderCommand::outputs_data()
{
    QTest::addColumn<bool>("ltcOut");
    QTest::addColumn<bool>("addLtc");
    QTest::addColumn<bool>("vitcOut");
    QTest::addColumn<bool>("wavs");
    QTest::addColumn<bool>("movies");
    QTest::newRow("LTC only") << true << false << false << true << false;
    QTest::newRow("LTC and + LTC, no VITC") << true << true << false << true << false;
    QTest::newRow("VITC without sound") << false << false << true << false << true;
    QTest::newRow("VITC with + LTC: LTC files stay") << false << true << true << true << true;
    QTest::newRow("LTC and VITC without sound") << true << false << true << true << true;
    QTest::newRow("all three") << true << true << true << true << true;
}

void TestRenderCommand::outputs()
{
    QFETCH(bool, ltcOut);
    QFETCH(bool, addLtc);
    QFETCH(bool, vitcOut);
    QFETCH(bool, wavs);
    QFETCH(bool, movies);
    setOutputs(ltcOut, addLtc, vitcOut, false);
    ClipList clips = { clipAt("25"), clipAt("25", "11:00:00:00") };
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    const QStringList expectedWavs = { "25_10000000_10000100.wav", "25_11000000_10000100.wav" };
    QCOMPARE(wavFiles(), wavs ? expectedWavs : QStringList());
    QCOMPARE(video_->started.size(), movies ? 1 : 0);
    if (movies)
        QCOMPARE(barenames(video_->started.first()), barenames(clips));
    QVERIFY(feedback_->warnings.isEmpty());
}

void TestRenderCommand::folderChooser()
{
    setOutputs(true, false, false, false);
    ClipList clips = { clipAt("25") };
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    QCOMPARE(destination_->asked, QList<QStringList>({ { "render to:", "/earlier" } }));
    QCOMPARE(prefs_->text("lastrenderloc"), dir_->path());
}

void TestRenderCommand::combinedName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("barename");
    QTest::newRow("take1.mov") << "take1.mov"
                               << "take1";
    QTest::newRow("no extension") << "take1"
                                  << "take1";
    QTest::newRow("only the last extension goes") << "day.one.wav"
                                                  << "day.one";
    QTest::newRow("a leading dot starts no extension") << ".hidden"
                                                       << ".hidden";
    QTest::newRow("leading dot and an extension") << ".hidden.mov"
                                                  << ".hidden";
}

// All in one, mixed rates without VITC: one file, named by the stem, holding both clips.
void TestRenderCommand::combinedName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, barename);
    setOutputs(true, true, false, true);
    destination_->answer = dir_->filePath(chosen);
    ClipList clips = { clipAt("25"), clipAt("30") };
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    QCOMPARE(destination_->asked,
        QList<QStringList>({ { "Save combined Wave or mov", "/earlier", "Wave / Mov Files (*.*)" } }));
    QCOMPARE(clips.first().barename, barename);
    QCOMPARE(clips.last().barename, QStringLiteral("30_10000000_10000100"));
    QCOMPARE(prefs_->text("lastrenderloc"), dir_->path());
    QCOMPARE(wavFiles(), QStringList(barename + ".wav"));
    QCOMPARE(QFileInfo(dir_->filePath(barename + ".wav")).size(), 654 + 25 * 3840 + 30 * 3200);
}

void TestRenderCommand::cancelled_data()
{
    QTest::addColumn<bool>("allInOne");
    QTest::newRow("folder chooser") << false;
    QTest::newRow("save-file chooser") << true;
}

void TestRenderCommand::cancelled()
{
    QFETCH(bool, allInOne);
    setOutputs(true, true, true, allInOne);
    destination_->answer.clear();
    ClipList clips = { clipAt("25") };
    const QStringList names = barenames(clips);
    QCOMPARE(render(clips), RenderCommand::Result::Cancelled);
    QCOMPARE(destination_->asked.size(), 1);
    QVERIFY(feedback_->warnings.isEmpty());
    QCOMPARE(prefs_->text("lastrenderloc"), QStringLiteral("/earlier"));
    QCOMPARE(barenames(clips), names);
    QVERIFY(wavFiles().isEmpty());
    QVERIFY(video_->started.isEmpty());
}

void TestRenderCommand::secondRenderRefused_data()
{
    QTest::addColumn<bool>("duringLtc");
    QTest::newRow("during the LTC run") << true;
    QTest::newRow("while the movies encode") << false;
}

// "Render" clicked again inside a status update, or while the video step still encodes.
void TestRenderCommand::secondRenderRefused()
{
    QFETCH(bool, duringLtc);
    setOutputs(true, false, true, false);
    ClipList clips = { Ltc_clip("10:00:00:00", "00:00:06:00", "10:00:06:00", "25", "00000000") };
    QList<RenderCommand::Result> inner;
    if (duringLtc)
        feedback_->duringStatus = [&](const QString&) {
            if (inner.isEmpty())
                inner << render(clips);
        };
    else
        video_->encoding = true;
    const RenderCommand::Result outer = render(clips);
    if (duringLtc) {
        QCOMPARE(outer, RenderCommand::Result::Rendered);
        QCOMPARE(inner, QList<RenderCommand::Result>({ RenderCommand::Result::Refused }));
    } else {
        QCOMPARE(outer, RenderCommand::Result::Refused);
    }
    QCOMPARE(feedback_->warnings, QStringList("A render is already running."));
    QCOMPARE(destination_->asked.size(), 1 - int(!duringLtc));
    QCOMPARE(video_->started.size(), int(duringLtc));
}

// "Clear list" and "Add clip" during the run change the window's list, not the run's.
void TestRenderCommand::walksCopyOfList()
{
    setOutputs(true, false, true, false);
    ClipList clips = { Ltc_clip("10:00:00:00", "00:00:06:00", "10:00:06:00", "25", "00000000", "first"),
        Ltc_clip("11:00:00:00", "00:00:06:00", "11:00:06:00", "25", "00000000", "second") };
    feedback_->duringStatus = [&](const QString& text) {
        if (text.endsWith("first.wav: 0% done")) {
            clips = ClipList();
            clips << clipAt("30");
        }
    };
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    QCOMPARE(wavFiles(), QStringList({ "first.wav", "second.wav" }));
    QCOMPARE(barenames(video_->started.first()), QStringList({ "first", "second" }));
}

void TestRenderCommand::failedLtcStartsNoMovies()
{
    setOutputs(true, true, true, false);
    destination_->answer = dir_->filePath("missing");
    ClipList clips = { clipAt("25") };
    QCOMPARE(render(clips), RenderCommand::Result::Failed);
    QCOMPARE(feedback_->warnings.size(), 1);
    QVERIFY(feedback_->warnings.first().startsWith("Could not create " + dir_->filePath("missing/")));
    QVERIFY(video_->started.isEmpty());
    QVERIFY(!command_->running());
}

void TestRenderCommand::videoCheckedBeforeWriting_data()
{
    QTest::addColumn<bool>("vitcOut");
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<RenderCommand::Result>("result");
    QTest::newRow("VITC out, a bad size: nothing written, no chooser")
        << true << false << "H size must be a whole number of at least 2 pixels, not \"1\"."
        << RenderCommand::Result::Refused;
    QTest::newRow("VITC out, all in one, FFmpeg missing")
        << true << true << "FFmpeg was not found at \"/none\": no movie can be made."
        << RenderCommand::Result::Refused;
    QTest::newRow("VITC off: movie settings are not asked")
        << false << false << "H size must be a whole number of at least 2 pixels, not \"1\"."
        << RenderCommand::Result::Rendered;
    QTest::newRow("VITC out, settings fit") << true << false << QString() << RenderCommand::Result::Rendered;
}

void TestRenderCommand::videoCheckedBeforeWriting()
{
    QFETCH(bool, vitcOut);
    QFETCH(bool, allInOne);
    QFETCH(QString, problem);
    QFETCH(RenderCommand::Result, result);
    setOutputs(true, true, vitcOut, allInOne);
    video_->problem = problem;
    if (allInOne)
        destination_->answer = dir_->filePath("all.mov");
    ClipList clips = { clipAt("25") };
    QCOMPARE(render(clips), result);
    QCOMPARE(video_->checks, int(vitcOut));
    const bool refused = result == RenderCommand::Result::Refused;
    QCOMPARE(feedback_->warnings, refused ? QStringList(problem) : QStringList());
    QCOMPARE(destination_->asked.size(), int(!refused));
    QCOMPARE(wavFiles().isEmpty(), refused);
    QCOMPARE(video_->started.size(), int(vitcOut && !refused));
}

void TestRenderCommand::clashingNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("lines");
    const QString head
        = "These clips would write the same files, one over the other (names that differ only in "
          "upper and lower case count as the same):";
    const QString tail = "Rename them.";
    QTest::newRow("names of their own") << QStringList { "a", "b", "c" } << QStringList();
    QTest::newRow("the same name twice") << QStringList { "take1", "take2", "take1" }
                                         << QStringList { head, "clips 1 and 3: \"take1\"", tail };
    QTest::newRow("names that differ only in case") << QStringList { "Take1",
        "take1" } << QStringList { head, "clips 1 and 2: \"Take1\", \"take1\"", tail };
    QTest::newRow("three clips of one name, and a second pair") << QStringList { "x", "y", "x", "Y",
        "x" } << QStringList { head, "clips 1, 3 and 5: \"x\"", "clips 2 and 4: \"y\", \"Y\"", tail };
    QTest::newRow("non-ASCII case") << QStringList { "Straße", "STRASSE", "straße" }
                                    << QStringList { head, "clips 1 and 3: \"Straße\", \"straße\"", tail };
}

void TestRenderCommand::clashingNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, lines);
    ClipList clips;
    for (const QString& name : names)
        clips << clipAt("25", "10:00:00:00", name);
    QCOMPARE(RenderCommand::clashingNames(clips, "Rename them."), lines.join('\n'));
}

void TestRenderCommand::clashRefusedBeforeWriting_data()
{
    QTest::addColumn<bool>("allInOne");
    QTest::newRow("one file per clip: refused") << false;
    QTest::newRow("all in one: one file, no clash") << true;
}

// The same clip added twice: one file per clip would write it twice over.
void TestRenderCommand::clashRefusedBeforeWriting()
{
    QFETCH(bool, allInOne);
    setOutputs(true, false, false, allInOne);
    if (allInOne)
        destination_->answer = dir_->filePath("day.wav");
    ClipList clips = { clipAt("25"), clipAt("25") };
    if (allInOne) {
        QCOMPARE(render(clips), RenderCommand::Result::Rendered);
        QCOMPARE(wavFiles(), QStringList("day.wav"));
        return;
    }
    QCOMPARE(render(clips), RenderCommand::Result::Refused);
    QCOMPARE(feedback_->warnings.size(), 1);
    QVERIFY(feedback_->warnings.first().contains("clips 1 and 2: \"25_10000000_10000100\""));
    QVERIFY(destination_->asked.isEmpty());
    QVERIFY(wavFiles().isEmpty());
}

QTEST_GUILESS_MAIN(TestRenderCommand)
#include "tst_render_command.moc"
