#pragma once
// What an output file was made from, so that --skip-existing can tell a finished output from
// one that must be made again.
//
// The digest is a SHA-256 over this program's version, the kind of file, every field of the
// clips it holds and the settings that shape its bytes: for LTC `volume` and `lowpass`; for a
// movie the frame size, the painted texts, the codec, the FFmpeg program and, with the LTC as
// its sound track, the LTC settings too. A setting that changes only the other kind of file
// leaves a file's digest alone.
//
// The record is a small hidden file beside the output, ".<output name>.pw-made", holding the
// digest and the output's size, modification time and inode. Beside the output because
// farms share render folders over NFS and SMB, where extended attributes are often missing,
// and because a manifest belongs to one shard's task while the next run of a clip may be
// another shard's. The output's identity in the record makes a record that a later render
// without --skip-existing outlived (or a file replaced by hand) count as out of date, so an
// output is never skipped on the word of a record written for other bytes.

#include "clips/ltc_clip.h"

#include <QString>

class Prefs;

enum class OutputKind { Wav, Mov };

QString outputKindName(OutputKind kind); // "wav", "mov"

// "sha256:" and 64 hex digits.
QString outputDigest(OutputKind kind, const ClipList& clips, const Prefs& prefs);

// Whether `output` exists and its record says it was made from `digest`.
bool outputIsCurrent(const QString& output, const QString& digest);
// Records that `output`, as it is now, was made from `digest`. False when it cannot.
bool recordOutput(const QString& output, const QString& digest);
