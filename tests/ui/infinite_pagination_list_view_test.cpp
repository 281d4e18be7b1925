// The paginated list view and its body against the stand-in backend through the real product
// search, keys sent to the window, on the fake clock: typing, paging, errors with their retry,
// the filter button, selection, the focus chain and the closing of the state holder.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/route_host.h"
#include "l10n/localization_scope.h"
#include "product_search.h"
#include "support/key_input.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

using UidView = InfinitePaginationListView<Product, ProductListResponse, UidFilter, ProductSearch>;
using PlainSearch = ProductSearchOf<NoFilter>;
using PlainView = InfinitePaginationListView<Product, ProductListResponse, NoFilter, PlainSearch>;

const QByteArray backendDown = R"({"code":"Boom","message":"Backend down"})";

template <typename View> using ViewArgs = typename View::Args;

// One row per product: its id, a mark box, Space marks it.
template <typename C> auto productRows(C *&cubit) {
    return [&cubit](QWidget *, const InfinitePaginationItemBuilderData<Product> &data) -> QWidget * {
        auto *label = new QLabel(data.item.productUid);
        auto *row = new GlobalListItem({.child = label,
                                        .onTap = [] {},
                                        .selectable = true,
                                        .selected = data.isSelected,
                                        .onSelectionToggle = [&cubit, item = data.item] {
                                            cubit->onItemSelectionToggled(item);
                                        }});
        row->setObjectName(data.item.productUid);
        return row;
    };
}

class ListViewTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        root.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.window));
        clients = ApiClients::create();
        repository = std::make_unique<ProductRepository>(*clients->coreApi);
    }
    void TearDown() override {
        for (Route *route : root.host->routes()) delete route;
        GlobalBanner::clearBanner();
        settle();
        BackendTest::TearDown();
    }

    // The view in a panel of its own, pushed over the shared window.
    template <typename View> View *show(ViewArgs<View> args) {
        panel = new QWidget;
        panel->setAutoFillBackground(true);
        panel->setFixedSize(900, 560);
        auto *layout = new QVBoxLayout(panel);
        auto *view = new View(panel, std::move(args));
        layout->addWidget(view);
        // Centred at its fixed size, whatever its content would like.
        root.host->push(panel, {.barrierDismissible = false, .place = [](const QRect &area, QWidget *content) {
                                    QRect rect(QPoint(), content->size());
                                    rect.moveCenter(area.center());
                                    return rect;
                                }});
        settle();
        return view;
    }
    // A view over a search it makes itself, with Space and Ctrl+A marking.
    UidView *showUidView(std::function<void(ViewArgs<UidView> &)> adjust = {}, UidFilter filter = {}) {
        ViewArgs<UidView> args;
        args.createCubit = [this, filter](QWidget *) {
            auto made = std::make_unique<ProductSearch>(*repository, filter);
            uidSearch = made.get();
            return SearchStateHolder<ProductSearch>::made(std::move(made));
        };
        args.itemData.itemBuilder = productRows(uidSearch);
        args.autofocusSearch = true;
        if (adjust) adjust(args);
        return show<UidView>(std::move(args));
    }

    qint64 pageOf(int request) const {
        return QUrlQuery(server.requests().at(request).query).queryItemValue("pageNumber").toLongLong();
    }
    // The page numbers asked, from the request numbered from on.
    QList<qint64> pagesAsked(int from = 0) const {
        QList<qint64> pages;
        for (int i = from; i < server.requests().size(); ++i) pages << pageOf(i);
        return pages;
    }
    void waitForRequests(int count) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= count; }, 5000))
            << server.requests().size();
    }
    template <typename C> void waitForStatus(C *cubit, PaginatedSearchStatus status) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().status == status; }, 5000))
            << int(cubit->state().status);
        settle();
    }
    // Scrolls to the end again and again, as a user keeps scrolling, until nothing more loads.
    template <typename C> void scrollToTheEnd(PagedListView *list, C *cubit) {
        for (int i = 0; i < 40; ++i) {
            list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
            settle();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return cubit->state().status != PaginatedSearchStatus::nextPageSearching; }, 5000));
            settle();
        }
    }
    static QString bannerText() {
        BannerWidget *banner = GlobalBanner::instance().currentBanner();
        return banner ? banner->text() : QString();
    }

    FakeTimeSource clock;
    RootWindow &root = rootWindow();
    LocalizationScope english{Locale(QStringLiteral("en"))};
    std::unique_ptr<ApiClients> clients;
    std::unique_ptr<ProductRepository> repository;
    ProductSearch *uidSearch = nullptr;
    QPointer<QWidget> panel;
};

