// The text theme table and the extra text styles.
#include "core/text_theme.h"

#include <QFont>
#include <algorithm>
#include <cmath>

namespace palvik {

namespace {

QFont::Weight toQtWeight(int cssWeight) {
    // Qt 6 uses the CSS scale directly; clamp to what QFont accepts.
    return QFont::Weight(std::clamp(cssWeight, 100, 900));
}

QString cssColor(const QColor &c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

QFont TextStyle::toFont() const {
    QFont font;
    if (!family.isEmpty()) font.setFamilies({family});
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setWeight(toQtWeight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QString TextStyle::toStyleSheet() const {
    QString css;
    if (!family.isEmpty()) css += QStringLiteral("font-family: \"%1\"; ").arg(family);
    css += QStringLiteral("font-size: %1px; font-weight: %2; color: %3;")
               .arg(std::max(1L, std::lround(size)))
               .arg(weight)
               .arg(cssColor(color));
    return css;
}

TextTheme getTextTheme(const ColorTheme &colorTheme, const TextStyle &baseStyle, RetailThemeSetting setting) {
    const bool classic = setting == RetailThemeSetting::quelanClassic;
    // scaled: sizes that shrink to 0.8 in the classic theme; fixed sizes stay.
    auto style = [&](double size, bool scaled, int weight, double spacing, std::optional<double> height,
                     const QColor &color) {
        TextStyle s = baseStyle;
        s.size = classic && scaled ? size * 0.8 : size;
        s.weight = weight;
        s.letterSpacing = classic ? 0 : spacing;
        if (height) s.height = height;
        s.color = color;
        return s;
    };
    const QColor main = colorTheme.mainText, secondary = colorTheme.secondaryText, surface = colorTheme.surface;
    TextTheme t;
    t.displayLarge = style(96, true, 300, -1.5, 1.5, main);
    t.displayMedium = style(60, true, 300, -0.5, 1.5, main);
    t.displaySmall = style(48, true, 400, 0, 1.5, main);
    t.headlineMedium = style(34, true, 400, 0.25, 1.5, main);
    t.headlineSmall = style(24, true, 400, 0, 1.5, main);
    t.titleLarge = style(18, true, 400, 0.15, 1.5, main);
    t.titleMedium = style(14, true, 400, 0.15, {}, main);
    t.titleSmall = style(14, true, 500, 0.1, {}, secondary);
    t.bodyLarge = style(16, true, 400, 0, {}, main);
    t.bodyMedium = style(13, true, 400, 0, {}, main);
    t.bodySmall = style(10, false, 600, 0, {}, secondary);
    t.labelLarge = style(14, true, 700, 0, {}, surface);
    t.labelMedium = style(12, true, 400, 0, {}, surface);
    t.labelSmall = style(10, false, 400, 1, {}, surface);
    return t;
}

namespace TextThemeX {

TextStyle buttonTouch(const TextTheme &theme) {
    return theme.labelLarge.withSize(16).withWeight(500).withLetterSpacing(0.1);
}

TextStyle titleTiny(const TextTheme &theme) { return theme.titleSmall.withSize(12); }

TextStyle tableCell(const TextTheme &theme, const ColorTheme &colors, std::optional<QColor> color, bool small,
                    bool weighted) {
    TextStyle s = theme.titleSmall.withColor(color.value_or(colors.onSurface)).withWeight(weighted ? 500 : 400);
    if (small) s.size = 12;
    return s;
}

TextStyle tableHeader(const TextTheme &theme, const ColorTheme &colors) {
    return titleTiny(theme).withColor(colors.headerForeground).withWeight(500);
}

TextStyle shortcutLabel(const TextTheme &theme) {
    return theme.bodyMedium.withColor(QColor::fromRgb(0x8F6600)).withWeight(400);
}

} // namespace TextThemeX

} // namespace palvik
