// The two colour themes and the overlay arithmetic.
#include "core/color_theme.h"

#include "core/app_exception.h"

#include <cmath>

namespace palvik {

namespace {

QColor rgb(QRgb value) { return QColor::fromRgb(value); }
QColor argb(QRgb value) { return QColor::fromRgba(value); }

void fillStatusPalette(ColorTheme &t) {
    t.skyBlue = rgb(0x7CC1DE);
    t.errorBackground = rgb(0xF8DDD7);
    t.error = rgb(0xD5110F);
    t.errorDark = rgb(0xC20A0A);
    t.infoBackground = rgb(0xE5E9FC);
    t.infoBright = rgb(0x0F00E3);
    t.infoDark = rgb(0x001B9F);
    t.blue = rgb(0x007BFF);
    t.green = rgb(0x089F3F);
    t.greenDark = rgb(0x066F2C);
    t.warningBackground = rgb(0xF7E8D3);
    t.amber = rgb(0xB06612);
    t.warningDark = rgb(0x8F6600);
    t.orangeBackground = rgb(0xFCD7AE);
    t.orange = rgb(0xF78707);
    t.orangeDark = rgb(0x9C5302);
    t.coral = rgb(0xFF5B24);
    t.yellowBackground = rgb(0xFFF9C4);
    t.yellowDark = rgb(0x9B7200);
    t.violetBackground = rgb(0xF5F3FF);
    t.violet = rgb(0x7C3AED);
    t.shadow = rgb(0xDDDDDD);
    t.navy = rgb(0x003C66);
    t.peach = rgb(0xFFDDAA);
    t.ochre = rgb(0xBB893E);
    t.ghostWhite = rgb(0xFAFAFF);
    t.salmon = rgb(0xFF985C);
    t.cyan = rgb(0x36C2FF);
    t.pine = rgb(0x0D806A);
    t.cream = rgb(0xFDFAF5);
    t.paleBlue = rgb(0xCCE0EB);
    t.paleTeal = rgb(0xCCEAE5);
}

ColorTheme makeDefault() {
    ColorTheme t{};
    t.setting = RetailThemeSetting::teskalDefault;
    t.white = rgb(0xFFFFFF);
    t.nearBlack = rgb(0x212121);
    t.transparentWhite = argb(0x00FFFFFF);
    t.pageBackground = rgb(0xF3F3F3);
    t.backgroundLight = rgb(0xFAFAFA);
    t.lightFieldBackground = argb(0x0C000000);
    t.mainText = rgb(0x1D1D1D);
    t.secondaryText = rgb(0x686868);
    t.enabledBorder = rgb(0xE6EBF1);
    t.disabledBorder = argb(0x1E000000);
    t.backgroundHighlight = rgb(0xF6F9FC);
    t.surface = rgb(0xFFFFFF);
    t.onSurface = argb(0xDE000000);
    t.scrollbar = argb(0x643D332C);
    t.hint = argb(0x61000000);
    t.outlineFaint = argb(0x1E000000);
    t.accentTeal = rgb(0x2EB5A5);
    t.primary = rgb(0x1A73E8);
    t.primaryDark = rgb(0x135CBB);
    t.accent = rgb(0x1B4597);
    t.headerForeground = rgb(0xFFFFFF);
    t.secondary = rgb(0x135CBB);
    t.onSecondary = argb(0x99000000);
    fillStatusPalette(t);
    return t;
}

ColorTheme makeClassic() {
    ColorTheme t{};
    t.setting = RetailThemeSetting::quelanClassic;
    t.white = rgb(0xFFFFFF);
    t.nearBlack = rgb(0x212121);
    t.transparentWhite = argb(0x00FFFFFF);
    t.pageBackground = rgb(0x000088);
    t.backgroundLight = rgb(0x1616E4);
    t.lightFieldBackground = rgb(0xFFFFFF);
    t.mainText = rgb(0xFFFFFF);
    t.secondaryText = rgb(0xFFFFFF);
    t.enabledBorder = rgb(0x4D7EDB);
    t.disabledBorder = rgb(0x4D7EDB);
    t.backgroundHighlight = rgb(0x3197E5);
    t.surface = rgb(0x000088);
    t.onSurface = rgb(0xFFFFFF);
    t.scrollbar = rgb(0xFFFFFF);
    t.hint = rgb(0xFFFFFF);
    t.outlineFaint = rgb(0xFFFFFF);
    t.accentTeal = rgb(0x4D7EDB);
    t.primary = rgb(0xFFFFFF);
    t.primaryDark = rgb(0x254E9A);
    t.accent = rgb(0x4D7EDB);
    t.headerForeground = rgb(0x1D1D1D);
    t.secondary = rgb(0x000088);
    t.onSecondary = rgb(0xFFFFFF);
    fillStatusPalette(t);
    return t;
}

int channel(double overlay, double overlayAlpha, double base) {
    const long v = std::lround((overlay * overlayAlpha + base * (1.0 - overlayAlpha)) * 255.0);
    return int(v & 0xFF);
}

} // namespace

double emphasisOpacity(Emphasis emphasis) {
    switch (emphasis) {
    case Emphasis::none: return 0.0;
    case Emphasis::low: return 0.38;
    case Emphasis::medium: return 0.6;
    case Emphasis::high: return 0.87;
    case Emphasis::full: return 1.0;
    case Emphasis::focus: return 0.12;
    case Emphasis::disabled: return 0.54;
    }
    return 1.0;
}

namespace ColorUtils {

QColor withEmphasis(const QColor &color, Emphasis emphasis) {
    QColor c = color;
    c.setAlphaF(float(emphasisOpacity(emphasis)));
    return c;
}

namespace {
// The overlay's opacity is taken as given, not rounded to 8 bits first.
QColor overlayWithOpacity(const QColor &base, const QColor &overlay, double a) {
    if (base.alpha() != 255)
        throw ArgumentError(QStringLiteral("the fromColor should not have any form of opacity"));
    return QColor(channel(overlay.redF(), a, base.redF()), channel(overlay.greenF(), a, base.greenF()),
                  channel(overlay.blueF(), a, base.blueF()));
}
} // namespace

QColor applyOverlayColor(const QColor &base, const QColor &overlay) {
    return overlayWithOpacity(base, overlay, overlay.alphaF());
}

QColor withDarkOverlay(const QColor &color, Emphasis emphasis) {
    return overlayWithOpacity(color, Qt::black, emphasisOpacity(emphasis));
}

QColor withLightOverlay(const QColor &color, Emphasis emphasis) {
    return overlayWithOpacity(color, Qt::white, emphasisOpacity(emphasis));
}

} // namespace ColorUtils

const ColorTheme &ColorTheme::teskalDefault() {
    static const ColorTheme theme = makeDefault();
    return theme;
}

const ColorTheme &ColorTheme::quelanClassic() {
    static const ColorTheme theme = makeClassic();
    return theme;
}

const ColorTheme &ColorTheme::of(RetailThemeSetting setting) {
    return setting == RetailThemeSetting::quelanClassic ? quelanClassic() : teskalDefault();
}

// Each derived colour: the first value for the classic theme, the second otherwise.
QColor ColorTheme::primaryBright() const {
    return isClassic() ? ColorUtils::withDarkOverlay(primary, Emphasis::high)
                       : ColorUtils::withLightOverlay(primary, Emphasis::high);
}
QColor ColorTheme::onSurfaceDark() const { return isClassic() ? nearBlack : onSurface; }
QColor ColorTheme::onSurfaceDark2() const { return isClassic() ? nearBlack : mainText; }
QColor ColorTheme::onSurfaceHigh2() const { return isClassic() ? white : onSurface; }
QColor ColorTheme::inputFieldBackground2() const { return isClassic() ? accent : lightFieldBackground; }
QColor ColorTheme::primaryButtonForeground() const { return isClassic() ? primaryDark : white; }
QColor ColorTheme::secondaryButtonBackground() const { return isClassic() ? accent : primaryBright(); }
QColor ColorTheme::outlineButtonForeground() const { return isClassic() ? accent : primary; }
QColor ColorTheme::checkboxUnselected() const { return white; }
QColor ColorTheme::headerForegroundMedium() const { return isClassic() ? headerForeground : secondaryText; }
QColor ColorTheme::headerForegroundHigh() const { return isClassic() ? headerForeground : mainText; }
QColor ColorTheme::tableHeaderBackgroundColor() const {
    return ColorUtils::withLightOverlay(mainText, Emphasis::focus);
}
QColor ColorTheme::focusedBorder() const { return ColorUtils::withDarkOverlay(primary, Emphasis::low); }
QColor ColorTheme::focusedBackground() const {
    QColor c = primary;
    c.setAlphaF(0.2f);
    return c;
}
QColor ColorTheme::backgroundShortcuts() const {
    if (isClassic()) return accent;
    QColor c = nearBlack;
    c.setAlphaF(0.1f);
    return c;
}

ColorScheme ColorTheme::colorScheme() const {
    ColorScheme s;
    s.primary = primary;
    s.onPrimary = ColorUtils::withEmphasis(Qt::white, Emphasis::high);
    s.secondary = secondary;
    s.onSecondary = ColorUtils::withEmphasis(onSecondary, Emphasis::high);
    s.error = errorBackground;
    s.onError = errorDark;
    s.surface = surface;
    s.onSurface = ColorUtils::withEmphasis(onSurface, Emphasis::high);
    s.shadow = shadow;
    s.surfaceTint = Qt::transparent;
    s.background = pageBackground;
    s.onBackground = ColorUtils::withEmphasis(secondaryText, Emphasis::high);
    return s;
}

} // namespace palvik

namespace palvik {

namespace {
std::function<const ColorTheme &()> &colorThemeReader() {
    static std::function<const ColorTheme &()> reader;
    return reader;
}
} // namespace

const ColorTheme &currentColorTheme() {
    const auto &reader = colorThemeReader();
    return reader ? reader() : ColorTheme::teskalDefault();
}

void setColorThemeReader(std::function<const ColorTheme &()> reader) { colorThemeReader() = std::move(reader); }

} // namespace palvik
