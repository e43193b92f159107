#pragma once
// The command line of pulsewright-render:
//   [--set KEY=VALUE]... SOURCE... (--list | --out DIR | --all-in-one FILE) [--skip-bad-rows]
//       [--shard K/N] [--items A-B] [--skip-existing] [--manifest FILE] [--quiet]
//   --verify FILE... [--json] [--allow-jumps] [--set KEY=VALUE]... [--quiet]
// Sources are kept in the order given; they are read with the window's own logic.

#include "cli/shard_selection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct CliSource {
    enum class Kind { Clip, Make24, Ale, Edl, Media };
    Kind kind;
    QString value; // the option's argument as given
    QString option; // "--clip", "--make-24", ... for messages
};

struct CliOptions {
    enum class Mode { None, List, Out, AllInOne, Verify };

    QList<QPair<QString, QString>> settings; // --set KEY=VALUE, in order
    QList<CliSource> sources;
    Mode mode = Mode::None;
    QString target; // DIR or FILE
    bool quiet = false;
    bool skipBadRows = false; // render the rows of a list that were read, as the window does
    bool help = false;
    bool version = false;
    // --verify: the files to read back, and how
    QStringList verifyFiles;
    bool json = false;
    bool allowJumps = false;
    ClipSelection selection; // --shard K/N, --items A-B
    bool skipExisting = false;
    QString manifest; // --manifest FILE
};

// Reads the arguments (without the program name). On a usage error returns false and sets
// `error` to a one-line explanation.
bool parseCliOptions(const QStringList& arguments, CliOptions& options, QString& error);

// Whether the run paints movies, which needs a GUI application (fonts, a platform plugin):
// the last word of --set VITCout, unless the clips are only listed.
bool paintsMovies(const CliOptions& options);
