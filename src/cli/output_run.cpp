#include "output_run.h"

#include "base/atomic_output.h"
#include "base/shown_text.h"
#include "cli/cli_feedback.h"
#include "cli/output_record.h"
#include "cli/render_manifest.h"
#include "prefs/prefs.h"
#include "render/render_command.h"
#include "render/vitc_render_step.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>

namespace {

enum ExitStatus { Done = 0, RenderFailed = 1, BadRequest = 2 };

// The destination is fixed by the command line: the chooser "returns" it at once, after
// making its folder. Asked only once the list and the outputs have passed their checks.
class FixedDestination : public RenderDestination {
public:
    FixedDestination(QString path, QString folder)
        : path_(std::move(path))
        , folder_(std::move(folder))
    {
    }
    QString existingDirectory(const QString&, const QString&) override { return made(); }
    QString saveFileName(const QString&, const QString&, const QString&) override { return made(); }
    bool failed() const { return failed_; }

private:
    QString made()
    {
        if (QDir().mkpath(folder_))
            return path_;
        std::fprintf(stderr, "pulsewright-render: cannot create the folder %s\n",
            escapeControls(folder_).toLocal8Bit().constData());
        failed_ = true;
        return {};
    }

    QString path_;
    QString folder_;
    bool failed_ = false;
};

// The command line has options where the window has check boxes.
RenderCommand::RefusalTexts refusalTexts()
{
    RenderCommand::RefusalTexts texts;
    texts.mixedRates = QStringLiteral(
        "--all-in-one with --set VITCout=true: one movie cannot change its frame rate; give the clips "
        "one rate or render them without --all-in-one");
    texts.nothingToMake = QStringLiteral("--set LTCout=false and VITCout=false: nothing to make");
    texts.clashAdvice = QStringLiteral(
        "Give each clip a name of its own (the NAME of --clip, or the list's names). Nothing was rendered.");
    return texts;
}

// The outputs are settings on the command line (--set LTCout, VITCout, addLTCtoVITC), given
// once for the whole run.
RenderRequest wantedOutputs(const OutputRequest& request, const Prefs& settings)
{
    RenderRequest wanted;
    wanted.ltcFiles = settings.flag(SettingKey::LTCout);
    wanted.movies = settings.flag(SettingKey::VITCout);
    wanted.ltcSoundTrack = settings.flag(SettingKey::addLTCtoVITC);
    wanted.allInOne = request.allInOne;
    wanted.folder = request.allInOne ? QFileInfo(request.target).path() : request.target;
    return wanted;
}

// One file of a unit.
struct Output {
    OutputKind kind;
    QString path;
    QString digest;
    bool current = false; // finished, by its record
};

// What one render call makes: one clip's files, or the whole list's with "All in one file".
struct Unit {
    int number = 0; // 1-based list position
    QString name;
    ClipList clips;
    QVector<Output> outputs;
};

class OutputRun {
public:
    OutputRun(const OutputRequest& request, const Prefs& prefs, CliFeedback& feedback, bool paintsMovies)
        : request_(request)
        , wanted_(wantedOutputs(request, prefs))
        , prefs_(prefs)
        , feedback_(feedback)
        , destination_(request.target, wanted_.folder)
        , video_(paintsMovies ? std::make_unique<VitcRenderStep>([this](bool allMade, const QStringList&) {
            moviesMade_ = allMade;
            encodes_.quit();
        })
                              : nullptr)
        , command_(prefs, feedback, destination_, video_.get())
    {
        command_.setRefusalTexts(texts_);
    }

    int run(ClipList& todolist)
    {
        // Refusals of the whole list, whatever part of it this run renders: the render
        // command's own.
        if (todolist.isEmpty() || (!wanted_.ltcFiles && !wanted_.movies)) {
            feedback_.warnuser(command_.render_clips(todolist, wanted_).refusal);
            return BadRequest;
        }
        QString problem;
        const QVector<int> chosen = selectedClips(request_.selection, todolist.size(), problem);
        if (!problem.isEmpty()) {
            feedback_.warnuser(problem);
            return BadRequest;
        }
        if (!request_.manifest.isEmpty() && !manifest_.open(request_.manifest, &problem)) {
            feedback_.warnuser(
                QStringLiteral("Cannot write the manifest %1: %2").arg(request_.manifest, problem));
            return BadRequest;
        }
        const QVector<Unit> units = unitsOf(todolist, chosen);
        // One run of the whole list would refuse these before writing anything, so every
        // shard refuses them, and no clip of the list is written before the refusal.
        if (!request_.allInOne) {
            for (const QString& problem : { RenderCommand::clashingNames(todolist, texts_.clashAdvice),
                     RenderCommand::tooLongNames(todolist) }) {
                if (problem.isEmpty())
                    continue;
                feedback_.warnuser(problem);
                for (const Unit& unit : units)
                    for (const Output& output : unit.outputs)
                        note(unit, output, QStringLiteral("refused"));
                return BadRequest;
            }
        }
        if (QFileInfo::exists(wanted_.folder))
            AtomicOutput::removeStale(wanted_.folder);
        if (units.isEmpty())
            feedback_.info_status(QStringLiteral("no clips in this part of the list: nothing to render"));
        int status = Done;
        for (const Unit& unit : units) {
            status = qMax(status, render(unit, todolist));
            if (status == BadRequest || stopped_)
                break;
        }
        feedback_.endLine();
        return status;
    }

private:
    QVector<Unit> unitsOf(const ClipList& todolist, const QVector<int>& chosen) const
    {
        const bool movies = wanted_.movies;
        const bool wavs = wanted_.makesLtc();
        QVector<Unit> units;
        const auto add = [&](int number, const QString& name, const ClipList& clips) {
            Unit unit { number, name, clips, {} };
            for (const OutputKind kind : { OutputKind::Wav, OutputKind::Mov }) {
                if (!(kind == OutputKind::Wav ? wavs : movies))
                    continue;
                Output output { kind, QDir(wanted_.folder).filePath(name + "." + outputKindName(kind)),
                    outputDigest(kind, clips, prefs_) };
                output.current = request_.skipExisting && outputIsCurrent(output.path, output.digest);
                unit.outputs.append(output);
            }
            units.append(unit);
        };
        if (request_.allInOne) {
            ClipList clips = todolist;
            clips.first().barename = RenderCommand::stem(request_.target);
            add(1, clips.first().barename, clips);
        } else {
            for (const int index : chosen)
                add(index + 1, todolist.at(index).barename, { todolist.at(index) });
        }
        return units;
    }

