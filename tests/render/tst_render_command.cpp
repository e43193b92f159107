/*
 * Runs RenderCommand with a chooser that gives a prepared answer and a movie step that only
 * records its calls, while the LTC files are really written to a temporary folder. A test picks
 * the outputs with setOutputs, may alter these helpers, and calls render, which keeps the outcome
 * and collects refusals apart from the warnings in feedback_. The checks follow the command's
 * order: refusals come before the chooser, the chooser before the LTC files, and the movies after
 * them. An empty asked list thus proves an early refusal, an empty started list that no movie
 * began.
 */
#include "prefs/prefs.h"
#include "recording_feedback.h"
#include "render/render_command.h"
#include "sandbox_platform.h"
#include "test_clips.h"
#include "timecode/timecode.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Lets a Result be a data column and be read with QFETCH, as videoCheckedBeforeWriting does. The
// macro has to stand outside any namespace.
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

    // What either chooser returns; an empty string is a cancelled dialog.
    QString answer;
    // One entry per question: two strings from the folder chooser, three from the save-file
    // chooser. A test can so check how often, and by which dialog, the user was asked.
    QList<QStringList> asked;
};

class RecordingVideo : public VideoRenderStep {
public:
    Expected<void, QString> check(const Prefs&) override
    {
        // Counted before the answer is chosen, so a check that passed can be told from one that
        // was not made.
        ++checks;
        if (!problem.isEmpty())
            return Unexpected(problem);
        return {};
    }
    // Returns at once and leaves encoding alone, so the step looks busy only when a test sets that
    // flag. started and placements grow together: the same index is the same call.
    void start(const ClipList& clips, const RenderRequest& placed, const Prefs&, Feedback&) override
    {
        started << clips;
        placements << placed;
    }
    bool busy() const override { return encoding; }

    QList<ClipList> started;
    QList<RenderRequest> placements;
    bool encoding = false;
    // The text check refuses with; empty means that the movie settings fit.
    QString problem;
    int checks = 0;
};

