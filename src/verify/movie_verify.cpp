/*
 * Checks a movie in two passes and gathers everything into one FileFindings. The sound pass comes
 * first because its LTC can still turn the picture rate to drop-frame, on which the counters
 * depend, and because its frame counts are looked up during the picture pass. There each frame's
 * timecode track, VITC and LTC values, as frame counts at the picture rate, go to CarrierCompare.
 * Problems are added to the failures as text and the work goes on; only a rate that cannot be
 * counted ends it early.
 */
#include "movie_verify.h"

#include "base/std_text.h"
#include "carrier_compare.h"
#include "ltc_rate.h"
#include "ltc_verdict.h"
#include "movie_picture.h"
#include "movie_sound.h"
#include "plural.h"
#include "timecode/timecode.h"

namespace {

// Of a movie's time, the share the sound pass takes: it decodes far less than the picture.
constexpr double soundShare = 0.2;

QString describe(const MovieProbe& probe)
{
    QString text = QString("movie, %1 %2x%3 at %4 fps")
                       .arg(probe.videoCodec)
                       .arg(probe.width)
                       .arg(probe.height)
                       .arg(rateName(probe.rateNumerator, probe.rateDenominator));
    if (probe.hasAudio)
        text += QString(", sound %1 %2 Hz, %3 channel%4")
                    .arg(probe.audioCodec)
                    .arg(probe.sampleRate)
                    .arg(probe.channels)
                    .arg(probe.channels == 1 ? "" : "s");
    return text;
}

// The frame count a VITC line gives at the picture rate. Above 30 frames a second its digits
// count pairs and the field mark tells the second frame of a pair.
std::optional<int64_t> vitcFrames(
    const VitcRead& read, const PictureRate& picture, Timecode& dropCounter, Timecode& plainCounter)
{
    if (read.status != VitcRead::Status::Good)
        return std::nullopt;
    const LabelDigits label = read.label();
    // The drop flag is heeded only at the slowed 30 rate; at other rates the label is read with
    // the plain counter.
    const bool drop = label.dropFlag && picture.ltc.nominal == 30 && picture.ltc.slowed;
    const int64_t frames = labelFrames(label, picture.ltc.nominal, drop ? dropCounter : plainCounter);
    if (frames < 0)
        return std::nullopt;
    if (!picture.pairs)
        return frames;
    // At 50 fps the label 00:00:01:05 counts 30 at 25 fps, so its pair is frame 60 and, with the
    // field mark, 61.
    return frames * 2 + (read.fieldMark(picture.ltc.nominal == 25) ? 1 : 0);
}

} // namespace