    // Renders the unit's outputs that are not current; returns the exit status so far.
    int render(const Unit& unit, ClipList& todolist)
    {
        bool wavNeeded = false;
        bool movNeeded = false;
        for (const Output& output : unit.outputs)
            if (!output.current)
                (output.kind == OutputKind::Wav ? wavNeeded : movNeeded) = true;
        // Only what is needed; a movie with the LTC as sound track is made with its LTC file.
        const bool wavMade = wavNeeded || (movNeeded && wanted_.ltcSoundTrack);
        for (const Output& output : unit.outputs)
            if (output.current && !(output.kind == OutputKind::Wav && wavMade))
                note(unit, output, QStringLiteral("skipped"));
        if (!wavNeeded && !movNeeded)
            return Done;

        RenderRequest needed = wanted_;
        needed.ltcFiles = wavMade;
        needed.movies = movNeeded;
        QElapsedTimer clock;
        clock.start();
        // All in one: the list itself, whose first clip takes the file's stem as the window's does.
        ClipList oneClip = unit.clips;
        const RenderCommand::Outcome outcome
            = command_.render_clips(request_.allInOne ? todolist : oneClip, needed);
        const RenderCommand::Result result = outcome.result;
        if (result == RenderCommand::Result::Refused)
            feedback_.warnuser(outcome.refusal);
        const double ltcSeconds = clock.elapsed() / 1000.0;
        bool moviesMade = false;
        if (result == RenderCommand::Result::Rendered && movNeeded && video_ && video_->started()) {
            moviesMade_ = true;
            encodes_.exec();
            moviesMade = moviesMade_;
        }
        const double movieSeconds = clock.elapsed() / 1000.0 - ltcSeconds;

        const int exitStatus = noteOutputs(unit, result, wavMade, moviesMade, ltcSeconds, movieSeconds);
        // Without its LTC files no later movie can be made; a refusal holds for every clip.
        stopped_ = result != RenderCommand::Result::Rendered;
        if (result == RenderCommand::Result::Cancelled && !destination_.failed())
            return BadRequest;
        return exitStatus;
    }

    // The manifest's line for each output the unit rendered; returns the unit's exit status.
    int noteOutputs(const Unit& unit, RenderCommand::Result result, bool wavMade, bool moviesMade,
        double ltcSeconds, double movieSeconds)
    {
        const QString status
            = result == RenderCommand::Result::Refused ? QStringLiteral("refused") : QStringLiteral("failed");
        int exitStatus = Done;
        for (const Output& output : unit.outputs) {
            const bool wav = output.kind == OutputKind::Wav;
            if (output.current && !(wav && wavMade))
                continue;
            const bool made = result == RenderCommand::Result::Rendered && (wav || moviesMade);
            if (made && request_.skipExisting && !recordOutput(output.path, output.digest))
                feedback_.warnuser(QStringLiteral("Cannot record what %1 was made from: --skip-existing will "
                                                  "make it again")
                                       .arg(output.path),
                    Feedback::notice());
            note(unit, output, made ? QStringLiteral("made") : status, wav ? ltcSeconds : movieSeconds);
            if (!made)
                exitStatus = result == RenderCommand::Result::Refused ? BadRequest : RenderFailed;
        }
        return exitStatus;
    }

    void note(const Unit& unit, const Output& output, const QString& status, double seconds = 0)
    {
        const QFileInfo file(output.path);
        const bool present = status == QLatin1String("made") || status == QLatin1String("skipped");
        if (!manifest_.add({ unit.number, unit.name, file.absoluteFilePath(), outputKindName(output.kind),
                status, seconds, present ? file.size() : 0, output.digest }))
            feedback_.warnuser(QStringLiteral("Cannot add a line to the manifest %1").arg(request_.manifest));
    }

    const OutputRequest& request_;
    const RenderRequest wanted_;
    const Prefs& prefs_;
    CliFeedback& feedback_;
    FixedDestination destination_;
    QEventLoop encodes_;
    bool moviesMade_ = true;
    std::unique_ptr<VitcRenderStep> video_;
    const RenderCommand::RefusalTexts texts_ = refusalTexts();
    RenderCommand command_;
    RenderManifest manifest_;
    bool stopped_ = false;
};

} // namespace

int renderOutputs(const OutputRequest& request, ClipList& todolist, const Prefs& prefs, CliFeedback& feedback,
    bool paintsMovies)
{
    return OutputRun(request, prefs, feedback, paintsMovies).run(todolist);
}
