/*
 * Turns the render program's arguments into a CliOptions or a one-line usage error, and writes the
 * --help text. parseCliOptions() hands a command line with the verify option to another parser;
 * otherwise it declares the options, has Qt split the arguments, and calls unplaced() for what Qt
 * could not place and readFound() to record the rest in order. Checks on the combination of
 * options come last. The order of these steps decides which of several errors the user sees.
 * paintsMovies() answers from options that have been parsed, and cliUsage() stands apart from the
 * parsing.
 */
#include "cli_options.h"

#include "cli/verify_arguments.h"
#include "prefs/settings_schema.h"
#include "pulsewright_version.h"
#include "timecode/frame_rate.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// These names are shared by declaring, reading and error reporting, so the three agree on the
// spelling. The usage text and the messages spell the options out themselves and have to be
// changed along with them.
const QString helpName = QStringLiteral("help");
const QString versionName = QStringLiteral("version");
const QString quietName = QStringLiteral("quiet");
const QString listName = QStringLiteral("list");
const QString outName = QStringLiteral("out");
const QString allInOneName = QStringLiteral("all-in-one");
const QString setName = QStringLiteral("set");
const QString shardName = QStringLiteral("shard");
const QString itemsName = QStringLiteral("items");
const QString skipExistingName = QStringLiteral("skip-existing");
const QString manifestName = QStringLiteral("manifest");
const QString skipBadRowsName = QStringLiteral("skip-bad-rows");

// Options that add clips, with the kind that readFound() records for them. An entry here is enough
// for the option to be declared and read; the usage text and the "no clips" message list the
// sources separately.
const QList<QPair<QString, CliSource::Kind>> sourceOptions = {
    { QStringLiteral("clip"), CliSource::Kind::Clip },
    { QStringLiteral("make-24"), CliSource::Kind::Make24 },
    { QStringLiteral("ale"), CliSource::Kind::Ale },
    { QStringLiteral("edl"), CliSource::Kind::Edl },
    { QStringLiteral("media"), CliSource::Kind::Media },
};

// An option declared here also needs its branch in readFound(). A switch without one would reach
// the code that takes values, find none and be refused as lacking a value. A new switch belongs in
// the list in unplaced() as well.
void addOptions(QCommandLineParser& parser)
{
    // Our usage text stands in for Qt's; the options are only declared here.
    parser.addOption({ { QStringLiteral("h"), helpName }, {} });
    parser.addOption({ versionName, {} });
    parser.addOption({ quietName, {} });
    parser.addOption({ listName, {} });
    // The third field makes Qt expect a value after the option. Its wording is not shown to the
    // user, since cliUsage() writes the help.
    parser.addOption({ outName, {}, QStringLiteral("DIR") });
    parser.addOption({ allInOneName, {}, QStringLiteral("FILE") });
    parser.addOption({ setName, {}, QStringLiteral("KEY=VALUE") });
    parser.addOption({ shardName, {}, QStringLiteral("K/N") });
    parser.addOption({ itemsName, {}, QStringLiteral("A-B") });
    parser.addOption({ skipExistingName, {} });
    parser.addOption({ manifestName, {}, QStringLiteral("FILE") });
    parser.addOption({ skipBadRowsName, {} });
    for (const auto& [name, kind] : sourceOptions)
        parser.addOption({ name, {}, QStringLiteral("VALUE") });
}

// The argument as typed that named an option the parser found: "-h", "--out" or "--out=x".
QString typed(const QStringList& arguments, const QString& name)
{
    // The parser reports names without dashes or value, so the argument is searched for again to
    // quote it as the user wrote it. For the name "foo", "-foo", "--foo" and "--foo=x" all match,
    // and the whole argument is returned, value included.
    for (const QString& argument : arguments)
        for (const QString& dashes : { QStringLiteral("--"), QStringLiteral("-") })
            if (argument == dashes + name || argument.startsWith(dashes + name + '='))
                return argument;
    // When no argument matches, the message still gets a name with dashes.
    return "--" + name;
}

