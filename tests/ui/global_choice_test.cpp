// Checkboxes, checkbox and radio rows and segmented buttons: values only through the owner,
// mixed rows, nesting, disabled controls, Enter without Space, and the segments' keys.
#include "core/focus/focus_search.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_radio_list_tile_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/route_host.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

QLabel *title(const QString &text) { return new QLabel(text); }

class GlobalChoiceTest : public UiTest {
protected:
    QWidget *show(QList<QWidget *> widgets) {
        panel = new QWidget;
        panel->setAutoFillBackground(true);
        setFocusArea(panel);
        auto *column = new QVBoxLayout(panel);
        for (QWidget *w : widgets) column->addWidget(w);
        column->addStretch();
        panel->setFixedWidth(480);
        root.host->push(panel, {.barrierDismissible = false});
        settle();
        return panel;
    }

    QPointer<QWidget> panel;
};

TEST_F(GlobalChoiceTest, AMixedRowClickedBecomesTickedThenUnticked) {
    QList<bool> got;
    GlobalCheckboxListTileWidget *tile = nullptr;
    auto *nested = new GlobalCheckboxListTileWidget({.title = title(QStringLiteral("Courier"))});
    tile = new GlobalCheckboxListTileWidget({.value = std::nullopt,
                                             .onChanged = [&](bool v) {
                                                 got << v;
                                                 tile->setValue(v);
                                             },
                                             .nestedRows = {nested},
                                             .title = title(QStringLiteral("Carrier")),
                                             .tristate = true});
    show({tile});
    EXPECT_TRUE(tile->isMixed());
    EXPECT_FALSE(tile->nestedArea()->isVisible());

    click(tile->row());
    EXPECT_EQ(got, (QList<bool>{true}));
    EXPECT_TRUE(tile->nestedArea()->isVisible());
    EXPECT_EQ(nested->mapTo(tile, QPoint(0, 0)).x(), 16);
    // Enter on the focused row, never Space.
    tile->row()->setFocus();
    tap(Qt::Key_Space, {}, QStringLiteral(" "));
    tap(Qt::Key_Return);
    EXPECT_EQ(got, (QList<bool>{true, false}));
}

TEST_F(GlobalChoiceTest, ARowIsTheOnlyFocusStopAndReportsItsFocus) {
    QList<bool> focus;
    auto *tile = new GlobalCheckboxListTileWidget(
        {.dense = true, .onFocusChange = [&](bool f) { focus << f; }, .title = title(QStringLiteral("Only"))});
    auto *field = new QLineEdit;
    show({tile, field});
    EXPECT_EQ(focusStops(panel), (QList<QWidget *>{tile->row(), field}));
    EXPECT_EQ(tile->row()->height(), 42);
    field->setFocus();
    focus.clear();
    const QColor idle = tile->row()->outlineColor();
    tile->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), tile->row());
    EXPECT_NE(tile->row()->outlineColor(), idle);
    field->setFocus();
    EXPECT_EQ(focus, (QList<bool>{true, false}));
    EXPECT_EQ(tile->row()->outlineColor(), idle);
}

TEST_F(GlobalChoiceTest, DisabledControlsCallNothing) {
    int calls = 0;
    auto *box = new GlobalCheckboxWidget(
        {.onChanged = [&](bool) { ++calls; }, .label = QStringLiteral("Exact match"), .disabled = true});
    auto *tile = new GlobalCheckboxListTileWidget(
        {.disabled = true, .onChanged = [&](bool) { ++calls; }, .title = title(QStringLiteral("Off"))});
    show({box, tile});
    click(box);
    clickAt(box, box->boxRect().center());
    click(tile->row());
    box->setFocus();
    tap(Qt::Key_Return);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(box->hasFocus());
}

TEST_F(GlobalChoiceTest, ACheckboxGivesTheNegationFromLabelBoxOrEnter) {
    QList<bool> got;
    auto *box = new GlobalCheckboxWidget(
        {.onChanged = [&](bool v) { got << v; }, .value = true, .label = QStringLiteral("Print receipt"),
         .boxFirst = false, .autofocus = true});
    auto *field = new QLineEdit;
    show({field, box});
    EXPECT_EQ(QApplication::focusWidget(), box);
    clickAt(box, {box->width() / 4, box->height() / 2});
    clickAt(box, box->boxRect().center());
    EXPECT_GT(box->boxRect().left(), box->width() / 2);
    box->setFocus();
    tap(Qt::Key_Space, {}, QStringLiteral(" "));
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(got, (QList<bool>{false, false, false}));
}

TEST_F(GlobalChoiceTest, ARadioRowGivesItsValueAgainWhenAlreadySelected) {
    QList<std::optional<int>> got;
    auto *first = new GlobalRadioListTileWidget<int>(
        {.value = 1, .groupValue = 1, .onChanged = [&](std::optional<int> v) { got << v; }, .title = title("One")});
    auto *second = new GlobalRadioListTileWidget<int>(
        {.value = 2, .groupValue = 1, .onChanged = [&](std::optional<int> v) { got << v; }, .title = title("Two")});
    show({first, second});
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());
    click(first);
    second->setFocus();
    tap(Qt::Key_Return);
    EXPECT_EQ(got, (QList<std::optional<int>>{1, 2}));
}

