#pragma once
// The clip list's view: rows are selected whole, several at a time; a drag moves the selected
// rows within the list, and files dragged in from outside go on to the window.

#include <QTableView>

class ClipTable : public QTableView {
    Q_OBJECT
public:
    explicit ClipTable(QWidget* parent = nullptr);

    // The selected rows, top to bottom.
    QList<int> selectedRowNumbers() const;
    void selectRows(const QList<int>& rows);

protected:
    // The model moves the rows when they are dropped: nothing is removed here afterwards, as
    // a view does for a move between models.
    void startDrag(Qt::DropActions supportedActions) override;
};
