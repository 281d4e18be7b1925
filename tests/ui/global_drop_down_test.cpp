// The drop-down: search bar rule, Enter in the search, menu width and place, the empty choice,
// Escape inside a dialog, the choice taken once, and its form field.
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/route_host.h"
#include "kit_panel.h"
#include "support/screenshot.h"

#include "core/ui/global_working_indicator_widget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

QStringList names(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << QStringLiteral("Entry %1").arg(i + 1);
    return out;
}

GlobalDropDownArgs<QString> textArgs(const QStringList &items) {
    GlobalDropDownArgs<QString> a;
    a.items = items;
    a.itemLabel = [](const QString &s) { return s; };
    a.label = QStringLiteral("Type");
    return a;
}

class GlobalDropDownTest : public KitPanelTest {
protected:
    using Drop = GlobalDropDownButtonWidget<QString>;

    Drop *showDrop(GlobalDropDownArgs<QString> a, int width = 480) {
        auto *drop = new Drop(std::move(a));
        show({drop}, width);
        return drop;
    }
    // Opens with the keyboard and lets the focus land.
    void open(Drop *drop) {
        drop->setFocus();
        tap(Qt::Key_Return);
        settle();
        clock.advance(GlobalDropDownButtonCore::focusDelayMs);
        settle();
    }
    void typeSearch(const QString &text) {
        for (const QChar c : text) tap(Qt::Key(c.toUpper().unicode()), {}, QString(c));
    }

    FakeTimeSource clock;
};

