// Editable table cells: opening, committing and leaving the editor, the arrows at the edges,
// the one error bubble, the owner's new value, and the amount cell's texts, inputs and checks.
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "kit_panel.h"
#include "support/key_input.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class EditableTableCellTest : public KitPanelTest {
protected:
    // The cell between two line edits, so that focus can leave it either way.
    QWidget *showBetween(QWidget *cell) {
        left = new QLineEdit;
        right = new QLineEdit;
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->addWidget(left);
        row->addWidget(cell, 1);
        row->addWidget(right);
        QWidget *shown = show({line});
        left->setFocus();
        settle();
        return shown;
    }
    void type(const QString &text) {
        typeText(QApplication::focusWindow(), text);
        settle();
    }
    // Focus on the display cell, then Enter.
    void open(GlobalEditableTableCellWidget *cell) {
        cell->displayCell()->setFocus();
        settle();
        tap(Qt::Key_Return);
        settle();
    }
    QList<GlobalOverlayEntry *> bubbles() const {
        QList<GlobalOverlayEntry *> shown;
        for (GlobalOverlayEntry *entry : root.window->findChildren<GlobalOverlayEntry *>())
            if (entry->isVisible()) shown << entry;
        return shown;
    }
    static QString bubbleText(GlobalOverlayEntry *entry) {
        QLabel *label = entry->findChild<QLabel *>();
        return label ? label->text() : QString();
    }

    QLineEdit *left = nullptr;
    QLineEdit *right = nullptr;
};

// What the owner hears.
struct Heard {
    QStringList commits;
    QStringList changes;
    QStringList focusLost;
    int afterCommits = 0;
};

GlobalEditableTableCellArgs heardBy(std::shared_ptr<Heard> heard, GlobalEditableTableCellArgs args) {
    args.onCommit = [heard](const QString &t) { heard->commits << t; };
    args.onChanged = [heard](const QString &t) { heard->changes << t; };
    args.onFocusLost = [heard](const QString &t) { heard->focusLost << t; };
    args.afterCommit = [heard] { ++heard->afterCommits; };
    return args;
}

std::optional<QString> notBad(const QString &text) {
    if (text.contains(u'x')) return QStringLiteral("No x");
    if (text.size() > 4) return QStringLiteral("Too long");
    return std::nullopt;
}

TEST_F(EditableTableCellTest, EnterOnTheUnchangedTextCommitsNothingButRunsTheAfterCommitCallback) {
    auto heard = std::make_shared<Heard>();
    auto *cell = new GlobalEditableTableCellWidget(heardBy(heard, {.value = QStringLiteral("ab")}));
    showBetween(cell);
    open(cell);
    ASSERT_TRUE(cell->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), cell->editor()->focusNode());
    EXPECT_EQ(cell->editor()->selection(), std::make_pair(0, 2));

    tap(Qt::Key_Return);
    EXPECT_TRUE(heard->commits.isEmpty());
    EXPECT_EQ(heard->afterCommits, 1);
    EXPECT_TRUE(cell->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), cell->editor()->focusNode());

    // A changed text commits once per Enter, by the keypad Enter too, and the editor stays.
    type(QStringLiteral("c"));
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(heard->commits, QStringList{QStringLiteral("abc")});
    EXPECT_EQ(heard->afterCommits, 2);
    EXPECT_EQ(cell->effectiveValue(), QStringLiteral("abc"));
    EXPECT_TRUE(cell->isEditing());
}

TEST_F(EditableTableCellTest, LeavingKeepsAValidTextWithoutACommitAndResetsAnInvalidOneToTheValue) {
    auto heard = std::make_shared<Heard>();
    // The mapper's text is where editing starts; a reset goes back to the value itself.
    auto *cell = new GlobalEditableTableCellWidget(heardBy(
        heard, {.value = QStringLiteral("7"),
                .editValueMapper = [](const QString &v) { return std::optional(v + QStringLiteral(".0")); },
                .validator = notBad}));
    showBetween(cell);
    open(cell);
    EXPECT_EQ(cell->editor()->text(), QStringLiteral("7.0"));
    type(QStringLiteral("12"));
    tap(Qt::Key_Tab);
    settle();
    EXPECT_FALSE(cell->isEditing());
    EXPECT_TRUE(heard->commits.isEmpty());
    EXPECT_EQ(heard->focusLost, QStringList{QStringLiteral("12")});
    EXPECT_EQ(heard->changes.last(), QStringLiteral("12"));
    EXPECT_TRUE(cell->displayCell()->isVisible());

    heard->changes.clear();
    open(cell);
    type(QStringLiteral("1x"));
    ASSERT_EQ(cell->error(), QStringLiteral("No x"));
    ASSERT_EQ(bubbles().size(), 1);
    tap(Qt::Key_Tab);
    settle();
    EXPECT_FALSE(cell->isEditing());
    EXPECT_EQ(cell->editor()->text(), QStringLiteral("7"));
    EXPECT_EQ(heard->changes, (QStringList{QStringLiteral("1"), QStringLiteral("1x"), QStringLiteral("7")}));
    EXPECT_EQ(heard->focusLost.size(), 1) << "no focus-lost call for an invalid text";
    EXPECT_FALSE(cell->error());
    EXPECT_FALSE(cell->editor()->args().focusedBorder);
    EXPECT_TRUE(bubbles().isEmpty());
    EXPECT_TRUE(heard->commits.isEmpty());
}

