#pragma once
// The 7-Zip console program, which unpacks the full Windows build of FFmpeg.

#include "program_run.h"

// Runs `sevenZip e <archive> -o<folder> *.exe -r`: every member matching "*.exe", from all
// folders of the archive, lands directly in the folder. No time limit: a large archive takes
// its time. On Windows the console window stays hidden.
ProgramRun extractExecutables(const QString& sevenZip, const QString& archive, const QString& folder);
