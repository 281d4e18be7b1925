// The discount, freight cost and addresses dialogs of a purchase order by keys on the window
// over the stand-in, opened on the purchase order dialog's holder: the preview and its checks,
// the percentage and supplier amounts, the address choices and the one write each makes.
#include <QHash>

#include "core/ui/global_amount_text_field_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_text_field_widget.h"
#include "data/models/auth/tenant_user.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/addresses/purchase_order_address_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/addresses/purchase_order_address_dialog_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/discount/discount_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/discount/purchase_order_discount_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/freight/freight_cost_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_body_widget.h"
#include "pages/purchase_and_receivement/purchase_order_address_selection_widget.h"
#include "receivement_screens_fixture.h"
#include "support/drop_down_rows.h"

#include <QLineEdit>

namespace palvik::test {
namespace {

using Json = nlohmann::json;
using ApiStatus = api::PurchaseOrderStatusENUM;

class PurchaseOrderGeneralDataDialogsTest : public ReceivementScreensFixture {
protected:
    void SetUp() override {
        ReceivementScreensFixture::SetUp();
        signInWithRole(TenantRoleENUM::access);
        demoPo().status = ApiStatus::new_;
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        ReceivementScreensFixture::TearDown();
    }

    // One line of goods worth `goods` (minor units) before its discount, with the order's
    // discount rate and freight as the backend keeps them.
    void setGoods(qint64 goods, qint64 discountRate = 0, qint64 freight = 0) {
        api::PurchaseOrderItemResponseSchema &line = addPoLine("G", "Goods", 100);
        const qint64 discount = goods * discountRate / 10000;
        line.unitPrice = goods;
        line.discountAmount = discount;
        line.localCurrency.discountAmount = discount;
        line.totalLinePrice = goods - discount + freight;
        demoPo().discountRate = discountRate;
        demoPo().freight = freight;
    }
    // The purchase order dialog, loaded.
    PurchaseOrderOpenCubit *openOrder() {
        keep(ignore(PurchaseOrderDialog::open(host->page(), poUid, backend.script().storeUid)));
        if (!waitForRoute(PurchaseOrderDialog::routeName)) return nullptr;
        orderDialog = qobject_cast<PurchaseOrderDialog *>(topRoute()->content());
        if (!orderDialog || !QTest::qWaitFor([&] { return orderDialog->view() == PurchaseOrderDialog::View::active; }, 5000))
            return nullptr;
        settle();
        return orderDialog->cubit();
    }
    static QCoro::Task<> ignore(QCoro::Task<std::optional<PurchaseOrderDialogResult>> run) { co_await std::move(run); }
    template <typename Dialog> Dialog *shownDialog(const char *name) {
        if (!waitForRoute(QString::fromLatin1(name))) return nullptr;
        return qobject_cast<Dialog *>(topRoute()->content());
    }
    bool waitForClosed(const char *name) {
        return QTest::qWaitFor([&] {
            settle();
            return !topRoute() || topRoute()->name() != QString::fromLatin1(name);
        }, 5000);
    }
    // The field's text selected and replaced by these keys.
    void typeInto(GlobalTextFieldWidget *field, const QString &text) {
        field->lineEdit()->setFocus();
        field->lineEdit()->selectAll();
        keyTap(input(), Qt::Key_Backspace);
        for (const QChar ch : text) {
            if (ch == u',')
                keyTap(input(), Qt::Key_Comma, {}, ",");
            else if (ch == u'%')
                keyTap(input(), Qt::Key_Percent, Qt::ShiftModifier, "%");
            else
                typeText(input(), QString(ch));
        }
        settle();
    }
    void ctrlEnter() {
        keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
        settle();
    }
    QList<devbackend::BackendRequest> updates() const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == "PUT" && r.path.endsWith(QStringLiteral("/purchase-orders/") + poUid)) out << r;
        return out;
    }
    static QStringList keysOf(const Json &body) {
        QStringList out;
        for (auto it = body.begin(); it != body.end(); ++it) out << QString::fromStdString(it.key());
        out.sort();
        return out;
    }