TEST_F(GlobalDropDownTest, SearchBarFromFiveEntriesAndFocusAfterTheDelay) {
    struct Case { int count; std::optional<bool> force; bool search; };
    for (const Case c : {Case{4, {}, false}, Case{5, {}, true}, Case{9, false, false}, Case{2, true, true}}) {
        auto a = textArgs(names(c.count));
        a.showSearch = c.force;
        Drop *drop = showDrop(a);
        drop->setFocus();
        tap(Qt::Key_Return);
        settle();
        ASSERT_TRUE(drop->isMenuOpen()) << c.count;
        EXPECT_EQ(drop->searchField() != nullptr, c.search) << c.count;
        clock.advance(GlobalDropDownButtonCore::focusDelayMs);
        if (c.search) {
            EXPECT_EQ(QApplication::focusWidget(), drop->searchField());
        } else {
            EXPECT_TRUE(drop->menu()->isAncestorOf(QApplication::focusWidget())) << c.count;
        }
        if (c.count == 5) saveScreenshot(drop->window(), QStringLiteral("drop_down_open_menu_with_search"));
        tap(Qt::Key_Escape);
        settle();
        EXPECT_FALSE(drop->isMenuOpen());
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

TEST_F(GlobalDropDownTest, EnterInTheSearchChoosesTheExactElseTheOnlyContainingEntry) {
    struct Case { QString typed; std::optional<QString> chosen; };
    for (const Case &c : {Case{QStringLiteral("ab"), std::nullopt}, Case{QStringLiteral("abc"), QStringLiteral("Abc")},
                          Case{QStringLiteral("xa"), QStringLiteral("xAB")}}) {
        QList<std::optional<QString>> got;
        auto a = textArgs({QStringLiteral("Abc"), QStringLiteral("Abcd"), QStringLiteral("xAB"), QStringLiteral("Cab")});
        a.showSearch = true;
        a.onChanged = [&](const std::optional<QString> &v) { got << v; };
        Drop *drop = showDrop(a);
        open(drop);
        ASSERT_EQ(QApplication::focusWidget(), drop->searchField());
        typeSearch(c.typed);
        EXPECT_EQ(drop->searchField()->text(), c.typed);
        tap(Qt::Key_Return);
        settle();
        if (c.chosen) {
            EXPECT_EQ(got, (QList<std::optional<QString>>{c.chosen})) << c.typed.toStdString();
            EXPECT_EQ(drop->value(), c.chosen);
            EXPECT_FALSE(drop->isMenuOpen());
            EXPECT_EQ(drop->face()->text(), *c.chosen);
        } else {
            EXPECT_TRUE(got.isEmpty()) << c.typed.toStdString();
            EXPECT_TRUE(drop->isMenuOpen()) << c.typed.toStdString();
        }
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

TEST_F(GlobalDropDownTest, AWiderMenuIsCentredUnderTheControl) {
    struct Case { int control; int menu; int offset; };
    for (const Case c : {Case{200, 280, -40}, Case{300, 300, 0}}) {
        auto a = textArgs(names(3));
        a.menuWidth = 280;
        a.width = c.control;
        Drop *drop = showDrop(a);
        open(drop);
        ASSERT_TRUE(drop->isMenuOpen());
        const QPoint faceAt = drop->face()->mapTo(root.host, QPoint(0, 0));
        const QPoint menuAt = drop->menu()->mapTo(root.host, QPoint(0, 0));
        EXPECT_EQ(drop->menu()->width(), c.menu) << c.control;
        EXPECT_EQ(menuAt.x() - faceAt.x(), c.offset) << c.control;
        EXPECT_GT(menuAt.y(), faceAt.y() + drop->face()->height() - 1);
        UiTest::TearDown();
        UiTest::SetUp();
    }
}

TEST(DropDownMenuPlacement, OpensBelowWhenItFitsElseAboveWhenThereIsMoreRoomElseShrinksBelow) {
    const QRect area(0, 0, 1000, 800);
    struct Case {
        int faceTop;
        int wanted;
        QRect menu;
    } cases[] = {
        // 450 below the face: all of it there, 2 under the face.
        {300, 240, QRect(10, 350, 200, 240)},
        // 100 left below, 648 above: above it, 2 over the face.
        {650, 240, QRect(10, 408, 200, 240)},
        // 98 above it, 650 below: below.
        {100, 240, QRect(10, 150, 200, 240)},
        // More room above than below but not enough: above, cut to the room.
        {500, 700, QRect(10, 0, 200, 498)},
        // More room below but not enough: below, cut to the room.
        {200, 700, QRect(10, 250, 200, 550)},
    };
    for (const Case &c : cases) {
        const QRect face(10, c.faceTop, 200, 48);
        const QRect r = dropDownMenuRect(face, 10, 200, c.wanted, area);
        EXPECT_EQ(r, c.menu) << c.faceTop << " " << c.wanted << ": " << r.y() << "+" << r.height();
        EXPECT_TRUE(area.contains(r));
        EXPECT_FALSE(r.intersects(face));
    }
}

TEST_F(GlobalDropDownTest, TheEmptyChoiceComesFirstAndGivesNone) {
    QList<std::optional<QString>> got;
    auto a = textArgs(names(3));
    a.isRequired = false;
    a.value = QStringLiteral("Entry 2");
    a.onChanged = [&](const std::optional<QString> &v) { got << v; };
    Drop *drop = showDrop(a);
    EXPECT_EQ(drop->face()->text(), QStringLiteral("Entry 2"));
    open(drop);
    // The chosen row holds the focus; the empty choice is two rows up.
    tap(Qt::Key_Up);
    tap(Qt::Key_Up);
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(got, (QList<std::optional<QString>>{std::nullopt}));
    EXPECT_EQ(drop->value(), std::nullopt);
    EXPECT_EQ(drop->face()->text(), QStringLiteral("Blank"));
}

TEST_F(GlobalDropDownTest, AChoiceWhoseHandlerMovesTheFocusOnLeavesItThereElseTheControlHasIt) {
    for (const bool handOn : {true, false}) {
        auto *next = new QLineEdit;
        auto a = textArgs(names(3));
        a.onChanged = [&, next](const std::optional<QString> &) {
            if (handOn) next->setFocus(Qt::OtherFocusReason);
        };
        auto *drop = new Drop(std::move(a));
        show({drop, next});
        open(drop);
        tap(Qt::Key_Down);
        tap(Qt::Key_Return);
        settle();
        EXPECT_FALSE(drop->isMenuOpen());
        EXPECT_EQ(QApplication::focusWidget(), handOn ? static_cast<QWidget *>(next) : drop) << handOn;
    }
}

TEST_F(GlobalDropDownTest, EscapeInAMenuInsideADialogClosesOnlyTheMenu) {
    auto *drop = new Drop(textArgs(names(6)));
    Route *dialogRoute = GlobalDialog::push(root.pageField, new GlobalDialog({.title = QStringLiteral("Dialog"), .child = drop}));
    settle();
    open(drop);
    ASSERT_TRUE(drop->isMenuOpen());
    tap(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(drop->isMenuOpen());
    ASSERT_TRUE(dialogRoute);
    EXPECT_TRUE(dialogRoute->isPending());
    EXPECT_EQ(QApplication::focusWidget(), drop);
}

TEST_F(GlobalDropDownTest, TheChoiceIsTakenOnceAtCreation) {
    std::optional<QString> value = QStringLiteral("Entry 1");
    auto a = textArgs(names(3));
    a.value = value;
    Drop *drop = showDrop(a);
    // The caller changing what it would pass does not reach the control.
    value = QStringLiteral("Entry 3");
    a.value = value;
    EXPECT_EQ(drop->value(), QStringLiteral("Entry 1"));

    auto b = textArgs(names(3));
    b.initialValueSelector = [](const QList<QString> &items) { return std::optional<QString>(items.last()); };
    auto *picked = new Drop(b);
    EXPECT_EQ(picked->value(), QStringLiteral("Entry 3"));
    delete picked;
}

TEST_F(GlobalDropDownTest, ARequiredFieldFailsEmptyAndANewChoiceClearsTheMessage) {
    auto a = textArgs(names(3));
    Drop *drop = showDrop(a);
    EXPECT_EQ(drop->face()->text(), QStringLiteral("Type"));
    EXPECT_FALSE(GlobalForm::validate(panel));
    EXPECT_EQ(drop->shownError(), QStringLiteral("The field is required."));
    saveScreenshot(drop->window(), QStringLiteral("drop_down_required_error"));
    open(drop);
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(drop->value(), QStringLiteral("Entry 1"));
    EXPECT_EQ(drop->shownError(), std::nullopt);
    EXPECT_TRUE(GlobalForm::validate(panel));

    auto withError = textArgs(names(3));
    withError.errorText = QStringLiteral("Pick a type");
    withError.value = QStringLiteral("Entry 1");
    auto *other = new Drop(withError);
    EXPECT_EQ(other->shownError(), QStringLiteral("Pick a type"));
    delete other;
}

TEST_F(GlobalDropDownTest, ADisabledControlTakesNoFocusAndDoesNotOpen) {
    auto a = textArgs(names(3));
    a.disabled = true;
    Drop *drop = showDrop(a);
    click(drop);
    settle();
    EXPECT_FALSE(drop->isMenuOpen());
    EXPECT_NE(QApplication::focusWidget(), drop);
}

TEST_F(GlobalDropDownTest, FacesScreenshot) {
    auto empty = textArgs(names(3));
    auto chosen = textArgs(names(3));
    chosen.value = QStringLiteral("Entry 2");
    auto disabled = chosen;
    disabled.disabled = true;
    show({new Drop(empty), new Drop(chosen), new Drop(disabled)});
    saveScreenshot(panel->window(), QStringLiteral("drop_down_faces"));
}

using Response = BaseListResponse<QString>;

QCoro::Task<Response> failedRead() {
    throw std::runtime_error("offline");
    co_return Response{};
}

QCoro::Task<Response> readOf(QStringList items) { co_return Response{.items = items}; }

TEST_F(GlobalDropDownTest, AFailedReadSaysSoAndStopsTheIndicator) {
    auto *future = new GlobalFutureDropDownButtonWidget<QString>(failedRead(), {.itemLabel = [](const QString &s) { return s; }});
    show({future});
    ASSERT_NE(future->content(), nullptr);
    EXPECT_EQ(future->content()->objectName(), QStringLiteral("dropdownLoadingBox"));
    auto *failed = future->findChild<QLabel *>(QStringLiteral("dropdownLoadFailed"));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), QStringLiteral("Something went wrong"));
    EXPECT_EQ(future->findChild<GlobalWorkingIndicatorWidget *>(), nullptr);
    saveScreenshot(panel->window(), QStringLiteral("drop_down_read_failed"));
}

TEST_F(GlobalDropDownTest, AFutureDropDownDropsExcludedEntriesAndValidatesRequired) {
    GlobalFutureDropDownArgs<QString> a;
    a.itemLabel = [](const QString &s) { return s; };
    a.excludeWhere = [](const QString &s) { return s == QStringLiteral("Entry 2"); };
    a.label = QStringLiteral("Store");
    a.isRequired = true;
    auto *future = new GlobalFutureDropDownButtonWidget<QString>(readOf(names(3)), a);
    show({future});
    auto *drop = future->findChild<GlobalDropDownButtonWidget<QString> *>();
    ASSERT_NE(drop, nullptr);
    EXPECT_FALSE(GlobalForm::validate(panel));
    EXPECT_EQ(drop->shownError(), QStringLiteral("The field is required."));
    open(drop);
    ASSERT_TRUE(drop->isMenuOpen());
    tap(Qt::Key_Down);
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(drop->value(), QStringLiteral("Entry 3"));
}

TEST_F(GlobalDropDownTest, TheLoadingBoxScreenshot) {
    auto *box = dropDownLoadingBox(false);
    show({box});
    EXPECT_EQ(box->height(), 48);
    EXPECT_NE(box->findChild<GlobalWorkingIndicatorWidget *>(), nullptr);
    saveScreenshot(panel->window(), QStringLiteral("drop_down_loading"));
}

} // namespace

namespace {

TEST_F(GlobalDropDownTest, WithoutItemsTheFaceCallsTheCallersChooser) {
    int taps = 0;
    GlobalDropdownWithoutItemsArgs<QString> a;
    a.itemLabel = [](const QString &s) { return s; };
    a.label = QStringLiteral("Product");
    a.onTap = [&] { ++taps; };
    auto *empty = new GlobalDropdownButtonWithoutItems<QString>(a);
    a.value = QStringLiteral("Drill");
    a.itemTrailingBuilder = [](const std::optional<QString> &v) { return new QLabel(v ? QStringLiteral("#1") : QString()); };
    auto *chosen = new GlobalDropdownButtonWithoutItems<QString>(a);
    show({empty, chosen});
    // Never required: the empty text under the floating label, and the arrow never turns.
    EXPECT_EQ(empty->face()->text(), QStringLiteral("Blank"));
    EXPECT_EQ(empty->face()->floatingLabel(), QStringLiteral("Product"));
    EXPECT_EQ(empty->face()->trailing(), nullptr);
    EXPECT_EQ(chosen->face()->text(), QStringLiteral("Drill"));
    ASSERT_NE(chosen->face()->trailing(), nullptr);

    click(chosen);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(chosen->face()->isFocusedLook());
    tap(Qt::Key_Return);
    tap(Qt::Key_Space);
    EXPECT_EQ(taps, 3);
    EXPECT_FALSE(chosen->face()->isOpen());
    empty->setFocus();
    EXPECT_FALSE(chosen->face()->isFocusedLook());
    saveScreenshot(panel->window(), QStringLiteral("drop_down_without_items"));
}

TEST_F(GlobalDropDownTest, TheArrowTurnsWithTheMenuAndTakesNoFocus) {
    Drop *drop = showDrop(textArgs(names(3)));
    GlobalDropdownIcon *icon = drop->face()->icon();
    EXPECT_EQ(icon->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(icon->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(icon->isExpanded());
    open(drop);
    EXPECT_TRUE(icon->isExpanded());
    tap(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(icon->isExpanded());

    GlobalDropdownIcon coloured(false, QColor(Qt::red));
    EXPECT_EQ(coloured.shownColor(), QColor(Qt::red));
    coloured.setEnabled(false);
    EXPECT_NE(coloured.shownColor(), QColor(Qt::red));
}

TEST_F(GlobalDropDownTest, TheOverlayColourReplacesTheKitsOverlay) {
    auto plain = textArgs(names(3));
    auto clear = textArgs(names(3));
    clear.overlayColor = DropdownOverlayColor{Qt::transparent, Qt::transparent};
    auto *withOwn = new Drop(plain);
    auto *transparent = new Drop(clear);
    show({withOwn, transparent});
    for (Drop *d : {withOwn, transparent}) {
        QEnterEvent enter({}, {}, {});
        QApplication::sendEvent(d, &enter);
    }
    ASSERT_TRUE(withOwn->face()->shownOverlay().has_value());
    EXPECT_GT(withOwn->face()->shownOverlay()->alpha(), 0);
    EXPECT_EQ(transparent->face()->shownOverlay(), QColor(Qt::transparent));
}

TEST_F(GlobalDropDownTest, TheChosenEntrysTrailingElementStandsOnTheFace) {
    auto a = textArgs(names(3));
    a.isRequired = false;
    a.itemTrailingBuilder = [](const QString &s) { return new QLabel(s.right(1)); };
    a.value = QStringLiteral("Entry 2");
    Drop *drop = showDrop(a);
    auto *trailing = qobject_cast<QLabel *>(drop->face()->trailing());
    ASSERT_NE(trailing, nullptr);
    EXPECT_EQ(trailing->text(), QStringLiteral("2"));
    // Left of the arrow, with the gap between them.
    EXPECT_EQ(drop->face()->icon()->x() - trailing->geometry().right() - 1, 23);
    open(drop);
    tap(Qt::Key_Up);
    tap(Qt::Key_Up);
    tap(Qt::Key_Return);
    settle();
    EXPECT_EQ(drop->face()->trailing(), nullptr);
}

} // namespace
