#pragma once
// pulsewright-render: the clips of its sources rendered (or listed) with the window's own
// logic and settings, without a window. Returns the process's exit status:
// 0 done, 1 a render failed, 2 bad arguments or a source refused something.

#include "prefs/platform.h"

#include <QStringList>

int runRenderCli(const QStringList& arguments, const Platform& platform = Platform::current());