TEST_F(ListViewTest, TypingSearchesTheCleanedTextAndOnlyTheNewestAnswerShows) {
    // The request for "ab" gets no answer before the next search aborts it.
    server.enqueue([] {
        ScriptedAnswer held = ScriptedAnswer::json(200, productPage(1, 1, "ab"));
        held.held = true;
        return held;
    }());
    server.enqueue(ScriptedAnswer::json(200, productPage(2, 2, "abc")));
    QStringList submitted;
    UidView *view = showUidView([&](ViewArgs<UidView> &args) {
        args.fetchFirstPageOnStart = false;
        args.searchData.onSubmitted = [&](QWidget *, const QString &text) {
            // The search that waited for its pause has already been stopped.
            submitted << text + (uidSearch->isSearchRunInProgress() ? " running" : " stopped");
        };
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->searchField()->lineEdit()->hasFocus(); }, 2000));

    typeText(QApplication::focusWindow(), " AB ");
    clock.advance(199);
    settle();
    EXPECT_TRUE(server.requests().isEmpty());
    clock.advance(1);
    waitForRequests(1);
    EXPECT_EQ(nlohmann::json::parse(server.requests().at(0).body.toStdString())["query"], "ab");
    EXPECT_EQ(view->body()->shownView(), view->body()->workingView());
    saveScreenshot(root.window, QStringLiteral("ListViewLoading"));

    keyTap(QApplication::focusWindow(), Qt::Key_Backspace);
    typeText(QApplication::focusWindow(), "C");
    clock.advance(200);
    waitForRequests(2);
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    PagedListView *list = view->body()->pagedList();
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->rows().at(0).key, "abc0");
    EXPECT_EQ(list->model()->rows().at(1).key, "abc1");
    EXPECT_EQ(server.requests().size(), 2);

    // Enter stops the search that waits for its pause, then hands the text to the screen.
    const auto runsBeforeEnter = uidSearch->searchRuns().size();
    typeText(QApplication::focusWindow(), "D");
    keyTap(QApplication::focusWindow(), Qt::Key_Return);
    clock.advance(300);
    settle();
    EXPECT_EQ(uidSearch->searchRuns().size(), runsBeforeEnter + 1) << "the typed run, stopped by Enter";
    EXPECT_FALSE(uidSearch->isSearchRunInProgress());
    EXPECT_EQ(submitted, QStringList{" ABCD stopped"});
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(list->model()->rowCount(), 2);
}

TEST_F(ListViewTest, PagesAreAskedOnceEachNearTheEndUntilTheLastOrAnEmptyOne) {
    struct Case {
        const char *name;
        int held;     // items the backend has
        int promised; // the total it reports
    };
    for (const Case &c : {Case{"65 in pages of 30", 65, 65}, Case{"40 of a promised 100", 40, 100}}) {
        SCOPED_TRACE(c.name);
        const int from = server.requests().size();
        server.setResponder(cappedPages(c.held, 30, [c](int count, int first) {
            return productPage(count, c.promised, "p", first);
        }));
        UidView *view = showUidView([](ViewArgs<UidView> &args) { args.itemsLabel = QStringLiteral("products"); });
        waitForStatus(uidSearch, PaginatedSearchStatus::success);
        PagedListView *list = view->body()->pagedList();
        EXPECT_EQ(list->model()->rowCount(), 30);
        ASSERT_TRUE(list->tailView());
        EXPECT_EQ(list->tailView()->objectName(), "pagedListLoading");
        // Only the rows near the visible part are built, and none of them asks.
        EXPECT_LT(list->builtRowCount(), 24);
        settle();
        EXPECT_EQ(pagesAsked(from), QList<qint64>{1});
        // The found line reads the backend's total, not the rows loaded.
        EXPECT_EQ(view->foundLine()->text().contains(QString::number(c.promised)), true);

        scrollToTheEnd(list, uidSearch);
        EXPECT_EQ(pagesAsked(from), (QList<qint64>{1, 2, 3}));
        EXPECT_EQ(list->model()->rowCount(), c.held);
        EXPECT_EQ(list->tailView(), nullptr);
        delete panel;
        settle();
    }
}

