#pragma once
// The look of the application, applied once at start: the theme "dark" from the resource
// folder "themes", then the style sheet "style.css". Both are optional: a theme that cannot
// be loaded prints "failed to import resources.themes.dark"; a missing style sheet is passed over.

class AppContext;
class QApplication;

void applyTheme(QApplication& application, const AppContext& context);
void applyStyleSheet(QApplication& application, const AppContext& context);
