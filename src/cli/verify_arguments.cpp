/*
 * Declares a verification's options to Qt's parser, then copies what it found into the run's
 * options; the first usage error ends the reading.
 */
#include "verify_arguments.h"

#include <QCommandLineParser>

bool parseVerifyArguments(const QStringList& arguments, CliOptions& options, QString& error)
{
    const QString verify = QStringLiteral("verify");
    const QString json = QStringLiteral("json");
    const QString allowJumps = QStringLiteral("allow-jumps");
    const QString quiet = QStringLiteral("quiet");
    const QString set = QStringLiteral("set");

    QCommandLineParser parser;
    // Without this, "-json" would be read as the short options j, s, o and n instead of --json.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QString& name : { verify, json, allowJumps, quiet })
        parser.addOption({ name, {} });
    parser.addOption({ set, {}, QStringLiteral("KEY=VALUE") });
    // parse() skips the first entry as the program's name, so an empty one stands in for it.
    if (!parser.parse(QStringList(QString()) + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        error = unknown.isEmpty() ? parser.errorText() : "unknown argument \"--" + unknown.first() + "\"";
        return false;
    }
    for (const QString& value : parser.values(set)) {
        const int equals = value.indexOf('=');
        // The first "=" splits, so a value may hold more of them: "FFmpeg=/a=b" gives FFmpeg and
        // "/a=b". Position 0 means an empty key, -1 no "=" at all; an empty value passes.
        if (equals <= 0) {
            error = "--set takes KEY=VALUE, not \"" + value + "\"";
            return false;
        }
        options.settings.append({ value.left(equals), value.mid(equals + 1) });
    }
    options.mode = CliOptions::Mode::Verify;
    options.verifyFiles = parser.positionalArguments();
    options.json = parser.isSet(json);
    options.allowJumps = parser.isSet(allowJumps);
    options.quiet = parser.isSet(quiet);
    if (options.verifyFiles.isEmpty()) {
        error = "--verify needs at least one file";
        return false;
    }
    return true;
}