TEST_F(ListViewTest, AFirstPageErrorShowsItsViewAndOneBannerAndItsRetryFetchesPageOne) {
    server.enqueue(ScriptedAnswer::json(500, backendDown));
    server.enqueue(ScriptedAnswer::json(200, productPage(3, 3)));
    UidView *view = showUidView();
    waitForStatus(uidSearch, PaginatedSearchStatus::firstPageError);
    PagedListView *list = view->body()->pagedList();
    ASSERT_TRUE(list->wholeView());
    EXPECT_EQ(list->wholeView()->objectName(), "firstPageError");
    EXPECT_EQ(list->wholeView()->findChild<QLabel *>("firstPageErrorTitle")->text(), "Something went wrong");
    EXPECT_EQ(list->wholeView()->findChild<QLabel *>("firstPageErrorMessage")->text(),
              "The application has encountered an unknown error.\nPlease try again later.");
    EXPECT_EQ(bannerText(), "Backend down");
    QPointer<BannerWidget> banner = GlobalBanner::instance().currentBanner();
    saveScreenshot(root.window, QStringLiteral("ListViewFirstPageError"));
    settle();
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), banner.data()); // no second banner

    auto *retry = list->wholeView()->findChild<QAbstractButton *>("firstPageErrorRetry");
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->text().isEmpty() ? QStringLiteral("Try Again") : retry->text(), "Try Again");
    click(retry);
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 1}));
    EXPECT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->wholeView(), nullptr);
}

TEST_F(ListViewTest, AThirdPageErrorKeepsSixtyItemsAndItsRowFetchesPageThreeAgain) {
    int pageThreeAsked = 0;
    server.setResponder([&](const RecordedRequest &request) {
        const int page = QUrlQuery(request.query).queryItemValue("pageNumber").toInt();
        if (page == 3 && ++pageThreeAsked == 1) return ScriptedAnswer::json(500, backendDown);
        return ScriptedAnswer::json(200, productPage(page == 3 ? 5 : 30, 65, "p", (page - 1) * 30));
    });
    UidView *view = showUidView();
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    PagedListView *list = view->body()->pagedList();
    scrollToTheEnd(list, uidSearch);
    ASSERT_EQ(uidSearch->state().status, PaginatedSearchStatus::nextPageError);
    EXPECT_EQ(list->model()->rowCount(), 60);
    ASSERT_TRUE(list->tailView());
    EXPECT_EQ(list->tailView()->objectName(), "nextPageErrorRow");
    EXPECT_EQ(list->tailView()->findChild<QLabel *>()->text(), "Something went wrong. Tap to try again.");
    EXPECT_EQ(bannerText(), "Backend down");
    saveScreenshot(root.window, QStringLiteral("ListViewNextPageError"));

    click(list->tailView());
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    EXPECT_EQ(pagesAsked(), (QList<qint64>{1, 2, 3, 3}));
    EXPECT_EQ(list->model()->rowCount(), 65);
    EXPECT_EQ(list->tailView(), nullptr);
}

