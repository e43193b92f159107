#pragma once
// Decodes the LTC in a WAVE file with libltc, an independent decoder.

#include <QString>

#include <cstdint>
#include <vector>

struct DecodedFrame {
    QString timecode; // HH:MM:SS:FF, ";" before the frames when the drop-frame flag is set
    QString userBits; // libltc's binary groups 1 to 8: bits 4-7 first
    bool dropFrame = false;
    int64_t firstSample = 0; // where libltc saw the frame begin
};

// libltc finishes a frame only at the change of level that starts the next one; after the
// file's last sample a short run of the opposite level provides it, as a following frame or
// silence after a level change would.
std::vector<DecodedFrame> decodeLtcFile(const QString& path, int samplesPerFrame);

// The user-bits text reversed, as libltc reports it.
QString reversedUserBits(const QString& ub);
