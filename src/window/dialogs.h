#pragma once
// Every modal message box, question and file chooser of the program goes through here,
// so that tests can answer them instead of a person (see ScriptedDialogs in the tests).

#include <QString>
#include <QStringList>

class QWidget;

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // QMessageBox::about: title and text, one OK button.
    virtual void about(QWidget* parent, const QString& title, const QString& text) = 0;
    // A Yes/No question with the Question icon; true only for Yes.
    virtual bool question(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault) = 0;
    // A warning that asks before something is lost: a button named for the action and
    // Cancel, the default. True only for the action.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text, const QString& action)
        = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& folder) = 0;
    virtual QString saveFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
        = 0;
    virtual QString openFileName(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
        = 0;
    virtual QStringList openFileNames(
        QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
        = 0;
    // A long text to read and copy: read-only, in a fixed-width font, with a Copy button.
    virtual void report(QWidget* parent, const QString& title, const QString& text) = 0;

    // The real Qt dialogs, unless a test has installed others.
    static Dialogs& instance();
    // Tests install theirs; nullptr brings back the real dialogs. The caller keeps ownership.
    static void install(Dialogs* dialogs);
};
