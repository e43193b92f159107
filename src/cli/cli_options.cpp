#include "cli_options.h"

#include "cli/cli_option_table.h"
#include "cli/verify_arguments.h"

#include <QCommandLineParser>

namespace {

// The argument as typed that named an option the parser found: "-h", "--out" or "--out=x".
QString typed(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments)
        for (const QString& dashes : { QStringLiteral("--"), QStringLiteral("-") })
            if (argument == dashes + name || argument.startsWith(dashes + name + '='))
                return argument;
    return "--" + name;
}

// A switch given a value ("--quiet=1"), the first in the arguments.
QString switchGivenValue(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        for (const CliOption* option : cliOptions(CliMode::Render)) {
            if (option->takesValue())
                continue;
            for (const QString& name : { option->name, option->alias })
                for (const QString& dashes : { QStringLiteral("--"), QStringLiteral("-") })
                    if (!name.isEmpty() && argument.startsWith(dashes + name + '='))
                        return argument;
        }
    return {};
}

// What the parser could not place: an unknown option, a switch given a value, a word that is
// no option, or "--", after which it reads no options.
QString unplaced(const QCommandLineParser& parser, const QStringList& arguments, bool parsed)
{
    if (!parser.unknownOptionNames().isEmpty())
        return typed(arguments, parser.unknownOptionNames().first());
    if (!parsed) {
        const QString given = switchGivenValue(arguments);
        if (!given.isNull())
            return given;
    }
    int separators = arguments.count(QStringLiteral("--"));
    for (const QString& name : parser.optionNames())
        separators -= parser.values(name).count(QStringLiteral("--"));
    if (separators > 0)
        return QStringLiteral("--");
    if (!parser.positionalArguments().isEmpty())
        return parser.positionalArguments().first();
    return {};
}

} // namespace

bool parseCliOptions(const QStringList& arguments, CliOptions& options, QString& error)
{
    options = CliOptions();
    if (arguments.contains(verifyOption()))
        return parseVerifyArguments(arguments, options, error);
    QCommandLineParser parser;
    // "-out" reads as "--out"; "-platform" is an unknown argument, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // After a word that is no option nothing is read, so the first usage error is the first
    // one in the arguments.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    declareCliOptions(parser, CliMode::Render);
    const bool parsed = parser.parse(QStringList(QString()) + arguments);

    const QString unknown = unplaced(parser, arguments, parsed);
    if (!parser.unknownOptionNames().isEmpty()) {
        error = "unknown argument \"" + unknown + "\"";
        return false;
    }
    if (!applyFoundOptions(parser, CliMode::Render, arguments, options, error))
        return false;
    if (options.help || options.version)
        return true;
    if (!unknown.isNull()) {
        error = "unknown argument \"" + unknown + "\"";
        return false;
    }
    if (options.sources.isEmpty()) {
        error = "no clips: give at least one of --clip, --make-24, --ale, --edl, --media";
        return false;
    }
    if (options.mode == CliOptions::Mode::None) {
        error = "say what to do: --list, --out DIR or --all-in-one FILE";
        return false;
    }
    if (options.mode == CliOptions::Mode::AllInOne && options.selection.active()) {
        error = "--all-in-one makes one file of the whole list: it cannot be split with --shard or --items";
        return false;
    }
    return true;
}

bool paintsMovies(const CliOptions& options)
{
    bool movies = false;
    for (const auto& [key, value] : options.settings)
        if (key == QLatin1String("VITCout"))
            movies = value == QLatin1String("true");
    return movies && (options.mode == CliOptions::Mode::Out || options.mode == CliOptions::Mode::AllInOne);
}