    QPointer<PurchaseOrderDialog> orderDialog;
};

// --- discount

TEST_F(PurchaseOrderGeneralDataDialogsTest, DiscountPreviewChecksAndTheOneWrite) {
    setGoods(10000, 1250);
    PurchaseOrderOpenCubit *order = openOrder();
    ASSERT_NE(order, nullptr);
    keep(DiscountDialog::open(orderDialog, order));
    auto *d = shownDialog<DiscountDialog>(DiscountDialog::routeName);
    ASSERT_NE(d, nullptr);
    settle();
    EXPECT_EQ(d->rateField()->text(), "12,50");
    EXPECT_EQ(d->rateField()->lineEdit(), QApplication::focusWidget());
    EXPECT_EQ(d->rateField()->lineEdit()->selectedText(), "12,50");
    EXPECT_EQ(d->valueTexts(), (QStringList{"100,00", "12.5%", "87,50", "-", "-"}));
    EXPECT_FALSE(d->submitButton()->isEnabled());
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderDiscountDialog"));

    backend.server().clearRequests();
    ctrlEnter();
    EXPECT_TRUE(updates().isEmpty()) << "unchanged";

    struct Case {
        const char *typed;
        QString newDiscount, newTotal;
        std::optional<QString> error;
    };
    for (const Case &c : {Case{"150", "-", "-", QString("Maximum value is 100")},
                          Case{"100", "100%", "0,00", std::nullopt}, Case{"0", "0%", "100,00", std::nullopt},
                          Case{"", "0%", "100,00", QString("The field is required.")},
                          Case{"7.5", "7.5%", "92,50", std::nullopt}}) {
        SCOPED_TRACE(c.typed);
        typeInto(d->rateField(), QString::fromLatin1(c.typed));
        EXPECT_EQ(d->valueTexts().mid(3), (QStringList{c.newDiscount, c.newTotal}));
        if (c.error) {
            ctrlEnter();
            EXPECT_EQ(d->rateField()->shownError(), c.error);
            EXPECT_TRUE(updates().isEmpty());
        }
    }
    // A full stop typed became a comma.
    EXPECT_EQ(d->rateField()->text(), "7,5");
    ctrlEnter();
    ASSERT_TRUE(waitForClosed(DiscountDialog::routeName));
    ASSERT_EQ(updates().size(), 1);
    const Json body = bodyOf(updates().first());
    EXPECT_EQ(body["discountRate"], 750);
    EXPECT_EQ(bannerText(), "Discount was updated");
    EXPECT_EQ(order->state().purchaseOrder.value().discountRate, 750);
}

TEST_F(PurchaseOrderGeneralDataDialogsTest, AFailedDiscountWriteKeepsTheDialogAndTheRate) {
    setGoods(10000);
    PurchaseOrderOpenCubit *order = openOrder();
    ASSERT_NE(order, nullptr);
    keep(DiscountDialog::open(orderDialog, order));
    auto *d = shownDialog<DiscountDialog>(DiscountDialog::routeName);
    ASSERT_NE(d, nullptr);
    settle();
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/purchase-orders/{p}", 500, "ErrInternal", "Orders are down");
    typeInto(d->rateField(), "10");
    ctrlEnter();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        settle();
        return bannerText() == "Orders are down";
    }, 5000));
    EXPECT_EQ(topRoute()->name(), DiscountDialog::routeName);
    EXPECT_EQ(d->rateField()->text(), "10");
}

// --- freight

