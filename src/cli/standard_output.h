#pragma once
// Standard output carries results (the list, a verify report, the usage text): a script that
// reads them must learn when they could not all be written, as on a full disk.

// Flushes and closes standard output; when a write failed, says so on standard error and
// returns 1 in place of a `status` of 0. Any other status is kept.
int closeStandardOutput(int status);
