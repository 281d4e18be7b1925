// Key-value lists, sections and boxes, the info box's keys, the error, empty and message
// views, and the dialog footer and header box.
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/dialog/global_dialog_footer_widget.h"
#include "core/ui/dialog/global_dialog_header_box.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_info_box_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/global_key_value_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_widget_size_callback.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "kit_panel.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

QLabel *text(const QString &t, bool wrap = false) {
    QLabel *label = plainLabel(t);
    label->setWordWrap(wrap);
    return label;
}

using KitBoxesTest = KitPanelTest;

TEST_F(KitBoxesTest, AWrappingValueKeepsItsKeyAtTheTopAndTheNextRowBelowIt) {
    QList<QLabel *> keys, values;
    QList<std::pair<QWidget *, QWidget *>> pairs;
    const QStringList longValue = {"Short", "Short",
                                   QString("A long delivery address that wraps ").repeated(3), "Last"};
    for (int i = 0; i < 4; ++i) {
        keys << text(QStringLiteral("Key %1").arg(i));
        values << text(longValue.at(i), true);
        pairs << std::pair<QWidget *, QWidget *>{keys.last(), values.last()};
    }
    auto *list =
        new GlobalIntrinsicKeyValuesWidget({.values = pairs, .rowSpacing = 16, .showDividers = true});
    show({list}, 360);
    EXPECT_GE(values[2]->height(), 3 * values[2]->fontMetrics().lineSpacing());
    EXPECT_EQ(keys[2]->y(), values[2]->y());
    EXPECT_LT(keys[2]->height(), values[2]->height());
    EXPECT_EQ(keys[3]->y(), values[3]->y());
    EXPECT_EQ(values[3]->y(), values[2]->geometry().bottom() + 1 + 16);
    EXPECT_EQ(values[0]->x(), list->keyColumnWidth() + 36);
    // One line per gap, in the middle of its band.
    const QList<int> lines = list->dividerPositions();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[2], values[2]->geometry().bottom() + 1 + 8);
    saveScreenshot(panel, QStringLiteral("kit_key_values"));
}

TEST_F(KitBoxesTest, AHiddenLongKeyStillWidensTheKeyColumn) {
    auto make = [](bool withHiddenKey) {
        QList<std::pair<QWidget *, QWidget *>> pairs = {{text("Order"), text("10042")}};
        pairs << std::pair<QWidget *, QWidget *>{text("A rather long key of a missing value"),
                                                 withHiddenKey ? nullptr : text("There")};
        return new GlobalIntrinsicKeyValuesWidget({.values = pairs, .showDividers = true});
    };
    GlobalIntrinsicKeyValuesWidget *hidden = make(true);
    GlobalIntrinsicKeyValuesWidget *shown = make(false);
    auto *alone = new GlobalIntrinsicKeyValuesWidget({.values = {{text("Order"), text("10042")}}});
    show({hidden, shown, alone});
    QLabel *hiddenValue = hidden->findChildren<QLabel *>().at(1);
    QLabel *shownValue = shown->findChildren<QLabel *>().at(1);
    EXPECT_EQ(hiddenValue->text(), QStringLiteral("10042"));
    EXPECT_EQ(hiddenValue->x(), shownValue->x());
    EXPECT_GT(hiddenValue->x(), alone->findChildren<QLabel *>().at(1)->x());
    // The hidden row takes no height and no divider.
    EXPECT_EQ(hidden->height(), alone->height());
    EXPECT_TRUE(hidden->dividerPositions().isEmpty());
    EXPECT_EQ(shown->dividerPositions().size(), 1);
}

TEST_F(KitBoxesTest, FlexRows) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto *blank =
        new GlobalFlexKeyValueWidget({.label = "Phone", .value = QStringLiteral("   "), .copyable = true});
    auto *none = new GlobalFlexKeyValueWidget({.label = "E-mail"});
    auto *copyable = new GlobalFlexKeyValueWidget(
        {.label = "Customer number", .value = QStringLiteral("C-1"), .copyable = true});
    auto *emphasized = new GlobalFlexKeyValueWidget(
        {.label = "Name", .value = QStringLiteral("<b>A</b>"), .emphasizeLabel = true});
    show({blank, none, copyable, emphasized});
    EXPECT_EQ(blank->valueLabel()->text(), QStringLiteral("Not specified"));
    EXPECT_FALSE(blank->isCopyable());
    EXPECT_NE(blank->valueLabel()->palette().color(QPalette::WindowText),
              none->labelLabel()->palette().color(QPalette::WindowText));
    click(blank->valueLabel());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(none->valueLabel()->text(), QStringLiteral("Not specified"));
    EXPECT_TRUE(copyable->isCopyable());
    clickAt(copyable->valueLabel(), QPoint(4, copyable->valueLabel()->height() / 2));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("C-1"));
    EXPECT_EQ(emphasized->labelLabel()->font().weight(), QFont::Bold);
    EXPECT_EQ(emphasized->valueLabel()->font().weight(), QFont::Normal);
    EXPECT_EQ(emphasized->valueLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(emphasized->valueLabel()->text(), QStringLiteral("<b>A</b>"));
    // The width splits one to three.
    EXPECT_NEAR(double(copyable->valueLabel()->parentWidget()->width()) / copyable->labelLabel()->width(),
                3.0, 0.1);
}

