#pragma once
// The render destination asked with the program's file choosers and boxes, over a parent window.

#include "render/render_command.h"
#include "window/dialogs.h"

class DialogDestination : public RenderDestination {
public:
    explicit DialogDestination(QWidget* parent)
        : parent_(parent)
    {
    }

    QString existingDirectory(const QString& caption, const QString& folder) override
    {
        return Dialogs::instance().existingDirectory(parent_, caption, folder);
    }

    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override
    {
        return Dialogs::instance().saveFileName(parent_, caption, folder, filter);
    }

    // "Replace 3 existing files?", naming the first few.
    bool replaceExisting(const QStringList& existing) override;

private:
    QWidget* parent_;
};