TEST_F(PurchaseOrderGeneralDataDialogsTest, FreightFromThePercentageTypedThenWrittenOnTheSecondEnter) {
    // A supplier without a freight percentage of its own: no button for it.
    for (api::SupplierResponseSchema &s : backend.tenant().suppliers)
        if (s.supplierUid == "dev-supplier-1") s.freightPercentage = 0;
    setGoods(200000);
    PurchaseOrderOpenCubit *order = openOrder();
    ASSERT_NE(order, nullptr);
    // Opened from the frame's freight button.
    GlobalButtonBody *button = qobject_cast<PurchaseOrderDialogBodyWidget *>(orderDialog->content())
                                   ->generalActions()
                                   ->freightButton();
    ASSERT_NE(button, nullptr);
    button->setFocus();
    keyTap(input(), Qt::Key_Return);
    auto *d = shownDialog<FreightCostDialog>(FreightCostDialog::routeName);
    ASSERT_NE(d, nullptr);
    settle();
    EXPECT_EQ(d->args().title, "Add freight cost");
    EXPECT_EQ(d->amountField()->text(), "");
    EXPECT_EQ(d->amountField()->lineEdit(), QApplication::focusWidget());
    EXPECT_FALSE(d->submitButton()->isEnabled());
    EXPECT_EQ(d->supplierPercentageButton(), nullptr);
    backend.server().clearRequests();

    typeInto(d->amountField(), "120%");
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(d->amountField()->text(), "120%") << "above 100 nothing happens";

    typeInto(d->amountField(), "5%");
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(d->amountField()->text(), "100");
    EXPECT_TRUE(d->submitButton()->isEnabled());
    EXPECT_TRUE(updates().isEmpty()) << "nothing written yet";
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderFreightCostDialog"));

    keyTap(input(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(waitForClosed(FreightCostDialog::routeName));
    ASSERT_EQ(updates().size(), 1);
    EXPECT_EQ(bodyOf(updates().first())["freight"], 10000);
    EXPECT_EQ(bannerText(), "Freight cost was updated");
    EXPECT_EQ(order->state().purchaseOrder.value().freight, 10000);
}

TEST_F(PurchaseOrderGeneralDataDialogsTest, FreightTheSupplierPercentageAndTheOpeningAmount) {
    for (api::SupplierResponseSchema &s : backend.tenant().suppliers)
        if (s.supplierUid == "dev-supplier-1") s.freightPercentage = 250;
    setGoods(100000, 0, 1000);
    PurchaseOrderOpenCubit *order = openOrder();
    ASSERT_NE(order, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return order->state().supplier.isComplete(); }, 5000));
    keep(FreightCostDialog::open(orderDialog, order));
    auto *d = shownDialog<FreightCostDialog>(FreightCostDialog::routeName);
    ASSERT_NE(d, nullptr);
    settle();
    EXPECT_EQ(d->args().title, "Change freight cost");
    EXPECT_EQ(d->amountField()->text(), "10");
    backend.server().clearRequests();
    // The opening amount: disabled, and Enter writes nothing.
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(d->submitButton()->isEnabled());
    EXPECT_TRUE(updates().isEmpty());

    ASSERT_NE(d->supplierPercentageButton(), nullptr);
    EXPECT_EQ(d->supplierPercentageButton()->label(), "Use freight percentage from supplier (2.5%)");
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderFreightCostDialogSupplier"));
    keyTap(input(), Qt::Key_Down);
    settle();
    EXPECT_TRUE(d->supplierPercentageButton()->hasFocus());
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(d->amountField()->text(), "25");
    EXPECT_TRUE(updates().isEmpty());

    // Clearing the field counts as 0: the button is on and the check refuses the empty text.
    typeInto(d->amountField(), "");
    EXPECT_TRUE(d->submitButton()->isEnabled());
    keyTap(input(), Qt::Key_Return);
    settle();
    EXPECT_EQ(d->amountField()->shownError(), "The field is required.");
    EXPECT_TRUE(updates().isEmpty());
}

// --- addresses

