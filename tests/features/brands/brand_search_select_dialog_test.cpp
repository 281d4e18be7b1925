// The brand search and selection dialog by keys to the window against the stand-in: the paged
// search by name, brands the caller holds without a box, the caller's actions ending it with the
// chosen brands, and Escape ending it with none.
#include "core/ui/global_button_primary.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "shortcuts.h"
#include "features/brands/brand_search_view.h"
#include "features/orders/order_search_fixture.h"

#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class BrandSearchSelectDialogTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        for (const auto &[uid, name] : {std::pair{"b-1", "Nordic Sound"}, std::pair{"b-2", "Lumen"},
                                        std::pair{"b-3", "Lumen Pro"}}) {
            api::BrandResponseSchema b;
            b.brandUid = uid;
            b.name = name;
            b.createdAt = devbackend::DemoTenant::recordTime();
            b.lastModifiedAt = devbackend::DemoTenant::recordTime();
            backend.tenant().brands << b;
        }
    }

    // The caller's actions: "Add" and Ctrl+Enter end the dialog with the marked brands.
    static InfinitePaginationItemSelectionData<BrandInfinitePaginationCubit> closeWithMarked() {
        InfinitePaginationItemSelectionData<BrandInfinitePaginationCubit> selection;
        selection.actionsBuilder = [](QWidget *context,
                                      const InfinitePaginationActionBuilderData<BrandInfinitePaginationCubit> &data) {
            QPointer<QWidget> ctx(context);
            QPointer<BrandInfinitePaginationCubit> c(data.cubit);
            auto *add = GlobalButtonPrimary::submit(
                [ctx, c] {
                    if (ctx && c) closeBrandSearchSelectDialog(ctx, c->state().selectedItems);
                },
                {}, QStringLiteral("Add"));
            return QList<QWidget *>{add};
        };
        selection.shortcutsBuilder = [](QWidget *context, BrandInfinitePaginationCubit *,
                                        const BrandInfinitePaginationCubit::State &state) {
            QPointer<QWidget> ctx(context);
            std::vector<ShortcutBinding> keys;
            keys.push_back(ShortcutsHelper::defined().submit.bind([ctx, items = state.selectedItems] {
                if (ctx) closeBrandSearchSelectDialog(ctx, items);
            }));
            return ShortcutsHelper::createBindings(std::move(keys));
        };
        return selection;
    }

    BrandSearchView *open() {
        result.reset();
        keep([](BrandSearchSelectDialogTest *self) -> QCoro::Task<> {
            const QString title = QStringLiteral("Brands");
            const QList<QString> held{QStringLiteral("b-1")};
            auto answer = co_await openBrandSearchSelectDialog(self->host->page(), {}, title, held, closeWithMarked());
            self->result = answer;
        }(this));
        BrandSearchView *view = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            Route *r = topRoute();
            view = r ? r->content()->findChild<BrandSearchView *>() : nullptr;
            return view && view->listView()->searchField()->lineEdit()->hasFocus();
        }, 5000));
        return view;
    }
    static QStringList rowUids(QWidget *view) {
        settle();
        QStringList out;
        for (GlobalListItem *row : view->findChildren<GlobalListItem *>(QStringLiteral("brandRow")))
            out << row->property("brandUid").toString();
        return out;
    }
    static GlobalListItem *rowOf(QWidget *view, const QString &uid) {
        for (GlobalListItem *row : view->findChildren<GlobalListItem *>(QStringLiteral("brandRow")))
            if (row->property("brandUid").toString() == uid) return row;
        return nullptr;
    }
    void pressSpaceOn(const QString &uid, BrandSearchView *view) {
        rowOf(view, uid)->setFocus();
        QCoreApplication::processEvents();
        keyTap(input(), Qt::Key_Space);
        settle();
    }

    std::optional<std::optional<QList<Brand>>> result;
};

TEST_F(BrandSearchSelectDialogTest, ChosenBrandsSurviveASearchAndHeldOnesCannotBeChosen) {
    BrandSearchView *view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowUids(view).size() == 3; }, 5000));
    EXPECT_EQ(rowUids(view), QStringList({"b-2", "b-3", "b-1"}));
    EXPECT_NE(view->findChild<QWidget *>(QStringLiteral("brandSearchHeader")), nullptr);
    EXPECT_TRUE(rowOf(view, "b-1")->args().selectionDisabled);
    EXPECT_FALSE(rowOf(view, "b-2")->args().selectionDisabled);
    saveScreenshot(window.get(), QStringLiteral("BrandSearchSelectDialog"));

    pressSpaceOn("b-1", view);
    EXPECT_TRUE(view->cubit()->state().selectedItems.isEmpty());
    pressSpaceOn("b-2", view);
    ASSERT_EQ(view->cubit()->state().selectedItems.size(), 1);

    view->listView()->searchField()->lineEdit()->setFocus();
    backend.server().clearRequests();
    typeText(input(), QStringLiteral("pro"));
    clock.advance(500);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowUids(view) == QStringList{"b-3"}; }, 5000));
    bool askedByName = false;
    for (const auto &r : backend.requests())
        askedByName |= r.path.endsWith("/brands") && r.requestLine().contains("brandName=pro") &&
                       r.requestLine().contains("sortBy=name");
    EXPECT_TRUE(askedByName);
    pressSpaceOn("b-3", view);

    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    ASSERT_TRUE(result->has_value());
    QStringList names;
    for (const Brand &b : **result) names << b.name;
    EXPECT_EQ(names, QStringList({"Lumen", "Lumen Pro"}));
}

TEST_F(BrandSearchSelectDialogTest, EscapeEndsItWithNone) {
    BrandSearchView *view = open();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowUids(view).size() == 3; }, 5000));
    pressSpaceOn("b-2", view);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    EXPECT_FALSE(result->has_value());
}

} // namespace
