/*
 * Sorts command-line arguments into files and one action, and supplies the usage and version
 * texts. The scan runs left to right and stops at the first help, version or refused option; files
 * read before it stay in the result. When it gets to the end, the action is still Run.
 */
#include "program_arguments.h"

#include "pulsewright_version.h"

ProgramArguments readProgramArguments(const QStringList& arguments, bool qtOptionsLeft)
{
    ProgramArguments read;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A lone "-" counts as a file, and after "--" so does everything else: "-- -a.ale" yields
        // the file "-a.ale".
        if (optionsEnded || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-")) {
            read.files << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            read.action = ProgramArguments::Action::Help;
            return read;
        } else if (argument == QLatin1String("--version")) {
            read.action = ProgramArguments::Action::Version;
            return read;
        } else if (!(qtOptionsLeft && !argument.startsWith(QLatin1String("--")))) {
            // Unknown "--" options end here in either mode, single-dash ones only when
            // qtOptionsLeft is false.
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
    return QStringLiteral(R"(Usage: pulsewright [FILE...]
Opens the Pulsewright window, which renders LTC audio and VITC movies for a list of clips.
Each FILE is imported at start as its menu item would: ALE (.ale) and EDL (.edl) lists,
any other file as a media file.

Options:
  --help       this text
  --version    the program's version

pulsewright-render renders the same files from the command line, without a window.
)");
}

QString programVersion()
{
    return QStringLiteral("pulsewright %1\n").arg(QString::fromUtf8(pulsewright::version));
}