// A second of timecode.
Ltc_clip clipAt(const QString& rate, const QString& tcin = "10:00:00:00", const QString& name = {})
{
    // Without a name the clip is called after its rate, start and end, as in 25_10000000_10000100.
    // Two such clips with the same rate and start therefore share a name, which
    // clashRefusedBeforeWriting uses.
    return clipOf(rate, tcin, "00:00:01:00", "00000000", name);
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
    void longNamesRefusedBeforeWriting_data();
    void longNamesRefusedBeforeWriting();
    void allInOneGapNotice_data();
    void allInOneGapNotice();
    void levelCheckedBeforeWriting_data();
    void levelCheckedBeforeWriting();

private:
    void setOutputs(bool ltcOut, bool addLtc, bool vitcOut, bool allInOne);
    // As a front end does: the refusals are its to show.
    RenderCommand::Result render(ClipList& clips)
    {
        // clips goes in by reference because the command may change it: a combined render renames
        // the first clip. The request is not reset between calls, so a second render in one test
        // uses the same outputs.
        outcome_ = command_->render_clips(clips, request_);
        if (outcome_.result == RenderCommand::Result::Refused)
            refusals_ << outcome_.refusal;
        return outcome_.result;
    }
    QStringList wavFiles() const
    {
        // Hidden matters twice: combinedName writes ".hidden.wav", and a leftover under a dotted
        // name would count as a file. Sorting by name makes the order independent of the order of
        // writing.
        return QDir(dir_->path()).entryList({ "*.wav" }, QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<RecordingFeedback> feedback_;
    std::unique_ptr<ScriptedDestination> destination_;
    std::unique_ptr<RecordingVideo> video_;
    // Built in init on the objects above it. Tests change those in place, through answer, problem
    // or encoding, since a replaced object would not be the one the command was given.
    std::unique_ptr<RenderCommand> command_;
    RenderRequest request_;
    RenderCommand::Outcome outcome_;
    // Refusals gathered by render over a whole test, including one made from inside a running
    // render.
    QStringList refusals_;
};

void TestRenderCommand::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    prefs_ = std::make_unique<Prefs>(injectedPlatform("Linux", dir_->path()));
    // "/earlier" differs from the folder the chooser answers, so a test can see whether the
    // command itself altered the setting.
    prefs_->setText(SettingKey::lastrenderloc, "/earlier");
    feedback_ = std::make_unique<RecordingFeedback>();
    destination_ = std::make_unique<ScriptedDestination>();
    destination_->answer = dir_->path();
    video_ = std::make_unique<RecordingVideo>();
    command_ = std::make_unique<RenderCommand>(*prefs_, *feedback_, *destination_, video_.get());
    request_ = RenderRequest();
    // The folder in which the choosers open comes with the request; folderChooser and combinedName
    // look for this value in asked.
    request_.folder = "/earlier";
    outcome_ = {};
    refusals_.clear();
}

void TestRenderCommand::setOutputs(bool ltcOut, bool addLtc, bool vitcOut, bool allInOne)
{
    request_.ltcFiles = ltcOut;
    request_.ltcSoundTrack = addLtc;
    request_.movies = vitcOut;
    request_.allInOne = allInOne;
}

// The rows also fix which refusal wins when several apply: an empty list is reported before
// missing outputs, and different rates in one file matter once VITC is on. combinedName shows that
// the same mix is allowed without VITC.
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
    // The sound track option is on in these rows and still does not count as an output by itself:
    // the row with LTC and VITC off is refused.
    setOutputs(ltcOut, true, vitcOut, allInOne);
    ClipList clips;
    for (const QString& rate : rates)
        clips << clipAt(rate);
    const QStringList names = barenames(clips);
    QCOMPARE(render(clips), RenderCommand::Result::Refused);
    QCOMPARE(refusals_, QStringList(message));
    QVERIFY(feedback_->warnings.isEmpty()); // the front end shows the refusal
    QVERIFY(destination_->asked.isEmpty());
    // The lines from here check that a refusal leaves no trace: no folder in the outcome, the
    // stored location and the clip names as before, no file and no movie.
    QVERIFY(outcome_.folder.isEmpty());
    QCOMPARE(prefs_->text(SettingKey::lastrenderloc), QStringLiteral("/earlier"));
    QCOMPARE(barenames(clips), names);
    QVERIFY(wavFiles().isEmpty());
    QVERIFY(video_->started.isEmpty());
}

// LTC files are written when LTC out is on, or when VITC out is on together with the sound track,
// which needs them. Movies depend on VITC out alone.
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
    const QStringList expectedWavs = { "25_10000000_10000100.wav", "25_11000000_11000100.wav" };
    QCOMPARE(wavFiles(), wavs ? expectedWavs : QStringList());
    // The movie step is started once with the whole list, not once for each clip.
    QCOMPARE(video_->started.size(), movies ? 1 : 0);
    if (movies) {
        QCOMPARE(barenames(video_->started.first()), barenames(clips));
        QCOMPARE(video_->placements.first().folder, dir_->path());
        QCOMPARE(video_->placements.first().ltcSoundTrack, addLtc);
        QVERIFY(!video_->placements.first().allInOne);
    }
    QVERIFY(feedback_->warnings.isEmpty());
    QVERIFY(refusals_.isEmpty());
}

void TestRenderCommand::folderChooser()
{
    setOutputs(true, false, false, false);
    ClipList clips = { clipAt("25") };
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    // Exactly one question, and it opens in the folder of the request.
    QCOMPARE(destination_->asked, QList<QStringList>({ { "render to:", "/earlier" } }));
    QCOMPARE(outcome_.folder, dir_->path());
    QCOMPARE(prefs_->text(SettingKey::lastrenderloc), QStringLiteral("/earlier")); // the front end stores it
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
    // Taking ".hidden" for an extension would leave an empty file name.
    QTest::newRow("a leading dot starts no extension") << ".hidden"
                                                       << ".hidden";
    QTest::newRow("leading dot and an extension") << ".hidden.mov"
                                                  << ".hidden";
    // Only the two extensions the render writes are taken off: a rate in the name is no extension.
    QTest::newRow("a rate in the name") << "23.976_day"
                                        << "23.976_day";
    // Cutting at the last dot would shorten this name to "29".
    QTest::newRow("the window's default name") << "29.97d_10000000_10015928"
                                               << "29.97d_10000000_10015928";
    QTest::newRow("upper-case MOV") << "take1.MOV"
                                    << "take1";
    QTest::newRow("another extension stays") << "day.mp4"
                                             << "day.mp4";
}

