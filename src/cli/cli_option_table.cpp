/*
 * Builds one table of command-line options in which a row holds an option's names, the command
 * lines that take it, its help text and a function that records it in a CliOptions. The small
 * factories at the top make those functions, and makeTable() assembles the rows on first use. The
 * functions at the end filter the table by mode: declareCliOptions() tells a Qt parser the options
 * and, once the caller has parsed, applyFoundOptions() runs the functions of the options found, in
 * command-line order. Both need the same mode, because the second looks its options up among those
 * the first declared.
 */
#include "cli_option_table.h"

#include "base/std_text.h"
#include "prefs/settings_schema.h"
#include "timecode/frame_rate.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

using Kind = CliSource::Kind;
using Mode = CliOptions::Mode;

constexpr CliModes forRender = CliMode::Render;
constexpr CliModes forVerify = CliMode::Verify;

bool setMode(CliOptions& options, Mode mode, const QString& target, QString& error)
{
    // Any earlier action blocks a later one, so "--out a --out b" is refused just as "--out a
    // --list" is.
    if (options.mode != Mode::None) {
        error = "give only one of --list, --out and --all-in-one";
        return false;
    }
    // Stored before the target is checked: after a false return the options are part-filled and
    // not to be used.
    options.mode = mode;
    options.target = target;
    if (mode != Mode::AllInOne)
        return true;
    // The file's stem names the combined files: a folder would give a hidden ".wav", or one
    // beside it.
    const QString name = QFileInfo(target).fileName();
    // "renders/" has an empty file name and "." and ".." name folders by themselves, so these are
    // refused without asking the file system. isDir() adds the folders that exist: "day" passes
    // unless there is a folder of that name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || QFileInfo(target).isDir()) {
        error = "--all-in-one takes a file name, such as day.wav, not the folder \"" + target + "\"";
        return false;
    }
    return true;
}

// The action for --list, --out and --all-in-one. The mode is captured by value because the
// function outlives this call in the table. --list takes no value, so its target arrives empty.
CliOption::Apply setsMode(Mode mode)
{
    return [mode](CliOptions& options, const QString& target, QString& error) {
        return setMode(options, mode, target, error);
    };
}

// --set KEY=VALUE, kept in order: the run applies them one by one.
bool appendSetting(CliOptions& options, const QString& value, QString& error)
{
    const int equals = value.indexOf('=');
    // Refuses both a missing "=" (-1) and an empty key (0). The split is at the first "=", so
    // "a=b=c" gives the key "a" and the value "b=c", and "a=" gives an empty value. Whether the
    // key exists is not looked at here.
    if (equals <= 0) {
        error = "--set takes KEY=VALUE, not \"" + value + "\"";
        return false;
    }
    options.settings.append({ value.left(equals), value.mid(equals + 1) });
    return true;
}

// The action for a switch: `flag` points to the bool member of CliOptions to raise. The value is
// ignored, and giving the switch twice changes nothing more.
CliOption::Apply flag(bool CliOptions::*flag)
{
    return [flag](CliOptions& options, const QString&, QString&) {
        options.*flag = true;
        return true;
    };
}

// The action for --shard and --items. Both parsers write into the same options.selection, which is
// how the two options combine in one run.
CliOption::Apply selection(bool (*parse)(const QString&, ClipSelection&, QString&))
{
    return [parse](CliOptions& options, const QString& value, QString& error) {
        return parse(value, options.selection, error);
    };
}

// A row for an option that adds clips. Its action appends to options.sources, so sources of
// different kinds keep the order in which they were typed, and it stores the option's spelling,
// such as "--ale", with the value.
CliOption source(const QString& name, const QString& valueName, Kind kind, const QString& description)
{
    return { name, valueName, forRender, CliSection::Sources, description,
        [kind, name](CliOptions& options, const QString& value, QString&) {
            options.sources.append({ kind, value, "--" + name });
            return true;
        } };
}

// The table's values, the last after "or".
QString rateChoices()
{
    // Swaps the last ", " for " or ": "a, b, c" becomes "a, b or c". The 2 skips the comma and its
    // space, and a single value comes back unchanged.
    const QString rates = toQt(frame_rates::valueList());
    const int last = rates.lastIndexOf(QStringLiteral(", "));
    return last < 0 ? rates : rates.left(last) + " or " + rates.mid(last + 2);
}

// The keys --set takes, grouped by the values they take, in the settings' own order.
QString settingKeys()
{
    // A list searched from the front, not a map, so that groups stay in the order in which their
    // values first appear. Keys A, B and C with values x, y and x give "A, C (x); B (y).".
    QList<QPair<QString, QStringList>> groups;
    for (const Setting& setting : settings_schema::all()) {
        if (!setting.settable())
            continue;
        const QString values = settings_schema::valuesText(setting);
        auto group
            = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == values; });
        if (group == groups.end())
            groups.append({ values, { setting.name } });
        else
            group->second << setting.name;
    }
    QStringList parts;
    for (const auto& [values, keys] : groups)
        parts << keys.join(QStringLiteral(", ")) + " (" + values + ")";
    return parts.join(QStringLiteral("; ")) + '.';
}

