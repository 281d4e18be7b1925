// The list search page over a paged holder with a recording fetch: the page size from the
// first layout, the table keys and page turns, the focus after loads and around a dialog,
// retry, reset, refresh after a dialog's result, and screenshots of its views.
#include "core/app_sizes.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/no_printer_available_exception.h"
#include "core/focus/exclude_focus_widget.h"
#include "core/focus/focus_node.h"
#include "core/pagination_search_cubit.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/global_search_results_pager_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/list_search_page_layout_widget.h"
#include "core/ui/root_route_host.h"
#include "core/ui/route_host.h"
#include "core/ui/table/global_table_header_widget.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

struct Line {
    QString name;
    bool operator==(const Line &) const = default;
};

struct LineList : BaseListResponse<Line> {
    bool operator==(const LineList &) const = default;
};

struct Fetch {
    qint64 page;
    QString query;
    qint64 pageSize;
    bool operator==(const Fetch &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Fetch &f) {
    return os << "{" << f.page << ", \"" << f.query.toStdString() << "\", " << f.pageSize << "}";
}

// Answers at once from a list of `total` lines, or with a failure while `fail` is set; an
// empty query matches everything, "none" nothing.
class LineSearch final : public PaginationSearchCubit<LineList> {
public:
    using PaginationSearchCubit::PaginationSearchCubit;

    QCoro::Task<LineList> fetchQuery(qint64 page, std::optional<QString> query) override {
        const QString q = query.value_or(state().query);
        fetches.push_back({page, q, state().pageSize});
        if (fail) throw NoPrinterAvailableException(QStringLiteral("The backend is away"));
        const qint64 size = state().pageSize;
        const qint64 count = q == QStringLiteral("none") ? 0 : total;
        LineList list;
        for (qint64 i = (page - 1) * size; i < std::min(count, page * size); ++i)
            list.items << Line{QStringLiteral("%1 line %2").arg(q).arg(i + 1)};
        list.paging = {count, size, page};
        co_return list;
    }

    qint64 total = 0;
    bool fail = false;
    std::vector<Fetch> fetches;
};

using Layout = ListSearchPageLayoutWidget<Line, LineList, NoFilter, LineSearch>;

GlobalTableHeaderWidget *sortHeader() {
    return new GlobalTableHeaderWidget(
        {.cells = {GlobalTableCell::ofFlex(
                       2, new GlobalHeaderSortWidget({.label = QStringLiteral("Name"),
                                                      .sortState = HeaderSortStateENUM::ascending})),
                   GlobalTableCell::ofFlex(1, new QLabel(QStringLiteral("Note")))}});
}

// A window of its own whose page is excluded around dialogs: page { holder, layout }.
class ListSearchPageLayoutTest : public UiTest {
protected:
    void TearDown() override {
        // A widget shown before it has a parent becomes a window of its own and takes the activation.
        EXPECT_EQ(QApplication::focusWindow(), root.window->windowHandle()) << "no window but the main one";
        GlobalBanner::clearBanner();
        UiTest::TearDown();
    }

    Layout::Args argsWith(std::function<void(Layout::Args &)> change = {}) {
        Layout::Args args;
        args.autofocusFirstRow = true;
        args.header = sortHeader();
        args.rowOptions.cellsBuilder = [](const Line &line, bool hasFocus) {
            return QList<GlobalTableCell>{
                GlobalTableCell::ofFlex(2, new QLabel(line.name)),
                GlobalTableCell::ofFlex(1, new QLabel(hasFocus ? QStringLiteral("focused") : QString()))};
        };
        if (change) change(args);
        return args;
    }

    // The page as a route of the shared window, at pageSize inside it.
    void open(qint64 total, Layout::Args args) {
        page = new QWidget;
        holder = new LineSearch(NoFilter{}, page);
        holder->total = total;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        layout = new Layout(std::move(args), page);
        column->addWidget(layout);
        pageRoute = root.host->push(new ExcludeFocusWidget(page),
                                    {.barrierDismissible = false, .place = [this](const QRect &area, QWidget *) {
                                         return QRect(area.topLeft(), routeSize).intersected(area);
                                     }});
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return holder->state().itemList.isComplete() || holder->state().itemList.isError();
        }));
        settle();
        clock.advance(20);
        settle();
    }

    QWidget *focused() const { return QApplication::focusWidget(); }
    GlobalTableRowWidget *row(int i) const { return layout->rows().value(i); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}, const QString &text = {}) {
        keyTap(window->windowHandle(), k, mods, text);
        settle();
        clock.advance(20);
        settle();
    }
    qint64 pageSize() const { return holder->state().pageSize; }

    LocalizationScope english{Locale(QStringLiteral("en"))};
    FakeTimeSource clock;
    QWidget *window = root.window;
    QSize routeSize{900, 640};
    QPointer<Route> pageRoute;
    QWidget *page = nullptr;
    LineSearch *holder = nullptr;
    Layout *layout = nullptr;
};