TEST_F(EditableTableCellTest, ACellShowsOneBubbleWithItsLatestErrorAndEnterKeepsEditing) {
    auto heard = std::make_shared<Heard>();
    auto *cell = new GlobalEditableTableCellWidget(
        heardBy(heard, {.value = QStringLiteral("a"), .validator = notBad}));
    QWidget *shown = showBetween(cell);
    open(cell);
    type(QStringLiteral("bcdefx"));
    ASSERT_EQ(bubbles().size(), 1);
    EXPECT_EQ(bubbleText(bubbles().first()), QStringLiteral("No x"));
    EXPECT_EQ(bubbles().first()->width(), cell->width());
    EXPECT_EQ(bubbles().first()->mapTo(root.window, QPoint()).y(),
              cell->mapTo(root.window, QPoint()).y() + cell->height())
        << "under the cell";
    EXPECT_EQ(cell->editor()->args().focusedBorder, currentColorTheme().error);
    saveScreenshot(shown, QStringLiteral("editable_cell_error_bubble"));

    tap(Qt::Key_Backspace);
    settle();
    ASSERT_EQ(bubbles().size(), 1);
    EXPECT_EQ(bubbleText(bubbles().first()), QStringLiteral("Too long"));
    tap(Qt::Key_Return);
    settle();
    EXPECT_TRUE(heard->commits.isEmpty());
    EXPECT_EQ(heard->afterCommits, 0);
    EXPECT_EQ(QApplication::focusWidget(), cell->editor()->focusNode());

    // Required: an empty text is an error of its own.
    auto *required = new GlobalEditableTableCellWidget({.value = QStringLiteral("a"), .required = true});
    showBetween(required);
    open(required);
    tap(Qt::Key_Backspace);
    settle();
    EXPECT_EQ(required->error(), QStringLiteral("The field is required."));
}

TEST_F(EditableTableCellTest, TheFirstArrowInAFullySelectedTextOnlyPlacesTheCaret) {
    auto *cell = new GlobalEditableTableCellWidget({.value = QStringLiteral("abc")});
    showBetween(cell);
    open(cell);
    QWidget *editor = cell->editor()->focusNode();
    tap(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(cell->editor()->selection(), std::make_pair(0, 0));
    tap(Qt::Key_Left);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), left);

    // Empty: the first arrow leaves at once.
    auto *empty = new GlobalEditableTableCellWidget({.value = QString()});
    showBetween(empty);
    open(empty);
    ASSERT_EQ(QApplication::focusWidget(), empty->editor()->focusNode());
    tap(Qt::Key_Right);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), right);
}

TEST_F(EditableTableCellTest, ANotEditableCellPassesEnterOnButOpensWhenAsked) {
    int rowEnters = 0;
    KeypressArgs keys;
    keys.enterDown = [&] {
        ++rowEnters;
        return KeyResult::handled;
    };
    auto *cell = new GlobalEditableTableCellWidget(
        {.value = QStringLiteral("5"), .editOnFocus = true, .editable = false});
    auto *row = new GlobalTableRowWidget(
        {.canRequestFocus = false, .cells = {GlobalTableCell::ofFlex(1, cell)}, .keypressArgs = keys});
    show({new QLineEdit, row});
    cell->displayCell()->setFocus();
    settle();
    EXPECT_FALSE(cell->isEditing()) << "edit on focus waits for editable";
    tap(Qt::Key_Return);
    EXPECT_EQ(rowEnters, 1);
    EXPECT_FALSE(cell->isEditing());
    cell->enableEditMode();
    EXPECT_TRUE(cell->isEditing());
    EXPECT_EQ(QApplication::focusWidget(), cell->editor()->focusNode());
}

