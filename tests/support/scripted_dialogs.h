#pragma once
// A Dialogs that answers from a script instead of a person and records every call, so tests
// never block on a modal box or a file chooser. It installs itself for its lifetime:
//
//     ScriptedDialogs dialogs;
//     dialogs.answers << false;              // the next question is answered No
//     dialogs.paths << "/tmp/out";           // the next single-path chooser returns this
//     ... run the code ...
//     QCOMPARE(dialogs.texts("about"), QStringList{"Zero duration!"});
//
// Unscripted questions take their default button; unscripted choosers return nothing (Cancel).
// A test that wants No whatever the default is scripts it: `dialogs.answers << false;`.

#include "window/dialogs.h"

#include <QList>
#include <QStringList>

class ScriptedDialogs : public Dialogs {
public:
    struct Call {
        // "about", "question", "confirm", "existingDirectory", "saveFileName", "openFileName",
        // "openFileNames", "report"
        QString kind;
        QString title; // the box's title or the chooser's caption
        QString text; // the box's text or the chooser's start folder
        QString filter; // the chooser's file filter, or the confirming button's name
        bool yesIsDefault = false; // the question's default button
    };

    ScriptedDialogs() { Dialogs::install(this); }
    ~ScriptedDialogs() override { Dialogs::install(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    QList<Call> calls;
    QList<bool> answers; // for question() and confirm(), first in first out
    QStringList paths; // for existingDirectory(), saveFileName() and openFileName()
    QList<QStringList> pathLists; // for openFileNames()

    // The calls of that kind, or every call when the kind is empty.
    QList<Call> callsOf(const QString& kind) const
    {
        QList<Call> found;
        for (const Call& call : calls)
            if (kind.isEmpty() || call.kind == kind)
                found << call;
        return found;
    }
    QStringList texts(const QString& kind = QString()) const
    {
        QStringList found;
        for (const Call& call : callsOf(kind))
            found << call.text;
        return found;
    }
    QStringList titles(const QString& kind = QString()) const
    {
        QStringList found;
        for (const Call& call : callsOf(kind))
            found << call.title;
        return found;
    }

    void about(QWidget*, const QString& title, const QString& text) override
    {
        calls << Call { QStringLiteral("about"), title, text, {} };
    }
    bool question(QWidget*, const QString& title, const QString& text, bool yesIsDefault) override
    {
        calls << Call { QStringLiteral("question"), title, text, {}, yesIsDefault };
        return answers.isEmpty() ? yesIsDefault : answers.takeFirst();
    }
    // Answered from `answers` too; unscripted, Cancel (the default). The action's name is
    // kept as the call's filter.
    bool confirm(QWidget*, const QString& title, const QString& text, const QString& action) override
    {
        calls << Call { QStringLiteral("confirm"), title, text, action };
        return answers.isEmpty() ? false : answers.takeFirst();
    }
    QString existingDirectory(QWidget*, const QString& caption, const QString& folder) override
    {
        calls << Call { QStringLiteral("existingDirectory"), caption, folder, {} };
        return nextPath();
    }
    QString saveFileName(
        QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        calls << Call { QStringLiteral("saveFileName"), caption, folder, filter };
        return nextPath();
    }
    QString openFileName(
        QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        calls << Call { QStringLiteral("openFileName"), caption, folder, filter };
        return nextPath();
    }
    QStringList openFileNames(
        QWidget*, const QString& caption, const QString& folder, const QString& filter) override
    {
        calls << Call { QStringLiteral("openFileNames"), caption, folder, filter };
        return pathLists.isEmpty() ? QStringList() : pathLists.takeFirst();
    }
    void report(QWidget*, const QString& title, const QString& text) override
    {
        calls << Call { QStringLiteral("report"), title, text, {} };
    }

private:
    QString nextPath() { return paths.isEmpty() ? QString() : paths.takeFirst(); }
};