TEST(ListSearchPageSizeTest, OneRowLessThanFitsAndNeverBelowOne) {
    struct Case {
        bool touch;
        std::optional<double> rowHeight;
        double height;
        qint64 expected;
    };
    const Case cases[] = {{false, {}, 500, 9}, {true, {}, 500, 7}, {false, 60, 500, 7},
                          {true, 60, 500, 7},  {false, {}, 40, 1}, {false, {}, 96, 1}};
    for (const Case &c : cases) {
        AppSizesScaler::instance().setTouchMode(c.touch);
        EXPECT_EQ(Layout::pageSizeFor(c.rowHeight, c.height), c.expected)
            << c.touch << " " << c.rowHeight.value_or(0) << " " << c.height;
    }
    AppSizesScaler::instance().setTouchMode(false);
}

TEST_F(ListSearchPageLayoutTest, TheFirstLayoutSetsThePageSizeAndLoadsOnceAResizeChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(open(30, argsWith()));
    const qint64 expected = Layout::pageSizeFor({}, layout->listArea()->height());
    ASSERT_GT(expected, 3);
    EXPECT_EQ(holder->fetches, (std::vector<Fetch>{{1, QString(), expected}}));
    EXPECT_EQ(layout->rows().size(), expected);
    EXPECT_EQ(layout->topRow(), nullptr) << "no search and no create: the header is the first line";

    routeSize = {900, 760};
    pageRoute->relayout();
    settle();
    ASSERT_GT(layout->listArea()->height(), 500);
    EXPECT_EQ(holder->fetches.size(), 1u);
    EXPECT_EQ(pageSize(), expected);
}

TEST_F(ListSearchPageLayoutTest, ArrowsMoveThroughTheRowsAndTurnThePagesTheHolderHas) {
    ASSERT_NO_FATAL_FAILURE(open(0, argsWith()));
    // Page 1 of 3 once the page size is known.
    holder->total = 3 * pageSize() - 1;
    holder->onRefreshCurrentPage();
    settle();
    clock.advance(20);
    settle();
    ASSERT_EQ(focused(), row(0));
    EXPECT_TRUE(layout->pager()->isVisible());

    key(Qt::Key_Left);
    EXPECT_EQ(holder->fetches.size(), 2u) << "no page before page 1";
    EXPECT_EQ(focused(), row(0)) << "Left is consumed on page 1";
    const int last = int(layout->rows().size()) - 1;
    for (int i = 0; i < last; ++i) key(Qt::Key_Down);
    ASSERT_EQ(focused(), row(last));
    EXPECT_EQ(layout->focusedRow(), last);

    key(Qt::Key_Down);
    EXPECT_EQ(holder->fetches.back(), (Fetch{2, QString(), pageSize()}));
    EXPECT_EQ(focused(), row(0)) << "the first row of page 2";
    EXPECT_EQ(row(0)->cells()[1].content->property("text").toString(), QStringLiteral("focused"));

    key(Qt::Key_Right);
    EXPECT_EQ(holder->fetches.back().page, 3);
    key(Qt::Key_Right);
    for (int i = 0; i < int(layout->rows().size()); ++i) key(Qt::Key_Down);
    EXPECT_EQ(holder->fetches.size(), 4u) << "nothing after the last page";
    key(Qt::Key_Left);
    EXPECT_EQ(holder->fetches.back().page, 2);
}

TEST_F(ListSearchPageLayoutTest, TheSearchFieldKeepsTheFocusAfterTheFirstLoadAndEnterLeadsToTheRows) {
    ASSERT_NO_FATAL_FAILURE(open(25, argsWith([this](Layout::Args &a) {
             a.searchOptions = {.showSearch = true,
                                .hintText = QStringLiteral("Search lines"),
                                .onSubmitted = [this](const QString &text) { holder->onQuerySubmitted(text); }};
         })));
    ASSERT_NE(layout->searchField(), nullptr);
    EXPECT_EQ(focused(), layout->searchField()->focusNode());
    EXPECT_EQ(layout->createButton(), nullptr);

    typeText(window->windowHandle(), QStringLiteral("ab"));
    EXPECT_EQ(holder->fetches.size(), 1u) << "typing searches nothing";
    key(Qt::Key_Return);
    EXPECT_EQ(holder->fetches.back(), (Fetch{1, QStringLiteral("ab"), pageSize()}));
    EXPECT_EQ(focused(), row(0));

    key(Qt::Key_Up);
    EXPECT_EQ(focused(), layout->searchField()->focusNode());
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), row(0));
}

