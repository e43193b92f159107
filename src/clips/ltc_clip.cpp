/*
 * Builds a clip from its texts and rate, with a default name when none is given.
 */
#include "ltc_clip.h"

#include "base/std_text.h"
#include "timecode/timecode.h"

// The default name reads the members, since the parameters are moved from by then; sys, tcin and
// tcout must stay declared before barename.
Ltc_clip::Ltc_clip(
    QString tcin, QString dur, QString tcout, const Rate& rate, QString ub, const QString& name)
    : tcin(std::move(tcin))
    , dur(std::move(dur))
    , tcout(std::move(tcout))
    , sys(toQt(rate.exactText()))
    , ub(std::move(ub))
    , barename(name.isEmpty() ? defaultName(this->sys, this->tcin, this->tcout) : name)
    , rate(rate)
{
}

QString Ltc_clip::defaultName(const QString& sys, const QString& tcin, const QString& tcout)
{
    QString span = tcin + "_" + tcout;
    span.remove(':').remove(';');
    return sys + "_" + span;
}