// Records what the run is to do. It is called once for each --list, --out or --all-in-one found,
// and the second call fails whichever two they are, even the same one twice.
bool setMode(CliOptions& options, CliOptions::Mode mode, const QString& target, QString& error)
{
    if (options.mode != CliOptions::Mode::None) {
        error = "give only one of --list, --out and --all-in-one";
        return false;
    }
    // Set before the checks below, so a refused target is already in `options`; callers stop at
    // false and do not use it.
    options.mode = mode;
    options.target = target;
    // The folder given to --out is not examined here, and --list has an empty target.
    if (mode != CliOptions::Mode::AllInOne)
        return true;
    // The file's stem names the combined files: a folder would give a hidden ".wav", or one
    // beside it.
    const QString name = QFileInfo(target).fileName();
    // A path ending in "/" has an empty file name, and "." and ".." are folders whatever the disk
    // holds. isDir() catches a folder that already exists, so the answer for a plain name such as
    // "day" depends on the disk.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || QFileInfo(target).isDir()) {
        error = "--all-in-one takes a file name, such as day.wav, not the folder \"" + target + "\"";
        return false;
    }
    return true;
}

// The options found, in the order given, each with its value; the first usage error ends it.
bool readFound(
    const QCommandLineParser& parser, const QStringList& arguments, CliOptions& options, QString& error)
{
    // Pairs occurrences with values: the parser lists a repeated option once per occurrence but
    // gives its values as one list. For "--edl a --media b --edl c" the counts for edl run 0, 1
    // and pick a and c, with b between them, so the sources keep their typed order.
    QHash<QString, int> used; // values taken so far, by option
    for (const QString& found : parser.optionNames()) {
        // The parser reports the spelling that was used, so "h" is turned into the long name
        // before the comparisons.
        const QString name = found == QLatin1String("h") ? helpName : found;
        // Help and version end the reading at once with success, so a bad value further along is
        // not reported. An error before them still wins.
        if (name == helpName) {
            options.help = true;
            return true;
        }
        if (name == versionName) {
            options.version = true;
            return true;
        }
        // A switch has to `continue`: the code below looks up a value and would refuse an option
        // that has none.
        if (name == quietName) {
            options.quiet = true;
            continue;
        }
        if (name == listName) {
            if (!setMode(options, CliOptions::Mode::List, {}, error))
                return false;
            continue;
        }
        if (name == skipExistingName) {
            options.skipExisting = true;
            continue;
        }
        if (name == skipBadRowsName) {
            options.skipBadRows = true;
            continue;
        }
        // From here on the option takes a value.
        const QStringList values = parser.values(name);
        const int index = used[name]++;
        // Only the last argument can lack its value.
        if (index >= values.size()) {
            // In "--ale x --out" the option out was found but values() is empty, so index 0 is
            // already past the end. The last argument is then the option itself, as typed.
            error = arguments.last() + " needs a value";
            return false;
        }
        const QString& value = values.at(index);
        // Both go through setMode(), so giving the two together is refused there.
        if (name == outName || name == allInOneName) {
            if (!setMode(options, name == outName ? CliOptions::Mode::Out : CliOptions::Mode::AllInOne, value,
                    error))
                return false;
        } else if (name == shardName || name == itemsName) {
            // The two parsers have the same signature and fill the same selection, so --shard and
            // --items can be given together and in either order. They supply the error text
            // themselves.
            if (!(name == shardName ? parseShard : parseItems)(value, options.selection, error))
                return false;
        } else if (name == manifestName) {
            // The last --manifest wins.
            options.manifest = value;
        } else if (name == setName) {
            const int equals = value.indexOf('=');
            // -1 means there is no "=" and 0 means nothing stands before it; both are refused.
            // Only the first "=" splits, so a value may contain more of them, and it may be empty.
            if (equals <= 0) {
                error = "--set takes KEY=VALUE, not \"" + value + "\"";
                return false;
            }
            // Appended even when the key was given before: both entries are kept, in order, and
            // paintsMovies() relies on that order to let the last one count.
            options.settings.append({ value.left(equals), value.mid(equals + 1) });
        } else {
            // What is left is a source. Its option is stored with it, as in "--edl", next to the
            // kind and the value.
            for (const auto& [option, kind] : sourceOptions)
                if (option == name)
                    options.sources.append({ kind, value, "--" + name });
        }
    }
    return true;
}