TEST_F(ListSearchPageLayoutTest, RetryAfterAFailedPageReadsPageOneWithTheLastGoodQuery) {
    ASSERT_NO_FATAL_FAILURE(open(0, argsWith([](Layout::Args &a) { a.bannerOnError = true; })));
    holder->total = 3 * pageSize();
    holder->onQuerySubmitted(QStringLiteral("good"));
    holder->onFetchNextPage();
    settle();
    holder->fail = true;
    holder->onFetchNextPage();
    holder->onQuerySubmitted(QStringLiteral("bad"));
    settle();
    ASSERT_NE(layout->errorView(), nullptr);
    EXPECT_EQ(layout->rows().size(), 0);
    QStringList texts;
    for (QLabel *label : layout->errorView()->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Something went wrong")));
    EXPECT_TRUE(texts.contains(QStringLiteral("The backend is away")));

    holder->fail = false;
    click(layout->errorView()->buttons().first());
    EXPECT_EQ(holder->fetches.back(), (Fetch{1, QStringLiteral("good"), pageSize()}));
    EXPECT_EQ(layout->rows().size(), pageSize());
}

TEST_F(ListSearchPageLayoutTest, AnEmptySearchKeepsTheFieldFocusedAndResetSearchReadsPageOneWithoutAQuery) {
    ASSERT_NO_FATAL_FAILURE(open(5, argsWith([this](Layout::Args &a) {
             a.searchOptions = {.showSearch = true,
                                .onSubmitted = [this](const QString &text) { holder->onQuerySubmitted(text); }};
         })));
    typeText(window->windowHandle(), QStringLiteral("none"));
    key(Qt::Key_Return);
    ASSERT_NE(layout->emptyView(), nullptr);
    EXPECT_EQ(focused(), layout->searchField()->focusNode());
    const QList<GlobalButtonBody *> buttons = layout->emptyView()->buttons();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.first()->label(), QStringLiteral("Reset search"));
    EXPECT_EQ(layout->emptyView()->width(), 300);
    EXPECT_TRUE(layout->emptyView()->findChild<QLabel *>()); // "None found"

    click(buttons.first());
    EXPECT_EQ(layout->searchField()->text(), QString());
    EXPECT_EQ(holder->fetches.back(), (Fetch{1, QString(), pageSize()}));
    EXPECT_EQ(layout->rows().size(), 5);
}

