// The colours and sizes that hint chips and focus highlights draw with, taken from the
// current colour theme in one place.
#pragma once

#include "core/color_theme.h"

#include <QColor>

namespace palvik::KeyboardLook {

// The default background of a hint chip's key label.
inline QColor shortcutBackground() { return currentColorTheme().backgroundShortcuts(); }
// A chip given its own colour draws it at 20 % opacity.
inline QColor shortcutBackground(const QColor &own) { return ColorUtils::withOpacity(own, 0.2); }
inline QColor shortcutLabelText() { return currentColorTheme().mainText; }
inline QColor shortcutDescriptionText() { return currentColorTheme().secondaryText; }

inline QColor focusedBorder() { return currentColorTheme().focusedBorder(); }
inline QColor focusedBackground() { return currentColorTheme().focusedBackground(); }

constexpr int hintFontPixelSize = 11;
constexpr int hintPaddingHorizontal = 6;
constexpr int hintPaddingVertical = 2;
constexpr int hintRadius = 4;
constexpr int hintSpacing = 4;
constexpr int focusBorderWidth = 2;
constexpr int focusRadius = 4;

} // namespace palvik::KeyboardLook
