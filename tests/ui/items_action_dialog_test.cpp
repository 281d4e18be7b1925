// The items action dialog with its focus manager and rows: keys sent to the window, the focus
// after marking, the nodes across new states, the status views and submitting.
#include "core/focus/focus_node.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/list/global_list_item.h"
#include "field_panel.h"
#include "items_action_fakes.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

// The rows of the fake dialog, made anew for every state; the focus stays on its line's node.
class PickRows : public QWidget {
public:
    PickRows(PickCubit *cubit, GlobalItemsActionDialogFocusManager *focus) : cubit_(cubit), focus_(focus) {
        column_ = new QVBoxLayout(this);
        column_->setContentsMargins(0, 0, 0, 0);
        column_->setSpacing(0);
        connect(cubit, &CubitBase::changed, this, [this] { build(); });
        build();
    }
    QList<GlobalItemsActionDialogActionItemWidget *> rows;

private:
    void build() {
        FocusNode *focused = nullptr;
        for (auto &[uid, node] : focus_->itemFocusNodes())
            if (node->hasFocus()) focused = node;
        for (auto *r : rows) {
            r->hide();
            r->deleteLater();
        }
        rows.clear();
        for (const PickLine &l : cubit_->state().visibleItems()) {
            const QString uid = l.itemUid();
            auto shared = std::make_shared<PickLine>(l);
            auto *row = new GlobalItemsActionDialogActionItemWidget(
                {.isSelected = l.isSelected(),
                 .isAllowed = l.isAllowed(),
                 .isFinished = l.isFinished(),
                 .isHighlighted = uid == QStringLiteral("h"),
                 .focusNode = l.isFinished() ? nullptr : focus_->getItemFocusNode(uid),
                 .onFocused = [f = focus_, shared] { f->onItemFocused(shared); },
                 .onFocusNext = [f = focus_, this] { f->onFocusNext(this); },
                 .onToggle = [c = cubit_, uid] { c->onItemSelectionToggled(uid); },
                 .child = new QLabel(QStringLiteral("Line %1").arg(uid))});
            row->setObjectName(uid);
            column_->addWidget(row);
            rows << row;
        }
        if (focused) focused->requestFocus();
    }
    PickCubit *cubit_;
    QPointer<GlobalItemsActionDialogFocusManager> focus_;
    QVBoxLayout *column_;
};

class ItemsActionDialogTest : public EnglishUiTest {
protected:
    void TearDown() override {
        popPanels(root);
        EnglishUiTest::TearDown();
    }
    GlobalItemsActionDialog *open(PickCubit *cubit, GlobalItemsActionDialogArgs args = {}) {
        args.title = QStringLiteral("Hand out");
        if (!args.childBuilder)
            args.childBuilder = [cubit](QWidget *, GlobalItemsActionDialogFocusManager *f) -> QWidget * {
                return new PickRows(cubit, f);
            };
        if (!args.selectedActionsBuilder)
            args.selectedActionsBuilder = [](QWidget *, std::function<void()> submit) {
                return QList<QWidget *>{
                    new GlobalButtonPrimary({.label = QStringLiteral("Hand out"), .onPressed = submit})};
            };
        auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
        GlobalDialog::push(root.pageField, dialog);
        settle();
        settle();
        return dialog;
    }
    QString focusedRow(GlobalItemsActionDialog *d) {
        for (auto *r : d->findChildren<GlobalItemsActionDialogActionItemWidget *>())
            if (r->isVisible() && r->row()->hasFocus()) return r->objectName();
        return {};
    }
    FakeTimeSource clock;
};

TEST_F(ItemsActionDialogTest, SpaceMarksAndMovesOnToTheActionsAfterTheLastLine) {
    auto *cubit = new PickCubit({line("a"), line("b"), line("f", 0, true, true), line("c")});
    auto *d = open(cubit);
    // Finished lines get no node.
    ASSERT_EQ(d->focusManager()->itemFocusNodes().size(), 3u);
    EXPECT_EQ(focusedRow(d), QStringLiteral("a"));
    EXPECT_EQ(d->selectedActions(), nullptr);

    tap(Qt::Key_Space);
    settle();
    EXPECT_EQ(focusedRow(d), QStringLiteral("b"));
    ASSERT_NE(d->selectedActions(), nullptr);

    // Unmarking keeps the focus.
    tap(Qt::Key_Space);
    settle();
    tap(Qt::Key_Space);
    settle();
    EXPECT_EQ(focusedRow(d), QStringLiteral("c"));
    tap(Qt::Key_Space);
    settle();
    EXPECT_EQ(focusedRow(d), QStringLiteral("c"));
    EXPECT_FALSE(cubit->state().getItem("c")->isSelected());

    // Marking the last line with another selected: the first action, 20 ms later.
    tap(Qt::Key_Space);
    settle();
    EXPECT_TRUE(cubit->state().getItem("c")->isSelected());
    clock.advance(19);
    EXPECT_EQ(focusedRow(d), QStringLiteral("c"));
    clock.advance(1);
    settle();
    QWidget *action = d->selectedActions()->actions().front();
    EXPECT_TRUE(action->hasFocus() || action->isAncestorOf(QApplication::focusWidget()));
    // Entering the actions clears the focused line.
    EXPECT_EQ(d->focusManager()->focusedItem().type, GlobalItemsActionDialogFocusType::none);
    saveScreenshot(root.window, QStringLiteral("items_action_dialog"));
}

