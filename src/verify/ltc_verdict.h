#pragma once
// The failures that LTC findings alone decide, for WAVE files and movies alike.

#include "verify_report.h"

#include <QStringList>

QStringList ltcFailures(const LtcFindings& ltc, bool allowJumps);