// All in one, mixed rates without VITC: one file, named by the stem, holding both clips.
void TestRenderCommand::combinedName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, barename);
    // No VITC here: with it, the two rates in one file would be refused.
    setOutputs(true, true, false, true);
    destination_->answer = dir_->filePath(chosen);
    ClipList clips = { clipAt("25"), clipAt("30") };
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    QCOMPARE(destination_->asked,
        QList<QStringList>({ { "Save combined Wave or mov", "/earlier", "Wave / Mov Files (*.*)" } }));
    QCOMPARE(clips.first().barename, barename);
    // Only the first clip takes the chosen name; the others keep theirs, as they get no file of
    // their own.
    QCOMPARE(clips.last().barename, QStringLiteral("30_10000000_10000100"));
    QCOMPARE(outcome_.folder, dir_->path());
    QCOMPARE(wavFiles(), QStringList(barename + ".wav"));
    // One header of 654 bytes for both clips, then 25 frames of 3840 bytes and 30 of 3200: 192654
    // bytes.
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
    // An empty answer is what a closed dialog gives. The outputs are all on, so anything started
    // in spite of it would leave a file or a recorded call.
    destination_->answer.clear();
    ClipList clips = { clipAt("25") };
    // Taken before the call, because a combined render renames the first clip; a cancelled one
    // must not.
    const QStringList names = barenames(clips);
    QCOMPARE(render(clips), RenderCommand::Result::Cancelled);
    QCOMPARE(destination_->asked.size(), 1);
    QVERIFY(feedback_->warnings.isEmpty());
    QVERIFY(refusals_.isEmpty());
    QVERIFY(outcome_.folder.isEmpty());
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
    ClipList clips = { clipOf("25", "10:00:00:00", "00:00:06:00", "00000000") };
    QList<RenderCommand::Result> inner;
    if (duringLtc)
        feedback_->duringStatus = [&](const QString&) {
            // Tries again at the first status message only, so exactly one refusal is expected.
            // The inner call is refused before it sends a message, so the hook does not enter
            // itself.
            if (inner.isEmpty())
                inner << render(clips);
        };
    else
        video_->encoding = true;
    const RenderCommand::Result outer = render(clips);
    if (duringLtc) {
        // The refused inner call must not disturb the outer one, which still finishes and starts
        // its movies.
        QCOMPARE(outer, RenderCommand::Result::Rendered);
        QCOMPARE(inner, QList<RenderCommand::Result>({ RenderCommand::Result::Refused }));
    } else {
        QCOMPARE(outer, RenderCommand::Result::Refused);
    }
    QCOMPARE(refusals_, QStringList("A render is already running."));
    QVERIFY(feedback_->warnings.isEmpty());
    // The chooser was opened once when the outer render ran, and not at all when the busy movie
    // step blocked it: a refused render does not bother the user with a dialog.
    QCOMPARE(destination_->asked.size(), 1 - int(!duringLtc));
    QCOMPARE(video_->started.size(), int(duringLtc));
}

// "Clear list" and "Add clip" during the run change the window's list, not the run's.
void TestRenderCommand::walksCopyOfList()
{
    setOutputs(true, false, true, false);
    // At 6 s a clip has 150 frames and sends percentages; a clip of one second would send no "0%
    // done" for the hook to wait for.
    ClipList clips = { clipOf("25", "10:00:00:00", "00:00:06:00", "00000000", "first"),
        clipOf("25", "11:00:00:00", "00:00:06:00", "00000000", "second") };
    feedback_->duringStatus = [&](const QString& text) {
        if (text.endsWith("first.wav: 0% done")) {
            // Replaces the very list that was passed by reference while its first clip is being
            // written. A run that walked this list would lose "second" and meet the clip at 30
            // instead.
            clips = ClipList();
            clips << clipAt("30");
        }
    };
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    QCOMPARE(wavFiles(), QStringList({ "first.wav", "second.wav" }));
    // The movies start after the list was replaced and still get the two original clips.
    QCOMPARE(barenames(video_->started.first()), QStringList({ "first", "second" }));
}

