// Stand-in until the theme loader is merged: it loads no theme (and says so, as a failed load
// does) and applies "style.css" when the resource folder has one.
#include "startup.h"

#include "app_context.h"

#include <QApplication>
#include <QFile>
#include <cstdio>

void applyTheme(QApplication&, const AppContext&)
{
    std::printf("failed to import resources.themes.dark\n");
    std::fflush(stdout);
}

void applyStyleSheet(QApplication& application, const AppContext& context)
{
    const auto path = context.resource(QStringLiteral("style.css"));
    if (!path)
        return;
    QFile file(*path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        application.setStyleSheet(QString::fromUtf8(file.readAll()));
}
