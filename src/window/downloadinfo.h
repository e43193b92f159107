#pragma once
// The small window that shows how far a download has come.

#include <QDialog>

#include <memory>

namespace downloadInfo {
class Ui_Dialog;
}

class downloadinfo : public QDialog {
    Q_OBJECT

public:
    explicit downloadinfo(QWidget* parent = nullptr);
    ~downloadinfo() override;

    // Shows the text and lets the event loop run, so the window repaints during the download.
    void showpercentage(const QString& text);

private:
    std::unique_ptr<downloadInfo::Ui_Dialog> ui_;
};