enum class View { list, week, month };

struct Segments {
    QLineEdit *before = new QLineEdit;
    QLineEdit *after = new QLineEdit;
    QLineEdit *below = new QLineEdit;
    QList<View> changes;
    GlobalSegmentedRadioButtonsWidget<View> *group = nullptr;

    explicit Segments(GlobalSegmentedRadioButtonsBase::Config config, std::optional<View> selected = View::week) {
        group = new GlobalSegmentedRadioButtonsWidget<View>(
            {{View::list, QStringLiteral("List")}, {View::week, QStringLiteral("Week")},
             {View::month, QStringLiteral("Month")}},
            selected, [this](View v) { changes << v; }, std::move(config));
    }
    QWidget *row() const {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(before);
        layout->addWidget(group, 1);
        layout->addWidget(after);
        return row;
    }
    GlobalRadioButtonWidget *segment(int i) const { return group->segments().at(i); }
};

TEST_F(GlobalChoiceTest, ArrowsMoveTheFocusButNeverTheSelection) {
    Segments s({});
    show({s.row(), s.below});
    EXPECT_TRUE(s.segment(1)->isSelected());
    EXPECT_EQ(s.segment(0)->width(), s.segment(2)->width());
    s.segment(2)->setFocus();
    tap(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), s.after);
    s.segment(0)->setFocus();
    tap(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), s.before);
    s.segment(0)->setFocus();
    tap(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), s.segment(1));
    EXPECT_TRUE(s.changes.isEmpty());
    EXPECT_TRUE(s.segment(1)->isSelected());

    tap(Qt::Key_Space, {}, QStringLiteral(" "));
    EXPECT_TRUE(s.changes.isEmpty());
    tap(Qt::Key_Return);
    click(s.segment(2));
    EXPECT_EQ(s.changes, (QList<View>{View::week, View::month}));
    EXPECT_EQ(QApplication::focusWidget(), s.segment(2));
}

TEST_F(GlobalChoiceTest, TabOnTheLastSegmentGoesToTheNextFocusNodeOrBelow) {
    // Next focus node given: exactly there, whatever the order says.
    auto *next = new QLineEdit;
    Segments given({.nextFocusNode = next});
    show({given.row(), next});
    given.segment(2)->setFocus();
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    given.segment(0)->setFocus();
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), given.segment(1));
    delete root.host->topRoute();
    settle();

    Segments below({});
    show({below.row(), below.below});
    below.segment(2)->setFocus();
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), below.below);
    delete root.host->topRoute();
    settle();

    Segments inOrder({.tabContinuesInOrder = true});
    show({inOrder.row(), inOrder.below});
    inOrder.segment(2)->setFocus();
    tap(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), inOrder.after);
    // Shift+Tab keeps its ordinary meaning.
    tap(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), inOrder.segment(2));
}

TEST_F(GlobalChoiceTest, AutofocusTakesTheSelectedSegmentOnlyAndEqualValuesBothShowSelected) {
    Segments none({.autofocus = true}, std::nullopt);
    show({none.row()});
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(none.segment(i)->hasFocus());
    delete root.host->topRoute();
    settle();

    Segments week({.autofocus = true});
    show({week.row()});
    EXPECT_EQ(QApplication::focusWidget(), week.segment(1));
    delete root.host->topRoute();
    settle();

    GlobalSegmentedRadioButtonsWidget<QString> twins(
        {{QStringLiteral("a"), QStringLiteral("A")}, {QStringLiteral("a"), QStringLiteral("Also A")},
         {QStringLiteral("b"), QStringLiteral("B")}},
        QStringLiteral("a"), [](QString) {});
    EXPECT_TRUE(twins.segments().at(0)->isSelected());
    EXPECT_TRUE(twins.segments().at(1)->isSelected());
    EXPECT_FALSE(twins.segments().at(2)->isSelected());
}

TEST_F(GlobalChoiceTest, Screenshots) {
    auto *nested = new GlobalCheckboxListTileWidget({.value = true, .title = title(QStringLiteral("Courier, express"))});
    auto *parentRow = new GlobalCheckboxListTileWidget(
        {.value = true, .nestedRows = {nested}, .title = title(QStringLiteral("Carrier")), .tristate = true});
    auto *mixed = new GlobalCheckboxListTileWidget(
        {.value = std::nullopt, .nestedRows = {new GlobalCheckboxListTileWidget({.title = title("Hidden")})},
         .title = title(QStringLiteral("Mixed")), .tristate = true});
    auto *focused = new GlobalCheckboxListTileWidget({.dense = true, .title = title(QStringLiteral("Focused, dense"))});
    Segments segments({});
    show({new GlobalCheckboxWidget({.value = true, .label = QStringLiteral("Print receipt")}),
          new GlobalCheckboxWidget({.label = QStringLiteral("Disabled option"), .disabled = true}), parentRow, mixed,
          focused, new GlobalRadioListTileWidget<int>({.value = 1, .groupValue = 1, .title = title("Sort by name")}),
          new GlobalRadioListTileWidget<int>({.value = 2, .groupValue = 1, .title = title("Sort by date")}),
          segments.row()});
    focused->setFocus();
    settle();
    saveScreenshot(root.window, QStringLiteral("choices"));
}

} // namespace
