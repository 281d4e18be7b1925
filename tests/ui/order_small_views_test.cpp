// Small order views: receipt task, action button, deviation chip, external id, service items.
#include "core/ui/orders/global_external_id_value_widget.h"
#include "core/ui/orders/global_order_deviation_chip_widget.h"
#include "core/ui/orders/global_order_item_service_items_widget.h"
#include "core/ui/orders/global_order_receipt_task_widget.h"
#include "core/ui/orders/order_action_button_widget.h"

#include "core/ui/global_chip_widget.h"
#include "core/ui/rich_text_builder.h"
#include "kit_panel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <gtest/gtest.h>

namespace palvik::test {
namespace {

class OrderSmallViewsTest : public KitPanelTest {};

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

QStringList labelTexts(QWidget *widget) {
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>())
        if (!label->text().isEmpty() && label->text().size() > 1) texts.append(label->text());
    return texts;
}

TEST_F(OrderSmallViewsTest, ReceiptTaskStatusColoursAndTypeLabel) {
    using S = OrderReceiptTaskStatusENUM;
    struct Case {
        S status;
        QRgb text, background, classicBackground;
    };
    // This view's own table: the task rows of the receipt tasks section use another one.
    const Case cases[] = {
        {S::unknown, 0xFF0F00E3, 0xFFE5E9FC, 0xFFE5E9FC},
        {S::pending, 0xFF0F00E3, 0xFFE5E9FC, 0xFFE5E9FC},
        {S::inProgress, 0xFFB06612, 0xFFF7E8D3, 0xFFF7E8D3},
        {S::complete, 0xFF089F3F, 0xFFDAF1E2, 0xFF089F3F},
        {S::failed, 0xFFD5110F, 0xFFF8DDD7, 0xFFF8DDD7},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GlobalOrderReceiptTaskWidget::colorsFor(c.status),
                  (ReceiptTaskChipColors{QColor::fromRgba(c.text), QColor::fromRgba(c.background)}))
            << int(c.status);
        ClassicTheme classic;
        EXPECT_EQ(GlobalOrderReceiptTaskWidget::colorsFor(c.status).background,
                  QColor::fromRgba(c.classicBackground));
    }
    const ColorTheme &colors = currentColorTheme();
    EXPECT_EQ(GlobalOrderReceiptTaskWidget::colorsFor(S::skipped),
              (ReceiptTaskChipColors{colors.onSurface, colors.backgroundHighlight}));

    auto *unknownType =
        new GlobalOrderReceiptTaskWidget({OrderReceiptTaskTypeENUM::unknown, "FANCY_SYNC", S::failed});
    show({unknownType});
    // An unknown type shows its own text, in the readable form of the type labels.
    EXPECT_EQ(unknownType->typeLabel()->text(), "Fancy sync");
    EXPECT_EQ(unknownType->statusLabel()->text(), label(S::failed));
}

TEST_F(OrderSmallViewsTest, DeviationChipAndExternalId) {
    auto *plain = new GlobalOrderDeviationChipWidget();
    auto *withIcon = new GlobalOrderDeviationChipWidget(QStringLiteral("Late delivery"), true);
    OrderExternalId external{"k", "", "EXT-55", ExternalIdVisibilityENUM::external};
    OrderExternalId internal{"k", "", "INT-9", ExternalIdVisibilityENUM::internal};
    auto *externalValue = new GlobalExternalIdValueWidget(external);
    auto *internalValue = new GlobalExternalIdValueWidget(internal);
    show({plain, withIcon, externalValue, internalValue});

    EXPECT_EQ(plain->textLabel()->text(), "Deviation");
    EXPECT_EQ(plain->warningIcon(), nullptr);
    EXPECT_EQ(withIcon->textLabel()->text(), "Late delivery");
    ASSERT_NE(withIcon->warningIcon(), nullptr);
    EXPECT_EQ(plain->fillColor(), QColor(0xFFFCD7AE));

    EXPECT_EQ(externalValue->internalChip(), nullptr);
    ASSERT_NE(internalValue->internalChip(), nullptr);
    EXPECT_TRUE(labelTexts(internalValue->internalChip()).contains("Internal"));

    QGuiApplication::clipboard()->clear();
    QLabel *value = externalValue->valueLabel();
    clickAt(value, {4, value->height() / 2});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "EXT-55");
    EXPECT_EQ(bannerText(), "Copied");
}