void TestRenderCommand::failedLtcStartsNoMovies()
{
    setOutputs(true, true, true, false);
    // This folder is not created, so opening the first file fails although the choice itself was
    // accepted.
    destination_->answer = dir_->filePath("missing");
    ClipList clips = { clipAt("25") };
    QCOMPARE(render(clips), RenderCommand::Result::Failed);
    // A failure during writing is shown through feedback_, unlike a refusal, which is returned for
    // the front end to show; the result is Failed, not Refused.
    QCOMPARE(feedback_->warnings.size(), 1);
    QVERIFY(feedback_->warnings.first().startsWith("Could not create " + dir_->filePath("missing/")));
    QVERIFY(video_->started.isEmpty());
    // The running mark has to be taken back after a failure too, or each later render would be
    // refused as a second one.
    QVERIFY(!command_->running());
}

void TestRenderCommand::videoCheckedBeforeWriting_data()
{
    QTest::addColumn<bool>("vitcOut");
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<RenderCommand::Result>("result");
    QTest::newRow("VITC out, a bad size: nothing written, no chooser")
        << true << false << "H size must be a whole number of at least 90 pixels, not \"1\"."
        << RenderCommand::Result::Refused;
    QTest::newRow("VITC out, all in one, FFmpeg missing")
        << true << true << "FFmpeg was not found at \"/none\": no movie can be made."
        << RenderCommand::Result::Refused;
    QTest::newRow("VITC off: movie settings are not asked")
        << false << false << "H size must be a whole number of at least 90 pixels, not \"1\"."
        << RenderCommand::Result::Rendered;
    QTest::newRow("VITC out, settings fit") << true << false << QString() << RenderCommand::Result::Rendered;
}

// The movie settings are checked first because the LTC files would otherwise be written, and the
// user asked for a folder, for a render whose movies cannot be made.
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
    // Asked exactly once with VITC out and not at all without it, so bad movie settings do not
    // block a render of sound only.
    QCOMPARE(video_->checks, int(vitcOut));
    const bool refused = result == RenderCommand::Result::Refused;
    // The problem text reaches the user unchanged, as the whole refusal.
    QCOMPARE(refusals_, refused ? QStringList(problem) : QStringList());
    QVERIFY(feedback_->warnings.isEmpty());
    // A refused render does not open the chooser; an accepted one opens it once.
    QCOMPARE(destination_->asked.size(), int(!refused));
    QCOMPARE(wavFiles().isEmpty(), refused);
    QCOMPARE(video_->started.size(), int(vitcOut && !refused));
}

