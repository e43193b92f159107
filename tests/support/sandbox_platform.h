#pragma once
// Systems for tests, each in a throw-away folder, so that no test reads or writes the user's
// own settings or leaves files in the machine's temporary folder.

#include "base/platform.h"

#include <QString>

// This machine, its name and search path kept so that the real FFmpeg is found by name, with
// the per-user data folder at root/data and the temporary folder at root/tmp (made here).
Platform sandboxPlatform(const QString& root);

// Another system of that name (the macOS and Windows branches run on any machine), its folders
// in `root` as above and its applications in root/Applications/; nothing is on its search path,
// so the machine's own programs never leak into the test.
Platform injectedPlatform(const QString& systemName, const QString& root);
