#pragma once
// Which clips of the list a run renders, for render farms that split one list over many
// tasks: --items A-B (1-based list positions, inclusive) for farm managers that hand out
// chunks, --shard K/N for job arrays (Slurm, Kubernetes Indexed Jobs, GNU parallel).
//
// Shards deal the clips round-robin: clip p (1-based, within --items when given) belongs to
// shard ((p - 1) mod N) + 1. Lists are often sorted by reel or scene, with their long clips
// together; dealing them out spreads those over the shards, and a shard's clips do not
// depend on the length of the list. The N shards together render every clip once.

#include <QString>
#include <QVector>

struct ClipSelection {
    int shard = 1; // K of --shard K/N
    int shards = 1; // N
    int firstItem = 1; // A of --items A-B
    int lastItem = 0; // B; 0: to the end of the list
    bool items = false; // --items was given

    bool active() const { return shards > 1 || items; }
};

// Reads the value of --shard ("K/N": whole numbers, 1 <= K <= N) or of --items ("A-B":
// whole numbers, 1 <= A <= B) into `selection`. False, with a one-line reason in `error`.
bool parseShard(const QString& value, ClipSelection& selection, QString& error);
bool parseItems(const QString& value, ClipSelection& selection, QString& error);

// The 0-based list positions the selection renders from a list of `clipCount` clips, in list
// order. Empty, with the reason in `error`, when --items reaches past the end of the list.
QVector<int> selectedClips(const ClipSelection& selection, int clipCount, QString& error);
