// Table blocks: the row as one focus stop of the scaled height that Enter and clicks activate,
// its own key callbacks first, cell widths by width and flex; the clickable header; the sort
// arrow by state; the pager's parts and tips.
#include "core/app_sizes.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_search_results_pager_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "core/ui/table/global_table_widget.h"
#include "kit_panel.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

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
    auto *row =
        new GlobalTableRowWidget({.focusNode = &node, .onTap = [&] { ++taps; }, .keypressArgs = keys});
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
    auto *row = new GlobalTableRowWidget(
        {.cells = {GlobalTableCell::ofWidth(100, cellText("w")), GlobalTableCell::ofFlex(1, cellText("one")),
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
    auto *clickable = new GlobalTableHeaderWidget({.cells = {GlobalTableCell::ofFlex(1, cellText("Name")),
                                                             GlobalTableCell::ofFlex(1, cellText("Date"))},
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
        GlobalHeaderSortWidget header(
            {.label = QStringLiteral("Date"), .sortState = c.state, .alternativeColors = c.alternative});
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
    auto *first = new GlobalSearchResultsPagerWidget({.pageNumber = 1,
                                                      .totalPageCount = 3,
                                                      .nextPageNumber = 2,
                                                      .onPrevious = [&] { ++previous; },
                                                      .onNext = [&] { ++next; }});
    auto *last = new GlobalSearchResultsPagerWidget({.pageNumber = 3,
                                                     .totalPageCount = 3,
                                                     .prevPageNumber = 2,
                                                     .onPrevious = [&] { ++previous; },
                                                     .onNext = [&] { ++next; }});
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
    for (QLabel *label : first->nextGroup()->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Page 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("[Arrow right]")));
    click(first->nextGroup());
    click(last->previousGroup());
    click(first->previousGroup());
    EXPECT_EQ(next, 1);
    EXPECT_EQ(previous, 1);
}

TEST_F(GlobalTableTest, ATableKeepsItsHeaderAndFooterAroundTheScrollingRows) {
    auto header = [] {
        return new GlobalTableHeaderWidget(
            {.cells = {
                 GlobalTableCell::ofFlex(1, new GlobalTableHeaderCellWidget({.content = cellText("Item")})),
                 GlobalTableCell::ofWidth(80, GlobalTableHeaderCellWidget::empty())}});
    };
    auto *empty = new GlobalTableWidget({.header = header(), .footer = cellText("Total")});
    QList<QWidget *> rows;
    for (const char *name : {"First", "Second", "Third", "Fourth", "Fifth"})
        rows << new GlobalTableRowWidget(
            {.cells = {GlobalTableCell::ofFlex(1, new GlobalCellTextWidget(name)),
                       GlobalTableCell::ofWidth(80, new GlobalCellTextWidget("1"))}});
    auto *table = new GlobalTableWidget({.header = header(), .rows = rows, .footer = cellText("Total")});
    table->setFixedHeight(36 + 48 * 2 + 30);
    empty->setFixedHeight(150);
    show({empty, table});

    EXPECT_TRUE(empty->header()->isVisible());
    EXPECT_TRUE(empty->footer()->isVisible());
    EXPECT_TRUE(empty->rows().isEmpty());
    EXPECT_EQ(empty->header()->height(), GlobalTableHeaderCellWidget::height);
    EXPECT_TRUE(static_cast<GlobalTableHeaderCellWidget *>(table->header()->cells()[1].content)->isFilled());

    // The rows stand in order under the header; scrolling moves them, not the header or footer.
    EXPECT_LT(rows[0]->mapTo(table, QPoint()).y(), rows[1]->mapTo(table, QPoint()).y());
    EXPECT_GE(rows[0]->mapTo(table, QPoint()).y(), table->header()->geometry().bottom());
    const int headerY = table->header()->y();
    const int footerY = table->footer()->y();
    rows[0]->setFocus();
    settle();
    saveScreenshot(table, QStringLiteral("table_with_header_and_focused_row"));
    table->scrollView()->scrollArea()->verticalScrollBar()->setValue(100);
    settle();
    EXPECT_EQ(table->header()->y(), headerY);
    EXPECT_EQ(table->footer()->y(), footerY);
    EXPECT_LT(rows[0]->mapTo(table, QPoint()).y(), 0);
}

TEST_F(GlobalTableTest, ArrowCallbacksPassKeysWithModifiersButNotTheKeypadOne) {
    int downs = 0;
    int enters = 0;
    KeypressArgs keys;
    keys.arrowDownDown = [&] { ++downs; };
    keys.enterDown = [&] {
        ++enters;
        return KeyResult::handled;
    };
    auto *row = new GlobalTableRowWidget({.keypressArgs = keys});
    show({row});
    row->setFocus();
    settle();
    for (const Qt::KeyboardModifier mod :
         {Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier, Qt::MetaModifier}) {
        tap(Qt::Key_Down, mod);
        tap(Qt::Key_Return, mod);
    }
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(enters, 0);
    tap(Qt::Key_Down, Qt::KeypadModifier);
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(enters, 1);
}

TEST_F(GlobalTableTest, TheFocusedRowsCellsAreBold) {
    auto *text = new GlobalCellTextWidget(QStringLiteral("Coffee"));
    auto *row = new GlobalTableRowWidget({.cells = {GlobalTableCell::ofFlex(1, text)}});
    auto *before = new QLineEdit;
    show({before, row});
    before->setFocus();
    settle();
    EXPECT_EQ(text->font().weight(), QFont::Normal);
    row->setFocus();
    settle();
    EXPECT_EQ(text->font().weight(), QFont::Medium);
}

TEST_F(GlobalTableTest, AFocusableCellTakesTheFocusBeforeItsTapAndDrawsAFocusBorder) {
    bool focusedAtTap = false;
    // The cell outlives the test body and hears the focus leave at teardown.
    auto changes = std::make_shared<QList<bool>>();
    GlobalFocusableTableCellWidget *cell = nullptr;
    cell = new GlobalFocusableTableCellWidget({.onFocusChange = [changes](bool f) { *changes << f; },
                                               .onTap = [&] { focusedAtTap = cell->hasFocus(); },
                                               .content = new GlobalCellTextWidget("A")});
    auto *before = new QLineEdit;
    show({before, cell});
    before->setFocus();
    settle();
    changes->clear();
    EXPECT_EQ(cell->cell()->args().borderWidth, 1);
    click(cell);
    EXPECT_TRUE(focusedAtTap);
    EXPECT_EQ(*changes, QList<bool>{true});
    EXPECT_TRUE(cell->cellHasFocus());
    EXPECT_EQ(cell->cell()->args().borderWidth, 2);
    EXPECT_EQ(cell->cell()->horizontalBorderColor(),
              ColorUtils::withOpacity(currentColorTheme().primary, 0.5));
    EXPECT_FALSE(cell->cell()->args().backgroundColor) << "transparent without a background colour";
}

TEST_F(GlobalTableTest, ACopyableCellCopiesEvenAnEmptyTextAndSaysCopied) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    auto *cell =
        new GlobalFocusableCopyableTableCellWidget({.copyText = QString(), .content = cellText("-")});
    show({cell});
    click(cell);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->text(), QStringLiteral("Copied"));
}

TEST_F(GlobalTableTest, ADisabledDeleteCellIsSkippedAndPassesEnterToTheRow) {
    int taps = 0;
    int deletes = 0;
    auto *disabled = new GlobalDeleteButtonCellWidget({.disabled = true, .onDelete = [&] { ++deletes; }});
    auto *enabled = new GlobalDeleteButtonCellWidget({.onDelete = [&] { ++deletes; }});
    auto *row = new GlobalTableRowWidget(
        {.onTap = [&] { ++taps; },
         .cells = {GlobalTableCell::ofFlex(1, cellText("Line")), GlobalTableCell::ofWidth(48, disabled)}});
    auto *other = new GlobalTableRowWidget({.cells = {GlobalTableCell::ofWidth(48, enabled)}});
    QWidget *shown = show({row, other});
    EXPECT_EQ(focusStops(shown), (QList<QWidget *>{row, other, enabled}));

    click(disabled);
    EXPECT_EQ(deletes, 0);
    EXPECT_EQ(taps, 1) << "the click went through to the row";
    row->setFocus();
    tap(Qt::Key_Return);
    EXPECT_EQ(taps, 2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(KeyRouter::instance().route(disabled, &enter), KeyResult::handled);
    EXPECT_EQ(taps, 3) << "an Enter that reaches the disabled cell goes on to the row";
    EXPECT_EQ(deletes, 0);

    enabled->setFocus();
    settle();
    EXPECT_TRUE(enabled->isHighlighted());
    EXPECT_EQ(enabled->cell()->args().backgroundColor, QColor::fromRgba(0xFFD5110F));
    tap(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(deletes, 1);
    click(enabled);
    EXPECT_EQ(deletes, 2);
    saveScreenshot(shown, QStringLiteral("table_delete_cells"));
}

TEST_F(GlobalTableTest, AWorkingPrintCellShowsTheIndicatorAndIgnoresClicksAndEnter) {
    int prints = 0;
    auto *print = new GlobalPrintButtonCellWidget({.onPrint = [&] { ++prints; }, .autofocus = true});
    auto *working = new GlobalPrintButtonCellWidget({.onPrint = [&] { ++prints; }, .working = true});
    print->setFixedSize(48, 48);
    working->setFixedSize(48, 48);
    QWidget *shown = show({print, working});
    EXPECT_TRUE(print->isHighlighted()) << "highlighted from the start with autofocus";
    EXPECT_EQ(QApplication::focusWidget(), print);
    saveScreenshot(shown, QStringLiteral("table_print_cells"));

    EXPECT_TRUE(working->workingIndicator()->isVisible());
    EXPECT_EQ(working->workingIndicator()->indicatorSize(), 16);
    click(working);
    working->setFocus();
    tap(Qt::Key_Return);
    EXPECT_EQ(prints, 0);

    print->setFocus();
    tap(Qt::Key_Return);
    click(print);
    EXPECT_EQ(prints, 2);
    EXPECT_FALSE(print->workingIndicator()->isVisible());
}

} // namespace
