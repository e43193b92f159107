#pragma once
// pulsewright-render: the clips of its sources rendered (or listed) with the window's own
// logic and settings, without a window. Returns the process's exit status:
// 0 done, 1 a render failed, 2 bad arguments or a source refused something.

#include "prefs/platform.h"

#include <QStringList>

int runRenderCli(const QStringList& arguments, const Platform& platform = Platform::current());

// The application object a run needs, decided from its arguments before there is one:
// none for --help or a usage error, a GUI application only where movie frames are painted
// (fonts, the platform plugin), a core application for everything else.
enum class CliApplication { None, Core, Gui };
CliApplication cliApplication(const QStringList& arguments);