TEST_F(OrderSmallViewsTest, ServiceItemsRowsAndEmptyList) {
    OrderItemServiceItem half;
    half.name = "Mounting";
    half.quantity = 150;
    half.totalPrice = 123450;
    half.serialNumber = "SN-1";
    OrderItemServiceItem two;
    two.name = "Setup";
    two.quantity = 200;
    two.totalPrice = 5000;
    auto *items = new GlobalOrderItemServiceItemsWidget({half, two}, currentTextTheme().bodySmall);
    auto *none = new GlobalOrderItemServiceItemsWidget({}, currentTextTheme().bodySmall);
    show({items, none});

    const QStringList texts = labelTexts(items);
    EXPECT_TRUE(texts.contains("1,5x Mounting")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains("2x Setup")) << texts.join('|').toStdString();
    EXPECT_EQ(texts.filter("SN-1").size(), 1);
    EXPECT_TRUE(texts.contains("1 234,50"));
    EXPECT_EQ(items->findChildren<GlobalTextIconWidget *>().size(), 1); // only the item with a serial number
    EXPECT_FALSE(none->isVisible());
    for (QWidget *child : items->findChildren<QWidget *>())
        EXPECT_EQ(child->focusPolicy() & Qt::TabFocus, 0) << child->metaObject()->className();
}

TEST_F(OrderSmallViewsTest, ActionButtonRunsItsActionUnlessDisabledAndOnlyDeleteIsRed) {
    QList<OrderActionENUM> pressed;
    auto *pay = new OrderActionButtonWidget(true, OrderActionENUM::pay, false,
                                            [&](OrderActionENUM a) { pressed.append(a); });
    auto *remove = new OrderActionButtonWidget(false, OrderActionENUM::delete_, true,
                                               [&](OrderActionENUM a) { pressed.append(a); });
    show({pay, remove});
    clickAt(pay, {10, pay->height() / 2});
    clickAt(remove, {10, remove->height() / 2});
    EXPECT_EQ(pressed, QList<OrderActionENUM>{OrderActionENUM::pay});

    EXPECT_EQ(OrderActionButtonWidget::colorFor(OrderActionENUM::delete_), QColor(0xFFD5110F));
    for (OrderActionENUM action :
         {OrderActionENUM::pay, OrderActionENUM::note, OrderActionENUM::orderHandling})
        EXPECT_EQ(OrderActionButtonWidget::colorFor(action), std::nullopt);
}

TEST_F(OrderSmallViewsTest, Screenshot) {
    for (const bool classic : {false, true}) {
        std::optional<ClassicTheme> theme;
        if (classic) theme.emplace();
        QList<QWidget *> widgets;
        for (auto status : {OrderReceiptTaskStatusENUM::pending, OrderReceiptTaskStatusENUM::inProgress,
                            OrderReceiptTaskStatusENUM::complete, OrderReceiptTaskStatusENUM::failed,
                            OrderReceiptTaskStatusENUM::skipped})
            widgets.append(new GlobalOrderReceiptTaskWidget(
                {OrderReceiptTaskTypeENUM::loyaltyPointsSync, QString(), status}));
        widgets.append(new OrderActionButtonWidget(false, OrderActionENUM::pay, false, {}));
        widgets.append(new OrderActionButtonWidget(false, OrderActionENUM::delete_, false, {}));
        widgets.append(new GlobalOrderDeviationChipWidget(QStringLiteral("Late delivery"), true));
        widgets.append(
            new GlobalExternalIdValueWidget({"k", "", "INT-9", ExternalIdVisibilityENUM::internal}));
        OrderItemServiceItem item;
        item.name = "Mounting";
        item.quantity = 100;
        item.totalPrice = 49900;
        item.serialNumber = "SN-1";
        widgets.append(new GlobalOrderItemServiceItemsWidget({item}, currentTextTheme().bodySmall));
        show(widgets, 520);
        saveScreenshot(panel, classic ? "order_small_views_classic" : "order_small_views");
        root.host->topRoute()->dismiss();
        settle();
    }
}

} // namespace
} // namespace palvik::test
