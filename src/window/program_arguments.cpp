/*
 * Sorts the command line into files and options, and builds the help and version texts. Reading
 * stops at the first option that decides the action, so whatever follows it is not looked at.
 * Nothing is printed here; that is up to the caller.
 */
#include "program_arguments.h"

#include "base/std_text.h"
#include "cli/cli_option_table.h"
#include "cli/cli_usage.h"
#include "pulsewright_version.h"

ProgramArguments readProgramArguments(const QStringList& arguments, bool qtOptionsLeft)
{
    ProgramArguments read;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A lone "-" counts as a file, and so does everything after "--": in `-- --help` the
        // second word is a file name.
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            read.files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (const CliOption* option = typedCliOption(argument, CliMode::Window)) {
            // Applied to throwaway options just to learn which option it is: whatever does not set
            // `help` is taken as the version option.
            CliOptions asked;
            QString unused;
            option->apply(asked, {}, unused);
            read.action = asked.help ? ProgramArguments::Action::Help : ProgramArguments::Action::Version;
            return read;
        } else if (!(qtOptionsLeft && !argument.startsWith(QLatin1String("--")))) {
            read.action = ProgramArguments::Action::Refused;
            read.error
                = QStringLiteral("pulsewright: unknown option %1\nTry pulsewright --help.").arg(argument);
            return read;
        }
    }
    return read;
}

QString programUsage()
{
    // The first part ends in a line break and join() adds another, which gives the blank line
    // before the options.
    return QStringList {
        QStringLiteral(R"(Usage: pulsewright [FILE...]
Opens the Pulsewright window, which renders LTC audio and VITC movies for a list of clips.
Each FILE is imported at start as its menu item would: ALE (.ale) and EDL (.edl) lists,
any other file as a media file.
)"),
        cliOptionSection(CliMode::Window, CliSection::General, 15),
        QStringLiteral(
            "pulsewright-render renders the same files from the command line, without a window.\n"),
    }
        .join('\n');
}

QString programVersion()
{
    return QStringLiteral("pulsewright %1\n").arg(toQt(pulsewright::version));
}
