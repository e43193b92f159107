#pragma once
// Compares a movie's three timecode carriers frame by frame (the timecode track, the VITC
// line and the LTC word) and keeps only the frames where the way they relate changes to a
// disagreement: a constant offset is one entry, not one per frame.

#include "verify_report.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CarrierCompare {
public:
    // Frame counts at the picture rate; `label` prints one.
    using Label = std::function<QString(int64_t frames)>;
    CarrierCompare(int64_t dayLength, Label label, bool expectLtc);

    // One frame's carriers, each a frame count or nothing where the frame lacks it.
    void add(
        int64_t frame, std::optional<int64_t> tmcd, std::optional<int64_t> vitc, std::optional<int64_t> ltc);

    static constexpr size_t maxKept = 1000;
    // The first maxKept of them, and how many there were.
    const std::vector<CarrierMismatch>& mismatches() const { return mismatches_; }
    int64_t count() const { return count_; }
    // Of them, those after the first frame where the VITC and the LTC agree and only the
    // timecode track, which holds a start and nothing more, differs: the planned jumps of a
    // movie made of several clips.
    int64_t trackOnly() const { return trackOnly_; }

private:
    struct Relation {
        bool tmcd = false, vitc = false, ltc = false; // which are there
        int64_t vitcMinusTmcd = 0, ltcMinusTmcd = 0, ltcMinusVitc = 0;
        bool operator==(const Relation& o) const
        {
            return tmcd == o.tmcd && vitc == o.vitc && ltc == o.ltc && vitcMinusTmcd == o.vitcMinusTmcd
                && ltcMinusTmcd == o.ltcMinusTmcd && ltcMinusVitc == o.ltcMinusVitc;
        }
    };
    int64_t difference(int64_t a, int64_t b) const;

    int64_t dayLength_;
    Label label_;
    bool expectLtc_;
    std::optional<Relation> previous_;
    std::vector<CarrierMismatch> mismatches_;
    int64_t count_ = 0;
    int64_t trackOnly_ = 0;
};
