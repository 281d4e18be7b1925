// The options dialog's answers, the filter panel (placement, labels, keys from any control),
// the expansion panels' gaps and cross-fade, the filter entry's bubble and keys, and the
// checkbox column.
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/dialog/global_options_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_expansion_panel_list.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/global_filter_list_item.h"
#include "core/ui/global_slide_transition_widget.h"
#include "kit_panel.h"
#include "support/run_task.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

using OptionsAndFilterTest = KitPanelTest;

TEST_F(OptionsAndFilterTest, TheOptionsDialogAnswersTheChosenValueAndNoneOtherwise) {
    const QList<GlobalOptionsDialogItem<int>> items = {
        {1, QStringLiteral("Repair 1001")},
        {2, QStringLiteral("Repair 1002")},
        GlobalOptionsDialogItem<int>::cancel(),
    };
    struct Case {
        const char *name;
        std::function<void(GlobalOptionsDialogCore *)> act;
        std::optional<int> answer;
    };
    const Case cases[] = {
        {"second option", [](GlobalOptionsDialogCore *d) { click(d->buttons().at(1)); }, 2},
        {"enter on the focused first", [](GlobalOptionsDialogCore *) { tap(Qt::Key_Return); }, 1},
        {"cancel item", [](GlobalOptionsDialogCore *d) { click(d->buttons().at(2)); }, std::nullopt},
        {"escape", [](GlobalOptionsDialogCore *) { tap(Qt::Key_Escape); }, std::nullopt},
        {"f1", [](GlobalOptionsDialogCore *) { tap(Qt::Key_F1); }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto answer =
            GlobalOptionsDialog<int>::open(root.pageField, items, QStringLiteral("Choose a service case"));
        settle();
        auto *dialog = qobject_cast<GlobalOptionsDialogCore *>(root.host->topRoute()->content());
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->buttons().size(), 3);
        EXPECT_EQ(QApplication::focusWidget(), dialog->buttons().at(0));
        EXPECT_EQ(dialog->buttons().at(2)->label(), QStringLiteral("Cancel"));
        EXPECT_TRUE(dialog->buttons().at(2)->args().destructive);
        EXPECT_FALSE(dialog->buttons().at(0)->args().destructive);
        EXPECT_EQ(dialog->buttons().at(1)->y() - dialog->buttons().at(0)->geometry().bottom() - 1, 16);
        if (std::string(c.name) == "second option")
            saveScreenshot(root.window, QStringLiteral("options_dialog"));
        c.act(dialog);
        EXPECT_EQ(runTask(std::move(answer)), c.answer);
        settle();
    }
}

struct FilterFixture {
    int submits = 0;
    int resets = 0;
    QLineEdit *field = nullptr;
    GlobalFilterDialog *dialog = nullptr;
    Route *route = nullptr;

    void open(RootWindow &root, int count, std::optional<QString> submitLabel = {}, bool extra = false) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        field = new QLineEdit(content);
        column->addWidget(field);
        GlobalButtonSecondary *extraButton = nullptr;
        if (extra)
            extraButton =
                new GlobalButtonSecondary({.label = QStringLiteral("Save filter"), .expandWidth = true});
        dialog = new GlobalFilterDialog({.resultCount = count,
                                         .onSubmit = [this] { ++submits; },
                                         .submitLabel = submitLabel,
                                         .onReset = [this] { ++resets; },
                                         .content = content,
                                         .extraButton = extraButton});
        route = GlobalFilterDialog::push(root.pageField, dialog);
        settle();
    }
};