// What the parser could not place: an unknown option, a switch given a value ("--quiet=1"),
// a word that is no option, or "--", after which it reads no options.
QString unplaced(const QCommandLineParser& parser, const QStringList& arguments, bool parsed)
{
    // Unknown options come first, because parseCliOptions() checks for them in the parser and then
    // quotes the text returned here.
    if (!parser.unknownOptionNames().isEmpty())
        return typed(arguments, parser.unknownOptionNames().first());
    if (!parsed) {
        // Parsing also fails when a switch is given a value, as in "--quiet=1". Only switches are
        // listed, since "--out=x" is a proper way to give a value. When nothing matches, the
        // failure may be a missing value, which readFound() reports.
        for (const QString& name :
            { helpName, QStringLiteral("h"), versionName, quietName, listName, skipExistingName, skipBadRowsName })
            for (const QString& dashes : { QStringLiteral("--"), QStringLiteral("-") })
                for (const QString& argument : arguments)
                    if (argument.startsWith(dashes + name + '='))
                        return argument;
    }
    // A "--" may also be an option's value: in "--out --" the parser takes it as the folder. Those
    // are subtracted, here 1 - 1 = 0, and what remains is a real separator, which this program
    // does not accept.
    int separators = arguments.count(QStringLiteral("--"));
    for (const QString& name : parser.optionNames())
        separators -= parser.values(name).count(QStringLiteral("--"));
    if (separators > 0)
        return QStringLiteral("--");
    // The parser stops reading options at the first plain word, so this is the word that stopped
    // it and the rest of the list follows from it.
    if (!parser.positionalArguments().isEmpty())
        return parser.positionalArguments().first();
    // A null string says that everything was placed. The caller tests isNull() and not isEmpty(),
    // because an argument "" is a stray word too and has to be refused.
    return {};
}

// Words to lines of at most `width` characters, each after `indent` spaces.
QString wrapped(const QString& text, int indent, int width)
{
    // Fills lines greedily, and runs of spaces in the text become one. `width` includes the
    // indent: 22 and 92 leave 70 characters for words.
    QString lines;
    QString line;
    for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
        // The 1 is the space before the word. An empty line is not broken, so a word longer than
        // the width gets a line of its own and sticks out, without a blank line before it.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            lines += QString(indent, ' ') + line + '\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    // The last line is still open when the words run out. Empty text gives one line of `indent`
    // spaces.
    return lines + QString(indent, ' ') + line + '\n';
}

// The table's values, the last after "or".
QString rateChoices()
{
    // Taken from the rate table so that the help follows it. "a, b, c" is shown as "a, b or c",
    // and a list without a comma as it is.
    const QString rates = QString::fromStdString(frame_rates::valueList());
    const int last = rates.lastIndexOf(QStringLiteral(", "));
    return last < 0 ? rates : rates.left(last) + " or " + rates.mid(last + 2);
}

// The keys --set takes, grouped by the values they take, in the settings' own order.
QString settingKeys()
{
    // Searched in order rather than sorted, so a group stands where its first key does. Settings
    // that share the same text of values share one entry, which keeps a long list short: "A, C
    // (x); B (y).".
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

} // namespace

bool parseCliOptions(const QStringList& arguments, CliOptions& options, QString& error)
{
    // Starts from the defaults, so nothing is left from an earlier call with the same object.
    options = CliOptions();
    // Tested on the raw arguments, before any parsing, so the option counts wherever it stands,
    // and none of the checks below apply to a verification.
    if (arguments.contains(verifyOption()))
        return parseVerifyArguments(arguments, options, error);
    QCommandLineParser parser;
    // "-out" reads as "--out"; "-platform" is an unknown argument, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // After a word that is no option nothing is read, so the first usage error is the first
    // one in the arguments.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    addOptions(parser);
    // Qt skips the first entry as the program's name, so an empty one is put in front. parse()
    // reports problems through its result and leaves the messages to this function, where
    // process() would print its own and exit.
    const bool parsed = parser.parse(QStringList(QString()) + arguments);

    // Looked up now but reported in two places: an unknown option at once, and a stray word, a
    // "--" or a switch with a value after readFound(). In "--out a --list foo" the second action
    // comes before "foo", so it is the error shown.
    const QString unknown = unplaced(parser, arguments, parsed);
    // Comes before the options are read, so "--help --bogus" is refused, while "--help foo" still
    // shows the help.
    if (!parser.unknownOptionNames().isEmpty()) {
        error = "unknown argument \"" + unknown + "\"";
        return false;
    }
    if (!readFound(parser, arguments, options, error))
        return false;
    // Help and version need neither clips nor an action, so they leave before the checks that ask
    // for them.
    if (options.help || options.version)
        return true;
    if (!unknown.isNull()) {
        error = "unknown argument \"" + unknown + "\"";
        return false;
    }
    // From here the options are right one by one, and the checks concern their combination. They
    // run after everything was read, so the order on the command line does not matter.
    if (options.sources.isEmpty()) {
        error = "no clips: give at least one of --clip, --make-24, --ale, --edl, --media";
        return false;
    }
    if (options.mode == CliOptions::Mode::None) {
        error = "say what to do: --list, --out DIR or --all-in-one FILE";
        return false;
    }
    // A part of the list would otherwise be written under the name of the combined file, and
    // several shards would write the same one.
    if (options.mode == CliOptions::Mode::AllInOne && options.selection.active()) {
        error = "--all-in-one makes one file of the whole list: it cannot be split with --shard or --items";
        return false;
    }
    return true;
}

