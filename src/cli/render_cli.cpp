/*
 * Carries one command line from its arguments to an exit status. readCliArguments either answers
 * at once (usage error, help, version) or leaves a run in the options, which runRenderCli passes
 * to the verifier or to a CliRun. A CliRun applies the settings, feeds the sources in their given
 * order into one ClipEntry, and only then lists or renders the clips gathered there. Refusals are
 * counted in the CliFeedback the sources share, so a refused source stops the run before any
 * output while later sources can still report their own problems.
 */
#include "render_cli.h"

#include "base/shown_text.h"
#include "base/std_text.h"
#include "cli/cli_feedback.h"
#include "cli/cli_usage.h"
#include "cli/output_run.h"
#include "cli/verify_cli.h"
#include "clips/ale_import.h"
#include "clips/clip_entry.h"
#include "clips/clip_file_name.h"
#include "clips/edl_import.h"
#include "clips/entry_messages.h"
#include "clips/media_import.h"
#include "prefs/prefs.h"
#include "prefs/settings_schema.h"
#include "pulsewright_version.h"
#include "render/render_command.h"
#include "render/vitc_render_step.h"
#include "timecode/frame_rate.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace {

enum ExitStatus { Done = 0, RenderFailed = 1, BadRequest = 2 };

// The text may quote an argument or a setting, so its control characters are escaped before they
// reach the terminal.
void printError(const QString& text)
{
    std::fprintf(stderr, "pulsewright-render: %s\n", escapeControls(text).toLocal8Bit().constData());
}

// Keeps a reference to the options, which must outlive the run. The clip list and the refusal
// count build up in the members, so one object serves one run.
class CliRun {
public:
    CliRun(const CliOptions& options, const Platform& platform)
        : options_(options)
        , prefs_(platform)
        , feedback_(progressMode(options))
        , entry_(prefs_)
    {
        // The user's settings file is neither read nor written: every run starts the same.
        prefs_.resetToDefaults();
    }

    int run()
    {
        // Settings come before the sources because the imports read the same prefs_. The first bad
        // one ends the run.
        for (const auto& [key, value] : options_.settings) {
            const QString problem = settings_schema::apply(prefs_, key, value);
            if (!problem.isEmpty()) {
                printError(problem);
                return BadRequest;
            }
        }
        for (const CliSource& source : options_.sources) {
            feedback_.setSource(source.option + " " + source.value);
            if (!readSource(source))
                return BadRequest;
        }
        feedback_.setSource({});
        if (feedback_.refusals() > 0) {
            printError(QStringLiteral("nothing was rendered: a source was refused (see above)"));
            return BadRequest;
        }
        if (options_.mode == CliOptions::Mode::List)
            return list();
        return render();
    }

private:
    static CliFeedback::Progress progressMode(const CliOptions& options)
    {
        if (options.quiet)
            return CliFeedback::Progress::None;
        // Redrawing a line in place only works on a terminal; a log file or a pipe gets separate
        // lines.
        return isatty(fileno(stderr)) ? CliFeedback::Progress::UpdatingLine : CliFeedback::Progress::Lines;
    }

    // The header and the lines of the clips the selection renders.
    int list()
    {
        QString problem;
        // An empty choice alone is no error: shard 3/3 of a two-clip list has no clips, and only
        // the header is printed. Only a filled `problem` refuses the run.
        const QVector<int> chosen = selectedClips(options_.selection, entry_.todolist().size(), problem);
        if (!problem.isEmpty()) {
            printError(problem);
            return BadRequest;
        }
        const QStringList lines = entry_.display_clips().split('\r');
        QStringList shown { lines.first() };
        for (const int index : chosen)
            shown << lines.value(index + 1);
        // The fields keep their tabs; what a list file put in them is shown, not obeyed.
        for (QString& line : shown) {
            QStringList fields = line.split('\t');
            for (QString& field : fields)
                field = escapeControls(field, false);
            line = fields.join('\t');
        }
        std::fputs((shown.join('\n') + '\n').toLocal8Bit().constData(), stdout);
        return Done;
    }

    // A refused rate is reported through feedback_, not printError: the caller skips its clip, and
    // run() stops once the remaining sources are read.
    bool selectClipRate(const QString& rate)
    {
        // The value exactly as the window offers it: a drop-frame "D" in capitals is no choice of the
        // window's.
        const FrameRate* row = frame_rates::find(toStd(rate));
        if (!row || toQt(row->value) != rate) {
            feedback_.warnuser(
                "the frame rate \"" + rate + "\" is none of " + toQt(frame_rates::valueList()));
            return false;
        }
        entry_.selectRate(rate);
        return true;
    }

    // False only for a malformed --clip value, whose error is already printed and which ends the
    // run at once. Refused content returns true and is left to the refusal count.
    bool readSource(const CliSource& source)
    {
        switch (source.kind) {
        case CliSource::Kind::Clip:
            return readClip(source.value);
        case CliSource::Kind::Make24:
            if (selectClipRate(source.value))
                tellEntry(entryMessages(entry_.make_24()), feedback_);
            return true;
        case CliSource::Kind::Ale:
            readList([&] { return import_ale(source.value, entry_, prefs_); });
            return true;
        case CliSource::Kind::Edl:
            readList([&] { return import_edl(source.value, entry_, prefs_, feedback_); });
            return true;
        // Bypasses readList, so --skip-bad-rows does not excuse a refused media file.
        case CliSource::Kind::Media:
            tellImport(import_media({ source.value }, entry_, prefs_, feedback_), feedback_);
            return true;
        }
        // Reached only by a value outside the enumerators. Without a default case, compilers can
        // warn when a new kind is not handled.
        return true;
    }

