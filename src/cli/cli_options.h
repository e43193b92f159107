#pragma once
// The command line of pulsewright-render:
//   [--set KEY=VALUE]... SOURCE... (--list | --out DIR | --all-in-one FILE) [--skip-bad-rows] [--quiet]
// Sources are kept in the order given; they are read with the window's own logic.

#include <QString>
#include <QStringList>
#include <QList>
#include <QPair>

struct CliSource {
    enum class Kind { Clip, Make24, Ale, Edl, Media };
    Kind kind;
    QString value;   // the option's argument as given
    QString option;  // "--clip", "--make-24", ... for messages
};

struct CliOptions {
    enum class Mode { None, List, Out, AllInOne };

    QList<QPair<QString, QString>> settings; // --set KEY=VALUE, in order
    QList<CliSource> sources;
    Mode mode = Mode::None;
    QString target; // DIR or FILE
    bool quiet = false;
    bool skipBadRows = false; // render the rows of a list that were read, as the window does
    bool help = false;
};

// Reads the arguments (without the program name). On a usage error returns false and sets
// `error` to a one-line explanation.
bool parseCliOptions(const QStringList& arguments, CliOptions& options, QString& error);

// The text of --help.
QString cliUsage();
