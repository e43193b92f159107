/*
 * Builds a clip from its texts, deriving a name from rate and timecodes when none is given.
 */
#include "ltc_clip.h"

// barename is declared last, so this-> reads members already filled, not the moved-from
// parameters.
Ltc_clip::Ltc_clip(QString tcin, QString dur, QString tcout, QString sys, QString ub, const QString& name)
    : tcin(std::move(tcin))
    , dur(std::move(dur))
    , tcout(std::move(tcout))
    , sys(std::move(sys))
    , ub(std::move(ub))
    , barename(name.isEmpty() ? defaultName(this->sys, this->tcin, this->tcout) : name)
{
}

QString Ltc_clip::defaultName(const QString& sys, const QString& tcin, const QString& tcout)
{
    QString span = tcin + "_" + tcout;
    span.remove(':').remove(';');
    return sys + "_" + span;
}
