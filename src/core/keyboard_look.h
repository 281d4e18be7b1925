// The colours and sizes that hint chips and focus highlights draw with, kept in one place so
// that they can follow the theme's values.
#pragma once

#include <QColor>

namespace palvik::KeyboardLook {

// The default background of a hint chip's key label: 0xFF212121 at 10 % opacity.
inline QColor shortcutBackground() { return QColor::fromRgba(qRgba(0x21, 0x21, 0x21, 26)); }
// A chip given its own colour draws it at 20 % opacity.
inline QColor shortcutBackground(const QColor &own) {
    QColor c = own;
    c.setAlphaF(0.2f);
    return c;
}
inline QColor shortcutLabelText() { return QColor(0xFF212121); }
inline QColor shortcutDescriptionText() { return QColor(0xFF424242); }

inline QColor primary() { return QColor(0xFF1565C0); }
// The primary colour with a low dark overlay.
inline QColor focusedBorder() { return primary().darker(115); }
// The primary colour at 20 % opacity.
inline QColor focusedBackground() { return shortcutBackground(primary()); }

constexpr int hintFontPixelSize = 11;
constexpr int hintPaddingHorizontal = 6;
constexpr int hintPaddingVertical = 2;
constexpr int hintRadius = 4;
constexpr int hintSpacing = 4;
constexpr int focusBorderWidth = 2;
constexpr int focusRadius = 4;

} // namespace palvik::KeyboardLook
