#pragma once
// The text report of one file: one line per fact, "name: value".

#include "verify_report.h"

#include <QString>

QString textReport(const FileFindings& found);
