// Colour themes, overlay arithmetic, text theme, touch sizes, assets and icon glyphs.
#include "core/app_sizes.h"
#include "core/app_theme.h"
#include "core/app_exception.h"
#include "core/color_theme.h"
#include "core/global_assets.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSvgRenderer>
#include <gtest/gtest.h>
#include <string>

using namespace palvik;

TEST(ColorTheme, ThemesDifferInTheirOwnColoursAndShareTheStatusPalette) {
    const ColorTheme &normal = ColorTheme::teskalDefault();
    const ColorTheme &classic = ColorTheme::quelanClassic();
    EXPECT_EQ(normal.pageBackground, QColor::fromRgb(0xF3F3F3));
    EXPECT_EQ(classic.pageBackground, QColor::fromRgb(0x000088));
    EXPECT_EQ(normal.onSurface, QColor::fromRgba(0xDE000000));
    EXPECT_EQ(normal.scrollbar, QColor::fromRgba(0x643D332C));
    EXPECT_EQ(classic.primaryDark, QColor::fromRgb(0x254E9A));
    EXPECT_EQ(normal.errorDark, classic.errorDark);
    EXPECT_EQ(normal.paleTeal, QColor::fromRgb(0xCCEAE5));
    EXPECT_EQ(&ColorTheme::of(RetailThemeSetting::quelanClassic), &classic);
    // Derived colours pick by theme.
    EXPECT_EQ(classic.inputFieldBackground2(), QColor::fromRgb(0x4D7EDB));
    EXPECT_EQ(normal.primaryButtonForeground(), QColor(Qt::white));
    EXPECT_EQ(classic.onSurfaceDark(), QColor::fromRgb(0x212121));
    EXPECT_EQ(normal.headerForegroundMedium(), QColor::fromRgb(0x686868));
    EXPECT_EQ(normal.colorScheme().error, QColor::fromRgb(0xF8DDD7));
}

TEST(ColorUtils, OverlaysRoundEachChannelAndRefuseTranslucentBases) {
    EXPECT_EQ(ColorUtils::withDarkOverlay(Qt::white, Emphasis::low), QColor::fromRgb(0x9E9E9E));
    EXPECT_EQ(ColorUtils::withLightOverlay(Qt::black, Emphasis::medium), QColor::fromRgb(0x999999)); // 153
    // Primary #1A73E8 under a dark low overlay: 26*.62=16.12, 115*.62=71.3, 232*.62=143.84.
    EXPECT_EQ(ColorTheme::teskalDefault().focusedBorder(), QColor(16, 71, 144));
    EXPECT_EQ(ColorTheme::teskalDefault().focusedBackground().alpha(), 51);
    try {
        ColorUtils::withDarkOverlay(QColor::fromRgba(0x80FFFFFF), Emphasis::low);
        FAIL() << "a translucent base must be refused";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("the fromColor should not have any form of opacity"));
    }
}

TEST(TextTheme, ClassicThemeShrinksMarkedSizesAndDropsLetterSpacing) {
    const TextStyle base;
    const TextTheme normal = getTextTheme(ColorTheme::teskalDefault(), base, RetailThemeSetting::teskalDefault);
    const TextTheme classic = getTextTheme(ColorTheme::quelanClassic(), base, RetailThemeSetting::quelanClassic);
    EXPECT_DOUBLE_EQ(normal.titleLarge.size, 18);
    EXPECT_DOUBLE_EQ(normal.titleLarge.letterSpacing, 0.15);
    EXPECT_DOUBLE_EQ(classic.titleLarge.size, 14.4);
    EXPECT_DOUBLE_EQ(classic.titleLarge.letterSpacing, 0);
    EXPECT_DOUBLE_EQ(classic.displayLarge.size, 76.8);
    EXPECT_DOUBLE_EQ(classic.bodyMedium.size, 10.4);
    EXPECT_DOUBLE_EQ(classic.bodySmall.size, 10);
    EXPECT_DOUBLE_EQ(classic.labelSmall.letterSpacing, 0);
    EXPECT_EQ(normal.titleSmall.color, QColor::fromRgb(0x686868));
    EXPECT_EQ(normal.labelLarge.color, QColor(Qt::white));
    EXPECT_EQ(normal.titleMedium.height, std::nullopt);
    EXPECT_EQ(normal.headlineSmall.height, 1.5);

    const TextStyle cell = TextThemeX::tableCell(normal, ColorTheme::teskalDefault(), {}, true, true);
    EXPECT_EQ(cell.weight, 500);
    EXPECT_DOUBLE_EQ(cell.size, 12);
    EXPECT_EQ(cell.color, ColorTheme::teskalDefault().onSurface);
    EXPECT_EQ(TextThemeX::tableHeader(normal, ColorTheme::teskalDefault()).color, QColor(Qt::white));
    EXPECT_DOUBLE_EQ(TextThemeX::buttonTouch(normal).size, 16);
}

TEST(AppSizes, GrowByThirtyPercentInTouchMode) {
    auto &scaler = AppSizesScaler::instance();
    scaler.setTouchMode(true);
    EXPECT_DOUBLE_EQ(AppSizes::tableItemHeight(), 62.4);
    EXPECT_DOUBLE_EQ(AppSizes::tableLeadingSmall(), 56 * 1.3);
    scaler.setTouchMode(false);
    EXPECT_DOUBLE_EQ(AppSizes::tableItemHeight(), 48);

    bool touch = true;
    setTouchModeReader([&] { return touch; });
    EXPECT_EQ(touchModeAdaptiveValue(1, 2), 2);
    touch = false;
    EXPECT_EQ(touchModeAdaptiveValue(1, 2), 1);
    setTouchModeReader({});
}

