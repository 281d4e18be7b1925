// Builds the palette and the style sheets of the application theme.
#include "core/app_theme.h"

namespace palvik {

QString cssColor(const QColor &c) {
    if (c.alpha() == 255) return c.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

namespace {

struct FieldSpec {
    QColor fill;
    int paddingLeftRight, paddingTop, paddingBottom;
    int enabledWidth;
    QColor enabledColor;
    int errorWidth, focusedErrorWidth;
};

QString fieldSheet(const ColorTheme &c, const TextTheme &t, const FieldSpec &f) {
    const QString edits = QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit");
    QString s;
    s += QStringLiteral("%1 { background: %2; border: %3px solid %4; border-radius: %5px; "
                        "padding: %6px %7px %8px %7px; %9 selection-background-color: %10; }\n")
             .arg(edits, cssColor(f.fill))
             .arg(f.enabledWidth)
             .arg(cssColor(f.enabledColor))
             .arg(ThemeMetrics::inputRadius)
             .arg(f.paddingTop)
             .arg(f.paddingLeftRight)
             .arg(f.paddingBottom)
             .arg(t.bodyLarge.toStyleSheet(), cssColor(c.primary));
    s += QStringLiteral("QLineEdit:disabled, QPlainTextEdit:disabled, QTextEdit:disabled "
                        "{ border: 2px solid %1; }\n")
             .arg(cssColor(c.disabledBorder));
    s += QStringLiteral("QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus { border: 2px solid %1; }\n")
             .arg(cssColor(c.focusedBorder()));
    s += QStringLiteral("*[inputError=\"true\"] { border: %1px solid %3; }\n"
                        "*[inputError=\"true\"]:focus { border: %2px solid %3; }\n")
             .arg(f.errorWidth)
             .arg(f.focusedErrorWidth)
             .arg(cssColor(c.error));
    s += QStringLiteral("QLabel[role=\"inputLabel\"] { %1 }\n")
             .arg(t.titleMedium.withColor(c.hint).toStyleSheet());
    s += QStringLiteral("QLabel[role=\"helpText\"] { %1 }\n")
             .arg(t.labelMedium.withColor(c.secondaryText).toStyleSheet());
    return s;
}

QString buttonSheet(const ColorTheme &c, const TextTheme &t, int textButtonRadius) {
    return QStringLiteral("QPushButton { border-radius: %1px; min-width: %2px; min-height: %2px; padding: %3px; "
                          "background: %4; color: %5; %6 }\n"
                          "QPushButton[flat=\"true\"] { border-radius: %7px; background: transparent; color: %8; }\n"
                          "QPushButton:focus { border: 2px solid %9; }\n")
        .arg(ThemeMetrics::buttonRadius)
        .arg(ThemeMetrics::buttonMinimumSize)
        .arg(ThemeMetrics::buttonPadding)
        .arg(cssColor(c.primary), cssColor(c.primaryButtonForeground()),
             t.labelLarge.withColor(c.primaryButtonForeground()).toStyleSheet())
        .arg(textButtonRadius)
        .arg(cssColor(c.outlineButtonForeground()), cssColor(c.focusedBorder()));
}

QString scrollBarSheet(const ColorTheme &c) {
    const int w = ThemeMetrics::scrollBarThickness;
    return QStringLiteral("QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }\n"
                          "QScrollBar:horizontal { height: %1px; background: transparent; margin: 0; }\n"
                          "QScrollBar::handle { background: %2; border-radius: %3px; min-height: 24px; "
                          "min-width: 24px; }\n"
                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }\n"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }\n")
        .arg(w)
        .arg(cssColor(c.scrollbar))
        .arg(w / 2);
}

} // namespace

AppTheme createThemeFromTextAndColorTheme(const QPalette &basePalette, const TextTheme &textTheme,
                                          const ColorTheme &colorTheme) {
    const ColorTheme &c = colorTheme;
    const ColorScheme scheme = c.colorScheme();
    AppTheme theme{c, textTheme, basePalette, {}, {}, {}, {}, {}, {}, {}};

    QPalette &p = theme.palette;
    p.setColor(QPalette::Window, c.pageBackground);
    p.setColor(QPalette::WindowText, c.mainText);
    p.setColor(QPalette::Base, c.surface);
    p.setColor(QPalette::AlternateBase, c.backgroundLight);
    p.setColor(QPalette::Text, c.mainText);
    p.setColor(QPalette::PlaceholderText, c.hint);
    p.setColor(QPalette::Button, c.surface);
    p.setColor(QPalette::ButtonText, c.onSurface);
    p.setColor(QPalette::Highlight, c.primary);
    p.setColor(QPalette::HighlightedText, c.primaryButtonForeground());
    p.setColor(QPalette::ToolTipBase, c.surface);
    p.setColor(QPalette::ToolTipText, c.onSurface);
    p.setColor(QPalette::Link, c.primary);
    p.setColor(QPalette::BrightText, scheme.onError);
    p.setColor(QPalette::Shadow, scheme.shadow);
    p.setColor(QPalette::Disabled, QPalette::Text, c.hint);
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.hint);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.hint);

    theme.inputFieldSheet = fieldSheet(c, textTheme, {c.surface, 8, 16, 16, 2, c.enabledBorder, 2, 3});
    theme.buttonSheet = buttonSheet(c, textTheme, ThemeMetrics::textButtonRadius);
    theme.dialogSheet = QStringLiteral("*[role=\"dialog\"] { background: %1; border-radius: %2px; }\n"
                                       "*[role=\"appBar\"] { background: %1; color: %3; }\n")
                            .arg(cssColor(c.surface))
                            .arg(ThemeMetrics::dialogRadius)
                            .arg(cssColor(c.onSurface));
    theme.scrollBarSheet = scrollBarSheet(c);
    theme.checkBoxSheet = QStringLiteral("QCheckBox::indicator { border: 2px solid %1; border-radius: 2px; "
                                         "background: %2; width: 14px; height: 14px; }\n"
                                         "QCheckBox::indicator:checked { background: %3; border-color: %3; }\n")
                              .arg(cssColor(c.secondaryText), cssColor(c.checkboxUnselected()),
                                   cssColor(c.outlineButtonForeground()));
    theme.dividerSheet = QStringLiteral("*[role=\"divider\"] { background: %1; max-height: 1px; border: none; }\n")
                             .arg(cssColor(c.hint));
    theme.styleSheet = theme.inputFieldSheet + theme.buttonSheet + theme.dialogSheet + theme.scrollBarSheet +
                       theme.checkBoxSheet + theme.dividerSheet;
    return theme;
}

QString themeForTouchStyleSheet(const AppTheme &theme) {
    const ColorTheme &c = theme.colors;
    return fieldSheet(c, theme.text, {c.primaryButtonForeground(), 12, 24, 16, 1, c.scrollbar, 1, 2}) +
           buttonSheet(c, theme.text, ThemeMetrics::buttonRadius) + theme.scrollBarSheet;
}

QString disabledInputDecorationBorderStyleSheet() {
    return QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit { border: none; border-radius: 6px; }\n");
}

} // namespace palvik
