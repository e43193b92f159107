#pragma once
// Arguments reach the program as bytes; Qt reads them as text in the system's encoding. A path
// that is not text in it (a folder "caf\xe9" under UTF-8) would come back as another name, and
// the files would go to a folder nobody asked for: such an argument is refused instead.

#include <QString>

// Empty when every argument after the program's name reads back byte for byte; otherwise the
// message that names the first one that does not, its other bytes shown as \xNN.
QString unreadableArgument(int argc, const char* const argv[]);