TEST_F(EditableTableCellTest, EditOnFocusOpensTheEditorAndTheOwnersValueReplacesTheTextAfterTheFrame) {
    auto *cell = new GlobalEditableTableCellWidget({.value = QStringLiteral("1"), .editOnFocus = true});
    showBetween(cell);
    cell->displayCell()->setFocus();
    settle();
    ASSERT_TRUE(cell->isEditing());
    type(QStringLiteral("9"));
    cell->setValue(QStringLiteral("2"));
    EXPECT_EQ(cell->editor()->text(), QStringLiteral("9")) << "not before the frame";
    EXPECT_EQ(cell->effectiveValue(), QStringLiteral("2"));
    settle();
    EXPECT_EQ(cell->editor()->text(), QStringLiteral("2"));
    EXPECT_TRUE(cell->isEditing());
}

class AmountCellTest : public EditableTableCellTest {};

TEST_F(AmountCellTest, TypedTextsSubmitTheirHundredths) {
    struct Case {
        QString typed;
        GlobalEditableAmountTableCellArgs args;
        qint64 submitted;
    };
    const QList<Case> cases = {
        {QStringLiteral("10%"), {.value = 12300, .allowPercentage = true}, 1230},
        {QStringLiteral("-10%"), {.value = 12300, .allowPercentage = true}, 11070},
        {QStringLiteral("*3"), {.value = 100, .multiplier = 2.5}, 750},
        {QStringLiteral("*"), {.value = 100, .allowZero = true, .multiplier = 2.5}, 0},
        {QStringLiteral("1 234,5"), {.value = 100}, 123450},
        {QStringLiteral("*2"),
         {.value = 100, .multiplier = 1.5, .type = GlobalEditableAmountTableCellWidgetType::quantity},
         300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QList<qint64> submits;
        GlobalEditableAmountTableCellArgs args = c.args;
        args.onSubmit = [&](qint64 v) { submits << v; };
        auto *cell = new GlobalEditableAmountTableCellWidget(args);
        showBetween(cell);
        open(cell->inner());
        ASSERT_TRUE(cell->inner()->isEditing());
        type(c.typed);
        EXPECT_EQ(cell->inner()->editor()->text(), c.typed) << "the formatter kept the text";
        tap(Qt::Key_Return);
        EXPECT_EQ(cell->inner()->error(), std::nullopt);
        EXPECT_EQ(submits, QList<qint64>{c.submitted});
        TearDown();
        SetUp();
    }
}

TEST_F(AmountCellTest, TheValueTextsAndTheChecks) {
    auto *amount = new GlobalEditableAmountTableCellWidget({.value = 12300, .allowPercentage = true});
    auto *quantity = new GlobalEditableAmountTableCellWidget(
        {.value = 150, .type = GlobalEditableAmountTableCellWidgetType::quantity});
    EXPECT_EQ(amount->inner()->value(), QStringLiteral("123,00"));
    EXPECT_EQ(amount->valueText(123450), QStringLiteral("1 234,50"));
    EXPECT_EQ(quantity->inner()->value(), QStringLiteral("1,50"));
    EXPECT_EQ(quantity->valueText(200), QStringLiteral("2"));

    struct Case {
        GlobalEditableAmountTableCellWidget *cell;
        QString text;
        std::optional<QString> error;
    };
    const QList<Case> cases = {
        {amount, QString(), QStringLiteral("The field is required.")},
        {amount, QStringLiteral("150%"), QStringLiteral("Maximum value is 100")},
        {amount, QStringLiteral("-5"), QStringLiteral("Must be greater than 0")},
        {amount, QStringLiteral("50%"), std::nullopt},
        {quantity, QStringLiteral("0"), QStringLiteral("Cannot be 0")},
        {quantity, QString(), QStringLiteral("The field is required.")},
        {quantity, QStringLiteral("1,5"), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.cell->validate(c.text), c.error) << c.text.toStdString();
    delete amount;
    delete quantity;
}

TEST_F(AmountCellTest, AnEmptyTextIsRequiredWithRequiredOffAndAZeroQuantityCannotBeZero) {
    auto *amount = new GlobalEditableAmountTableCellWidget({.value = 12300});
    showBetween(amount);
    open(amount->inner());
    tap(Qt::Key_Backspace);
    settle();
    EXPECT_EQ(amount->inner()->error(), QStringLiteral("The field is required."));
    ASSERT_EQ(bubbles().size(), 1);

    QList<qint64> submits;
    auto *quantity =
        new GlobalEditableAmountTableCellWidget({.value = 100,
                                                 .onSubmit = [&](qint64 v) { submits << v; },
                                                 .type = GlobalEditableAmountTableCellWidgetType::quantity});
    showBetween(quantity);
    open(quantity->inner());
    type(QStringLiteral("0"));
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(quantity->inner()->error(), QStringLiteral("Cannot be 0"));
    EXPECT_TRUE(submits.isEmpty());
}

} // namespace
