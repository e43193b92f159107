#pragma once
// The one entry point of verification, for the command line and the window alike: reads each
// file, writes the text report (or with options.json one JSON document) to `out` and problems
// with the arguments to `err`.
//
// Returns 0 when every file passes, 1 when any fails, and 2 when there is no file or a file is
// neither a WAVE file nor a movie (nothing is verified then; `err` names the file).

#include "verify_options.h"
#include "verify_report.h"

#include <QStringList>
#include <QTextStream>

#include <vector>

int runVerify(const QStringList& files, const VerifyOptions& options, QTextStream& out, QTextStream& err,
    const VerifyProgress& progress = {});

// The findings of one file that is known to be a WAVE file or a movie; a file that is neither
// gives a failure.
FileFindings verifyFile(
    const QString& path, const VerifyOptions& options, const VerifyProgress& progress = {});