TEST_F(KitBoxesTest, EnterOnAnInfoBoxActsOnlyWithOnTap) {
    int outer = 0, tapped = 0;
    auto *passive = new GlobalInfoBoxWidget({.canRequestFocus = true, .children = {text("No action")}});
    auto *active = new GlobalInfoBoxWidget({.canRequestFocus = true,
                                            .onTap = [&] { ++tapped; },
                                            .actionLabel = QStringLiteral("Open"),
                                            .children = {text("Open the order")}});
    show({passive, active});
    new GlobalCallbackShortcuts(panel, {{KeyCombination{Qt::Key_Return, {}}, [&] { ++outer; }}});
    passive->box()->setFocus();
    settle();
    EXPECT_TRUE(passive->hasBoxFocus());
    tap(Qt::Key_Return);
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(tapped, 0);
    ASSERT_NE(active->hint(), nullptr);
    EXPECT_FALSE(active->hint()->isChildVisible());
    const int hintHeight = active->hint()->height();
    EXPECT_GT(hintHeight, 0);
    active->box()->setFocus();
    settle();
    EXPECT_TRUE(active->hint()->isChildVisible());
    EXPECT_EQ(active->hint()->height(), hintHeight);
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(outer, 1);
    click(passive->box());
    click(active->box());
    EXPECT_EQ(tapped, 2);
    saveScreenshot(panel, QStringLiteral("kit_info_boxes"));
}

TEST_F(KitBoxesTest, TheRetryViewFocusesItsTryAgainButton) {
    int retried = 0;
    GlobalErrorWidget *view = GlobalErrorWidget::retry(
        [&] { ++retried; }, QStringLiteral("Something went wrong"), QStringLiteral("Timed out"), false);
    show({view});
    ASSERT_EQ(view->buttons().size(), 1);
    EXPECT_EQ(view->buttons().first()->label(), QStringLiteral("Try again"));
    EXPECT_TRUE(view->buttons().first()->hasFocus());
    EXPECT_EQ(view->buttons().first()->faceRect().width(), 200);
    tap(Qt::Key_Return);
    EXPECT_EQ(retried, 1);
    saveScreenshot(panel, QStringLiteral("kit_error_retry"));
}

TEST_F(KitBoxesTest, OnlyTheFirstErrorActionFocusesAndWorks) {
    auto *view = new GlobalErrorWidget(
        {.message = "Payment failed",
         .actions = {{.label = "Check again", .onPressed = [] {}, .working = true},
                     {.label = "Cancel", .onPressed = [] {}, .destructive = true, .working = true}},
         .showIcon = true});
    show({view});
    ASSERT_EQ(view->buttons().size(), 2);
    EXPECT_TRUE(view->buttons().at(0)->hasFocus());
    EXPECT_TRUE(view->buttons().at(0)->isWorking());
    EXPECT_FALSE(view->buttons().at(1)->isWorking());
    EXPECT_TRUE(view->buttons().at(1)->args().destructive);
    EXPECT_NE(qobject_cast<GlobalButtonSecondary *>(view->buttons().at(1)), nullptr);
    saveScreenshot(panel, QStringLiteral("kit_error_two_actions"));
}

TEST_F(KitBoxesTest, DataEmptyAndMessageViews) {
    auto *bare = new GlobalDataEmptyWidget({.title = "No orders found"});
    auto *withActions = new GlobalDataEmptyWidget(
        {.title = "No customers",
         .icon = char32_t(0xE8B6),
         .subtitle = QStringLiteral("Try another search"),
         .actions = {{.label = "Create", .onPressed = [] {}, .shortcutLabel = QStringLiteral("ctrl  N")},
                     {.label = "Clear", .onPressed = [] {}, .autofocus = true}}});
    auto *noMessages = new GlobalInfoMessagesBoxWidget({}, GlobalInfoMessagesBoxTypeENUM::info);
    auto *messages = new GlobalInfoMessagesBoxWidget({"Missing serial number", "<b>Customer</b> required"},
                                                     GlobalInfoMessagesBoxTypeENUM::error);
    show({bare, withActions, noMessages, messages});
    EXPECT_TRUE(bare->buttons().isEmpty());
    EXPECT_EQ(bare->height(), bare->layout()->itemAt(0)->geometry().height() + 72);
    ASSERT_EQ(withActions->buttons().size(), 2);
    EXPECT_FALSE(withActions->buttons().at(1)->hasFocus());
    EXPECT_EQ(withActions->buttons().at(0)->shortcutHint(), QStringLiteral("ctrl  N"));
    EXPECT_TRUE(noMessages->isHidden());
    EXPECT_EQ(messages->findChildren<QLabel *>().at(1)->text(), QStringLiteral("- <b>Customer</b> required"));
    saveScreenshot(panel, QStringLiteral("kit_data_empty_and_messages"));
}

