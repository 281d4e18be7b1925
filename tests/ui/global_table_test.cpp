// Table blocks: the row as one focus stop of the scaled height that Enter and clicks activate,
// its own key callbacks first, cell widths by width and flex; the clickable header; the sort
// arrow by state; the pager's parts and tips.
#include "core/app_sizes.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/global_search_results_pager_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "kit_panel.h"

#include <QApplication>
#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

class GlobalTableTest : public KitPanelTest {};

QLabel *cellText(const QString &text) { return new QLabel(text); }

TEST_F(GlobalTableTest, ARowIsOneFocusStopOfTheScaledHeightAndEnterOrAClickRunsItsTap) {
    for (const bool touch : {false, true}) {
        SCOPED_TRACE(touch ? "touch" : "keyboard");
        AppSizesScaler::instance().setTouchMode(touch);
        int taps = 0;
        auto *row = new GlobalTableRowWidget({.onTap = [&] { ++taps; },
                                              .cells = {GlobalTableCell::ofFlex(1, cellText("A")),
                                                        GlobalTableCell::ofWidth(80, new QLineEdit)}});
        row->cells().last().content->setFocusPolicy(Qt::NoFocus);
        QWidget *shown = show({row});
        AppSizesScaler::instance().setTouchMode(false);
        EXPECT_DOUBLE_EQ(row->rowHeight(), touch ? 62.4 : 48.0);
        EXPECT_EQ(row->height(), touch ? 62 : 48);
        EXPECT_EQ(focusStops(shown), QList<QWidget *>{row});

        row->setFocus();
        settle();
        EXPECT_TRUE(row->rowHasFocus());
        EXPECT_TRUE(row->focusNode()->hasFocus());
        tap(Qt::Key_Return);
        tap(Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(taps, 2);
        tap(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(taps, 2) << "Ctrl+Enter belongs to the bindings further out";
        click(row);
        EXPECT_EQ(taps, 3);
        TearDown();
        SetUp();
    }
}

TEST_F(GlobalTableTest, TheRowsOwnCallbacksComeFirstAndPassKeysWithModifiers) {
    int taps = 0;
    int lefts = 0;
    KeypressArgs keys;
    keys.enterDown = [] { return KeyResult::handled; };
    keys.arrowLeftDown = [&] {
        ++lefts;
        return KeyResult::handled;
    };
    FocusNode node;
    auto *row = new GlobalTableRowWidget({.focusNode = &node, .onTap = [&] { ++taps; }, .keypressArgs = keys});
    show({row});
    node.requestFocus();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), row);
    tap(Qt::Key_Return);
    EXPECT_EQ(taps, 0) << "the row's own Enter callback took the key";
    tap(Qt::Key_Left);
    tap(Qt::Key_Left, Qt::ControlModifier);
    tap(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(lefts, 1);
    EXPECT_EQ(row->layerLink()->anchor(), row);

    // A node of the caller outlives the row and forgets it.
    delete row;
    EXPECT_EQ(node.widget(), nullptr);
}

TEST_F(GlobalTableTest, CellsTakeTheirWidthThenShareTheRestByFlex) {
    auto *natural = cellText("natural");
    auto *row = new GlobalTableRowWidget({.cells = {GlobalTableCell::ofWidth(100, cellText("w")),
                                                    GlobalTableCell::ofFlex(1, cellText("one")),
                                                    GlobalTableCell::ofColumn(columnFlex(3), cellText("three")),
                                                    GlobalTableCell{std::nullopt, std::nullopt, natural}}});
    row->setFixedWidth(500 + natural->sizeHint().width());
    show({row}, 900);
    const QList<GlobalTableCell> &cells = row->cells();
    EXPECT_EQ(cells[0].content->geometry(), QRect(0, 0, 100, 48));
    EXPECT_EQ(cells[1].content->width(), 100);
    EXPECT_EQ(cells[2].content->geometry().left(), 200);
    EXPECT_EQ(cells[2].content->width(), 300);
    EXPECT_EQ(cells[3].content->geometry().left(), 500);
}

TEST_F(GlobalTableTest, TheHeaderRunsItsTapOnAnyClickAndKeepsTheCursorWithoutOne) {
    int taps = 0;
    auto *clickable = new GlobalTableHeaderWidget(
        {.cells = {GlobalTableCell::ofFlex(1, cellText("Name")), GlobalTableCell::ofFlex(1, cellText("Date"))},
         .onTap = [&] { ++taps; }});
    auto *plain = new GlobalTableHeaderWidget({.cells = {GlobalTableCell::ofFlex(1, cellText("Name"))}});
    show({clickable, plain});
    clickAt(clickable, {clickable->width() - 5, clickable->height() / 2});
    click(plain);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(clickable->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetCursor));
}

