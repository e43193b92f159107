#include "write_failure.h"

#include <QFile>

QString writeFailure(const QFileDevice& file)
{
    // A device with no error of its own says what an untouched one says.
    const bool noReason = file.error() == QFileDevice::NoError || file.errorString() == QFile().errorString();
    return noReason ? QStringLiteral("No space left on device") : file.errorString();
}
