#pragma once
// Why a write to a file failed, in words the user can act on. The settings are the lowest
// floor that writes files, so the reason lives here for every writer above.

#include <QString>

class QFileDevice;

// The file's own error, or "No space left on device" when the system cut the write short
// without a reason: a full disk takes what fits and reports no error, and Qt then says
// "Unknown error", whether it saw the short write itself or only its write buffer did.
QString writeFailure(const QFileDevice& file);