class PurchaseOrderAddressDialogTest : public PurchaseOrderGeneralDataDialogsTest {
protected:
    // The purchase order delivered to the store's first door, in another country.
    void SetUp() override {
        PurchaseOrderGeneralDataDialogsTest::SetUp();
        setGoods(10000);
        demoPo().deliveryName = "Demo Store Yard";
        demoPo().deliveryAddress = "Lagerveien 1";
        demoPo().deliveryCity = "Oslo";
        demoPo().deliveryPostalCode = "0580";
        demoPo().deliveryCountryCode = "SE";
        // Invoiced at the store's head office.
        demoPo().invoiceAddress.companyName = "Demo Store Head Office";
        demoPo().invoiceAddress.address = "Kontorveien 5";
        demoPo().invoiceAddress.postalCode = "0150";
        demoPo().invoiceAddress.city = "Oslo";
    }
    PurchaseOrderAddressDialog *openAddresses() {
        order = openOrder();
        if (!order) return nullptr;
        backend.server().clearRequests();
        keep(PurchaseOrderAddressDialog::open(orderDialog, order));
        auto *d = shownDialog<PurchaseOrderAddressDialog>(PurchaseOrderAddressDialog::routeName);
        if (!d || !QTest::qWaitFor([&] {
                settle();
                return d->selection() != nullptr;
            }, 5000))
            return nullptr;
        settle();
        return d;
    }
    const PurchaseOrderAddressDialogState &state(PurchaseOrderAddressDialog *d) const { return d->cubit()->state(); }

    PurchaseOrderOpenCubit *order = nullptr;
};

TEST_F(PurchaseOrderAddressDialogTest, TheStoreAddressOfTheOrderStartsChosenAndTypingDropsIt) {
    PurchaseOrderAddressDialog *d = openAddresses();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(state(d).selectedDeliveryAddress.has_value());
    EXPECT_EQ(state(d).selectedDeliveryAddress->storeAddressUid, "dev-store-address-1");
    EXPECT_EQ(state(d).manualDeliveryCountryCode, "NO");
    EXPECT_FALSE(state(d).hasChanges());
    EXPECT_FALSE(d->submitButton()->isEnabled());
    ASSERT_NE(d->selection()->invoiceDropdown(), nullptr);
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderAddressDialog"));

    // The hand-typed address, then one letter more: no choice, the order's country again.
    ASSERT_TRUE(chooseDropDownRow(static_cast<GlobalDropDownButtonCore *>(d->selection()->deliveryDropdown()),
                                  "Manually enter address"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        settle();
        return d->selection() && d->selection()->companyNameField();
    }, 5000));
    EXPECT_EQ(state(d).manualDeliveryCountryCode, "SE");
    typeInto(d->selection()->companyNameField(), "Demo Store Yard B");
    EXPECT_FALSE(state(d).selectedDeliveryAddress.has_value());
    EXPECT_EQ(state(d).manualDeliveryCountryCode, "SE");
    EXPECT_EQ(state(d).manualDeliveryInfo.name, "Demo Store Yard B");
    EXPECT_TRUE(state(d).hasChanges());
    EXPECT_TRUE(d->submitButton()->isEnabled());

    backend.server().clearRequests();
    ctrlEnter();
    ASSERT_TRUE(waitForClosed(PurchaseOrderAddressDialog::routeName));
    ASSERT_EQ(updates().size(), 1);
    const Json body = bodyOf(updates().first());
    EXPECT_EQ(keysOf(body), (QStringList{"deliveryAddress", "deliveryCity", "deliveryCountryCode", "deliveryName",
                                         "deliveryPostalCode", "invoiceAddress", "supplierUid"}));
    EXPECT_EQ(body["deliveryName"], "Demo Store Yard B");
    EXPECT_EQ(body["deliveryCountryCode"], "SE");
    EXPECT_EQ(body["invoiceAddress"]["companyName"], "Demo Store Head Office");
    EXPECT_EQ(bannerText(), "Address was updated");
    // The purchase order dialog shows the answer without reading the order again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return order->state().purchaseOrder.value().deliveryName == "Demo Store Yard B"; },
                                5000));
    for (const auto &r : backend.requests()) EXPECT_NE(r.method, "GET") << r.path.toStdString();
}

