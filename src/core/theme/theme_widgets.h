// The widget side of the theme: the icon font, applying the theme to the application, the touch
// variant of the theme around the touch layout and input fields without an enabled border.
#pragma once

#include "core/app_theme.h"

#include <QFont>
#include <QWidget>

class QApplication;
class QLabel;

namespace palvik {

// The icon font's family, loaded from the resources on first use.
QString iconFontFamily();
QFont iconFont(double pixelSize);
// A label that draws one icon of the icon font in the given colour.
void setIcon(QLabel *label, char32_t symbol, double pixelSize, const QColor &color);

void applyAppTheme(QApplication &app, const AppTheme &theme);

// Wraps its child in the theme adjusted for fingers.
class ThemeForTouch : public QWidget {
    Q_OBJECT
public:
    ThemeForTouch(const AppTheme &theme, QWidget *child, QWidget *parent = nullptr);
    QWidget *child() const { return child_; }

private:
    QWidget *child_;
};

// With disabled set, gives the child's input fields no visible enabled border; returns child.
QWidget *disableInputDecorationBorder(bool disabled, QWidget *child);

} // namespace palvik
