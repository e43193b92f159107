#pragma once
// The JSON report of all files, keys in a fixed order, a part left out where it does not
// apply:
// {"files": [{"path", "result": "pass"|"fail",
//   "ltc": {"fps", "drop_frame", "words", "first": {"timecode", "sample"}, "last": {...},
//           "user_bits", "parity_errors", "peak_dbfs", "max_start_error_samples",
//           "discontinuities": [{"sample", "from", "to"}]},
//   "bext": {"time_reference", "timecode", "agrees"},
//   "tmcd": {"start", "rate", "drop_frame"},
//   "vitc": {"frames_read", "check_errors"},
//   "mismatches": [{"frame", "tmcd", "vitc", "ltc"}]}]}

#include "verify_report.h"

#include <QString>

#include <vector>

QString jsonReport(const std::vector<FileFindings>& files);
