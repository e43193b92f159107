/*
 * Presents a clip list owned elsewhere as a table and turns edits and drops into requests. Cells
 * are read straight from the referenced list, so whoever changes it has to call reload() or
 * refreshRows() afterwards. A typed name leaves through renameRequested. A drag encodes its row
 * numbers as text in mimeData(), and dropMimeData() decodes them and passes them with the target
 * row to moveRequested; without these callbacks edits and drops are refused.
 */
#include "clip_list_model.h"

#include <QMimeData>

namespace {

// Indexed by column number, so the order has to follow the Column enum.
const char* const headers[] = { "tcIn", "duration", "tcOut", "fps", "UserBits", "Name" };

QList<int> decodeRows(const QMimeData* data)
{
    // "2,3" gives rows 2 and 3. Splitting empty data yields one empty piece, which is skipped, so
    // the result is an empty list.
    QList<int> rows;
    for (const QByteArray& row : data->data(QLatin1String(ClipListModel::rowsMimeType)).split(','))
        if (!row.isEmpty())
            rows << row.toInt();
    return rows;
}

} // namespace

ClipListModel::ClipListModel(const ClipList& clips, QObject* parent)
    : QAbstractTableModel(parent)
    , clips_(clips)
{
}

void ClipListModel::reload()
{
    // Nothing stands between the two calls because the list has already changed by now. A reset
    // makes views drop their selection and current cell.
    beginResetModel();
    endResetModel();
}

void ClipListModel::refreshRows()
{
    // An empty list has no last row, so there would be no valid range to report.
    if (!clips_.isEmpty())
        emit dataChanged(index(0, 0), index(clips_.size() - 1, ColumnCount - 1));
}

int ClipListModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : clips_.size();
}

int ClipListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClipListModel::data(const QModelIndex& index, int role) const
{
    // The list can shrink before the view hears of it, so the row is checked against its present
    // size.
    if (!index.isValid() || index.row() >= clips_.size()
        || (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return {};
    const Ltc_clip& clip = clips_.at(index.row());
    if (role == Qt::ToolTipRole)
        return index.column() == Name ? tr("Double-click to rename: the name of the clip's files")
                                      : QVariant();
    switch (index.column()) {
    case TcIn:
        return clip.tcin;
    case Duration:
        return clip.dur;
    case TcOut:
        return clip.tcout;
    case Fps:
        return clip.sys;
    case UserBits:
        return clip.ub;
    case Name:
        return clip.barename;
    default:
        return {};
    }
}

QVariant ClipListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1; // the numbers the messages name clips by
    return section >= 0 && section < ColumnCount ? QLatin1String(headers[section]) : QVariant();
}

Qt::ItemFlags ClipListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled; // drops land between rows, never on one
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
    if (index.column() == Name)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool ClipListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // True means the name was handed over, not that it was accepted: the cell goes on showing what
    // the list holds.
    if (role != Qt::EditRole || index.column() != Name || index.row() >= clips_.size() || !renameRequested)
        return false;
    renameRequested(index.row(), value.toString());
    return true;
}

QStringList ClipListModel::mimeTypes() const
{
    return { QLatin1String(rowsMimeType) };
}

QMimeData* ClipListModel::mimeData(const QModelIndexList& indexes) const
{
    // The view may pass one index per cell; a row selected across six columns must still be listed
    // once.
    QList<int> rows;
    for (const QModelIndex& index : indexes)
        if (!rows.contains(index.row()))
            rows << index.row();
    QByteArrayList encoded;
    for (const int row : qAsConst(rows))
        encoded << QByteArray::number(row);
    auto* data = new QMimeData;
    data->setData(QLatin1String(rowsMimeType), encoded.join(','));
    return data;
}

Qt::DropActions ClipListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

Qt::DropActions ClipListModel::supportedDragActions() const
{
    return Qt::MoveAction;
}

bool ClipListModel::canDropMimeData(
    const QMimeData* data, Qt::DropAction action, int, int, const QModelIndex&) const
{
    return action == Qt::MoveAction && data->hasFormat(QLatin1String(rowsMimeType));
}

bool ClipListModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, 0, parent) || !moveRequested)
        return false;
    // Below the last row, or on the empty part of the view: to the end.
    const int before = row >= 0 ? row : parent.isValid() ? parent.row() : clips_.size();
    // The target is counted with the dragged rows still in place: dragging row 0 to just below row
    // 2 passes row 0 and the target 3.
    moveRequested(decodeRows(data), before);
    return true;
}