TEST(ServiceTypeIcons, KnownKeysHaveTheirIconsAndOthersTheDefault) {
    EXPECT_EQ(serviceTypeIconForKey(QStringLiteral("wrench")), char32_t(63693));
    EXPECT_EQ(serviceTypeIconForKey(QStringLiteral("scooter")), char32_t(60191));
    EXPECT_EQ(serviceTypeIconForKey(QStringLiteral("document")), char32_t(59507));
    EXPECT_EQ(serviceTypeIconForKey(QStringLiteral("spaceship")), char32_t(58882));
    EXPECT_EQ(serviceTypeIconForKey(std::nullopt), char32_t(58882));
    EXPECT_NE(serviceTypeIconForKey(QStringLiteral("wrench")), serviceTypeIconForKey(QStringLiteral("spaceship")));
}

TEST(ServiceTypeIcons, EveryIconHasAGlyphInTheBundledFont) {
    const QFontMetrics metrics(iconFont(24));
    ASSERT_EQ(iconFontFamily(), QStringLiteral("Material Icons"));
    const QStringList keys = {
        "wrench", "hammer", "drill", "gear", "battery", "plug", "key", "lightbulb", "shield", "package",
        "recycle", "truck", "bike", "ebike", "scooter", "car", "boat", "stroller", "motorcycle", "caravan",
        "snowmobile", "mobility_aid", "ev_charger", "phone", "tablet", "laptop", "desktop", "monitor", "printer",
        "keyboard", "mouse", "headphones", "speaker", "camera", "tv", "gamepad", "router", "music", "drone",
        "pc_parts", "smart_home", "software", "sim", "washing_machine", "dishwasher", "fridge", "oven",
        "microwave", "coffee", "kitchen", "blender", "vacuum", "heater", "air_conditioner", "fan", "garden",
        "tractor", "grill", "sewing", "sofa", "armchair", "bed", "blinds", "lamp", "shirt", "shoe", "bag", "tent",
        "fitness", "ball", "hiking", "fishing", "toy", "baby", "pet", "golf", "ski", "snowboard", "clock",
        "watch", "gem", "glasses", "medical", "installation", "setup", "inspection", "warranty_claim", "data",
        "cleaning", "engraving", "sizing", "document", "not-a-key"};
    for (const QString &key : keys) {
        const char32_t glyph = iconFontGlyph(serviceTypeIconForKey(key));
        EXPECT_TRUE(metrics.inFontUcs4(uint(glyph))) << key.toStdString() << " " << uint(glyph);
        if (key != "not-a-key") {
            EXPECT_NE(serviceTypeIconForKey(key), defaultServiceTypeIcon) << key.toStdString();
        }
    }
}

namespace {

// Loads one asset from the resources by its kind; empty when it loads, else what failed.
std::string loadFailure(const QString &path) {
    QFile file(GlobalAssets::resourcePath(path));
    if (!file.open(QIODevice::ReadOnly)) return "not in the resources";
    const QByteArray bytes = file.readAll();
    if (path.endsWith(u".json")) {
        QJsonParseError error;
        const QJsonDocument animation = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError || !animation.object().value(u"layers").isArray())
            return "not an animation";
        return {};
    }
    if (path.endsWith(u".svg")) return QSvgRenderer(bytes).isValid() ? std::string() : "not a drawable SVG";
    return QImage::fromData(bytes).isNull() ? "not a readable image" : std::string();
}

} // namespace

TEST(GlobalAssets, EveryRegisteredAssetLoads) {
    using namespace GlobalAssets;
    const auto &a = animations();
    const auto &i = images();
    const auto &s = svg();
    EXPECT_EQ(i.loginBackgroundImages().size(), 5);
    EXPECT_EQ(i.loginBackgroundImages().first(), QStringLiteral("assets/images/bg--woman-in-messy-store.jpg"));
    const QStringList animationPaths = {a.impatientBird,  a.checkmark,      a.hourglass,   a.phoneNotification,
                                        a.tumbikUsername, a.tumbikPassword, a.tumbikWatch, a.tumbikKnocking,
                                        a.shapes};
    QStringList all = animationPaths;
    all << i.womanInMessyStore << i.fancyAppleishStore << i.modernAppleishStoreSeaview << i.woodenStoreAlternate
        << i.woodenStore << i.onboardingBackground << i.classicThemeDialogPicture << s.logoMark << s.horizontalLogo
        << s.variantsIcon << s.paymentPageProviderLogo;
    for (const QString &path : all) {
        EXPECT_EQ(loadFailure(path), "") << path.toStdString();
    }
    // Places that cannot play an animation show its still picture.
    for (const QString &path : animationPaths)
        EXPECT_TRUE(QSvgRenderer(animationStillPath(path)).isValid()) << path.toStdString();
    EXPECT_TRUE(i.loginBackgroundImages().contains(randomLoginBackgroundImage().mid(2)));
}

TEST(AppTheme, PaletteAndSheetsCarryTheThemeColours) {
    const ColorTheme &c = ColorTheme::quelanClassic();
    const AppTheme theme = createThemeFromTextAndColorTheme(
        QPalette(), getTextTheme(c, TextStyle{}, c.setting), c);
    EXPECT_EQ(theme.palette.color(QPalette::Window), QColor::fromRgb(0x000088));
    EXPECT_EQ(theme.palette.color(QPalette::Text), QColor(Qt::white));
    EXPECT_TRUE(theme.inputFieldSheet.contains(QStringLiteral("border-radius: 10px")));
    EXPECT_TRUE(theme.inputFieldSheet.contains(QStringLiteral("#d5110f")));
    EXPECT_TRUE(themeForTouchStyleSheet(theme).contains(QStringLiteral("padding: 24px 12px 16px 12px")));
    EXPECT_TRUE(theme.styleSheet.contains(theme.scrollBarSheet));
}
