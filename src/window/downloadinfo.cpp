#include "downloadinfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QVariant>

// Other dialogs of the program have a layout class Ui_Dialog too; its own namespace keeps this
// one from being merged with theirs at link time. The Qt headers it includes come first, above.
namespace downloadInfo {
#include "ui_downloadinfo.h"
}

downloadinfo::downloadinfo(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<downloadInfo::Ui_Dialog>())
{
    ui_->setupUi(this);
    setWindowTitle(QStringLiteral("Download info"));
}

downloadinfo::~downloadinfo() = default;

void downloadinfo::showpercentage(const QString& text)
{
    ui_->label_info->setText(text);
    QCoreApplication::processEvents();
}
