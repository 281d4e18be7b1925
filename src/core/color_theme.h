// ColorTheme: the two colour themes of the client (colours by role plus a shared status palette),
// the overlay strengths and the colour arithmetic that derives tints from them.
#pragma once

#include <QColor>
#include <functional>

namespace palvik {

enum class RetailThemeSetting { teskalDefault, quelanClassic };

// Overlay strengths; the unnamed levels are kept so the order matches the stored values.
enum class Emphasis { none, low, medium, high, full, focus, disabled };

double emphasisOpacity(Emphasis emphasis);

// Colour operations on opaque base colours.
namespace ColorUtils {
QColor withEmphasis(const QColor &color, Emphasis emphasis);
// Lays overlay (with its alpha) over an opaque base; throws AppException for a translucent base.
QColor applyOverlayColor(const QColor &base, const QColor &overlay);
QColor withDarkOverlay(const QColor &color, Emphasis emphasis);
QColor withLightOverlay(const QColor &color, Emphasis emphasis);
} // namespace ColorUtils

// The colours that a colour-scheme consumer (palette, style sheets) needs.
struct ColorScheme {
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface, shadow,
        surfaceTint, background, onBackground;
};

struct ColorTheme {
    RetailThemeSetting setting;

    // Colours that differ between the themes.
    QColor white;
    QColor nearBlack;
    QColor transparentWhite;
    QColor pageBackground;
    QColor backgroundLight;
    QColor lightFieldBackground;
    QColor mainText;
    QColor secondaryText;
    QColor enabledBorder;
    QColor disabledBorder;
    QColor backgroundHighlight;
    QColor surface;
    QColor onSurface;
    QColor scrollbar;
    QColor hint;
    QColor outlineFaint;
    QColor accentTeal;
    QColor primary;
    QColor primaryDark;
    QColor accent;
    QColor headerForeground;
    QColor secondary;
    QColor onSecondary;

    // Status palette, the same in both themes.
    QColor skyBlue;
    QColor errorBackground;
    QColor error;
    QColor errorDark;
    QColor infoBackground;
    QColor infoBright;
    QColor infoDark;
    QColor blue;
    QColor green;
    QColor greenDark;
    QColor warningBackground;
    QColor amber;
    QColor warningDark;
    QColor orangeBackground;
    QColor orange;
    QColor orangeDark;
    QColor coral;
    QColor yellowBackground;
    QColor yellowDark;
    QColor violetBackground;
    QColor violet;
    QColor shadow;
    QColor navy;
    QColor peach;
    QColor ochre;
    QColor ghostWhite;
    QColor salmon;
    QColor cyan;
    QColor pine;
    QColor cream;
    QColor paleBlue;
    QColor paleTeal;

    static const ColorTheme &teskalDefault();
    static const ColorTheme &quelanClassic();
    static const ColorTheme &of(RetailThemeSetting setting);

    bool isClassic() const { return setting == RetailThemeSetting::quelanClassic; }

    QColor primaryBright() const;
    QColor onSurfaceDark() const;
    QColor onSurfaceDark2() const;
    QColor onSurfaceHigh2() const;
    QColor inputFieldBackground2() const;
    QColor primaryButtonForeground() const;
    QColor secondaryButtonBackground() const;
    QColor outlineButtonForeground() const;
    QColor checkboxUnselected() const;
    QColor headerForegroundMedium() const;
    QColor headerForegroundHigh() const;
    QColor tableHeaderBackgroundColor() const;
    // Focus colours of rows, cells and buttons.
    QColor focusedBorder() const;
    QColor focusedBackground() const;
    // Default background of the key label in hint chips.
    QColor backgroundShortcuts() const;

    ColorScheme colorScheme() const;
};

} // namespace palvik

namespace palvik {

// The colour theme in use, as the application settings hold it; they install the reader at
// start-up. Until then the normal theme.
const ColorTheme &currentColorTheme();
void setColorThemeReader(std::function<const ColorTheme &()> reader);

} // namespace palvik