// The expected lines are a heading, one line for each group of clashing clips, and the closing
// advice; no lines at all means no clash. Clips are numbered from 1.
void TestRenderCommand::clashingNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("lines");
    const QString head
        = "These clips would write the same files, one over the other (names that differ only in "
          "upper and lower case, or in how their accents are composed, count as the same):";
    const QString tail = "Rename them.";
    QTest::newRow("names of their own") << QStringList { "a", "b", "c" } << QStringList();
    QTest::newRow("the same name twice") << QStringList { "take1", "take2", "take1" }
                                         << QStringList { head, "clips 1 and 3: \"take1\"", tail };
    QTest::newRow("names that differ only in case") << QStringList { "Take1",
        "take1" } << QStringList { head, "clips 1 and 2: \"Take1\", \"take1\"", tail };
    // Groups come in the order of their first clip. Each spelling is quoted once, however many
    // clips use it: "x" stands for three clips, while "y" and "Y" both appear.
    QTest::newRow("three clips of one name, and a second pair") << QStringList { "x", "y", "x", "Y",
        "x" } << QStringList { head, "clips 1, 3 and 5: \"x\"", "clips 2 and 4: \"y\", \"Y\"", tail };
    // "é" as one character (NFC) or as "e" and a combining accent (NFD, as macOS spells names).
    QTest::newRow("precomposed and decomposed accents")
        << QStringList { QStringLiteral("Caf\u00e9"), QStringLiteral("Cafe\u0301") }
        << QStringList { head, QStringLiteral("clips 1 and 2: \"Caf\u00e9\", \"Cafe\u0301\""), tail };
    QTest::newRow("decomposed, other case")
        << QStringList { QStringLiteral("CAFE\u0301"), QStringLiteral("caf\u00e9") }
        << QStringList { head, QStringLiteral("clips 1 and 2: \"CAFE\u0301\", \"caf\u00e9\""), tail };
    // Case is compared letter by letter: "Straße" and "straße" clash, but "STRASSE" does not, as
    // "ß" is not spread into "ss".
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
    // The advice is passed in by the caller and comes back as the last line. Without a clash the
    // result is an empty string, advice included.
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
    // Both clips get the same made-up name, 25_10000000_10000100. Combined, the names do not
    // matter, since the file is called after the chosen "day.wav".
    ClipList clips = { clipAt("25"), clipAt("25") };
    if (allInOne) {
        QCOMPARE(render(clips), RenderCommand::Result::Rendered);
        QCOMPARE(wavFiles(), QStringList("day.wav"));
        return;
    }
    QCOMPARE(render(clips), RenderCommand::Result::Refused);
    QCOMPARE(refusals_.size(), 1);
    // Only the line that names the clips is looked for; the full wording is covered by
    // clashingNames.
    QVERIFY(refusals_.first().contains("clips 1 and 2: \"25_10000000_10000100\""));
    QVERIFY(destination_->asked.isEmpty());
    QVERIFY(wavFiles().isEmpty());
}

void TestRenderCommand::longNamesRefusedBeforeWriting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: rendered
    // 251 + 4 = 255 bytes just fits, 252 + 4 = 256 does not. The room for ".wav" or ".mov" has to
    // be counted with the name.
    QTest::newRow("251 bytes and \".wav\" fill the 255") << QString(251, 'a') << QString();
    QTest::newRow("252 bytes")
        << QString(252, 'b')
        << "The name of clip 2 is 252 bytes long: with \".wav\" or \".mov\" it is longer "
           "than the 255 bytes a file name can have: \"bbbb";
    // The limit is in bytes of UTF-8, not in letters: 128 letters of 2 bytes are 256 bytes,
    // although the name looks far shorter than 251.
    QTest::newRow("128 two-byte letters")
        << QString(128, QChar(0x00e9)) << "The name of clip 2 is 256 bytes long";
}

// The files of a name too long for the file system could not be opened half-way through.
void TestRenderCommand::longNamesRefusedBeforeWriting()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    setOutputs(true, false, false, false);
    // The long name comes second, so a check made only when a file is opened would leave
    // "short.wav" behind; the empty folder at the end rules that out.
    ClipList clips = { clipAt("25", "10:00:00:00", "short"), clipAt("25", "11:00:00:00", name) };
    if (message.isEmpty()) {
        QCOMPARE(render(clips), RenderCommand::Result::Rendered);
        QCOMPARE(wavFiles(), QStringList({ name + ".wav", "short.wav" }));
        return;
    }
    QCOMPARE(render(clips), RenderCommand::Result::Refused);
    QCOMPARE(refusals_.size(), 1);
    QVERIFY2(refusals_.first().contains(message), qPrintable(refusals_.first()));
    // The refusal also has to quote the name, at least its first 20 letters, so that the clip can
    // be found in the list.
    QVERIFY2(refusals_.first().contains(name.left(20)), qPrintable(refusals_.first()));
    QVERIFY(destination_->asked.isEmpty());
    QVERIFY(wavFiles().isEmpty());
}