// Tells from the command line alone whether the run makes movies; expects options that
// parseCliOptions() has filled.
bool paintsMovies(const CliOptions& options)
{
    // Without a VITCout setting the answer is false. Settings are in the order given and a later
    // one overrides: "VITCout=true" followed by "VITCout=false" gives false. The value must be
    // exactly "true"; "True" or "1" does not count.
    bool movies = false;
    for (const auto& [key, value] : options.settings)
        if (key == QLatin1String("VITCout"))
            movies = value == QLatin1String("true");
    // --list renders nothing, so it makes no movie even with VITCout=true.
    return movies && (options.mode == CliOptions::Mode::Out || options.mode == CliOptions::Mode::AllInOne);
}

// Assembled from fixed blocks, laid out by hand, and wrapped() passages for text whose length
// depends on the program's name, the rates or the settings. The blocks repeat option names and
// describe exit codes and file handling decided elsewhere, so a change there has to be carried
// over here by hand.
QString cliUsage()
{
    // Descriptions start at column 22. "  --set KEY=VALUE     " and "  --skip-bad-rows     " are
    // exactly 22 characters, so .mid(22) cuts the first line's indent from the wrapped text and
    // the label takes its place; a label of another length would shift that line. The --clip label
    // is too long for this, so its description begins on the next line and keeps its indent. The
    // line break that opens a raw block gives the blank line before its heading.
    return QStringLiteral(
               "Usage: pulsewright-render [--set KEY=VALUE]... SOURCE... (--list | --out DIR | --all-in-one "
               "FILE)\n"
               "                          [--skip-bad-rows] [--shard K/N] [--items A-B] [--skip-existing]\n"
               "                          [--manifest FILE] [--quiet]\n"
               "       pulsewright-render --verify FILE... [--json] [--allow-jumps] [--quiet]\n\n")
        + wrapped(
            QStringLiteral("Renders LTC audio (Broadcast WAVE) and VITC movies for a list of clips, exactly "
                           "as the %1 window does, without a window.")
                .arg(QString::fromUtf8(pulsewright::name)),
            0, 90)
        + QStringLiteral(R"(
Sources, read in the order given:
  --clip RATE,IN,DURATION[,USERBITS[,NAME]]
)")
        + wrapped(
            "one clip, as if RATE were selected, IN and DURATION typed into the fields and \"Add clip\" "
            "pressed. RATE is "
                + rateChoices()
                + "; IN and DURATION are cleaned as typed text, so give all eight digits (01000000 or "
                  "01:00:00:00; a drop-frame rate prints \";\" before the frames, and a \";\" at a rate "
                  "without drop-frame counting is refused); above 30 fps the labels count every frame "
                  "and LTC and VITC carry frame pairs; USERBITS are up to eight hex digits, "
                  "0-9 and A-F (default 00000000); NAME names the output files (default: rate_in_out), "
                  "cleaned as a list's names are, with a notice.",
            22, 92)
        + QStringLiteral(R"(  --make-24 RATE      the 24 one-hour clips of "Make 24 hours" at RATE
  --ale FILE          the clips "Open ALE" makes from FILE
  --edl FILE          the clips "Open EDL" makes from FILE: one per source range, read at
                      the selected rate (--set colorsystem=RATE; FCM lines switch a rate
                      that counts both ways between drop-frame and non-drop-frame)
  --media FILE        the clip "Pick source clips" makes from FILE (repeatable)

What to do (exactly one):
  --list              print the clip list as the window shows it (a header line, then one
                      tab-separated line per clip) and render nothing
  --out DIR           render one file per clip into DIR (created when missing)
  --all-in-one FILE   render one file for the whole list, named by FILE without
                      a .wav or .mov ending (--all-in-one D/day.mov gives D/day.wav and
                      D/day.mov); FILE must name a file, not a folder; clips that are
                      not back to back get a notice

Renders replace existing files of the same names without a question (the window asks
first). Each file is written under a temporary name beside it
(.NAME.pw-HOST-PID-RANDOM.wav) and takes its own name only when it is complete, so a
render that is stopped, even killed, never leaves a part-made file under an output's name,
and an output name that is a symbolic link is replaced, never written through. A run
removes the temporary files of earlier runs on this host that have ended.

Render farms (see the README's "Running on a render farm"):
  --shard K/N         render only shard K of N (1 <= K <= N): the clips are dealt
                      round-robin, list position p going to shard ((p-1) mod N)+1, so the
                      N shards together make exactly the files of one run
  --items A-B         render only the clips at list positions A to B (counted from 1);
                      with --shard, the shards deal out these clips. --list shows what a
                      --shard or --items run renders. Neither works with --all-in-one.
  --skip-existing     skip an output whose file exists and was made by this version from
                      the same clip and the same settings (recorded beside it in a hidden
                      file .NAME.wav.pw-made by runs given this option); make it otherwise
  --manifest FILE     append one JSON line per output as it finishes: clip (list
                      position), name, output, kind (wav/mov), status (made, skipped,
                      failed, refused), seconds, bytes, digest (of what it was made from)

Verifying files (instead of sources and what to do):
  --verify FILE...    read the timecode back out of WAV files and movies and say for each
                      whether it is whole: LTC words, parity, level, timing, gaps, the bext
                      time reference; for movies also the timecode track and the VITC line,
                      compared frame by frame. Exit 0 when every file passes, 1 when any
                      fails, 2 for a file that is neither a WAV file nor a movie
  --json              the report as one JSON document (keys in the README)
  --allow-jumps       gaps are listed but do not fail (all-in-one files of separate clips)

Options:
)") + "  --set KEY=VALUE     "
        + wrapped("change a setting before the sources are read; settings start from the defaults, never "
                  "from the user's settings file, which is not written. Keys: "
                + settingKeys(),
            22, 92)
              .mid(22)
        + "  --skip-bad-rows     "
        + wrapped("render the rows of an ALE or EDL list that were read, as the window does, when some rows "
                  "were refused (with their message); without it such a list refuses the run",
            22, 92)
              .mid(22)
        + QStringLiteral(R"(  --quiet             no progress output
  --help              this text
  --version           the program's version

Messages the window would show go to standard error, prefixed by their source.
Progress goes to standard error: one updating line per file on a terminal; otherwise (a
pipe, a log file) one line per finished file, and a line per tenth for files of a minute
or longer. Quoted names and paths show control characters as escapes (\x1b).

Exit status:
  0  everything was rendered (or listed); notices (a name cleaned, a default name, a clip
     over midnight) do not change it
  1  a render failed (an output folder or file that cannot be written, a full disk, a
     movie FFmpeg did not make), or standard output could not be written: worth a retry
  2  bad arguments, an unknown setting or a value it cannot take, a clip, row or file that
     a source refused, or a render refused before writing: a movie size, codec or FFmpeg
     path the movies cannot use, a level out of range, two clips that would write the same
     file (names compared ignoring case and how accents are composed) or a name too long
     for a file; nothing is rendered then: do not retry
  128+N  ended by signal N (INT, TERM or HUP: 130, 143, 129): the file being written
     is removed, finished files stay

Examples:
  pulsewright-render --clip 25,10000000,00010000,1A2B3C4D,take1 --out renders/
  pulsewright-render --make-24 25 --all-in-one day/day.wav
  pulsewright-render --set VITCout=true --set codec=PNG --ale list.ale --out renders/
  pulsewright-render --verify renders/take1.wav renders/take1.mov
)");
}
