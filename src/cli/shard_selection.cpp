/*
 * Turns the texts of --shard and --items into numbers, and the numbers into list positions. Both
 * parsers go through readPair() and write to the selection only after the range check, so a
 * refused value leaves it unchanged; selectedClips() relies on those ranges.
 */
#include "shard_selection.h"

#include <QRegularExpression>

namespace {

// Two whole numbers of at most nine digits, so that they fit an int, around `separator`.
bool readPair(const QString& value, QChar separator, int& first, int& second)
{
    // The separator is escaped so that it is matched as itself, and the anchors refuse signs and
    // spaces around the numbers.
    const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,9})%1([0-9]{1,9})$").arg(QRegularExpression::escape(QString(separator))));
    const QRegularExpressionMatch match = pattern.match(value);
    if (!match.hasMatch())
        return false;
    first = match.captured(1).toInt();
    second = match.captured(2).toInt();
    return true;
}

} // namespace

bool parseShard(const QString& value, ClipSelection& selection, QString& error)
{
    int shard = 0;
    int shards = 0;
    // 1 <= K <= N also keeps N above zero, which the remainder in selectedClips() needs.
    if (!readPair(value, '/', shard, shards) || shard < 1 || shard > shards) {
        error = "--shard takes K/N, whole numbers with 1 <= K <= N (shard 1 of 3 is 1/3), not \"" + value
            + "\"";
        return false;
    }
    selection.shard = shard;
    selection.shards = shards;
    return true;
}

bool parseItems(const QString& value, ClipSelection& selection, QString& error)
{
    int first = 0;
    int last = 0;
    if (!readPair(value, '-', first, last) || first < 1 || first > last) {
        error
            = "--items takes A-B, list positions counted from 1 with A <= B (the first ten clips are 1-10), "
              "not \""
            + value + "\"";
        return false;
    }
    selection.firstItem = first;
    selection.lastItem = last;
    selection.items = true;
    return true;
}

QVector<int> selectedClips(const ClipSelection& selection, int clipCount, QString& error)
{
    // Only the end is compared: parseItems() has made sure that the start is not past it.
    if (selection.items && selection.lastItem > clipCount) {
        error = QStringLiteral("--items %1-%2 reaches past the end of the list, which has %3 clips")
                    .arg(selection.firstItem)
                    .arg(selection.lastItem)
                    .arg(clipCount);
        return {};
    }
    const int last = selection.items ? selection.lastItem : clipCount;
    QVector<int> chosen;
    // With --items 3-8 and --shard 2/3, positions 4 and 7 leave remainder 1 and give indexes 3 and
    // 6. With more shards than clips some shards get none and `error` stays untouched, so an empty
    // result alone is no failure.
    for (int position = selection.firstItem; position <= last; ++position)
        if ((position - selection.firstItem) % selection.shards == selection.shard - 1)
            chosen.append(position - 1);
    return chosen;
}
