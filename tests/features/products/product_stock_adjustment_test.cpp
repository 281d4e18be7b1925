// The stock adjustment dialog by keys and clicks against the stand-in: the four kinds and their
// bodies, the stock lookup with its defaults and failures, serial numbers, rights and closing.
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"
#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/items_action/items_action_services.h"
#include "core/user_manager.h"
#include "data/models/auth/tenant_user.h"
#include "features/orders/order_search_fixture.h"
#include "features/product_stock_adjustment/product_stock_adjustmentl_dialog.h"

#include <QLabel>

using namespace palvik;
using namespace palvik::test;

namespace {

// Answers every serial number request with as many numbers as asked for (one when any will do).
class RecordingSerialnumberInput final : public SerialnumberInputService {
public:
    QList<SerialnumberItem> asked;
    QCoro::Task<SerialnumberInputResult> requestInput(const SerialnumberItem &item) override {
        asked << item;
        SerialnumberItem answered = item;
        const qint64 count = item.expectedQuantity ? *item.expectedQuantity / 100 : 1;
        for (qint64 i = 1; i <= count; ++i) answered.serialnumbers << QStringLiteral("SN-%1").arg(i);
        co_return SerialnumberInputResult{answered};
    }
};

class ProductStockAdjustmentTest : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        setUser(true);
        ItemsActionServices::installSerialnumberInput(&serials);
    }
    void TearDown() override {
        ItemsActionServices::installSerialnumberInput(nullptr);
        OrderScreensFixture::TearDown();
        UserManager::instance().clearUser();
    }

    void setUser(bool manager) {
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = TenantRoleENUM::access;
        TenantUserStoreAccess access;
        access.storeUid = backend.script().storeUid;
        access.role = manager ? StoreRoleENUM::admin : StoreRoleENUM::backoffice;
        tenantUser->storeAccess = {access};
        TeskalUser user;
        user.tenantUser = tenantUser;
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = backend.script().storeUid;
        user.userName = QStringLiteral("clerk");
        UserManager::instance().setUser(user);
    }
    devbackend::DemoProduct &coffee() { return backend.tenant().products[0]; }
    Product product() { return Product::fromStoreProduct(StoreProduct::fromTeskalCore(coffee().record)); }

    ProductStockAdjustmentlDialog *openDialog(Product p) {
        result.reset();
        keep([](ProductStockAdjustmentTest *self, QWidget *from, Product item) -> QCoro::Task<> {
            auto answer = co_await ProductStockAdjustmentlDialog::open(from, std::move(item));
            self->result = answer;
        }(this, host->page(), std::move(p)));
        Route *route = waitForRoute(QStringLiteral("ProductStockAdjustmentlDialog"));
        return route ? qobject_cast<ProductStockAdjustmentlDialog *>(route->content()) : nullptr;
    }
    static bool chooseRow(GlobalDropDownButtonCore *drop, const QString &text) {
        if (!drop) return false;
        drop->openMenu();
        settle();
        if (!drop->menu()) return false;
        for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText")))
            if (label->text() == text) {
                QTest::mouseClick(label->parentWidget(), Qt::LeftButton);
                settle();
                return true;
            }
        drop->closeMenu();
        return false;
    }
    static QStringList rowTexts(GlobalDropDownButtonCore *drop) {
        QStringList out;
        drop->openMenu();
        settle();
        for (QLabel *label : drop->menu()->findChildren<QLabel *>(QStringLiteral("dropdownRowText"))) out << label->text();
        drop->closeMenu();
        settle();
        return out;
    }
    static GlobalDropDownButtonCore *loaded(QWidget *futureDropdown) {
        auto *w = qobject_cast<FutureWarehouseAccessDropdownWidget *>(futureDropdown);
        GlobalDropDownButtonCore *drop = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return w && (drop = w->dropDown()) != nullptr; }, 5000));
        return drop;
    }
    // Chooses the warehouse and waits for its stock lookup to end.
    bool chooseWarehouse(ProductStockAdjustmentlDialog *dialog, const QString &name) {
        if (!chooseRow(loaded(dialog->warehouseDropDown()), name)) return false;
        return QTest::qWaitFor([&] {
            const auto &s = dialog->cubit()->state().productStock;
            return s.isComplete() || s.isError();
        }, 5000);
    }
    template <typename F> static F *field(ProductStockAdjustmentlDialog *dialog, const char *name) {
        return dialog->fields() ? dialog->fields()->findChild<F *>(QString::fromLatin1(name)) : nullptr;
    }
    // Replaces a field's text by keys.
    void retype(GlobalTextFieldWidget *f, const QString &text) {
        f->focusNode()->setFocus();
        settle();
        keyTap(input(), Qt::Key_A, Qt::ControlModifier);
        keyTap(input(), Qt::Key_Backspace);
        if (!text.isEmpty()) typeText(input(), text);
        settle();
    }
    QString stockPath(const QString &warehouse) {
        return "/tenants/" + backend.script().tenantUid + "/stores/" + backend.script().storeUid + "/warehouses/" +
               warehouse + "/stock/" + backend.tenant().products[0].record.productUid;
    }
    QList<devbackend::BackendRequest> writes() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method != "GET" && r.path.contains("/stock/")) out << r;
        return out;
    }

    RecordingSerialnumberInput serials;
    std::optional<std::optional<ListSearchPageLayoutModalResult>> result;
};