TEST_F(ItemsActionDialogTest, TheLastLineAloneMovesDownAndANotAllowedRowLetsSpacePass) {
    auto *cubit = new PickCubit({line("n", 0, false), line("a")});
    auto *d = open(cubit);
    EXPECT_EQ(focusedRow(d), QStringLiteral("n"));
    tap(Qt::Key_Space);
    settle();
    EXPECT_FALSE(cubit->state().isAnySelected());
    d->focusManager()->getItemFocusNode("a")->requestFocus();
    settle();
    tap(Qt::Key_Space);
    settle();
    clock.advance(50);
    settle();
    // Nothing else was selected: no jump to the actions.
    EXPECT_TRUE(cubit->state().getItem("a")->isSelected());
    EXPECT_EQ(focusedRow(d), QStringLiteral("a"));
}

TEST_F(ItemsActionDialogTest, NewStatesKeepTheNodesOfStayingLines) {
    auto *cubit = new PickCubit({line("a"), line("b"), line("c")});
    auto *d = open(cubit);
    FocusNode *b = d->focusManager()->getItemFocusNode("b");
    FocusNode *c = d->focusManager()->getItemFocusNode("c");
    QPointer<FocusNode> a = d->focusManager()->getItemFocusNode("a");
    cubit->setLines({line("a", 0, true, true), line("b"), line("c"), line("d")});
    settle();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(d->focusManager()->getItemFocusNode("b"), b);
    EXPECT_EQ(d->focusManager()->getItemFocusNode("c"), c);
    QStringList uids;
    for (auto &[uid, node] : d->focusManager()->itemFocusNodes())
        uids << uid;
    EXPECT_EQ(uids, (QStringList{"b", "c", "d"}));
    EXPECT_EQ(b->objectName(), QStringLiteral("b item focus"));
}

