#pragma once
// The clip list as a table: one row per clip, the columns of the list's text form (tcIn,
// duration, tcOut, fps, UserBits, Name). Only the Name is edited in place; rows are dragged
// within the list as a block. The model changes nothing itself: it hands renames and moves
// to its owner, which records them for Undo.

#include "clips/ltc_clip.h"

#include <QAbstractTableModel>

#include <functional>

class ClipListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { TcIn, Duration, TcOut, Fps, UserBits, Name, ColumnCount };
    static constexpr const char* rowsMimeType = "application/x-pulsewright-clip-rows";

    explicit ClipListModel(const ClipList& clips, QObject* parent = nullptr);

    // The list changed as a whole: the view shows it anew.
    void reload();
    // The list kept its length (a move, a rename): the rows are shown anew and the view
    // keeps its state, an open editor included.
    void refreshRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

    // A Name typed into a cell: (row, text).
    std::function<void(int, const QString&)> renameRequested;
    // Rows dropped before the row `before`: (rows, before).
    std::function<void(const QList<int>&, int)> moveRequested;

private:
    const ClipList& clips_;
};