TEST_F(ProductStockAdjustmentTest, EachKindSendsItsOwnBodyAndClosesWithItsBanner) {
    struct Case {
        const char *kind;
        QList<std::pair<const char *, QString>> inputs;
        QString target;
        QString method;
        QString pathEnd;
        const char *body;
        const char *banner;
        qint64 floorAfter;
    };
    const QString floor = "dev-warehouse-floor";
    const Case cases[] = {
        {"Stock removal", {{"adjustmentQuantity", "2"}, {"adjustmentReason", "Broken"}}, {}, "PUT", {},
         R"({"changeQuantity":-200,"reason":"Broken","serialnumbers":[]})",
         "2 pieces of Filter coffee 500 g were withdrawn from stock", 700},
        {"Set new stock quantity",
         {{"adjustmentQuantity", "5"}, {"adjustmentCostPrice", "123,45"}, {"adjustmentReason", "Counted"}}, {}, "PUT", {},
         R"({"averageCost":12345,"quantity":500,"reason":"Counted","serialnumbers":[]})",
         "Stock level of Filter coffee 500 g is changed to 5 pcs, with cost price 123.45", 500},
        {"Set new cost price", {{"adjustmentCostPrice", "80"}, {"adjustmentReason", "Supplier"}}, {}, "PUT", {},
         R"({"averageCost":8000,"reason":"Supplier","serialnumbers":[]})",
         "Cost price of Filter coffee 500 g is changed to 80.0", 500},
        {"Inventory transfer", {{"adjustmentQuantity", "1"}}, "Back store", "POST", "/move",
         R"({"quantity":100,"serialnumbers":[],"warehouseUid":"dev-warehouse-back"})",
         "1 x Filter coffee 500 g moved from Shop floor to Back store", 400},
    };
    for (const Case &c : cases) {
        backend.server().clearRequests();
        ProductStockAdjustmentlDialog *dialog = openDialog(product());
        ASSERT_TRUE(dialog) << c.kind;
        ASSERT_TRUE(chooseWarehouse(dialog, "Shop floor")) << c.kind;
        ASSERT_TRUE(chooseRow(dialog->typeDropDown(), QString::fromLatin1(c.kind))) << c.kind;
        ASSERT_TRUE(dialog->fields()) << c.kind;
        for (const auto &[name, text] : c.inputs) {
            auto *f = field<GlobalTextFieldWidget>(dialog, name);
            ASSERT_TRUE(f) << name;
            retype(f, text);
        }
        if (!c.target.isEmpty()) {
            auto *target = dialog->fields()->findChild<FutureWarehouseAccessDropdownWidget *>("adjustmentTargetWarehouse");
            ASSERT_TRUE(chooseRow(loaded(target), c.target));
        }
        saveScreenshot(window.get(), QStringLiteral("ProductStockAdjustment_") + QString::fromLatin1(c.kind).replace(u' ', u'_'));
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000)) << c.kind;
        ASSERT_TRUE(*result);
        EXPECT_TRUE((*result)->refreshList);
        EXPECT_EQ(bannerText(), QString::fromLatin1(c.banner));
        const auto sent = writes();
        ASSERT_EQ(sent.size(), 1) << c.kind;
        EXPECT_EQ(sent[0].method, c.method);
        EXPECT_EQ(sent[0].path, stockPath(floor) + c.pathEnd);
        EXPECT_EQ(bodyOf(sent[0]), nlohmann::json::parse(c.body)) << sent[0].body.toStdString();
        EXPECT_EQ(coffee().stock.value(floor), c.floorAfter) << c.kind;
        GlobalBanner::clearBanner();
    }
}

