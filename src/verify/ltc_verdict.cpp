/*
 * Turns the parity errors and label jumps counted in LTC findings into failure texts; `allowJumps`
 * drops the jumps but leaves parity errors, and an empty list means neither counts against the
 * file.
 */
#include "ltc_verdict.h"

#include "plural.h"

QStringList ltcFailures(const LtcFindings& ltc, bool allowJumps)
{
    QStringList failures;
    if (ltc.parityErrors > 0)
        failures << counted(ltc.parityErrors, "LTC parity error");
    if (ltc.discontinuityCount > 0 && !allowJumps)
        failures << QString::number(ltc.discontinuityCount)
                + (ltc.discontinuityCount == 1 ? " LTC discontinuity" : " LTC discontinuities");
    return failures;
}