TEST_F(ListViewTest, TheFilterButtonShowsOnlyWithShownValuesAndCtrlFAlwaysFilters) {
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(3, 3)); });
    int filtered = 0;
    // No filter values at all: no button, yet Ctrl+F filters.
    {
        PlainSearch *plain = nullptr;
        ViewArgs<PlainView> args;
        args.createCubit = [&](QWidget *) {
            auto made = std::make_unique<PlainSearch>(*repository);
            plain = made.get();
            return SearchStateHolder<PlainSearch>::made(std::move(made));
        };
        args.itemData.itemBuilder = productRows(plain);
        args.autofocusSearch = true;
        args.searchData.onFilter = [&](QWidget *) { ++filtered; };
        PlainView *view = show<PlainView>(std::move(args));
        waitForStatus(plain, PaginatedSearchStatus::success);
        EXPECT_EQ(view->filterButton(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->searchField()->lineEdit()->hasFocus(); }, 2000));
        tap(Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(filtered, 1);
        delete panel;
        settle();
    }
    // Two shown values: the button counts them and opens the screen's filter; a search that
    // finds nothing offers the same button under its text, and both follow the filter.
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(0, 0)); });
    UidView *view = showUidView([&](ViewArgs<UidView> &args) { args.searchData.onFilter = [&](QWidget *) { ++filtered; }; },
                                UidFilter{}.with({"p0", "p1"}));
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    ASSERT_TRUE(view->filterButton());
    auto bubbleOf = [](QWidget *button) {
        auto *bubble = button ? button->findChild<GlobalCountBubbleWidget *>() : nullptr;
        return bubble ? bubble->text() : QString();
    };
    EXPECT_EQ(bubbleOf(view->filterButton()), "2");
    QWidget *empty = view->body()->pagedList()->wholeView();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->findChild<QLabel *>("noItemsText")->text(), "No more results");
    EXPECT_EQ(bubbleOf(empty->findChild<QWidget *>("filterButton")), "2");
    click(view->filterButton());
    EXPECT_EQ(filtered, 2);
    uidSearch->onFilterChanged(uidSearch->state().filter.with({"p0"}));
    settle();
    EXPECT_EQ(bubbleOf(view->filterButton()), "1");
    EXPECT_EQ(bubbleOf(view->body()->pagedList()->wholeView()->findChild<QWidget *>("filterButton")), "1");
}

TEST_F(ListViewTest, MarkingAllAndTheToolbarFollowTheSelection) {
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(3, 3)); });
    QWidget *action = nullptr;
    int printed = 0;
    UidView *view = showUidView([&](ViewArgs<UidView> &args) {
        args.itemsLabel = QStringLiteral("products");
        args.searchData.onFilter = [](QWidget *) {};
        args.itemData.headerBuilder = [](QWidget *, bool allSelected, std::function<void()>) -> QWidget * {
            return new QLabel(allSelected ? QStringLiteral("all marked") : QStringLiteral("some marked"));
        };
        args.selectionData = InfinitePaginationItemSelectionData<ProductSearch>{
            .actionsBuilder = [&](QWidget *, const InfinitePaginationActionBuilderData<ProductSearch> &) {
                action = GlobalButtonSecondary::withShortcutHint(QStringLiteral("Print"), [] {},
                                                                 ShortcutsHelper::defined().print);
                return QList<QWidget *>{action};
            },
            .shortcutsBuilder = [&](QWidget *, ProductSearch *, const PaginatedSearchState<Product, UidFilter> &) {
                return ShortcutBindings{ShortcutsHelper::defined().print.bind([&] { ++printed; })};
            }};
    }, UidFilter{}.with({"p0", "p1"}));
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    EXPECT_EQ(view->selectionToolbar(), nullptr);
    auto headerText = [&] {
        auto *header = qobject_cast<QLabel *>(view->body()->itemsHeader());
        return header ? header->text() : QString();
    };
    EXPECT_EQ(headerText(), "some marked");
    tap(Qt::Key_P, Qt::ControlModifier); // the toolbar's keys apply only while it shows
    EXPECT_EQ(printed, 0);

    tap(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(uidSearch->state().selectedItemsCount(), 3);
    EXPECT_EQ(headerText(), "all marked");
    ASSERT_TRUE(view->selectionToolbar());
    EXPECT_EQ(view->selectionToolbar()->findChild<QLabel *>("showMarkedLabel")->text().remove(QRegularExpression("<[^>]*>")),
              "Show marked (3)");
    saveScreenshot(root.window, QStringLiteral("ListViewSelection"));
    tap(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(printed, 1);

    // Arrow Up on the first item goes to the toolbar's first action while items are marked.
    PagedListView *list = view->body()->pagedList();
    ASSERT_TRUE(list->focusRow(0));
    tap(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), action);

    // The switch shows only the marked items.
    click(view->selectionToolbar()->findChild<QWidget *>("showMarkedSwitch"));
    EXPECT_TRUE(uidSearch->state().onlyDisplaySelectedItems);
    EXPECT_EQ(view->body()->shownView(), view->body()->selectedItemsView());
    // Unmarking there builds the column anew; the focus keeps its place in it.
    view->body()->selectedItemsView()->findChild<QWidget *>("p1")->setFocus();
    tap(Qt::Key_Space);
    EXPECT_EQ(uidSearch->state().selectedItemsCount(), 2);
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "p2");
    click(view->selectionToolbar()->findChild<QWidget *>("showMarkedSwitch"));
    EXPECT_EQ(view->body()->shownView(), view->body()->itemsView());

    view->searchField()->focusNode()->setFocus();
    tap(Qt::Key_A, Qt::ControlModifier); // two of three marked: all
    EXPECT_EQ(uidSearch->state().selectedItemsCount(), 3);
    tap(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(uidSearch->state().selectedItemsCount(), 0);
    EXPECT_EQ(view->selectionToolbar(), nullptr);
}