void TestRenderCommand::allInOneGapNotice_data()
{
    QTest::addColumn<bool>("allInOne");
    QTest::addColumn<QStringList>("ins"); // one-second clips at 25
    QTest::addColumn<QString>("notice"); // empty: none
    QTest::newRow("back to back: no notice")
        << true << QStringList { "10:00:00:00", "10:00:01:00", "10:00:02:00" } << QString();
    // The first clip ends at 24 hours, which is 00:00:00:00 of the next day, so the clips count as
    // adjoining.
    QTest::newRow("one hour to the next over midnight")
        << true << QStringList { "23:59:59:00", "00:00:00:00" } << QString();
    // The second clip starts at 10:00:01:00 and lasts one second, so the third was due at
    // 10:00:02:00.
    QTest::newRow("a gap after the second clip")
        << true << QStringList { "10:00:00:00", "10:00:01:00", "11:00:00:00" }
        << "The clips of this all-in-one render are not back to back: clip 3 starts at 11:00:00:00, "
           "where clip 2 ends at 10:00:02:00.";
    QTest::newRow("one file per clip: no notice")
        << false << QStringList { "10:00:00:00", "11:00:00:00" } << QString();
}

// One file holds one start timecode: clips after a gap do not sit at their own timecode.
void TestRenderCommand::allInOneGapNotice()
{
    QFETCH(bool, allInOne);
    QFETCH(QStringList, ins);
    QFETCH(QString, notice);
    setOutputs(true, false, false, allInOne);
    if (allInOne)
        destination_->answer = dir_->filePath("day.wav");
    ClipList clips;
    for (const QString& in : ins) {
        clips << clipOf("25", in, "00:00:01:00", "00000000");
    }
    // A gap does not prevent the render: the file is written and the user is told.
    QCOMPARE(render(clips), RenderCommand::Result::Rendered);
    if (notice.isEmpty()) {
        QVERIFY2(feedback_->warnings.isEmpty(), qPrintable(feedback_->warnings.join('\n')));
        return;
    }
    QCOMPARE(feedback_->warnings.size(), 1);
    // Compared by its beginning only, as the notice may go on after naming the gap.
    QVERIFY2(feedback_->warnings.first().startsWith(notice), qPrintable(feedback_->warnings.first()));
    // The kind sets this message apart from an error, since the render itself succeeded.
    QCOMPARE(feedback_->kinds, QStringList(Feedback::notice()));
    QCOMPARE(wavFiles(), QStringList("day.wav"));
}

// Accepted are whole numbers from -60 to 0, both ends included; fractions, words and an empty
// setting are refused rather than read as some number.
void TestRenderCommand::levelCheckedBeforeWriting_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("rendered");
    QTest::newRow("-18") << "-18" << true;
    QTest::newRow("0, full scale") << "0" << true;
    QTest::newRow("-60, the floor") << "-60" << true;
    QTest::newRow("5 is above full scale") << "5" << false;
    QTest::newRow("-61 is below the floor") << "-61" << false;
    QTest::newRow("a fraction, read as 0 dB before") << "-5.5" << false;
    QTest::newRow("a word") << "loud" << false;
    QTest::newRow("empty") << "" << false;
}

// A settings file edited by hand reaches the render as it is: it must not become 0 dB.
void TestRenderCommand::levelCheckedBeforeWriting()
{
    QFETCH(QString, level);
    QFETCH(bool, rendered);
    setOutputs(true, false, false, false);
    // Set directly in the preferences as text, so values that are no number get as far as the
    // command.
    prefs_->setText(SettingKey::volume, level);
    ClipList clips = { clipAt("25") };
    QCOMPARE(render(clips), rendered ? RenderCommand::Result::Rendered : RenderCommand::Result::Refused);
    QCOMPARE(wavFiles().isEmpty(), !rendered);
    // The level is checked before the chooser opens, like the other refusals.
    QCOMPARE(destination_->asked.isEmpty(), !rendered);
    // The refusal quotes the setting just as it is stored, so an empty one shows as an empty pair
    // of quotes.
    if (!rendered)
        QCOMPARE(refusals_,
            QStringList(
                QStringLiteral("Output Volume must be a whole number of dB from -60 to 0, not \"%1\". "
                               "Nothing was rendered.")
                    .arg(level)));
}

QTEST_GUILESS_MAIN(TestRenderCommand)
#include "tst_render_command.moc"
