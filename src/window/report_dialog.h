#pragma once
// A report to read and copy: the text read-only in a fixed-width font (its columns line up),
// with "Copy" (the whole text to the clipboard) and "Close".

#include <QDialog>

class ReportDialog : public QDialog {
    Q_OBJECT
public:
    ReportDialog(const QString& title, const QString& text, QWidget* parent = nullptr);
};