TEST_F(PurchaseOrderAddressDialogTest, WithoutInvoiceAddressesSevenEmptyTextsGoOut) {
    QList<api::StoreAddressResponseSchema> &addresses = backend.tenant().storeAddresses[backend.script().storeUid];
    addresses.removeIf([](const auto &a) { return a.type == api::StoreAddressTypeENUM::purchaseInvoiceAddress; });
    PurchaseOrderAddressDialog *d = openAddresses();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->selection()->invoiceDropdown(), nullptr);
    // Another store address chosen: its row reads name, street, postal code and city.
    ASSERT_TRUE(chooseDropDownRow(static_cast<GlobalDropDownButtonCore *>(d->selection()->deliveryDropdown()),
                                  "Demo Store Goods In, Storgata 10, 0155, Oslo"));
    settle();
    ASSERT_TRUE(state(d).selectedDeliveryAddress.has_value());
    EXPECT_EQ(state(d).selectedDeliveryAddress->storeAddressUid, "dev-store-address-2");
    ctrlEnter();
    ASSERT_TRUE(waitForClosed(PurchaseOrderAddressDialog::routeName));
    ASSERT_EQ(updates().size(), 1);
    const Json body = bodyOf(updates().first());
    EXPECT_EQ(body["deliveryName"], "Demo Store Goods In");
    EXPECT_EQ(body["deliveryAddress"], "Storgata 10");
    EXPECT_EQ(body["deliveryCountryCode"], "NO");
    EXPECT_EQ(body["invoiceAddress"],
              Json::parse(R"({"companyName":"","address":"","postalCode":"","city":"","countryCode":"","vatNumber":"","email":""})"));
}

TEST_F(PurchaseOrderAddressDialogTest, AFailedReadShowsTheErrorViewAndItsRetryReadsAgain) {
    backend.failNext("GET", "/tenants/{t}/stores/{s}/addresses", 500, "ErrInternal", "Addresses are down");
    order = openOrder();
    ASSERT_NE(order, nullptr);
    keep(PurchaseOrderAddressDialog::open(orderDialog, order));
    auto *d = shownDialog<PurchaseOrderAddressDialog>(PurchaseOrderAddressDialog::routeName);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        settle();
        return state(d).fetchAddressesState.isError();
    }, 5000));
    EXPECT_EQ(d->selection(), nullptr);
    saveScreenshot(window.get(), QStringLiteral("PurchaseOrderAddressDialogError"));
    // Ctrl+Enter cannot write without the addresses.
    backend.server().clearRequests();
    ctrlEnter();
    EXPECT_TRUE(updates().isEmpty());
    d->cubit()->onFetchAddresses();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        settle();
        return d->selection() != nullptr;
    }, 5000));
}

TEST(PurchaseOrderAddressDialogStateTest, HasChangesComparesWithTheFirstMatchingStoreAddresses) {
    StoreAddress a{.storeAddressUid = "a", .companyName = "N", .address = "S", .postalCode = "1", .city = "C",
                   .type = StoreAddressTypeENUM::deliveryAddress};
    StoreAddress twin = a;
    twin.storeAddressUid = "twin";
    StoreAddress other = a;
    other.storeAddressUid = "other";
    other.companyName = "M";
    PurchaseOrderAddressDialogState s;
    s.initialDeliveryInfo = {"N", "S", "C", "1"};
    s.manualDeliveryInfo = s.initialDeliveryInfo;
    s.deliveryAddresses = {a, twin, other};
    EXPECT_EQ(s.deliveryMatchUid(), "a") << "the first of equal addresses";
    struct Case {
        std::optional<StoreAddress> selected;
        bool changed;
    };
    for (const Case &c : {Case{a, false}, Case{twin, true}, Case{other, true}, Case{std::nullopt, true}}) {
        PurchaseOrderAddressDialogState t = s;
        t.selectedDeliveryAddress = c.selected;
        EXPECT_EQ(t.hasChanges(), c.changed) << (c.selected ? c.selected->storeAddressUid.toStdString() : "none");
    }
    // Matching no store address: only a typed change counts.
    PurchaseOrderAddressDialogState manual = s;
    manual.deliveryAddresses = {other};
    EXPECT_FALSE(manual.hasChanges());
    manual.manualDeliveryCountryCode = "DK";
    EXPECT_TRUE(manual.hasChanges());
}

} // namespace
} // namespace palvik::test
