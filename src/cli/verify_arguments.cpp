/*
 * Parses a verification's command line with the option table shared with the other modes, and
 * takes the words that are no options as the files to verify.
 */
#include "verify_arguments.h"

#include "cli/cli_option_table.h"

#include <QCommandLineParser>

bool parseVerifyArguments(const QStringList& arguments, CliOptions& options, QString& error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    declareCliOptions(parser, CliMode::Verify);
    // The parser skips its first entry as the program's name, so one is put before the arguments.
    if (!parser.parse(QStringList(QString()) + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        error = unknown.isEmpty() ? parser.errorText() : "unknown argument \"--" + unknown.first() + "\"";
        return false;
    }
    if (!applyFoundOptions(parser, CliMode::Verify, arguments, options, error))
        return false;
    options.mode = CliOptions::Mode::Verify;
    options.verifyFiles = parser.positionalArguments();
    if (options.verifyFiles.isEmpty()) {
        error = "--verify needs at least one file";
        return false;
    }
    return true;
}
