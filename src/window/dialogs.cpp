/*
 * Implements the Dialogs interface with Qt's modal boxes and choosers, and holds the switch that
 * decides which implementation callers get. instance() looks at the installed pointer on each
 * call, so a replacement takes effect for the next dialog. The choosers return an empty result
 * when the user cancels, and callers have to check for that.
 */
#include "dialogs.h"

#include "report_dialog.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

class QtDialogs final : public Dialogs {
public:
    void about(QWidget* parent, const QString& title, const QString& text) override
    {
        QMessageBox::about(parent, title, text);
    }

    bool question(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault) override
    {
        QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
        box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& action) override
    {
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent);
        QPushButton* accept = box.addButton(action, QMessageBox::AcceptRole);
        box.setDefaultButton(box.addButton(QMessageBox::Cancel));
        // The result of exec() has no documented meaning for a button with custom text, so the
        // clicked button itself is compared. Cancel or Escape gives a different button and
        // therefore false.
        box.exec();
        return box.clickedButton() == accept;
    }

    QString existingDirectory(QWidget* parent, const QString& caption, const QString& folder) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, folder, QFileDialog::ShowDirsOnly);
    }

    QString saveFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    }

    QString openFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }

    QStringList openFileNames(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
    }

    void report(QWidget* parent, const QString& title, const QString& text) override
    {
        // The dialog lives on the stack: exec() blocks until it is closed, and it is destroyed
        // straight after.
        ReportDialog(title, text, parent).exec();
    }
};

QtDialogs realDialogs;
// Not owned: an installed object has to outlive its use here, or be taken out with
// install(nullptr) before it is destroyed.
Dialogs* installed = nullptr;

} // namespace

Dialogs& Dialogs::instance()
{
    return installed ? *installed : realDialogs;
}

void Dialogs::install(Dialogs* dialogs)
{
    installed = dialogs;
}
