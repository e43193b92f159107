#include "ltc_verdict.h"

QStringList ltcFailures(const LtcFindings& ltc, bool allowJumps)
{
    QStringList failures;
    if (ltc.parityErrors > 0)
        failures << QString("%1 LTC parity errors").arg(ltc.parityErrors);
    if (ltc.discontinuityCount > 0 && !allowJumps)
        failures << QString("%1 LTC discontinuities").arg(ltc.discontinuityCount);
    return failures;
}