TEST_F(ProductStockAdjustmentTest, TheLookupFillsTheNewLevelAndItsFailuresBlockConfirming) {
    coffee().stock["dev-warehouse-floor"] = 700;
    coffee().record.storeProductDetails.costPrice = 9990;
    ProductStockAdjustmentlDialog *dialog = openDialog(product());
    ASSERT_TRUE(dialog);
    // At first: the user's store, no warehouse, no stock, no fields, Confirm on.
    EXPECT_EQ(dialog->cubit()->state().storeUid, backend.script().storeUid);
    EXPECT_FALSE(dialog->stockDetails()->isVisible());
    EXPECT_EQ(dialog->fields(), nullptr);
    EXPECT_TRUE(dialog->confirmButton()->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("ProductStockAdjustmentOpened"));

    ASSERT_TRUE(chooseWarehouse(dialog, "Shop floor"));
    auto *inStock = dialog->stockDetails()->findChild<QWidget *>("adjustmentInStock");
    ASSERT_TRUE(inStock);
    EXPECT_EQ(inStock->findChild<QLabel *>("stockValue")->text(), "7");
    // The kind takes the focus after the lookup.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->typeDropDown()->hasFocus(); }, 2000));
    ASSERT_TRUE(chooseRow(dialog->typeDropDown(), "Set new stock quantity"));
    auto *quantity = field<GlobalAmountTextFieldWidget>(dialog, "adjustmentQuantity");
    auto *cost = field<GlobalAmountTextFieldWidget>(dialog, "adjustmentCostPrice");
    ASSERT_TRUE(quantity && cost);
    EXPECT_EQ(quantity->text(), "7");
    EXPECT_EQ(cost->text(), "99,9");
    // One more digit is read as the amount it shows.
    // The field selects its text as it gains the focus; End then puts the caret after it.
    cost->focusNode()->setFocus();
    settle();
    keyTap(input(), Qt::Key_End);
    typeText(input(), "5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().newAverageCost == 9995; }, 2000));
    // 0 is a new level that may be set; switching to a move starts at 1 without the cost.
    retype(quantity, "0");
    EXPECT_EQ(quantity->currentError(), std::nullopt);
    ASSERT_TRUE(chooseRow(dialog->typeDropDown(), "Inventory transfer"));
    EXPECT_EQ(field<GlobalAmountTextFieldWidget>(dialog, "adjustmentCostPrice"), nullptr);
    EXPECT_EQ(field<GlobalAmountTextFieldWidget>(dialog, "adjustmentQuantity")->text(), "1");

    // No stock registered there: its text, and Confirm does nothing.
    backend.failNext("GET", stockPath("dev-warehouse-back"), 404, "ErrWarehouseProductNotFound", "Not found");
    ASSERT_TRUE(chooseWarehouse(dialog, "Back store"));
    auto *error = dialog->stockDetails()->findChild<QLabel *>("adjustmentStockError");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->text().startsWith("No inventory registered at this warehouse."));
    EXPECT_FALSE(dialog->confirmButton()->isEnabled());
    ASSERT_TRUE(chooseRow(dialog->typeDropDown(), "Stock removal"));
    retype(field<GlobalTextFieldWidget>(dialog, "adjustmentReason"), "Broken");
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(writes().isEmpty());
    EXPECT_FALSE(result.has_value());
}

TEST_F(ProductStockAdjustmentTest, AnOlderLookupAnsweredLateIsDropped) {
    coffee().stock["dev-warehouse-floor"] = 900;
    coffee().stock["dev-warehouse-back"] = 1300;
    ProductStockAdjustmentlDialog *dialog = openDialog(product());
    ASSERT_TRUE(dialog);
    devbackend::HeldAnswer held = backend.holdNext("GET", stockPath("dev-warehouse-floor"));
    GlobalDropDownButtonCore *warehouses = loaded(dialog->warehouseDropDown());
    ASSERT_TRUE(chooseRow(warehouses, "Shop floor"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    ASSERT_TRUE(chooseWarehouse(dialog, "Back store"));
    EXPECT_EQ(dialog->cubit()->state().productStock.data->quantityStock, 1300);
    held.release();
    // The floor's answer arrives now and changes nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        int gets = 0;
        for (const auto &r : backend.requests())
            if (r.method == "GET" && r.path == stockPath("dev-warehouse-floor")) ++gets;
        return gets == 1;
    }, 3000));
    for (int i = 0; i < 20; ++i) settle();
    EXPECT_EQ(dialog->cubit()->state().warehouse->warehouseUid, "dev-warehouse-back");
    EXPECT_EQ(dialog->cubit()->state().productStock.data->quantityStock, 1300);
}