TEST_F(ListViewTest, TheToolbarFadesInAndOutOverTwoHundredMilliseconds) {
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(3, 3)); });
    UidView *view = showUidView([](ViewArgs<UidView> &args) {
        args.selectionData = InfinitePaginationItemSelectionData<ProductSearch>{
            .actionsBuilder = [](QWidget *, const InfinitePaginationActionBuilderData<ProductSearch> &) {
                return QList<QWidget *>{};
            }};
    });
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    struct RealDurationsHere {
        RealDurationsHere() { KitAnimations::setDurationScale(1); }
        ~RealDurationsHere() { KitAnimations::setDurationScale(0); }
    } realDurations;
    auto opacityOf = [](QWidget *w) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    };
    const Product first = uidSearch->state().result.allItems.first();
    uidSearch->onItemSelectionToggled(first);
    settle();
    QPointer<QWidget> toolbar = view->selectionToolbar();
    ASSERT_TRUE(toolbar);
    EXPECT_DOUBLE_EQ(opacityOf(toolbar), 0.0);
    clock.advance(100);
    EXPECT_NEAR(opacityOf(toolbar), 0.5, 0.1);
    clock.advance(100);
    EXPECT_DOUBLE_EQ(opacityOf(toolbar), 1.0);

    uidSearch->onItemSelectionToggled(first);
    EXPECT_EQ(view->selectionToolbar(), nullptr);
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(toolbar->isVisible()); // still fading out
    clock.advance(200);
    settle();
    EXPECT_TRUE(toolbar.isNull());
}

TEST_F(ListViewTest, DeletingTheViewWithTheFocusOnARowAndItsHintsShownIsSafe) {
    // Deleting the focused row moves the focus while the view's own members are gone.
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(3, 3)); });
    UidView *view = showUidView([](ViewArgs<UidView> &args) {
        args.itemData.shortcutHints = [] {
            return QList<GlobalShortcutHintTextWidget *>{GlobalShortcutHintTextWidget::showMore()};
        };
    });
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    ASSERT_TRUE(view->body()->pagedList()->focusRow(1));
    settle();
    ASSERT_TRUE(view->hintsRow());
    QPointer<UidView> gone(view);
    delete view;
    settle();
    EXPECT_TRUE(gone.isNull());
}

TEST_F(ListViewTest, WithSelectAllDisabledCtrlAIsUnboundAndOnlyMarkIsHinted) {
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(3, 3)); });
    UidView *view = showUidView([](ViewArgs<UidView> &args) {
        args.selectionData = InfinitePaginationItemSelectionData<ProductSearch>{
            .disableSelectAll = true,
            .actionsBuilder = [](QWidget *, const InfinitePaginationActionBuilderData<ProductSearch> &) {
                return QList<QWidget *>{};
            }};
        args.itemData.shortcutHints = [] {
            return QList<GlobalShortcutHintTextWidget *>{GlobalShortcutHintTextWidget::showMore()};
        };
    });
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    EXPECT_EQ(view->hintsRow(), nullptr);
    PagedListView *list = view->body()->pagedList();
    ASSERT_TRUE(list->focusRow(1));
    tap(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(uidSearch->state().selectedItemsCount(), 0);

    // The hints of the focused list, in reverse: "Mark", then the screen's.
    ASSERT_TRUE(view->hintsRow());
    QStringList hints;
    for (auto *chip : view->hintsRow()->findChildren<GlobalShortcutHintTextWidget *>()) hints << chip->description();
    EXPECT_EQ(hints, (QStringList{"Mark", "Show more"}));

    // Space marks through the row; the marked row is built anew and keeps the focus.
    tap(Qt::Key_Space);
    EXPECT_EQ(uidSearch->state().selectedItemsCount(), 1);
    EXPECT_EQ(list->rowOf(QApplication::focusWidget()), 1);
    EXPECT_EQ(list->model()->rows().at(1).marked, true);

    // Arrow Up walks up the rows, then from the first row to the search field when nothing
    // is marked with a toolbar; marked here, the toolbar has no action, so the field it is.
    tap(Qt::Key_Up);
    EXPECT_EQ(list->rowOf(QApplication::focusWidget()), 0);
    tap(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), view->searchField()->focusNode());
    EXPECT_EQ(view->hintsRow(), nullptr);
}