// The rows give CliOption's fields in their declared order, so a new field belongs at the end,
// with a default. The last two are mostly left out: only "help" sets an alias, and only "verify"
// sets valueIsTheFiles, which makes takesValue() false although it has a value name. It is
// therefore declared as a switch, and its files are left to the parser as plain words.
QVector<CliOption> makeTable()
{
    // A description with line breaks in it is already laid out for --help; the long single-line
    // ones are left for it to wrap. Text that depends on the rates or the settings is put in as
    // the row is built.
    return {
        source("clip", "RATE,IN,DURATION[,USERBITS[,NAME]]", Kind::Clip,
            "one clip, as if RATE were selected, IN and DURATION typed into the fields and \"Add clip\" "
            "pressed. RATE is "
                + rateChoices()
                + "; IN and DURATION are cleaned as typed text, so give all eight digits (01000000 or "
                  "01:00:00:00; a drop-frame rate prints \";\" before the frames, and a \";\" at a rate "
                  "without drop-frame counting is refused); above 30 fps the labels count every frame "
                  "and LTC and VITC carry frame pairs; USERBITS are up to eight hex digits, "
                  "0-9 and A-F (default 00000000); NAME names the output files (default: rate_in_out), "
                  "cleaned as a list's names are, with a notice."),
        source("make-24", "RATE", Kind::Make24, "the 24 one-hour clips of \"Make 24 hours\" at RATE"),
        source("ale", "FILE", Kind::Ale, "the clips \"Open ALE\" makes from FILE"),
        source("edl", "FILE", Kind::Edl,
            "the clips \"Open EDL\" makes from FILE: one per source range, read at the selected rate "
            "(--set colorsystem=RATE; FCM lines switch a rate that counts both ways between drop-frame "
            "and non-drop-frame)"),
        source("media", "FILE", Kind::Media, "the clip \"Pick source clips\" makes from FILE (repeatable)"),

        { "list", {}, forRender, CliSection::Action,
            "print the clip list as the window shows it (a header line, then one tab-separated line per "
            "clip) and render nothing",
            setsMode(Mode::List) },
        { "out", "DIR", forRender, CliSection::Action,
            "render one file per clip into DIR (created when missing)", setsMode(Mode::Out) },
        { "all-in-one", "FILE", forRender, CliSection::Action,
            "render one file for the whole list, named by FILE without\n"
            "a .wav or .mov ending (--all-in-one D/day.mov gives D/day.wav and\n"
            "D/day.mov); FILE must name a file, not a folder; clips that are\n"
            "not back to back get a notice",
            setsMode(Mode::AllInOne) },

        { "shard", "K/N", forRender, CliSection::Farm,
            "render only shard K of N (1 <= K <= N): the clips are dealt\n"
            "round-robin, list position p going to shard ((p-1) mod N)+1, so the\n"
            "N shards together make exactly the files of one run",
            selection(parseShard) },
        { "items", "A-B", forRender, CliSection::Farm,
            "render only the clips at list positions A to B (counted from 1);\n"
            "with --shard, the shards deal out these clips. --list shows what a\n"
            "--shard or --items run renders. Neither works with --all-in-one.",
            selection(parseItems) },
        { "skip-existing", {}, forRender, CliSection::Farm,
            "skip an output whose file exists and was made by this version from\n"
            "the same clip and the same settings (recorded beside it in a hidden\n"
            "file .NAME.wav.pw-made by runs given this option); make it otherwise",
            flag(&CliOptions::skipExisting) },
        { "manifest", "FILE", forRender, CliSection::Farm,
            "append one JSON line per output as it finishes: clip (list\n"
            "position), name, output, kind (wav/mov), status (made, skipped,\n"
            "failed, refused), seconds, bytes, digest (of what it was made from)",
            [](CliOptions& options, const QString& file, QString&) {
                // A later --manifest replaces an earlier one.
                options.manifest = file;
                return true;
            } },

        { "verify", "FILE...", forVerify, CliSection::Verify,
            "read the timecode back out of WAV files and movies and say for each whether it is whole: "
            "LTC words, parity, level, timing, gaps, the bext time reference; for movies also the "
            "timecode track and the VITC line, compared frame by frame. Exit 0 when every file passes, "
            "1 when any fails, 2 for a file that is neither a WAV file nor a movie",
            // The word makes the command line a verification wherever it stands.
            [](CliOptions&, const QString&, QString&) { return true; }, {}, true },
        { "json", {}, forVerify, CliSection::Verify, "the report as one JSON document (keys in the README)",
            flag(&CliOptions::json) },
        { "allow-jumps", {}, forVerify, CliSection::Verify,
            "gaps are listed but do not fail (all-in-one files of separate clips)",
            flag(&CliOptions::allowJumps) },

        { "set", "KEY=VALUE", forRender | forVerify, CliSection::General,
            "change a setting before the sources are read; settings start from the defaults, never "
            "from the user's settings file, which is not written. Keys: "
                + settingKeys(),
            appendSetting },
        { "skip-bad-rows", {}, forRender, CliSection::General,
            "render the rows of an ALE or EDL list that were read, as the window does, when some rows "
            "were refused (with their message); without it such a list refuses the run",
            flag(&CliOptions::skipBadRows) },
        { "quiet", {}, forRender | forVerify, CliSection::General, "no progress output",
            flag(&CliOptions::quiet) },
        { "help", {}, forRender | CliMode::Window, CliSection::General, "this text", flag(&CliOptions::help),
            "h" },
        { "version", {}, forRender | CliMode::Window, CliSection::General, "the program's version",
            flag(&CliOptions::version) },
    };
}