TEST_F(ProductStockAdjustmentTest, AProductWithSerialNumbersOnReceiveAsksForThemByKind) {
    Product p = product();
    p.serialNoRequired = SerialNoRequiredENUM::onReceive;
    struct Case {
        const char *kind;
        QString quantity;
        std::optional<qint64> expected;
        bool skipCheck;
        QStringList sent;
    };
    const Case cases[] = {
        {"Stock removal", "2", 200, false, {"SN-1", "SN-2"}},
        {"Set new stock quantity", "3", 300, true, {"SN-1", "SN-2", "SN-3"}},
        {"Set new cost price", {}, std::nullopt, false, {"SN-1"}},
    };
    for (const Case &c : cases) {
        serials.asked.clear();
        backend.server().clearRequests();
        ProductStockAdjustmentlDialog *dialog = openDialog(p);
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(chooseWarehouse(dialog, "Shop floor"));
        ASSERT_TRUE(chooseRow(dialog->typeDropDown(), QString::fromLatin1(c.kind)));
        if (!c.quantity.isEmpty()) retype(field<GlobalTextFieldWidget>(dialog, "adjustmentQuantity"), c.quantity);
        retype(field<GlobalTextFieldWidget>(dialog, "adjustmentReason"), "Why");
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000)) << c.kind;
        ASSERT_EQ(serials.asked.size(), 1);
        const SerialnumberItem &asked = serials.asked[0];
        EXPECT_EQ(asked.expectedQuantity, c.expected) << c.kind;
        EXPECT_EQ(asked.skipAvailabilityCheck, c.skipCheck) << c.kind;
        EXPECT_EQ(asked.availabilityType, AvailabilityTypeENUM::deliver);
        EXPECT_EQ(asked.warehouseUid, std::optional<QString>("dev-warehouse-floor"));
        ASSERT_EQ(writes().size(), 1);
        const nlohmann::json body = bodyOf(writes()[0]);
        std::vector<std::string> numbers;
        for (const QString &s : c.sent) numbers.push_back(s.toStdString());
        EXPECT_EQ(body["serialnumbers"], nlohmann::json(numbers)) << c.kind;
        GlobalBanner::clearBanner();
    }
}

TEST_F(ProductStockAdjustmentTest, WithoutTheRightTheCostPriceIsMarkedAndTheTargetNeverOffersTheSource) {
    setUser(false);
    ProductStockAdjustmentlDialog *dialog = openDialog(product());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(chooseWarehouse(dialog, "Shop floor"));
    EXPECT_EQ(rowTexts(dialog->typeDropDown()),
              (QStringList{"Stock removal", "Set new stock quantity", "Set new cost price (No access)", "Inventory transfer"}));
    ASSERT_TRUE(chooseRow(dialog->typeDropDown(), "Set new cost price (No access)"));
    settle();
    EXPECT_EQ(dialog->cubit()->state().adjustmentType, std::nullopt);
    EXPECT_EQ(dialog->fields(), nullptr);

    ASSERT_TRUE(chooseRow(dialog->typeDropDown(), "Stock removal"));
    auto *quantity = field<GlobalAmountTextFieldWidget>(dialog, "adjustmentQuantity");
    EXPECT_EQ(quantity->text(), "1");
    retype(quantity, "0");
    EXPECT_EQ(quantity->currentError(), std::optional<QString>("Must be greater than 0"));

    ASSERT_TRUE(chooseRow(dialog->typeDropDown(), "Inventory transfer"));
    auto *target = dialog->fields()->findChild<FutureWarehouseAccessDropdownWidget *>("adjustmentTargetWarehouse");
    const QStringList offered = rowTexts(loaded(target));
    EXPECT_FALSE(offered.contains("Shop floor")) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains("Back store"));

    // Escape asks first; declined keeps the dialog, confirmed closes it without a result.
    keyTap(input(), Qt::Key_Escape);
    Route *question = waitForRoute(QStringLiteral("GlobalConfirmDialog"));
    ASSERT_TRUE(question);
    keyTap(input(), Qt::Key_Escape);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->name() == "ProductStockAdjustmentlDialog"; }, 3000));
    EXPECT_FALSE(result.has_value());
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(waitForRoute(QStringLiteral("GlobalConfirmDialog")));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
    EXPECT_FALSE(*result);
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(ProductStockAdjustmentTest, ARemovalWhoseAnswerWasLostIsNotSentAgain) {
    coffee().stock["dev-warehouse-floor"] = 900;
    ProductStockAdjustmentlDialog *dialog = openDialog(product());
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(chooseWarehouse(dialog, "Shop floor"));
    ASSERT_TRUE(chooseRow(dialog->typeDropDown(), "Stock removal"));
    retype(field<GlobalTextFieldWidget>(dialog, "adjustmentQuantity"), "2");
    retype(field<GlobalTextFieldWidget>(dialog, "adjustmentReason"), "Broken");
    backend.dropAnswerAfterApply("PUT", stockPath("dev-warehouse-floor"));
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit()->state().stockAdjustingState.isError(); }, 8000));
    EXPECT_EQ(coffee().stock.value("dev-warehouse-floor"), 700);
    // Confirm again: the stock is read and shows the removal made; nothing is sent twice.
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(backend.appliedWrites("setProductWarehouseStock"), 1);
    EXPECT_EQ(coffee().stock.value("dev-warehouse-floor"), 700);
    EXPECT_EQ(bannerText(), "2 pieces of Filter coffee 500 g were withdrawn from stock");
}

} // namespace
