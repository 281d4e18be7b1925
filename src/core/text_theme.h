// TextTheme: the text styles of the client, derived from a base style and a colour theme, and
// the extra styles of buttons, tables and hints.
#pragma once

#include "core/color_theme.h"

#include <QColor>
#include <QString>
#include <optional>

class QFont;

namespace palvik {

struct TextStyle {
    QString family;
    double size = 14; // logical pixels
    int weight = 400; // CSS weight, 100..900
    double letterSpacing = 0;
    std::optional<double> height; // line height as a multiple of the size; nothing keeps the font's
    QColor color;

    bool operator==(const TextStyle &) const = default;

    TextStyle withSize(double s) const { auto t = *this; t.size = s; return t; }
    TextStyle withWeight(int w) const { auto t = *this; t.weight = w; return t; }
    TextStyle withColor(const QColor &c) const { auto t = *this; t.color = c; return t; }
    TextStyle withLetterSpacing(double l) const { auto t = *this; t.letterSpacing = l; return t; }

    QFont toFont() const;
    // "font-family: ...; font-size: ...px; font-weight: ...; color: ...;" for style sheets.
    QString toStyleSheet() const;
};

struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall, headlineMedium, headlineSmall, titleLarge,
        titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall, labelLarge, labelMedium, labelSmall;

    bool operator==(const TextTheme &) const = default;
};

TextTheme getTextTheme(const ColorTheme &colorTheme, const TextStyle &baseStyle, RetailThemeSetting setting);

// Extra styles on top of a text theme.
namespace TextThemeX {
TextStyle buttonTouch(const TextTheme &theme);
TextStyle titleTiny(const TextTheme &theme);
TextStyle tableCell(const TextTheme &theme, const ColorTheme &colors, std::optional<QColor> color = {},
                    bool small = false, bool weighted = false);
TextStyle tableHeader(const TextTheme &theme, const ColorTheme &colors);
TextStyle shortcutLabel(const TextTheme &theme);
} // namespace TextThemeX

} // namespace palvik