// In the order --help lists them.
const QVector<CliOption>& cliOptionTable()
{
    // Built at the first call and kept until the program ends, which is why the functions below
    // can hand out pointers to its rows. The table must not be changed after that: a reallocation
    // would leave those pointers dangling.
    static const QVector<CliOption> table = makeTable();
    return table;
}

} // namespace

// An option is taken when it shares at least one mode with `mode`, so a combination of modes gives
// their union, in table order. Window alone gives just help and version.
QVector<const CliOption*> cliOptions(CliModes mode)
{
    QVector<const CliOption*> taken;
    for (const CliOption& option : cliOptionTable())
        if (option.modes & mode)
            taken << &option;
    return taken;
}

// Compares the whole argument, so "--out" matches but "--out=x" does not. The long name needs two
// dashes and the alias one: "-h" and "--help" match, "--h" and "-help" do not.
const CliOption* typedCliOption(const QString& argument, CliMode mode)
{
    for (const CliOption* option : cliOptions(mode))
        if (argument == "--" + option->name || (!option->alias.isEmpty() && argument == "-" + option->alias))
            return option;
    return nullptr;
}

namespace {

// The option of `mode` called `name` (its name or its alias, without dashes); null for none.
const CliOption* findCliOption(const QString& name, CliMode mode)
{
    // The alias has to be tried too, because the parser reports an option under the name that was
    // typed: "h" for "-h".
    for (const CliOption* option : cliOptions(mode))
        if (option->name == name || (!option->alias.isEmpty() && option->alias == name))
            return option;
    return nullptr;
}

} // namespace

void declareCliOptions(QCommandLineParser& parser, CliMode mode)
{
    // Our usage text stands in for Qt's; the options are only declared here.
    for (const CliOption* option : cliOptions(mode)) {
        // Both spellings go into one Qt option, so the parser treats them as the same.
        const QStringList names = option->alias.isEmpty() ? QStringList { option->name }
                                                          : QStringList { option->alias, option->name };
        // A value name is what makes Qt expect a value. An empty one declares a switch, which is
        // also how --verify is declared.
        parser.addOption({ names, {}, option->takesValue() ? option->valueName : QString() });
    }
}

bool applyFoundOptions(const QCommandLineParser& parser, CliMode mode, const QStringList& arguments,
    CliOptions& options, QString& error)
{
    // optionNames() has one entry per occurrence, while values() gives the values of an option
    // together, so the nth occurrence has to take the nth value. "--clip A --ale B --clip C" gives
    // clip, ale, clip with the indexes 0, 0, 1, and the sources come out as A, B, C. The count
    // goes by the typed name, which suffices while no option with a value has an alias.
    QHash<QString, int> used; // values taken so far, by option
    for (const QString& name : parser.optionNames()) {
        // Used without a null check: the parser must have been set up by declareCliOptions() with
        // this same mode, so that every name it found is in the table.
        const CliOption* option = findCliOption(name, mode);
        QString value;
        if (option->takesValue()) {
            const QStringList values = parser.values(name);
            const int index = used[name]++;
            // Only the last argument can lack its value.
            if (index >= values.size()) {
                // For "--clip A --out" the parser found "out" but has no value for it, so index 0
                // is past the end and the message names "--out" as it was typed.
                error = arguments.last() + " needs a value";
                return false;
            }
            value = values.at(index);
        }
        // The first refusal ends the walk; what the earlier options recorded stays in `options`.
        if (!option->apply(options, value, error))
            return false;
        // Checked after each option, so the order decides: "--help --out a --list" asks for help,
        // while "--out a --list --help" fails at --list before help is reached.
        if (options.help || options.version)
            return true;
    }
    return true;
}
