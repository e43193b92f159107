#pragma once
// Every option of both programs, once: the parsers declare and read them from this table,
// --help lists them from it, and a test holds the man pages and the README to it.

#include "cli/cli_options.h"

#include <QCommandLineParser>
#include <QFlags>
#include <QString>
#include <QVector>

#include <functional>

// The command lines that take an option.
enum class CliMode { Render = 0x1, Verify = 0x2, Window = 0x4 };
Q_DECLARE_FLAGS(CliModes, CliMode)
Q_DECLARE_OPERATORS_FOR_FLAGS(CliModes)

// Where --help lists an option.
enum class CliSection { Sources, Action, Farm, Verify, General };

struct CliOption {
    // Records the option, with its value, in `options`; false with a one-line reason in `error`.
    using Apply = std::function<bool(CliOptions& options, const QString& value, QString& error)>;

    QString name; // without its dashes
    QString valueName; // as --help shows it; empty for a switch
    CliModes modes;
    CliSection section;
    QString description; // --help keeps its line breaks and wraps what is longer
    Apply apply;
    QString alias = {}; // one letter, given after one dash
    bool valueIsTheFiles = false; // --verify FILE...: the words that are no options

    bool takesValue() const { return !valueName.isEmpty() && !valueIsTheFiles; }
};

// The options `mode` takes.
QVector<const CliOption*> cliOptions(CliModes mode);

// The option of `mode` that `argument` is exactly: "--name" or "-alias"; null for none.
const CliOption* typedCliOption(const QString& argument, CliMode mode);

// Tells `parser` the options of `mode`.
void declareCliOptions(QCommandLineParser& parser, CliMode mode);

// Applies the options the parser found, in the order given, each with its own value; the
// first usage error ends it, and so do --help and --version, which answer whatever follows.
bool applyFoundOptions(const QCommandLineParser& parser, CliMode mode, const QStringList& arguments,
    CliOptions& options, QString& error);
