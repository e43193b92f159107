/*
 * Compares the frame counts of up to three carriers and records a mismatch when their relation
 * changes to a disagreeing one. previous_ carries the relation between calls, so a steady offset
 * is recorded once and frames must be added in order.
 */
#include "carrier_compare.h"

CarrierCompare::CarrierCompare(int64_t dayLength, Label label, bool expectLtc)
    : dayLength_(dayLength)
    , label_(std::move(label))
    , expectLtc_(expectLtc)
{
}

int64_t CarrierCompare::difference(int64_t a, int64_t b) const
{
    // Counts wrap at midnight: 23:59:59:24 and 00:00:00:00 are one frame apart.
    int64_t d = (a - b) % dayLength_;
    if (d < 0)
        d += dayLength_;
    // Takes the shorter way round the day: with 2160000 frames, 2159999 against 0 gives -1.
    return d > dayLength_ / 2 ? d - dayLength_ : d;
}

void CarrierCompare::add(
    int64_t frame, std::optional<int64_t> tmcd, std::optional<int64_t> vitc, std::optional<int64_t> ltc)
{
    Relation now;
    now.tmcd = tmcd.has_value();
    now.vitc = vitc.has_value();
    now.ltc = ltc.has_value();
    if (tmcd && vitc)
        now.vitcMinusTmcd = difference(*vitc, *tmcd);
    if (tmcd && ltc)
        now.ltcMinusTmcd = difference(*ltc, *tmcd);
    if (vitc && ltc)
        now.ltcMinusVitc = difference(*ltc, *vitc);
    const bool agree = now.vitc && (now.ltc || !expectLtc_) && now.vitcMinusTmcd == 0 && now.ltcMinusTmcd == 0
        && now.ltcMinusVitc == 0;
    const bool changed = !previous_ || !(*previous_ == now);
    // Stored before the early return, so an agreeing frame also resets the comparison and the same
    // offset is recorded again if it comes back.
    previous_ = now;
    if (agree || !changed)
        return;
    const bool vitcAndLtcAgree = now.vitc && (now.ltc || !expectLtc_) && now.ltcMinusVitc == 0;
    if (frame > 0 && vitcAndLtcAgree)
        ++trackOnly_;
    // Counting goes on past maxKept, so count_ stays the full total while the list stops growing.
    if (++count_ > int64_t(maxKept))
        return;
    CarrierMismatch mismatch;
    mismatch.frame = frame;
    if (tmcd)
        mismatch.tmcd = label_(*tmcd);
    if (vitc)
        mismatch.vitc = label_(*vitc);
    if (ltc)
        mismatch.ltc = label_(*ltc);
    mismatches_.push_back(mismatch);
}