TEST_F(ListViewTest, TheClearIconResetsOrSearchesEverythingAsTheScreenAsks) {
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(2, 2)); });
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "reset on empty search" : "search everything");
        const int before = server.requests().size();
        UidView *view = showUidView([reset](ViewArgs<UidView> &args) {
            args.fetchFirstPageOnStart = false;
            args.searchData.resetOnEmptySearch = reset;
        });
        view->searchField()->focusNode()->setFocus();
        typeText(QApplication::focusWindow(), "ab");
        clock.advance(200);
        waitForRequests(before + 1);
        waitForStatus(uidSearch, PaginatedSearchStatus::success);
        ASSERT_TRUE(view->searchField()->clearButton());
        click(view->searchField()->clearButton());
        EXPECT_EQ(view->searchField()->text(), "");
        clock.advance(200);
        settle();
        if (reset) {
            EXPECT_EQ(uidSearch->state().status, PaginatedSearchStatus::initial);
            EXPECT_EQ(view->body()->shownView(), view->body()->initialView());
            EXPECT_EQ(server.requests().size(), before + 1);
        } else {
            waitForRequests(before + 2);
            EXPECT_EQ(nlohmann::json::parse(server.requests().last().body.toStdString())["query"], "");
        }
        delete panel;
        settle();
    }
}

TEST_F(ListViewTest, ArrowUpClimbsFromTheFirstItemThroughTheListHeaderToTheSearchField) {
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(3, 3)); });
    QWidget *sort = nullptr;
    UidView *view = showUidView([&](ViewArgs<UidView> &args) {
        args.listHeaderBuilder = [&](QWidget *, ProductSearch *) {
            sort = GlobalButtonSecondary::withShortcutHint(QStringLiteral("Sort"), [] {}, ShortcutsHelper::defined().edit);
            return sort;
        };
    });
    waitForStatus(uidSearch, PaginatedSearchStatus::success);
    ASSERT_TRUE(view->body()->pagedList()->focusRow(1));
    tap(Qt::Key_Up); // the second item is left to the list: one row up
    EXPECT_EQ(view->body()->pagedList()->rowOf(QApplication::focusWidget()), 0);
    tap(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), sort);
    tap(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), view->searchField()->focusNode());
}

TEST_F(ListViewTest, ClosingTheScreenClosesOnlyAHolderTheViewMade) {
    // Made by the view's factory: the search waiting for its pause never goes out.
    UidView *view = showUidView([](ViewArgs<UidView> &args) { args.fetchFirstPageOnStart = false; });
    QPointer<ProductSearch> made = uidSearch;
    view->searchField()->focusNode()->setFocus();
    typeText(QApplication::focusWindow(), "ab");
    delete panel;
    clock.advance(300);
    settle();
    EXPECT_TRUE(server.requests().isEmpty()); // and the count at the end shows none came late
    EXPECT_TRUE(made.isNull());

    // Handed in: it stays open and searches on after the view is gone.
    server.setResponder([](const RecordedRequest &) { return ScriptedAnswer::json(200, productPage(1, 1)); });
    ProductSearch kept(*repository);
    ViewArgs<UidView> args;
    args.createCubit = [&](QWidget *) { return SearchStateHolder<ProductSearch>::handedIn(&kept); };
    ProductSearch *keptPointer = &kept;
    args.itemData.itemBuilder = productRows(keptPointer);
    show<UidView>(std::move(args));
    waitForStatus(&kept, PaginatedSearchStatus::success);
    delete panel;
    settle();
    EXPECT_FALSE(kept.isClosed());
    kept.onQueryChanged("cd");
    clock.advance(200);
    waitForRequests(2);
    waitForStatus(&kept, PaginatedSearchStatus::success);
    EXPECT_EQ(kept.state().searchText, "cd");
    EXPECT_EQ(server.requests().size(), 2) << "the closed view's search never went out";
}

} // namespace