TEST_F(ListSearchPageLayoutTest, TheEmptyViewTakesTheBuildersTitleAndButtonBeforeTheFallBacks) {
    int pressed = 0;
    ASSERT_NO_FATAL_FAILURE(open(0, argsWith([&](Layout::Args &a) {
             a.emptyTitle = QStringLiteral("No lines yet");
             a.emptyStateBuilder = [&](const Layout::State &) {
                 return std::optional(ListSearchPageLayoutEmptyState{
                     .text = QStringLiteral("Add one"), .buttonLabel = QStringLiteral("Add"),
                     .onButtonPressed = [&] { ++pressed; }});
             };
         })));
    ASSERT_NE(layout->emptyView(), nullptr);
    QStringList texts;
    for (QLabel *label : layout->emptyView()->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("No lines yet"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Add one")));
    EXPECT_EQ(layout->emptyView()->width(), 480);
    ASSERT_EQ(layout->emptyView()->buttons().size(), 1);
    EXPECT_EQ(focused(), layout->emptyView()->buttons().first()) << "nothing else had the focus";
    key(Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
}

// A dialog opened from the page the way screens open theirs: the page is excluded around it.
ListSearchPageLayoutModalTask openDialog(QWidget *context, QPointer<Route> *route) {
    excludeFocus(context);
    auto *content = new QLineEdit;
    content->setFixedSize(300, 60);
    auto pending = RouteHost::open<ListSearchPageLayoutModalResult>(context, content);
    *route = RouteHost::of(context)->topRoute();
    const std::optional<ListSearchPageLayoutModalResult> result = co_await std::move(pending);
    includeFocus(context);
    co_return result;
}

TEST_F(ListSearchPageLayoutTest, AroundADialogThePageIsExcludedAndTheRememberedRowGetsTheFocusBack) {
    QPointer<Route> route;
    ASSERT_NO_FATAL_FAILURE(open(8, argsWith([&](Layout::Args &a) {
             a.actions.onOpenUpdate = [&](QWidget *context, const Line &) { return openDialog(context, &route); };
         })));
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    ASSERT_EQ(focused(), row(2));

    key(Qt::Key_Return);
    ASSERT_TRUE(route);
    EXPECT_EQ(row(2)->focusPolicy(), Qt::NoFocus) << "the page is excluded while the dialog shows";
    EXPECT_EQ(layout->rememberedRow(), 2);
    route->pop(ListSearchPageLayoutModalResult{.refreshList = false});
    settle();
    clock.advance(20);
    settle();
    EXPECT_EQ(focused(), row(2));
    EXPECT_EQ(holder->fetches.size(), 1u) << "no refresh without refreshList";

    key(Qt::Key_Return);
    ASSERT_TRUE(route);
    holder->total = 4;
    route->pop(ListSearchPageLayoutModalResult{.refreshList = true});
    settle();
    clock.advance(20);
    settle();
    EXPECT_EQ(holder->fetches.back(), (Fetch{1, QString(), pageSize()})) << "the same page and query";
    EXPECT_EQ(layout->rows().size(), 4);
    EXPECT_EQ(focused(), row(0)) << "the list changed";
}

TEST_F(ListSearchPageLayoutTest, CtrlNOpensCreateAndARefreshingResultRereadsTheSamePageAndQuery) {
    QPointer<Route> route;
    int creates = 0;
    ASSERT_NO_FATAL_FAILURE(open(0, argsWith([&](Layout::Args &a) {
             a.searchOptions = {.showSearch = true};
             a.actions.onOpenCreate = [&](QWidget *context) {
                 ++creates;
                 return openDialog(context, &route);
             };
         })));
    holder->total = 3 * pageSize();
    holder->onQuerySubmitted(QStringLiteral("q"));
    holder->onFetchNextPage();
    settle();
    ASSERT_NE(layout->createButton(), nullptr);
    const size_t before = holder->fetches.size();

    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(creates, 1);
    ASSERT_TRUE(route);
    route->dismiss();
    settle();
    EXPECT_EQ(holder->fetches.size(), before) << "a dialog closed without a result changes nothing";

    click(layout->createButton());
    ASSERT_EQ(creates, 2);
    route->pop(ListSearchPageLayoutModalResult{.refreshList = true});
    settle();
    EXPECT_EQ(holder->fetches.back(), (Fetch{2, QStringLiteral("q"), pageSize()}));
}

TEST_F(ListSearchPageLayoutTest, WithoutCreateCtrlNDoesNothingAndOnePageKeepsThePagersSpace) {
    ASSERT_NO_FATAL_FAILURE(open(3, argsWith([](Layout::Args &a) { a.searchOptions = {.showSearch = true}; })));
    EXPECT_EQ(layout->createButton(), nullptr);
    ASSERT_NE(layout->pager(), nullptr);
    EXPECT_FALSE(layout->pager()->isVisible());
    const int rowsBottom = layout->pager()->geometry().top();
    EXPECT_LT(rowsBottom, layout->tableArea()->height() - 20) << "the hidden pager keeps its space";
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(RouteHost::of(layout)->topRoute(), pageRoute.data()) << "no dialog over the page";
    EXPECT_EQ(holder->fetches.size(), 1u);
}

TEST_F(ListSearchPageLayoutTest, Screenshots) {
    struct Shot {
        const char *name;
        qint64 total;
        bool touch;
        bool fail;
    };
    for (const Shot &shot : {Shot{"list_search_page_rows", 40, false, false},
                             Shot{"list_search_page_empty", 0, false, false},
                             Shot{"list_search_page_error", 10, false, true},
                             Shot{"list_search_page_touch", 40, true, false}}) {
        AppSizesScaler::instance().setTouchMode(shot.touch);
        ASSERT_NO_FATAL_FAILURE(open(shot.total, argsWith([this](Layout::Args &a) {
                 a.padding = QMargins(20, 20, 20, 20);
                 a.searchOptions = {.showSearch = true,
                                    .hintText = QStringLiteral("Search lines"),
                                    .onSubmitted = [this](const QString &text) { holder->onQuerySubmitted(text); }};
                 a.actions.onOpenCreate = [](QWidget *) -> ListSearchPageLayoutModalTask { co_return std::nullopt; };
             })));
        if (shot.total == 0) {
            typeText(window->windowHandle(), QStringLiteral("none"));
            key(Qt::Key_Return);
            EXPECT_NE(layout->emptyView(), nullptr);
        }
        if (shot.fail) {
            holder->fail = true;
            holder->onFetchNextPage();
            settle();
            EXPECT_NE(layout->errorView(), nullptr);
        }
        if (shot.total > 0 && !shot.fail) EXPECT_TRUE(layout->pager()->isVisible());
        AppSizesScaler::instance().setTouchMode(false);
        saveScreenshot(window, QString::fromLatin1(shot.name));
        delete pageRoute;
        settle();
    }
}

} // namespace
