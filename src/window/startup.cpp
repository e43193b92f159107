#include "startup.h"

#include "base/app_context.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The theme file names colour groups; "active" is laid over every group first so that a
// theme only lists what differs when inactive or disabled.
const std::pair<const char*, QPalette::ColorGroup> themeGroups[] = {
    { "active", QPalette::All },
    { "inactive", QPalette::Inactive },
    { "disabled", QPalette::Disabled },
};

bool applyGroup(const QJsonObject& roles, QPalette::ColorGroup group, QPalette& palette)
{
    const QMetaEnum roleNames = QMetaEnum::fromType<QPalette::ColorRole>();
    for (auto entry = roles.begin(); entry != roles.end(); ++entry) {
        bool known = false;
        const int role = roleNames.keyToValue(entry.key().toLatin1().constData(), &known);
        const QString colour = entry.value().toString();
        if (!known || role == QPalette::NoRole || role >= QPalette::NColorRoles
            || !QColor::isValidColor(colour))
            return false;
        palette.setColor(group, static_cast<QPalette::ColorRole>(role), QColor(colour));
    }
    return true;
}

struct Theme {
    QPalette palette;
    std::optional<QFont> font;
};

// A font entry {"family": ..., "pointSize": ...}; false when it is there but unusable.
bool readFont(const QJsonValue& entry, std::optional<QFont>& font)
{
    if (entry.isUndefined())
        return true;
    const QString family = entry.toObject().value(QLatin1String("family")).toString();
    const double pointSize = entry.toObject().value(QLatin1String("pointSize")).toDouble();
    if (family.isEmpty() || pointSize <= 0)
        return false;
    font = QFont(family);
    font->setPointSizeF(pointSize);
    return true;
}

// The palette a theme file describes on top of `palette`, and its font, or nothing when the
// file is missing, is not JSON, or names a group, role, colour or font that cannot be used:
// a theme applies whole or not at all.
std::optional<Theme> readTheme(const QString& path, QPalette palette)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonObject groups = document.object().value(QLatin1String("palette")).toObject();
    if (error.error != QJsonParseError::NoError || groups.isEmpty())
        return std::nullopt;
    for (auto entry = groups.begin(); entry != groups.end(); ++entry) {
        const auto known = std::find_if(std::begin(themeGroups), std::end(themeGroups),
            [&](const auto& group) { return entry.key() == group.first; });
        if (known == std::end(themeGroups) || !entry.value().isObject())
            return std::nullopt;
    }
    for (const auto& [name, group] : themeGroups)
        if (!applyGroup(groups.value(QLatin1String(name)).toObject(), group, palette))
            return std::nullopt;
    Theme theme { palette, std::nullopt };
    if (!readFont(document.object().value(QLatin1String("font")), theme.font))
        return std::nullopt;
    return theme;
}

} // namespace

void applyTheme(QApplication& application, const AppContext& context)
{
    // Palettes only take full effect under Fusion; the platform styles draw with their own colours.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::optional<QString> folder = context.resource(QStringLiteral("themes"));
    const std::optional<Theme> theme = fusion && folder
        ? readTheme(QDir(*folder).filePath(QStringLiteral("dark.json")), fusion->standardPalette())
        : std::nullopt;
    if (!theme) {
        std::printf("failed to import resources.themes.dark\n");
        std::fflush(stdout);
        return;
    }
    application.setStyle(fusion.release());
    application.setPalette(theme->palette);
    // Widgets that set a size of their own (the timecode dialog's large entry) keep it.
    if (theme->font)
        application.setFont(*theme->font);
}

void applyStyleSheet(QApplication& application, const AppContext& context)
{
    const std::optional<QString> path = context.resource(QStringLiteral("style.css"));
    if (!path)
        return;
    QFile file(*path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        application.setStyleSheet(QString::fromUtf8(file.readAll()));
}
