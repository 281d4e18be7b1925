// The route host: one completion per route, the barrier, the focus kept inside the top route and
// given back, the reports of pushes and removals, and nested hosts.
#include "core/focus/focus_search.h"
#include "core/ui/route_host.h"
#include "support/run_task.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

// Content with two fields, placed centred at 300 x 200.
QWidget *twoFields(QLineEdit **first = nullptr, QLineEdit **second = nullptr, QSize size = {300, 200}) {
    auto *content = new QWidget;
    content->setFixedSize(size);
    auto *layout = new QVBoxLayout(content);
    auto *a = new QLineEdit(content);
    auto *b = new QLineEdit(content);
    a->setObjectName(QStringLiteral("first"));
    b->setObjectName(QStringLiteral("second"));
    layout->addWidget(a);
    layout->addWidget(b);
    if (first) *first = a;
    if (second) *second = b;
    return content;
}

class RouteHostTest : public UiTest {};

struct EndCase {
    const char *name;
    std::function<void(Route *)> end;
    std::optional<int> expected;
};

TEST_F(RouteHostTest, ARouteCompletesOnceWithItsPopValueOrWithNone) {
    const std::vector<EndCase> cases = {
        {"pop 7", [](Route *r) { r->pop(7); }, 7},
        {"pop 7 then pop 8", [](Route *r) { r->pop(7); r->pop(8); }, 7},
        {"dismiss", [](Route *r) { r->dismiss(); }, std::nullopt},
        {"dismiss then pop 8", [](Route *r) { r->dismiss(); r->pop(8); }, std::nullopt},
        {"deleted while pending", [](Route *r) { delete r; }, std::nullopt},
        {"removed by the host", [](Route *r) { r->host()->remove(r); }, std::nullopt},
        {"barrier click", [](Route *r) { clickAt(r, {5, 5}); }, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto task = RouteHost::open<int>(root.pageField, twoFields());
        Route *route = root.host->topRoute();
        ASSERT_NE(route, nullptr);
        c.end(route);
        EXPECT_EQ(runTask(std::move(task)), c.expected);
        settle();
        EXPECT_TRUE(root.host->routes().isEmpty());
    }
}

TEST_F(RouteHostTest, APopWithAValueOfAnotherTypeGivesNone) {
    auto task = RouteHost::open<int>(root.pageField, twoFields());
    root.host->topRoute()->pop(QStringLiteral("seven"));
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

TEST_F(RouteHostTest, ACallerDeletedWhileAwaitingResumesHarmlessly) {
    auto *caller = new QWidget(root.host->page());
    bool resumed = false;
    std::optional<int> got;
    auto run = [&](QWidget *from) -> QCoro::Task<> {
        QPointer<QWidget> self(from);
        got = co_await RouteHost::open<int>(from, twoFields());
        resumed = true;
        if (self) self->setObjectName(QStringLiteral("touched"));
    };
    auto task = run(caller);
    Route *route = root.host->topRoute();
    delete caller;
    route->pop(3);
    runTask(std::move(task));
    EXPECT_TRUE(resumed);
    EXPECT_EQ(got, 3);
}

TEST_F(RouteHostTest, TheBarrierSwallowsClicksAndTheFocusStaysInTheTopRoute) {
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
    RouteOptions options;
    options.barrierDismissible = false;
    Route *route = root.host->push(twoFields(&first, &second), options);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), first);

    // A click where the page's field lies reaches the barrier, not the field.
    clickAt(root.pageField, root.pageField->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(root.host->topRoute(), route);

    // Tab and Shift+Tab cycle between the route's two fields only.
    const std::vector<std::pair<Qt::Key, QLineEdit *>> steps = {
        {Qt::Key_Tab, second}, {Qt::Key_Tab, first}, {Qt::Key_Tab, second}, {Qt::Key_Backtab, first}};
    for (const auto &[key, expected] : steps) {
        tap(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }

    // A widget below that asks for the focus does not get it.
    second->setFocus();
    root.pageField->setFocus();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), second);

    // On close the focus goes back to the page's field, which had it before.
    route->dismiss();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), root.pageField);
}

TEST_F(RouteHostTest, ArrowSearchLooksForTheNextStopInsideTheTopRouteOnly) {
    // The route's field lies below the page's two fields: nothing inside it lies above.
    auto *content = new QLineEdit;
    content->setFixedSize(300, 40);
    root.host->push(content);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), content);
    EXPECT_EQ(nearestFocusStop(content, FocusDirection::up, enclosingFocusArea(content)), nullptr);
    EXPECT_FALSE(moveFocusInDirection(content, FocusDirection::up));
    EXPECT_EQ(QApplication::focusWidget(), content);
}

TEST_F(RouteHostTest, OnlyTheTopRouteTakesClicksAndClosingItFocusesTheOneBelow) {
    QLineEdit *lowerField = nullptr;
    Route *lower = root.host->push(twoFields(&lowerField, nullptr, {900, 600}));
    QLineEdit *upperField = nullptr;
    root.host->push(twoFields(&upperField));
    settle();
    EXPECT_EQ(QApplication::focusWidget(), upperField);
    // The upper barrier covers the lower route's content: the click dismisses the upper only.
    clickAt(lowerField, {2, 2});
    settle();
    ASSERT_EQ(root.host->routes(), QList<Route *>{lower});
    EXPECT_EQ(QApplication::focusWidget(), lowerField);
}

TEST_F(RouteHostTest, PushesPopsAndRemovalsAreReportedAndAReplaceIsNot) {
    QStringList events;
    auto record = [&events](const char *what) {
        return [&events, what](const QString &name) { events << QStringLiteral("%1 %2").arg(what, name); };
    };
    QObject listener;
    QObject::connect(root.host, &RouteHost::routePushed, &listener, record("push"));
    QObject::connect(root.host, &RouteHost::routePopped, &listener, record("pop"));
    QObject::connect(root.host, &RouteHost::routeRemoved, &listener, record("remove"));

    Route *a = root.host->push(twoFields(), {.name = QStringLiteral("a")});
    Route *b = root.host->push(twoFields(), {.name = QStringLiteral("b")});
    b->pop(1);
    Route *c = root.host->replace(a, twoFields(), {.name = QStringLiteral("c")});
    settle();
    EXPECT_EQ(root.host->routes(), QList<Route *>{c});
    delete c;
    auto *unnamed = new QLineEdit;
    root.host->push(unnamed);
    root.host->remove(root.host->topRoute());
    settle();
    EXPECT_EQ(events, (QStringList{"push a", "push b", "pop b", "remove c", "push QLineEdit", "remove QLineEdit"}));
}

TEST_F(RouteHostTest, ARouteOnANestedHostIsPushedThereAndFoundFromInside) {
    auto *nested = new RouteHost;
    nested->setFixedSize(600, 400);
    auto *inner = new QLineEdit;
    nested->setPage(inner);
    Route *outer = root.host->push(nested);
    settle();
    EXPECT_EQ(RouteHost::of(inner), nested);
    EXPECT_EQ(RouteHost::of(root.pageField), root.host);
    auto task = RouteHost::open<int>(inner, twoFields());
    ASSERT_EQ(nested->routes().size(), 1);
    EXPECT_EQ(root.host->routes(), QList<Route *>{outer});
    nested->topRoute()->pop(5);
    EXPECT_EQ(runTask(std::move(task)), 5);
}

} // namespace
