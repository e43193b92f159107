/*
 * Prints the findings of one file as lines of text. textReport gathers the lines in a list and
 * joins them at the end, leaving out the parts whose optional is empty; ltcLines adds the LTC
 * block to the same list. The numbers are taken as the verification left them, and the result line
 * rests on the list of failures alone.
 */
#include "report_text.h"

#include "plural.h"

#include <QStringList>

#include <cmath>

namespace {

QString samples(double value)
{
    // The decimal is dropped when it would say nothing: 2.97 is within 0.05 of 3 and prints as 3,
    // while 2.5 keeps its decimal.
    return counted(value, "sample", std::abs(value - std::round(value)) < 0.05 ? 0 : 1);
}

QString level(double db)
{
    // A peak of zero arrives as minus infinity, which has no useful number to print.
    return std::isfinite(db) ? QString::number(db, 'f', 1) + " dBFS peak" : "silent";
}

void ltcLines(const FileFindings& found, QStringList& lines)
{
    // The caller must have checked that found.ltc is filled.
    const LtcFindings& ltc = *found.ltc;
    lines << QString("rate: %1 fps%2, %3")
                 .arg(ltc.fps, ltc.dropFrame ? " drop-frame" : "", counted(ltc.words, "LTC word"));
    lines << QString("first: %1 at sample %2").arg(ltc.first.timecode).arg(ltc.first.sample);
    lines << QString("last: %1 at sample %2").arg(ltc.last.timecode).arg(ltc.last.sample);
    // Each shift is done before its mask: flags of 5 print as BGF0=1 BGF1=0 BGF2=1.
    lines << QString("user bits: %1%2, binary-group flags BGF0=%3 BGF1=%4 BGF2=%5")
                 .arg(ltc.userBits, ltc.userBitsVary ? " (first word; they vary)" : "")
                 .arg(ltc.binaryGroupFlags & 1)
                 .arg(ltc.binaryGroupFlags >> 1 & 1)
                 .arg(ltc.binaryGroupFlags >> 2 & 1);
    lines << "parity: " + (ltc.parityErrors == 0 ? "no errors" : counted(ltc.parityErrors, "error"));
    lines << "level: " + level(ltc.peakDbfs);
    lines << QString("timing: word starts within %1 of the %2 fps grid, drift %3 over the file")
                 .arg(samples(ltc.maxStartErrorSamples), ltc.fps, samples(ltc.driftSamples));
    if (ltc.discontinuityCount == 0)
        lines << "gaps: none";
    for (const LtcDiscontinuity& gap : ltc.discontinuities)
        lines << QString("gap: at sample %1, %2 -> %3").arg(gap.sample).arg(gap.from, gap.to);
    // The list is capped while the count goes on: 1200 gaps with 1000 kept print as "200 more not
    // listed".
    if (ltc.discontinuityCount > int64_t(ltc.discontinuities.size()))
        lines << QString("gaps: %1 more not listed")
                     .arg(ltc.discontinuityCount - int64_t(ltc.discontinuities.size()));
}

QString carrierValue(const std::optional<QString>& value)
{
    return value ? *value : "none";
}

} // namespace

QString textReport(const FileFindings& found)
{
    QStringList lines;
    lines << "file: " + found.path;
    // The channel note has no line of its own, so it only shows when there is a format to hang it
    // on.
    if (!found.format.isEmpty())
        lines << "format: " + found.format
                + (found.ltcChannelNote.isEmpty() ? "" : ", " + found.ltcChannelNote);
    if (found.tmcd)
        lines << QString("timecode track: %1 at %2%3")
                     .arg(found.tmcd->start, found.tmcd->rate, found.tmcd->dropFrame ? " drop-frame" : "");
    if (found.vitc) {
        const VitcFindings& vitc = *found.vitc;
        QString line = QString("vitc: read in %1 of %2, %3")
                           .arg(vitc.framesRead)
                           .arg(counted(vitc.frames, "frame"), counted(vitc.checkErrors, "check error"));
        // -1 means it never happened; frame 0 is a valid first frame, hence >= 0.
        if (vitc.firstCheckError >= 0)
            line += QString(" (the first in frame %1)").arg(vitc.firstCheckError);
        if (vitc.firstMissing >= 0)
            line += QString(", none found in frame %1").arg(vitc.firstMissing);
        lines << line;
    }
    if (found.ltc)
        ltcLines(found, lines);
    if (found.bext)
        lines << QString("bext: time reference %1 = %2, %3 from the first word: %4")
                     .arg(found.bext->timeReference)
                     .arg(found.bext->timecode, samples(found.bext->differenceSamples),
                         found.bext->agrees ? "agrees" : "disagrees");
    // The carriers are only spoken of when the picture was read; for a sound file "agree in every
    // frame" would have no meaning.
    if (found.vitc) {
        if (found.mismatches.empty())
            lines << "carriers: agree in every frame";
        for (const CarrierMismatch& m : found.mismatches)
            lines << QString("carriers part: frame %1, timecode track %2, VITC %3, LTC %4")
                         .arg(m.frame)
                         .arg(carrierValue(m.tmcd), carrierValue(m.vitc), carrierValue(m.ltc));
    }
    // The explicit QString gives both branches of the conditional a common type.
    lines << "result: " + (found.passes() ? QString("pass") : "fail (" + found.failures.join("; ") + ")");
    return lines.join('\n') + '\n';
}