TEST_F(GlobalTableTest, TheSortArrowFollowsTheStateAndAClickAsksForAChange) {
    struct Case {
        HeaderSortStateENUM state;
        bool alternative;
        bool up;
        QColor color;
    };
    const ColorTheme &colors = currentColorTheme();
    const QList<Case> cases = {
        {HeaderSortStateENUM::none, false, false, ColorUtils::withOpacity(colors.mainText, 0.5)},
        {HeaderSortStateENUM::ascending, false, true, colors.accent},
        {HeaderSortStateENUM::descending, false, false, colors.accent},
        {HeaderSortStateENUM::none, true, false, ColorUtils::withOpacity(colors.headerForeground, 0.6)},
        {HeaderSortStateENUM::descending, true, false, QColor::fromRgba(0xFF36C2FF)},
    };
    for (const Case &c : cases) {
        GlobalHeaderSortWidget header({.label = QStringLiteral("Date"), .sortState = c.state,
                                       .alternativeColors = c.alternative});
        EXPECT_EQ(header.arrowPointsUp(), c.up) << int(c.state);
        EXPECT_EQ(header.arrowColor(), c.color) << int(c.state) << c.alternative;
    }
    int taps = 0;
    auto *header = new GlobalHeaderSortWidget({.label = QStringLiteral("Date"), .onTap = [&] { ++taps; }});
    show({header});
    click(header);
    EXPECT_EQ(taps, 1);
    EXPECT_NE(QApplication::focusWidget(), header);
    EXPECT_EQ(header->focusPolicy(), Qt::NoFocus);
}

TEST_F(GlobalTableTest, ThePagerShowsOnlyTheSidesThatExistAndTheTipForMore) {
    int previous = 0;
    int next = 0;
    auto *first = new GlobalSearchResultsPagerWidget({.pageNumber = 1, .totalPageCount = 3, .nextPageNumber = 2,
                                                      .onPrevious = [&] { ++previous; }, .onNext = [&] { ++next; }});
    auto *last = new GlobalSearchResultsPagerWidget({.pageNumber = 3, .totalPageCount = 3, .prevPageNumber = 2,
                                                     .onPrevious = [&] { ++previous; }, .onNext = [&] { ++next; }});
    settle();
    EXPECT_EQ(QApplication::focusWindow(), root.window->windowHandle()) << "the groups opened no window";
    show({first, last}, 900);
    EXPECT_EQ(first->centreLabel()->text(), QStringLiteral("Showing page 1 of 3"));
    EXPECT_FALSE(first->previousGroup()->isVisible());
    EXPECT_GT(first->centreLabel()->geometry().left(), 250) << "the hidden side keeps its third";
    EXPECT_EQ(first->tipLabel()->text(), QStringLiteral("Scroll down to load more results"));
    EXPECT_EQ(last->tipLabel()->text(), QStringLiteral("No more results"));
    EXPECT_FALSE(last->nextGroup()->isVisible());
    QStringList texts;
    for (QLabel *label : first->nextGroup()->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("[Arrow right]")));
    click(first->nextGroup());
    click(last->previousGroup());
    click(first->previousGroup());
    EXPECT_EQ(next, 1);
    EXPECT_EQ(previous, 1);
}

} // namespace