    // The window imports the rows of a list it can and names the others; a script must not get
    // fewer files than its list names unless it asks for that: by default such a list is refused.
    void readList(const std::function<ImportResult()>& import)
    {
        // Earlier sources may have been refused already, so this list's refusals are the growth of
        // the count: from 2 to 5 means three here, and accepting those after 2 leaves the first
        // two standing.
        const int before = feedback_.refusals();
        const int added = tellImport(import(), feedback_);
        // A list that gave no clip at all stays refused, even with --skip-bad-rows.
        if (feedback_.refusals() == before || added == 0)
            return;
        // Without the option the hint goes out as a notice; the refusals already counted are what
        // stops the run.
        if (options_.skipBadRows)
            feedback_.acceptRefusalsAfter(before);
        else
            feedback_.warnuser(
                QStringLiteral("the list was refused; --skip-bad-rows renders the rows that were read"),
                Feedback::notice());
    }

    // RATE,IN,DURATION[,USERBITS[,NAME]]: the rate selected, the texts typed, "Add clip".
    bool readClip(const QString& value)
    {
        // Empty parts are kept: RATE,IN,DURATION,,a,b gives six, where the empty fourth means
        // default user bits and the parts from the fifth on are joined again into the name "a,b".
        const QStringList parts = value.split(',');
        if (parts.size() < 3) {
            printError("--clip takes RATE,IN,DURATION[,USERBITS[,NAME]], not \"" + value + "\"");
            return false;
        }
        // The window's field drops what is not a digit; a script's typing slip must not become
        // other user bits.
        const QString userBits = parts.size() > 3 ? parts[3] : QString();
        if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{0,8}$")).match(userBits).hasMatch()) {
            printError("--clip takes up to eight hexadecimal digits (0-9, A-F) for USERBITS, not \""
                + userBits + "\"");
            return false;
        }
        // Stops before the entry is touched; otherwise the clip would be added at whatever rate an
        // earlier source had selected.
        if (!selectClipRate(parts[0]))
            return true;
        tellEntry(entryMessages(entry_.set_tc_in(parts[1])), feedback_);
        tellEntry(entryMessages(entry_.set_tc_duration(parts[2])), feedback_);
        // Set even when none were given: the entry is shared by the sources, so an earlier clip's
        // user bits could otherwise carry over.
        entry_.set_ub(userBits.isEmpty() ? QStringLiteral("00000000") : userBits);
        // A name may itself hold commas.
        const QString name = parts.size() > 4 ? fileName(parts.mid(4).join(',')) : QString();
        tellEntry(entryMessages(entry_.add_clip(name)), feedback_);
        return true;
    }

    // NAME becomes a file name in the output folder, cleaned as a list's names are.
    QString fileName(const QString& name)
    {
        // Compared with the name less its media extension, so dropping only that extension raises
        // no notice.
        const QString clean = cleanClipFileName(name);
        if (clean != withoutMediaExtension(name))
            feedback_.warnuser(
                QStringLiteral(
                    "the NAME \"%1\" cannot name a file in the output folder; the clip is named %2.")
                    .arg(name, clean.isEmpty() ? QStringLiteral("by its timecode") : "\"" + clean + "\""),
                Feedback::notice());
        return clean;
    }

    int render()
    {
        feedback_.setSource(QStringLiteral("render"));
        // The braces fill OutputRequest by position, so they must follow the order of its fields.
        // A relative target is resolved against the current folder here.
        return renderOutputs(
            { options_.mode == CliOptions::Mode::AllInOne, QFileInfo(options_.target).absoluteFilePath(),
                options_.selection, options_.skipExisting, options_.manifest },
            entry_.todolist(), prefs_, feedback_, paintsMovies(options_));
    }

    const CliOptions& options_;
    Prefs prefs_;
    CliFeedback feedback_;
    ClipEntry entry_;
};

} // namespace

std::optional<int> readCliArguments(const QStringList& arguments, CliOptions& options)
{
    QString error;
    if (!parseCliOptions(arguments, options, error)) {
        printError(error);
        std::fprintf(stderr, "Try pulsewright-render --help.\n");
        return BadRequest;
    }
    if (options.help) {
        std::fputs(cliUsage().toLocal8Bit().constData(), stdout);
        return Done;
    }
    if (options.version) {
        std::printf("pulsewright-render %s\n", pulsewright::version);
        return Done;
    }
    return std::nullopt;
}

// A verification has no clip list, so it builds no CliRun and applies the settings to a Prefs of
// its own.
int runRenderCli(const CliOptions& options, const Platform& platform)
{
    if (options.mode == CliOptions::Mode::Verify)
        return runVerifyCli(options, platform);
    return CliRun(options, platform).run();
}
