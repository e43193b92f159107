#pragma once
// Verifies a WAVE file: the LTC of the channel that carries it, and its bext time reference.

#include "verify_options.h"
#include "verify_report.h"

FileFindings verifyWav(const QString& path, const VerifyOptions& options, const VerifyProgress& progress);
