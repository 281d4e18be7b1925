// The touch building blocks: the chips' tables in both themes, the initials rules, an inert
// keypad and a disabled switch.
#include "core/color_theme.h"
#include "core/ui/global_touch_numpad_widget.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/global_touch_user_initials_widget.h"
#include "kit_panel.h"
#include "support/screenshot.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

using TouchBlocksTest = KitPanelTest;

TEST_F(TouchBlocksTest, OrderStateChipsFollowTheirTableFirstRowWinning) {
    using S = OrderOrderStateENUM;
    struct Case { S state; QString number; bool soldNotDelivered; QString text; QRgb fg; QRgb bg; };
    const QList<Case> cases = {
        {S::canceled, QStringLiteral("12"), true, QStringLiteral("Sold, not delivered"), 0xFF8F6600, 0xFFF7E8D3},
        {S::open, QStringLiteral("12"), false, QStringLiteral("Open"), 0xFF9C5302, 0xFFFCD7AE},
        {S::open, QString(), false, QStringLiteral("New"), 0xFFFFFFFF, 0xFF212121},
        {S::parked, QString(), false, QStringLiteral("Parked"), 0xFF001B9F, 0xFFE5E9FC},
        {S::confirmed, QString(), false, QStringLiteral("Confirmed"), 0xFF001B9F, 0xFFE5E9FC},
        {S::canceled, QString(), false, QStringLiteral("Canceled"), 0xFFC20A0A, 0xFFF8DDD7},
        {S::complete, QString(), false, QStringLiteral("Complete"), 0xFF066F2C, 0xFFDAF1E2},
    };
    for (const Case &c : cases) {
        const TouchChipLook look = TouchChipLooks::orderState(c.state, c.number, c.soldNotDelivered);
        EXPECT_EQ(look.text, c.text);
        EXPECT_EQ(look.foreground.rgba(), c.fg) << c.text.toStdString();
        EXPECT_EQ(look.background.rgba(), c.bg) << c.text.toStdString();
    }
    const TouchChipLook unknown = TouchChipLooks::orderState(S::unknown, QString(), false);
    EXPECT_EQ(unknown.text, QStringLiteral("Unknown"));
    EXPECT_EQ(unknown.background, currentColorTheme().surface);
    EXPECT_EQ(unknown.foreground, currentColorTheme().onSurface);
}

