#pragma once
// The window program's command line: pulsewright [FILE...], --help, --version (the option
// table's window options). --help and --version are read before any application object
// exists, so they need no display; the files after the application object has taken Qt's own
// options (-platform ...) out.

#include <QStringList>

struct ProgramArguments {
    enum class Action { Run, Help, Version, Refused };
    Action action = Action::Run;
    QStringList files; // ALE and EDL lists and media files, imported at start
    QString error; // for Refused
};

// `arguments` without the program's name. With `qtOptionsLeft`, single-dash options are Qt's
// and passed over; without, they are unknown.
ProgramArguments readProgramArguments(const QStringList& arguments, bool qtOptionsLeft);
QString programUsage();
QString programVersion();