TEST_F(OptionsAndFilterTest, TheFilterPanelStandsAgainstTheLeftEdgeAtFullHeight) {
    FilterFixture f;
    f.open(root, 12, std::nullopt, true);
    ASSERT_NE(f.route, nullptr);
    EXPECT_NE(qobject_cast<GlobalSlideInTransitionWidget *>(f.route->content()), nullptr);
    const QRect inHost(f.dialog->mapTo(root.host, QPoint()), f.dialog->size());
    EXPECT_EQ(inHost, QRect(0, 0, 400, root.host->height()));
    EXPECT_EQ(f.dialog->submitButton()->label(), QStringLiteral("View (12)"));
    EXPECT_EQ(f.dialog->submitButton()->shortcutHint(), QStringLiteral("ctrl  ⏎"));
    EXPECT_EQ(f.dialog->resetButton()->label(), QStringLiteral("Reset"));
    EXPECT_TRUE(f.dialog->resetButton()->args().destructive);
    // Submit, extra button, reset, 8 apart.
    EXPECT_EQ(f.dialog->extraButton()->y() - f.dialog->submitButton()->geometry().bottom() - 1, 8);
    EXPECT_EQ(f.dialog->resetButton()->y() - f.dialog->extraButton()->geometry().bottom() - 1, 8);
    EXPECT_EQ(f.dialog->submitButton()->width(), f.dialog->resetButton()->width());
    // Square on the left, rounded on the right.
    EXPECT_TRUE(f.dialog->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(f.dialog->mask().contains(QPoint(399, 0)));
    saveScreenshot(root.window, QStringLiteral("filter_panel"));

    tap(Qt::Key_Escape);
    EXPECT_FALSE(f.route && root.host->routes().contains(f.route));
}

TEST_F(OptionsAndFilterTest, TheFilterPanelSubmitsAtZeroAndResetsFromAnyControl) {
    FilterFixture f;
    f.open(root, 0);
    EXPECT_EQ(f.dialog->submitButton()->label(), QStringLiteral("View (0)"));
    click(f.dialog->submitButton());
    EXPECT_EQ(f.submits, 1);

    f.field->setFocus();
    tap(Qt::Key_Return, Qt::ControlModifier);
    tap(Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(f.submits, 3);
    f.field->setText(QStringLiteral("abc"));
    f.field->selectAll();
    tap(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(f.resets, 1);
    EXPECT_EQ(f.field->text(), QStringLiteral("abc")); // the field did not cut
    f.dialog->submitButton()->setFocus();
    tap(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    EXPECT_EQ(f.resets, 2);
    click(f.dialog->resetButton());
    EXPECT_EQ(f.resets, 3);
    for (Route *r : root.host->routes())
        delete r;
    settle();

    FilterFixture labelled;
    labelled.open(root, 5, QStringLiteral("Apply"));
    EXPECT_EQ(labelled.dialog->submitButton()->label(), QStringLiteral("Apply"));
}

QList<GlobalExpansionPanel> panels(const QList<bool> &open) {
    QList<GlobalExpansionPanel> out;
    for (qsizetype i = 0; i < open.size(); ++i) {
        out.append({.headerBuilder = [i](QWidget *arrow, std::function<void()> toggle, bool) -> QWidget * {
                        auto *row = new QWidget;
                        auto *layout = new QHBoxLayout(row);
                        auto *title = new GlobalButtonSecondary(
                            {.label = QStringLiteral("Panel %1").arg(i), .onPressed = std::move(toggle)});
                        layout->addWidget(title, 1);
                        layout->addWidget(arrow);
                        return row;
                    },
                    .body = new QLabel(QStringLiteral("Body %1").arg(i)),
                    .isExpanded = open.at(i)});
    }
    return out;
}

// "P0 G1 P2 ..." for the sheet's elements.
QString shape(const GlobalExpansionPanelList &list) {
    QStringList parts;
    for (const auto &e : list.elements())
        parts << (e.isGap ? QStringLiteral("G") : QStringLiteral("P")) + QString::number(e.key);
    return parts.join(u' ');
}

TEST_F(OptionsAndFilterTest, OpenPanelsGetOneGapBetweenThemAndNoneAfterTheLast) {
    struct Case {
        QList<bool> open;
        QString shape;
    };
    const Case cases[] = {
        {{false, false, false}, QStringLiteral("P0 P2 P4")},
        {{true, true, false}, QStringLiteral("P0 G1 P2 G3 P4")},
        {{false, true, true}, QStringLiteral("P0 G1 P2 G3 P4")},
        {{false, false, true}, QStringLiteral("P0 P2 G3 P4")},
        {{true, false, false}, QStringLiteral("P0 G1 P2 P4")},
    };
    for (const Case &c : cases) {
        GlobalExpansionPanelList list(panels(c.open), {});
        EXPECT_EQ(shape(list), c.shape);
    }
}

TEST_F(OptionsAndFilterTest, TheToggleReportsTheCurrentStateAndTheBodyFadesInOver200Ms) {
    std::vector<std::pair<int, bool>> toggles;
    QList<bool> open = {true, false};
    GlobalExpansionPanelList *list = nullptr;
    list = new GlobalExpansionPanelList(panels(open), [&](int index, bool isOpen) {
        toggles.emplace_back(index, isOpen);
        open[index] = !isOpen;
    });
    show({list});
    EXPECT_GT(list->bodySlot(0)->height(), 0);
    EXPECT_EQ(list->bodySlot(1)->height(), 0);
    auto *header1 = list->elements().last().widget->findChild<GlobalButtonSecondary *>();
    ASSERT_NE(header1, nullptr);
    click(header1);
    EXPECT_EQ(toggles, (std::vector<std::pair<int, bool>>{{1, false}}));

    RealDurations durations;
    list->setChildren(panels(open));
    settle();
    EXPECT_EQ(list->bodySlot(1)->height(), 0);
    durations.clock.advance(100);
    settle();
    const int half = list->bodySlot(1)->height();
    durations.clock.advance(150);
    settle();
    const int full = list->bodySlot(1)->height();
    EXPECT_GT(half, 0);
    EXPECT_LT(half, full);
    EXPECT_EQ(shape(*list), QStringLiteral("P0 G1 P2"));
}

TEST_F(OptionsAndFilterTest, AFilterEntryShowsItsCountOnlyAbove0AndRunsItsMoves) {
    int taps = 0, downs = 0;
    auto *none = new GlobalFilterListItem({.title = QStringLiteral("Status"),
                                           .activeCount = 0,
                                           .autofocus = true,
                                           .onArrowDown = [&] { ++downs; },
                                           .trailing = new QLabel(QStringLiteral("v")),
                                           .onTap = [&] { ++taps; }});
    auto *three = new GlobalFilterListItem({.title = QStringLiteral("Store"), .activeCount = 3});
    EXPECT_TRUE(none->row()->hasFocusFlag()); // drawn focused from the start
    auto *column = new GlobalFilterCheckboxColumnWidget(
        QStringLiteral("Payment"), 8,
        {new GlobalCheckboxListTileWidget({.value = true, .title = new QLabel(QStringLiteral("Card"))})});
    show({none, three, column});
    EXPECT_EQ(none->row()->countBubble(), nullptr);
    ASSERT_NE(three->row()->countBubble(), nullptr);
    EXPECT_EQ(three->row()->countBubble()->text(), QStringLiteral("3"));
    EXPECT_EQ(none->row()->height(), 48);
    EXPECT_EQ(QApplication::focusWidget(), none->row());

    tap(Qt::Key_Return);
    EXPECT_EQ(taps, 1);
    tap(Qt::Key_Down);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(QApplication::focusWidget(), none->row());
    // Without onArrowDown the key is not the entry's.
    three->row()->setFocus();
    settle();
    EXPECT_FALSE(none->row()->hasFocusFlag());
    EXPECT_EQ(column->titleLabel()->font().weight(), QFont::Medium);
    saveScreenshot(panel, QStringLiteral("filter_entries"));
}

TEST_F(OptionsAndFilterTest, FilterPanelWithOpenPanelsAndBadges) {
    QList<bool> open = {true, true, false};
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    QList<GlobalExpansionPanel> list;
    for (int i = 0; i < 3; ++i) {
        list.append({.headerBuilder = [i](QWidget *arrow, std::function<void()> toggle, bool) -> QWidget * {
                         return new GlobalFilterListItem({.title = QStringLiteral("Filter %1").arg(i + 1),
                                                          .activeCount = i,
                                                          .trailing = arrow,
                                                          .onTap = std::move(toggle)});
                     },
                     .body = new GlobalCheckboxListTileWidget(
                         {.value = i == 1, .title = new QLabel(QStringLiteral("Option"))}),
                     .isExpanded = open.at(i)});
    }
    column->addWidget(new GlobalExpansionPanelList(list, {}));
    auto *dialog =
        new GlobalFilterDialog({.resultCount = 42, .onSubmit = [] {}, .onReset = [] {}, .content = content});
    ASSERT_NE(GlobalFilterDialog::push(root.pageField, dialog), nullptr);
    settle();
    saveScreenshot(root.window, QStringLiteral("filter_panel_open_panels"));
    EXPECT_EQ(dialog->submitButton()->label(), QStringLiteral("View (42)"));
}

} // namespace