TEST_F(KitBoxesTest, ScreenshotOfSectionsBoxesAndNotices) {
    auto *section = new GlobalSectionWidget("Payment", text("Card 100,00"), text("Paid"));
    auto *form =
        new GlobalFormSectionWidget({.title = "Address", .children = {text("Street"), text("City")}});
    auto *box = new GlobalContentBoxWidget({.color = QColor(0xFFF7E8D3), .child = text("Notice")});
    auto *square = new GlobalContentBoxWidget({.squareBottom = true, .dense = true, .child = text("Dense")});
    auto *keyValue = new GlobalKeyValueWidget("Total", "1 250,00");
    show({section, form, box, square, keyValue,
          new GlobalInfoWidget(GlobalInfoWidgetTypeENUM::success, "Paid"),
          new GlobalInfoWidget(GlobalInfoWidgetTypeENUM::warning, "Check the stock")});
    EXPECT_EQ(box->child()->x(), 14);
    EXPECT_EQ(square->child()->x(), 4);
    EXPECT_EQ(keyValue->valueLabel()->font().weight(), QFont::Bold);
    saveScreenshot(panel, QStringLiteral("kit_sections_boxes"));
}

TEST_F(KitBoxesTest, TheFooterMainButtonIs280WideWithTheSubmitHintByDefault) {
    auto *footer =
        new GlobalDialogFooterWidget({.label = "Pay", .onPressed = [] {}},
                                     GlobalDialogFooterButtonArgs{.label = "Back", .onPressed = [] {}});
    auto *noHint = new GlobalDialogFooterWidget(
        {.label = "Save", .onPressed = [] {}, .isPrimary = false, .shortcutHint = QString()});
    show({footer, noHint}, 720);
    EXPECT_EQ(footer->mainButton()->shortcutHint(), QStringLiteral("ctrl  ⏎"));
    EXPECT_EQ(footer->secondaryButton()->shortcutHint(), QString());
    EXPECT_FALSE(noHint->mainButton()->args().shortcutHint.has_value());
    EXPECT_NE(qobject_cast<GlobalButtonSecondary *>(noHint->mainButton()), nullptr);
    for (GlobalDialogFooterWidget *f : {footer, noHint})
        EXPECT_EQ(f->mainButton()->faceRect().width(), 280);
    EXPECT_EQ(footer->mainButton()->x() - footer->secondaryButton()->geometry().right() - 1, 16);
    saveScreenshot(panel, QStringLiteral("kit_dialog_footer"));
}

TEST_F(KitBoxesTest, TheHeaderBoxDividesItsItemsAndBindsNoKey) {
    int continued = 0, outerEscape = 0;
    auto *box = new GlobalDialogHeaderBox({{1, text("Supplier")}, {2, text("Status")}, {1, text("Date")}},
                                          [&] { ++continued; });
    auto *plain = new GlobalDialogHeaderBox({{1, text("Only")}});
    show({box, plain}, 720);
    new GlobalCallbackShortcuts(panel, {{KeyCombination{Qt::Key_Escape, {}}, [&] { ++outerEscape; }}});
    EXPECT_EQ(box->dividers().size(), 2);
    EXPECT_EQ(box->dividers().first()->height(), box->dividers().first()->parentWidget()->height());
    EXPECT_EQ(plain->continueButton(), nullptr);
    ASSERT_NE(box->continueButton(), nullptr);
    EXPECT_EQ(box->continueButton()->label(), QStringLiteral("Continue"));
    EXPECT_EQ(box->continueButton()->shortcutHint(), QStringLiteral("esc"));
    box->continueButton()->setFocus();
    tap(Qt::Key_Escape);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(outerEscape, 1);
    click(box->continueButton());
    EXPECT_EQ(continued, 1);
    saveScreenshot(panel, QStringLiteral("kit_dialog_header_box"));
}

TEST_F(KitBoxesTest, TheErrorViewAsADialog) {
    GlobalErrorWidget *view =
        GlobalErrorWidget::retry([] {}, QStringLiteral("Could not read the price list"));
    GlobalDialog *dialog = view->asDialog();
    root.host->push(dialog, {.barrierDismissible = false});
    settle();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->buttons().first()->hasFocus());
    saveScreenshot(dialog, QStringLiteral("kit_error_dialog"));
}

} // namespace
