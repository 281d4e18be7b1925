// AppTheme: the toolkit theme built from a colour theme and a text theme, as a Qt palette and
// style sheet fragments that the kit's widgets use.
#pragma once

#include "core/color_theme.h"
#include "core/text_theme.h"

#include <QPalette>
#include <QString>

namespace palvik {

struct AppTheme {
    ColorTheme colors;
    TextTheme text;
    QPalette palette;
    // The application-wide sheet: every fragment below joined.
    QString styleSheet;

    // Fragments, each complete for its widget kinds.
    QString inputFieldSheet;
    QString buttonSheet;
    QString dialogSheet;
    QString scrollBarSheet;
    QString checkBoxSheet;
    QString dividerSheet;
};

AppTheme createThemeFromTextAndColorTheme(const QPalette &basePalette, const TextTheme &textTheme,
                                          const ColorTheme &colorTheme);

// The touch layout's variant of the input fields and text buttons.
QString themeForTouchStyleSheet(const AppTheme &theme);
// Input fields without a visible enabled border.
QString disabledInputDecorationBorderStyleSheet();

// Dialog and field geometry shared by the kit.
namespace ThemeMetrics {
inline constexpr int dialogRadius = 12;
inline constexpr int dialogElevation = 5;
inline constexpr int inputRadius = 10;
inline constexpr int buttonRadius = 6;
inline constexpr int textButtonRadius = 10;
inline constexpr int buttonMinimumSize = 48;
inline constexpr int buttonPadding = 12;
inline constexpr int scrollBarThickness = 6;
inline constexpr double dividerThickness = 0.3;
} // namespace ThemeMetrics

QString cssColor(const QColor &color);

} // namespace palvik
