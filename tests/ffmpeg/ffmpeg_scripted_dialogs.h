#pragma once
// Answers the program's message boxes, questions and file choosers in the FFmpeg tests, and
// records what was shown. Installed for its lifetime.

#include "app/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

class FFmpegScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString kind; // "about", "question" or "open"
        QString title;
        QString text; // the message, or the chooser's caption
        QString folder;
        QString filter;
        bool yesIsDefault = false;
    };

    QList<Shown> shown;
    QList<bool> answers; // for the questions in turn; No when none is left
    QStringList filesToPick; // for the open-file choosers in turn; cancelled when none is left

    FFmpegScriptedDialogs() { Dialogs::install(this); }
    ~FFmpegScriptedDialogs() override { Dialogs::install(nullptr); }

    QStringList texts() const
    {
        QStringList all;
        for (const Shown& s : shown)
            all << s.text;
        return all;
    }

    void about(QWidget*, const QString& title, const QString& text) override
    {
        shown.append({ QStringLiteral("about"), title, text, {}, {}, false });
    }
    bool question(QWidget*, const QString& title, const QString& text, bool yesIsDefault) override
    {
        shown.append({ QStringLiteral("question"), title, text, {}, {}, yesIsDefault });
        return !answers.isEmpty() && answers.takeFirst();
    }
    QString openFileName(
        QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        shown.append({ QStringLiteral("open"), {}, caption, folder, filter, false });
        return filesToPick.isEmpty() ? QString() : filesToPick.takeFirst();
    }
    QString existingDirectory(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QStringList openFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
};