TEST_F(ItemsActionDialogTest, CtrlEnterSubmitsWithoutSelectionAfterTheChecks) {
    auto *cubit = new PickCubit({line("a")});
    bool allow = false;
    int checks = 0;
    auto *d = open(cubit, {.validateSubmit = [&](QWidget *) {
                       ++checks;
                       return allow;
                   }});
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(cubit->submits, 0);
    allow = true;
    tap(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(cubit->submits, 1);

    tap(Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(cubit->state().isAllSelected());
    EXPECT_NE(d->selectedActions(), nullptr);
    tap(Qt::Key_A, Qt::ControlModifier);
    settle();
    EXPECT_EQ(d->selectedActions(), nullptr);
}

TEST_F(ItemsActionDialogTest, AnInvalidFieldStopsTheSubmit) {
    auto *cubit = new PickCubit({line("a")});
    auto *d = open(cubit, {.childBuilder = [](QWidget *, GlobalItemsActionDialogFocusManager *) -> QWidget * {
                       return new GlobalTextFieldWidget({.autofocus = true, .required = true});
                   }});
    d->submit();
    EXPECT_EQ(cubit->submits, 0);
}

TEST_F(ItemsActionDialogTest, WhileReadingOrAfterAnErrorOnlyTheStatusShowsAndTheKeysAreInert) {
    auto *cubit = new PickCubit({line("a")});
    cubit->setInitStatus(AsyncState<>::inProgress());
    auto *d = open(cubit);
    EXPECT_EQ(d->workingArea(), nullptr);
    EXPECT_NE(qobject_cast<GlobalWorkingIndicatorWidget *>(d->statusView()), nullptr);
    d->statusView()->setFocus();
    tap(Qt::Key_Return, Qt::ControlModifier);
    tap(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(cubit->submits, 0);
    EXPECT_FALSE(cubit->state().isAnySelected());

    cubit->setInitStatus(AsyncState<>::failed(QStringLiteral("The order could not be read")));
    settle();
    auto *error = qobject_cast<GlobalErrorWidget *>(d->statusView());
    ASSERT_NE(error, nullptr);
    saveScreenshot(root.window, QStringLiteral("items_action_dialog_error"));
    tap(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(cubit->submits, 0);
    const int inits = cubit->inits;
    error->buttons().front()->click();
    settle();
    EXPECT_EQ(cubit->inits, inits + 1);
    // A fresh completion builds the working area with a new focus manager.
    ASSERT_NE(d->workingArea(), nullptr);
    QPointer<GlobalItemsActionDialogFocusManager> first = d->focusManager();
    cubit->setInitStatus(AsyncState<>::inProgress());
    settle();
    EXPECT_TRUE(first.isNull());
    cubit->setInitStatus(AsyncState<>::complete());
    settle();
    EXPECT_NE(d->focusManager(), nullptr);
}

} // namespace

#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_choice_row.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"

namespace {

TEST_F(ItemsActionDialogTest, HeaderHintsAndTheRowLooks) {
    auto *cubit =
        new PickCubit({line("a", 100), line("h"), line("n", 0, false), line("f", 0, true, true), line("q")});
    QPointer<GlobalItemsActionDialogTopWidget> top;
    QPointer<GlobalItemsActionDialogSelectionShortcutHintsWidget> hints;
    QPointer<GlobalListItemNumberFieldWidget> quantity;
    GlobalItemsActionDialogArgs args;
    args.topBuilder = [&, cubit](QWidget *context) -> QWidget * {
        auto *focus = static_cast<GlobalItemsActionDialog *>(context)->focusManager();
        top = GlobalItemsActionDialogTopWidget::saleOrder(
            QStringLiteral("Kari Nordmann"), QStringLiteral("1001"),
            {.hideFinished = GlobalItemsActionDialogHideFinished{
                 .label = QStringLiteral("Hide %1 handed out line").arg(cubit->state().finishedItemsCount()),
                 .isVisible = cubit->state().finishedItemsCount() > 0,
                 .value = cubit->state().hideFinishedItems,
                 .count = cubit->state().finishedItemsCount(),
                 .onToggle = [cubit] { cubit->onToggleHideAllFinishedItems(); },
                 .focusNode = focus->hideFinishedFocusNode(),
                 .onFocused = [focus] { focus->onNoneFocused(); }},
             .internalNote = QStringLiteral("Paid in advance"),
             .note = QStringLiteral("Ring at the back door"),
             .stateChip = new QLabel(QStringLiteral("In progress"))});
        return top;
    };
    args.childBuilder = [&, cubit](QWidget *, GlobalItemsActionDialogFocusManager *f) -> QWidget * {
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->addWidget(new PickRows(cubit, f));
        quantity = new GlobalListItemNumberFieldWidget({.value = 100});
        column->addWidget(quantity);
        auto rebuildHints = [&, column, f] {
            delete hints.data();
            hints = new GlobalItemsActionDialogSelectionShortcutHintsWidget(f->focusedItem().item.get());
            column->addWidget(hints);
        };
        QObject::connect(f, &GlobalItemsActionDialogFocusManager::changed, list, rebuildHints);
        rebuildHints();
        return list;
    };
    auto *d = open(cubit, args);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->boxTexts(), (QStringList{"Order 1001", "Customer Kari Nordmann"}));
    ASSERT_NE(top->hideFinishedBox(), nullptr);
    EXPECT_EQ(focusedRow(d), QStringLiteral("a"));
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->hintTexts().size(), 2);

    auto rows = d->findChildren<GlobalItemsActionDialogActionItemWidget *>();
    auto rowOf = [&](const char *uid) {
        for (auto *r : rows)
            if (r->objectName() == QLatin1String(uid)) return r->row();
        return static_cast<GlobalListItem *>(nullptr);
    };
    EXPECT_EQ(rowOf("a")->background().rgba(), GlobalItemsActionDialogActionItemWidget::selectedColorDefault);
    EXPECT_EQ(rowOf("h")->background().rgba(), GlobalItemsActionDialogActionItemWidget::highlightColor);
    EXPECT_FALSE(rowOf("n")->selectionBox()->isVisible());

    // A field strip under the list.
    quantity->input()->setFocus();
    settle();
    tap(Qt::Key_Backspace);
    tap(Qt::Key_Backspace);
    settle();
    EXPECT_NE(quantity->errorStrip(), nullptr);
    saveScreenshot(root.window, QStringLiteral("items_action_dialog_header"));

    // The hide-finished box: focusing it clears the line, so only "Mark all" is hinted.
    top->hideFinishedBox()->row()->setFocus();
    settle();
    EXPECT_EQ(d->focusManager()->focusedItem().type, GlobalItemsActionDialogFocusType::none);
    ASSERT_TRUE(hints);
    EXPECT_EQ(hints->hintTexts().size(), 1);
    tap(Qt::Key_Space);
    tap(Qt::Key_Return);
    settle();
    EXPECT_TRUE(cubit->state().hideFinishedItems);
}

} // namespace

namespace {

TEST_F(ItemsActionDialogTest, ALastLineNeedingMoreInputMovesDownAndArrowUpLeavesTheActions) {
    PickLine serials = line("s");
    serials.item.needsSerials = true;
    auto *cubit = new PickCubit({line("a", 100), serials, line("n", 0, false)});
    auto *d = open(cubit);
    d->focusManager()->getItemFocusNode("s")->requestFocus();
    settle();
    tap(Qt::Key_Space);
    settle();
    clock.advance(50);
    settle();
    EXPECT_TRUE(cubit->state().getItem("s")->isSelected());
    EXPECT_EQ(focusedRow(d), QStringLiteral("n"));

    // With no line recorded, a selection sends the focus to the actions.
    d->focusManager()->onNoneFocused();
    d->focusManager()->onFocusNext(d);
    clock.advance(20);
    settle();
    QWidget *action = d->selectedActions()->actions().front();
    ASSERT_TRUE(action->hasFocus());
    tap(Qt::Key_Up);
    settle();
    EXPECT_EQ(focusedRow(d), QStringLiteral("n"));
}

} // namespace