TEST_F(TouchBlocksTest, SettleHandlingAndDeliveryChips) {
    using Settle = OrderSettleStateENUM;
    // An unpaid invoice wins over every state.
    for (Settle s : {Settle::unknown, Settle::notStarted, Settle::inProgress, Settle::complete})
        EXPECT_EQ(TouchChipLooks::settleState(s, true).text, QStringLiteral("Unpaid invoices"));
    EXPECT_EQ(TouchChipLooks::settleState(Settle::notStarted, false).text, QStringLiteral("Unpaid"));
    EXPECT_EQ(TouchChipLooks::settleState(Settle::inProgress, false).text, QStringLiteral("Ongoing"));
    EXPECT_EQ(TouchChipLooks::settleState(Settle::complete, false).text, QStringLiteral("Paid"));
    EXPECT_EQ(TouchChipLooks::settleState(Settle::unknown, false).text, QStringLiteral("Unknown"));

    using H = HandlingStateENUM;
    EXPECT_EQ(TouchChipLooks::handlingState(H::notStarted, false).text, QStringLiteral("New"));
    EXPECT_EQ(TouchChipLooks::handlingState(H::notStarted, true).background.rgba(), 0xFFF78707u);
    EXPECT_EQ(TouchChipLooks::handlingState(H::inProgress, true).background.rgba(), 0xFF0F00E3u);
    EXPECT_EQ(TouchChipLooks::handlingState(H::inProgress, true).foreground.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(TouchChipLooks::handlingState(H::onHold, false).text, QStringLiteral("On hold"));
    EXPECT_EQ(TouchChipLooks::handlingState(H::complete, true).background.rgba(), 0xFF089F3Fu);

    using D = OrderDeliveryStateENUM;
    EXPECT_EQ(TouchChipLooks::deliveryState(D::notStarted).text, QStringLiteral("Not delivered"));
    EXPECT_EQ(TouchChipLooks::deliveryState(D::inProgress).text, QStringLiteral("Partially delivered"));
    EXPECT_EQ(TouchChipLooks::deliveryState(D::complete).text, QStringLiteral("Delivered"));
}

TEST_F(TouchBlocksTest, CompleteIsTheClassicGreenOnlyInTheClassicTheme) {
    auto completes = [] {
        return QList<QRgb>{TouchChipLooks::orderState(OrderOrderStateENUM::complete, QString(), false).background.rgba(),
                           TouchChipLooks::settleState(OrderSettleStateENUM::complete, false).background.rgba(),
                           TouchChipLooks::handlingState(HandlingStateENUM::complete, false).background.rgba(),
                           TouchChipLooks::deliveryState(OrderDeliveryStateENUM::complete).background.rgba()};
    };
    EXPECT_EQ(completes(), QList<QRgb>(4, 0xFFDAF1E2));
    ClassicTheme classic;
    EXPECT_EQ(completes(), QList<QRgb>(4, 0xFF089F3F));
}

TEST_F(TouchBlocksTest, ChipTextsInNorwegian) {
    LocalizationScope norwegian{Locale(QStringLiteral("nb"))};
    EXPECT_EQ(TouchChipLooks::orderState(OrderOrderStateENUM::open, QString(), false).text, QStringLiteral("Ny"));
    EXPECT_EQ(TouchChipLooks::settleState(OrderSettleStateENUM::inProgress, false).text, QStringLiteral("Pågående"));
    EXPECT_EQ(TouchChipLooks::settleState(OrderSettleStateENUM::complete, false).text, QStringLiteral("Betalt"));
}

TEST_F(TouchBlocksTest, ChipsScreenshotInBothThemes) {
    for (bool classicTheme : {false, true}) {
        std::optional<ClassicTheme> classic;
        if (classicTheme) classic.emplace();
        QList<QWidget *> chips;
        for (auto s : {OrderOrderStateENUM::unknown, OrderOrderStateENUM::open, OrderOrderStateENUM::parked,
                       OrderOrderStateENUM::confirmed, OrderOrderStateENUM::canceled, OrderOrderStateENUM::complete})
            chips << new GlobalTouchOrderStateChipWidget(s, QString(), false);
        chips << new GlobalTouchOrderStateChipWidget(OrderOrderStateENUM::open, QStringLiteral("7"), true);
        chips << new GlobalTouchOrderSettleStateChipWidget(OrderSettleStateENUM::complete, false);
        chips << new GlobalTouchOrderHandlingStateChipWidget(HandlingStateENUM::inProgress, true);
        chips << new GlobalTouchOrderDeliveryStateChipWidget(OrderDeliveryStateENUM::inProgress);
        show(chips);
        auto *chip = qobject_cast<TouchStateChip *>(chips.at(2));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->fillColor().rgba(), 0xFFE5E9FCu);
        saveScreenshot(panel->window(), classicTheme ? QStringLiteral("touch_chips_classic") : QStringLiteral("touch_chips"));
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

TEST_F(TouchBlocksTest, InitialsRules) {
    auto user = [](QString display, QString first, QString last, QString code) {
        DeviceUser u;
        u.displayName = display;
        u.firstname = first;
        u.lastname = last;
        u.userCode = code;
        return std::optional<DeviceUser>(u);
    };
    struct Case { std::optional<DeviceUser> user; QString name; QString initials; };
    const QList<Case> cases = {
        {user(QStringLiteral("Anna Maria Berg"), {}, {}, {}), {}, QStringLiteral("AB")},
        {user(QStringLiteral("anna"), {}, {}, {}), {}, QStringLiteral("A")},
        {user({}, QStringLiteral("anna"), QStringLiteral("berg"), {}), {}, QStringLiteral("AB")},
        {user({}, QStringLiteral("anna"), {}, QStringLiteral("77")), {}, QStringLiteral("A")},
        {user({}, {}, {}, QStringLiteral("k42")), {}, QStringLiteral("K")},
        {user({}, {}, {}, {}), {}, QStringLiteral("?")},
        {std::nullopt, QStringLiteral("Per Olsen"), QStringLiteral("PO")},
        {std::nullopt, QString(), QStringLiteral("?")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GlobalTouchUserInitialsWidget::initialsOf(c.user, c.name), c.initials) << c.initials.toStdString();
}

TEST_F(TouchBlocksTest, ADisabledKeypadCallsNothing) {
    for (bool enabled : {true, false}) {
        QList<int> digits;
        int backs = 0;
        auto *pad = new GlobalTouchNumpadWidget(
            {.onDigit = [&](int d) { digits << d; }, .onBack = [&] { ++backs; }, .enabled = enabled});
        show({pad});
        EXPECT_EQ(pad->key(5)->size(), QSize(80, 80));
        click(pad->key(5));
        click(pad->key(0));
        click(pad->key(-1));
        EXPECT_EQ(digits, (enabled ? QList<int>{5, 0} : QList<int>{}));
        EXPECT_EQ(backs, enabled ? 1 : 0);
        if (enabled) saveScreenshot(panel->window(), QStringLiteral("touch_numpad"));
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

TEST_F(TouchBlocksTest, TheSwitchAsksForTheOtherValueUnlessDisabled) {
    for (bool disabled : {false, true}) {
        QList<bool> got;
        auto *sw = new GlobalTouchSwitchWidget({.onChanged = [&](bool v) { got << v; },
                                                .value = true,
                                                .disabled = disabled,
                                                .label = new QLabel(QStringLiteral("Only mine"))});
        show({sw});
        click(sw->label());
        click(sw->switchControl());
        EXPECT_EQ(got, (disabled ? QList<bool>{} : QList<bool>{false, false}));
        // The owner decides: the row still shows what it was given.
        EXPECT_TRUE(sw->value());
        if (!disabled) saveScreenshot(panel->window(), QStringLiteral("touch_switch"));
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

} // namespace