FileFindings verifyMovie(const QString& path, const MovieProbe& probe, const VerifyOptions& options,
    const VerifyProgress& progress)
{
    FileFindings found;
    found.path = path;
    found.format = describe(probe);
    const bool tmcdDrop = probe.timecode && probe.timecode->contains(';');
    PictureRate picture = pictureRate(probe.fps(), tmcdDrop);

    MovieSound sound;
    if (probe.hasAudio) {
        sound = readMovieSound(path, probe, picture, probe.timecode.has_value(), options, [&](double done) {
            if (progress)
                progress(done * soundShare);
        });
        found.ltc = sound.ltc;
        if (!sound.error.isEmpty())
            found.failures << "FFmpeg could not read the sound: " + sound.error;
        // Reached only with a sound track, so a movie without one does not fail for lack of LTC.
        if (!found.ltc)
            found.failures << "no LTC found on the sound track";
        else {
            found.failures << ltcFailures(*found.ltc, options.allowJumps);
            if (probe.channels > 1)
                found.ltcChannelNote = QString("LTC on channel %1").arg(sound.channel + 1);
            // Without a timecode track the words decide whether the picture counts drop-frame.
            if (!probe.timecode && found.ltc->dropFrame)
                picture = pictureRate(probe.fps(), true);
        }
    }

    // Counters of the picture rate print the labels; those of the VITC rate read them.
    const Expected<Rate> printing = Rate::parse(toStd(picture.rateText));
    // An error in an earlier rate is passed along, so the one test below covers all three before
    // they are dereferenced. Where the LTC rate is not drop-frame, the added "d" asks for its
    // dropping form, since a VITC label can carry the flag on its own.
    const Expected<Rate> plain = printing ? Rate::parse(toStd(picture.ltc.fpsText())) : printing;
    const Expected<Rate> dropping = !plain ? plain
        : picture.ltc.dropFrame            ? Rate::parse(toStd(picture.ltc.rateText()))
                                           : Rate::parse(toStd(picture.ltc.fpsText()) + "d");
    if (!dropping) {
        found.failures << QString("its frame rate %1 cannot be counted: %2")
                              .arg(picture.rateText, toQt(dropping.error()));
        return found;
    }
    Timecode dropCounter = Timecode::fromFrames(*dropping, 0);
    Timecode plainCounter = Timecode::fromFrames(*plain, 0);

    std::optional<int64_t> tmcdStart;
    if (probe.timecode) {
        const int numerator = probe.timecodeNumerator > 0 ? probe.timecodeNumerator : probe.rateNumerator;
        const int denominator
            = probe.timecodeNumerator > 0 ? probe.timecodeDenominator : probe.rateDenominator;
        found.tmcd = TmcdFindings { *probe.timecode, rateName(numerator, denominator), tmcdDrop };
        // A start that does not parse leaves tmcdStart empty, and the comparison goes on with the
        // other carriers.
        if (const Expected<Timecode> start = Timecode::fromText(*printing, toStd(*probe.timecode)))
            tmcdStart = start->frame_number();
        else
            found.failures << "the timecode track's start " + *probe.timecode + " is no timecode";
    }

    const bool expectLtc = found.ltc.has_value();
    auto label = [&](int64_t frames) { return toQt(Timecode::fromFrames(*printing, frames).text()); };
    CarrierCompare compare(printing->dayLength(), label, expectLtc);
    VitcFindings vitc;
    const Expected<void, QString> read
        = readMovieVitc(path, probe, options, [&](int64_t frame, const VitcRead& line) {
              ++vitc.frames;
              // A line with a bad check word counts as read here, though vitcFrames() keeps its
              // digits out of the comparison.
              if (line.status != VitcRead::Status::None)
                  ++vitc.framesRead;
              else if (vitc.firstMissing < 0)
                  vitc.firstMissing = frame;
              // The increment sits behind the && so that only check errors are counted, and its
              // old value of 0 marks the first.
              if (line.status == VitcRead::Status::CheckError && vitc.checkErrors++ == 0)
                  vitc.firstCheckError = frame;
              std::optional<int64_t> ltc;
              // The list may end before the picture does, and -1 marks frames where no word
              // starts; both leave ltc empty.
              if (size_t(frame) < sound.framesByPicture.size() && sound.framesByPicture[size_t(frame)] >= 0)
                  ltc = sound.framesByPicture[size_t(frame)];
              compare.add(frame, tmcdStart ? std::optional<int64_t>(*tmcdStart + frame) : std::nullopt,
                  vitcFrames(line, picture, dropCounter, plainCounter), ltc);
              // The container's count may be lower than the number of frames decoded, hence the
              // cap at 1. Half the frames give 0.2 + 0.8 * 0.5 = 0.6.
              if (progress && probe.frames > 0)
                  progress(soundShare
                      + (1 - soundShare) * std::min(1.0, double(frame + 1) / double(probe.frames)));
          });
    if (!read)
        found.failures << "FFmpeg could not read the picture: " + read.error();
    // Kept even when FFmpeg failed, so the report still covers the frames read before that.
    found.vitc = vitc;
    found.mismatches = compare.mismatches();
    found.mismatchCount = compare.count();

    if (vitc.framesRead == 0)
        found.failures << "no VITC found";
    else if (vitc.framesRead < vitc.frames)
        found.failures << "no VITC in " + counted(vitc.frames - vitc.framesRead, "frame");
    if (vitc.checkErrors > 0)
        found.failures << counted(vitc.checkErrors, "VITC check-word error");
    // With jumps allowed, the places counted by trackOnly() are taken off: 5 places of which 2 are
    // such leave 3.
    const int64_t failing = compare.count() - (options.allowJumps ? compare.trackOnly() : 0);
    if (failing > 0)
        found.failures << "the timecode carriers part in " + counted(failing, "place");
    return found;
}
