// The purchase order dialog's state holder over the real repositories against the stand-in: the
// rules of what the dialog offers, the lines as the tables show them, reading, general data,
// status steps, line work with the supplier price question, PDF, late answers and lost answers.
#include "core/files/download_file.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "support/recording_pdf_print_service.h"
#include "data/models/auth/tenant_user.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/supplier_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "l10n/localization_scope.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <functional>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::ordered_json;
using A = PurchaseOrderActiveActionENUM;
using P = PurchaseOrderPrimaryActionENUM;

const QString SUP = QStringLiteral("dev-supplier-1");
const QString PO_NEW = QStringLiteral("dev-po-1001");
const QString PO_SENT = QStringLiteral("dev-po-1002");
const QString PO_PARTLY_IN = QStringLiteral("dev-po-1003");
const QString PO_CONFIRMED_ONLY = QStringLiteral("dev-po-1004");
const QString PO_OTHER_SUPPLIER = QStringLiteral("dev-po-1005");
const QString PO_PATH = QStringLiteral("/tenants/{t}/stores/{s}/purchase-orders/{po}");
const QString ITEM_PATH = PO_PATH + QStringLiteral("/purchase-order-items/{i}");

class RecordingSaveDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choose(QWidget *, QString suggestedName, QString) override {
        proposed << suggestedName;
        if (cancel) co_return std::nullopt;
        co_return dir.filePath(suggestedName);
    }
    QTemporaryDir dir;
    bool cancel = false;
    QStringList proposed;
};

class PurchaseOrderOpenTest : public ClientOverDevBackendTest {
public:
    devbackend::DemoTenant &demoTenant() { return backend.tenant(); }

protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = store();
        device.currency = QStringLiteral("NOK");
        purchases.emplace(*clients->coreApi);
        suppliers.emplace(*clients->coreApi);
        receivements.emplace(*clients->coreApi);
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        ClientOverDevBackendTest::TearDown();
    }

public:
    TeskalUser user(TenantRoleENUM role) const {
        auto tenantUser = std::make_shared<TenantUser>();
        tenantUser->role = role;
        TeskalUser u;
        u.tenantUser = tenantUser;
        u.tenantUid = tenant();
        u.storeUid = store();
        return u;
    }
    PurchaseOrderOpenCubit &make(TenantRoleENUM role = TenantRoleENUM::access) {
        if (cubit) cubit->close();
        cubit = std::make_unique<PurchaseOrderOpenCubit>(user(role), *suppliers, *purchases, *receivements);
        seen.clear();
        cubit->listen(nullptr, [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &s) { seen << s; });
        return *cubit;
    }
    // A loaded holder of that purchase order.
    PurchaseOrderOpenCubit &open(const QString &uid, TenantRoleENUM role = TenantRoleENUM::access) {
        make(role);
        runTask(cubit->onInit(uid, store()));
        EXPECT_TRUE(cubit->state().purchaseOrder.isComplete()) << uid.toStdString();
        backend.server().clearRequests();
        seen.clear();
        return *cubit;
    }
    const PurchaseOrderOpenState &s() const { return cubit->state(); }
    const PurchaseOrder &order() const { return s().purchaseOrder.value(); }

    api::PurchaseOrderResponseSchema &demo(const QString &uid) {
        for (auto &po : backend.tenant().purchaseOrders)
            if (po.purchaseOrderUid == uid) return po;
        throw std::runtime_error("no such demo purchase order");
    }
    // A copy of a demo purchase order under a new uid.
    api::PurchaseOrderResponseSchema &copyOf(const QString &uid, const QString &as) {
        api::PurchaseOrderResponseSchema po = demo(uid);
        po.purchaseOrderUid = as;
        backend.tenant().purchaseOrders << po;
        return backend.tenant().purchaseOrders.last();
    }
    void confirmedReceivementFor(const QString &purchaseOrderUid) {
        api::ReceivementResponseSchema r;
        r.receivementUid = "R-" + purchaseOrderUid;
        r.status = api::ReceivementStatusENUM::confirmed;
        r.purchaseOrderUid = purchaseOrderUid;
        r.store = {store(), {}};
        backend.tenant().receivements << r;
    }

    QStringList lines() const {
        QStringList out;
        for (const auto &r : backend.requests()) out << QString::fromLatin1(r.method) + " " + r.path;
        return out;
    }
    qsizetype count(const QByteArray &method, const QString &pathPart) const {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [&](const auto &r) { return r.method == method && r.path.contains(pathPart); });
    }
    Json lastBody(const QByteArray &method, const QString &pathPart) const {
        for (auto it = backend.requests().crbegin(); it != backend.requests().crend(); ++it)
            if (it->method == method && it->path.contains(pathPart)) return Json::parse(it->body.toStdString());
        return Json();
    }
    QString poPath(const QString &uid) const { return "/tenants/" + tenant() + "/stores/" + store() + "/purchase-orders/" + uid; }
    static QStringList uidsOf(const QList<PurchaseOrderItem> &items) {
        QStringList out;
        for (const auto &i : items) out << i.purchaseOrderItemUid;
        return out;
    }

    std::optional<PurchaseRepository> purchases;
    std::optional<SupplierRepository> suppliers;
    std::optional<ReceivementRepository> receivements;
    LocalizationScope english{Locale("en")};
    std::unique_ptr<PurchaseOrderOpenCubit> cubit;
    QList<PurchaseOrderOpenState> seen;
};

TEST_F(PurchaseOrderOpenTest, TheRulesOfWhatTheDialogOffers) {
    struct Case {
        const char *name;
        QString uid;
        std::function<void(PurchaseOrderOpenTest &)> setUp;
        std::function<void(const PurchaseOrderOpenState &)> check;
    };
    const std::vector<Case> cases = {
        {"new without lines", "PO-EMPTY",
         [](PurchaseOrderOpenTest &t) { t.copyOf(PO_NEW, "PO-EMPTY").items.clear(); },
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.primaryAction(), P::none);
             EXPECT_TRUE(s.continueActions().isEmpty());
             EXPECT_TRUE(s.canDeletePurchaseOrder());
             EXPECT_TRUE(s.canArchivePurchaseOrder());
         }},
        {"new with lines", PO_NEW, {},
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.primaryAction(), P::continue_);
             EXPECT_EQ(s.continueActions(), (QList<A>{A::sendToSupplier, A::directReceive}));
         }},
        {"partially received, nothing in yet", PO_CONFIRMED_ONLY, {},
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.primaryAction(), P::receive);
             EXPECT_EQ(s.continueActions(), QList<A>{A::receive});
         }},
        {"partially received with goods in", PO_PARTLY_IN, {},
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.primaryAction(), P::continue_);
             EXPECT_EQ(s.continueActions(), (QList<A>{A::receive, A::setAsReceived}));
         }},
        {"sent to supplier", PO_SENT, {},
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.primaryAction(), P::receive);
             EXPECT_FALSE(s.hasConfirmedReceivements());
             EXPECT_TRUE(s.canShowConfirmReceivement());
             EXPECT_TRUE(s.canDeletePurchaseOrder());
         }},
        {"received without a confirmed receivement", "PO-RECEIVED",
         [](PurchaseOrderOpenTest &t) { t.copyOf(PO_SENT, "PO-RECEIVED").status = api::PurchaseOrderStatusENUM::received; },
         [](const PurchaseOrderOpenState &s) { EXPECT_FALSE(s.canShowConfirmReceivement()); }},
        {"received with a confirmed receivement", "PO-RECEIVED",
         [](PurchaseOrderOpenTest &t) {
             t.copyOf(PO_SENT, "PO-RECEIVED").status = api::PurchaseOrderStatusENUM::received;
             t.confirmedReceivementFor("PO-RECEIVED");
         },
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.confirmedReceivementsCount(), 1);
             EXPECT_TRUE(s.canShowConfirmReceivement());
         }},
        {"sent, a line with a confirmed receivement item", "PO-SENT-CONFIRMED",
         [](PurchaseOrderOpenTest &t) {
             t.copyOf(PO_SENT, "PO-SENT-CONFIRMED").items[0].receivementItems =
                 t.demo(PO_CONFIRMED_ONLY).items[0].receivementItems;
         },
         [](const PurchaseOrderOpenState &s) { EXPECT_FALSE(s.canDeletePurchaseOrder()); }},
        {"closed", "PO-CLOSED",
         [](PurchaseOrderOpenTest &t) { t.copyOf(PO_NEW, "PO-CLOSED").status = api::PurchaseOrderStatusENUM::closed; },
         [](const PurchaseOrderOpenState &s) {
             for (const PurchaseOrderItem &line : s.purchaseOrder.value().items) EXPECT_FALSE(s.canDeleteItem(line));
             EXPECT_FALSE(s.canEditFreightCost());
             EXPECT_FALSE(s.canRecalculateFreightFromSupplierFreightPercentage());
         }},
        {"a supplier without freight percentage", PO_OTHER_SUPPLIER, {},
         [](const PurchaseOrderOpenState &s) {
             EXPECT_TRUE(s.canEditFreightCost());
             EXPECT_FALSE(s.canRecalculateFreightFromSupplierFreightPercentage());
         }},
        {"goods of 1000,00 at 5,5 %", "PO-GOODS",
         [](PurchaseOrderOpenTest &t) {
             api::PurchaseOrderResponseSchema &po = t.copyOf(PO_SENT, "PO-GOODS");
             po.items[0].quantityOrdered = 100;
             po.items[0].totalLinePrice = 100000;
         },
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.purchaseOrder.value().totalCostWithoutFreight(), 100000);
             EXPECT_EQ(s.freightCostCalculatedFromSupplierFreightPercentage(), 5500);
             EXPECT_TRUE(s.canRecalculateFreightFromSupplierFreightPercentage());
         }},
        {"the freight already calculated", "PO-GOODS",
         [](PurchaseOrderOpenTest &t) {
             api::PurchaseOrderResponseSchema &po = t.copyOf(PO_SENT, "PO-GOODS");
             po.freight = 5500;
             po.items[0].totalLinePrice = 105500;
         },
         [](const PurchaseOrderOpenState &s) { EXPECT_FALSE(s.canRecalculateFreightFromSupplierFreightPercentage()); }},
        {"no currency code", PO_NEW, {},
         [](const PurchaseOrderOpenState &s) {
             EXPECT_EQ(s.currencyCode(), "NOK");
             EXPECT_TRUE(s.isCurrencyDefault());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.tenant().purchaseOrders.removeIf([](const auto &po) { return po.purchaseOrderUid.startsWith("PO-"); });
        backend.tenant().receivements.removeIf([](const auto &r) { return r.receivementUid.startsWith("R-"); });
        if (c.setUp) c.setUp(*this);
        open(c.uid);
        c.check(s());
    }
}

TEST_F(PurchaseOrderOpenTest, TheLinesAsTheTablesShowThem) {
    open(PO_NEW);
    // The package (sort order 5) with its components at 20 and 10; a component's name comes first.
    cubit->onItemSortingSettingChanged(PurchaseOrderItemSortingSetting::productName);
    EXPECT_EQ(uidsOf(s().items()),
              (QStringList{"dev-po-1001-item-1", "dev-po-1001-item-3", "dev-po-1001-item-2"}));

    // A component whose package is not in the list is an ordinary line.
    api::PurchaseOrderResponseSchema &orphan = copyOf(PO_NEW, "PO-ORPHAN");
    orphan.items.removeFirst();
    open("PO-ORPHAN");
    EXPECT_EQ(uidsOf(s().items()), (QStringList{"dev-po-1001-item-3", "dev-po-1001-item-2"}));

    // Largest quantity first: 500 before 100.
    open(PO_PARTLY_IN);
    cubit->onItemSortingSettingChanged(PurchaseOrderItemSortingSetting::quantityOrdered);
    ASSERT_EQ(s().items().size(), 2);
    EXPECT_EQ(s().items()[0].quantityOrdered, 500);
    EXPECT_EQ(s().items()[1].quantityOrdered, 100);
    EXPECT_FALSE(s().isDragAndDropEnabled());
    // The label data keeps the purchase order's own order.
    EXPECT_EQ(s().getLabelPrintDataFromItems()[0].quantity, 200);
    ASSERT_TRUE(s().getReceivementItemForm("dev-po-1003-item-2").has_value());
    EXPECT_EQ(s().getReceivementItemForm("dev-po-1003-item-2")->unitCost, order().items[1].unitCost);
}

TEST_F(PurchaseOrderOpenTest, OpeningReadsTheOrderTheSupplierAndTheConfirmedReceivementsInTurn) {
    make();
    backend.server().clearRequests();
    runTask(cubit->onInit(PO_CONFIRMED_ONLY, store()));
    ASSERT_EQ(lines().size(), 3) << lines().join('\n').toStdString();
    EXPECT_EQ(lines()[0], "GET " + poPath(PO_CONFIRMED_ONLY));
    EXPECT_EQ(lines()[1], "GET /tenants/" + tenant() + "/suppliers/" + SUP);
    EXPECT_EQ(lines()[2], "GET /tenants/" + tenant() + "/stores/" + store() + "/receivements");
    EXPECT_EQ(backend.requests()[2].query, "receivementPurchaseOrderUid=" + PO_CONFIRMED_ONLY + "&status=CONFIRMED");
    ASSERT_TRUE(s().supplier.isComplete());
    EXPECT_EQ(s().supplier.value().name, "Supplier AS");
    EXPECT_EQ(s().confirmedReceivementsCount(), 1);
    EXPECT_EQ(s().receivementItems.size(), 1);
    EXPECT_TRUE(seen.first().purchaseOrder.isInProgress());
    EXPECT_TRUE(seen.first().supplier.isInProgress());

    // A user who may not list receivements opens it without them.
    backend.failNext("GET", "/tenants/{t}/stores/{s}/receivements", 403, "ErrForbidden", "Not allowed");
    make();
    runTask(cubit->onInit(PO_CONFIRMED_ONLY, store()));
    EXPECT_TRUE(s().purchaseOrder.isComplete());
    EXPECT_TRUE(s().confirmedReceivements.isEmpty());

    // Any other failure shows instead of the order.
    backend.failNext("GET", PO_PATH, 500, "ErrInternal", "Purchasing is down");
    make();
    runTask(cubit->onInit(PO_NEW, store()));
    EXPECT_TRUE(s().purchaseOrder.isError());
    EXPECT_EQ(s().purchaseOrder.error, std::optional<QString>("Purchasing is down"));
    EXPECT_TRUE(s().supplier.isInProgress());
}

TEST_F(PurchaseOrderOpenTest, GeneralDataSendsOnlyWhatChanged) {
    open(PO_NEW);
    PurchaseOrderGeneralFormData note;
    note.note = "X";
    runTask(cubit->onGeneralDataUpdated(note));
    EXPECT_EQ(lastBody("PUT", PO_NEW), Json::parse(R"({"note":"X","supplierUid":"dev-supplier-1","invoiceAddress":{
        "companyName":"","address":"","postalCode":"","city":"","countryCode":"","vatNumber":"","email":""}})"));
    EXPECT_TRUE(seen.first().updateGeneralDataState.isInProgress());
    EXPECT_TRUE(s().updateGeneralDataState.isComplete());
    EXPECT_EQ(order().note, "X");

    // 5 March is sent as its last second in Oslo, in UTC.
    PurchaseOrderGeneralFormData reserve;
    reserve.reserveAfter = DateTime::fromQDateTime(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    runTask(cubit->onGeneralDataUpdated(reserve));
    EXPECT_EQ(lastBody("PUT", PO_NEW)["reserveAfter"], "2026-03-05T22:59:59.000Z");
}

TEST_F(PurchaseOrderOpenTest, SendingToTheSupplierWithAndWithoutTheEmail) {
    open(PO_NEW);
    runTask(cubit->onNewSetAsSentToSupplier(QString(), true));
    EXPECT_EQ(lines(), QStringList{"PUT " + poPath(PO_NEW)});
    EXPECT_EQ(lastBody("PUT", PO_NEW), Json::parse(R"({"status":"SENT_TO_SUPPLIER","supplierUid":"dev-supplier-1"})"));
    ASSERT_TRUE(s().updateStatusState.isComplete());
    EXPECT_TRUE(s().updateStatusState.data->closeDialog);
    EXPECT_EQ(s().updateStatusState.data->status, PurchaseOrderStatusENUM::sentToSupplier);
    EXPECT_TRUE(s().sendOrderToEmailState.isIdle());

    // A failing e-mail leaves the status changed and the dialog open with the e-mail's error.
    demo(PO_NEW).status = api::PurchaseOrderStatusENUM::new_;
    open(PO_NEW);
    backend.failNext("POST", PO_PATH + "/receipt", 500, "ErrMail", "The mail server is down");
    runTask(cubit->onNewSetAsSentToSupplier(QString("orders@supplier.example"), true));
    EXPECT_EQ(lastBody("POST", "/receipt"), Json::parse(R"({"email":"orders@supplier.example"})"));
    EXPECT_EQ(demo(PO_NEW).status, api::PurchaseOrderStatusENUM::sentToSupplier);
    ASSERT_TRUE(s().updateStatusState.isComplete());
    EXPECT_FALSE(s().updateStatusState.data->closeDialog);
    EXPECT_TRUE(s().sendOrderToEmailState.isError());
    EXPECT_EQ(s().actionError(), std::optional<QString>("The mail server is down"));
    // The next change of any kind clears both.
    cubit->onToggleShowDetailedAmounts();
    EXPECT_TRUE(s().updateStatusState.isIdle());
    EXPECT_FALSE(s().actionError().has_value());
}

TEST_F(PurchaseOrderOpenTest, TheOtherStatusSteps) {
    open(PO_PARTLY_IN);
    runTask(cubit->onSetAsReceived(true));
    EXPECT_EQ(lastBody("PUT", PO_PARTLY_IN), Json::parse(R"({"status":"RECEIVED","supplierUid":"dev-supplier-1"})"));
    ASSERT_TRUE(s().updateStatusState.isComplete());
    EXPECT_EQ(s().updateStatusState.data->status, PurchaseOrderStatusENUM::received);
    EXPECT_TRUE(s().updateStatusState.data->closeDialog);
    runTask(cubit->onSetToPartiallyReceived());
    EXPECT_TRUE(s().setToPartiallyReceivedState.isComplete());
    EXPECT_EQ(order().status, PurchaseOrderStatusENUM::partiallyReceived);

    open(PO_SENT);
    runTask(cubit->onSetToInTransit());
    EXPECT_TRUE(s().setToInTransitState.isComplete());
    EXPECT_EQ(demo(PO_SENT).status, api::PurchaseOrderStatusENUM::inTransit);
    // The dialog closes next: the order shown stays.
    EXPECT_EQ(order().status, PurchaseOrderStatusENUM::sentToSupplier);

    backend.failNext("PUT", PO_PATH, 409, "ErrStatus", "Not from here");
    runTask(cubit->onArchive());
    EXPECT_EQ(s().archiveOrderState.error, std::optional<QString>("Not from here"));
    runTask(cubit->onDelete());
    EXPECT_TRUE(s().deleteOrderState.isComplete());
    EXPECT_EQ(count("DELETE", PO_SENT), 1);
}

TEST_F(PurchaseOrderOpenTest, FreightIsRecalculatedFromTheSuppliersPercentage) {
    api::PurchaseOrderResponseSchema &po = copyOf(PO_SENT, "PO-GOODS");
    po.items[0].quantityOrdered = 100;
    po.items[0].unitPrice = 100000;
    po.items[0].totalLinePrice = 100000;
    open("PO-GOODS");
    runTask(cubit->onRecalculateFreightCost());
    EXPECT_EQ(lastBody("PUT", "PO-GOODS"), Json::parse(R"({"supplierUid":"dev-supplier-1","freight":5500})"));
    EXPECT_TRUE(s().recalculateFreightCostState.isComplete());
    EXPECT_EQ(order().freight, 5500);
    EXPECT_FALSE(s().canRecalculateFreightFromSupplierFreightPercentage());
}

TEST_F(PurchaseOrderOpenTest, AddingAndChangingLinesWithTheSupplierPriceQuestion) {
    // A fixed package goes without a unit price and asks nothing, even of an admin.
    open(PO_NEW, TenantRoleENUM::admin);
    AddProductFormData form;
    StoreProduct package;
    package.productUid = backend.tenant().products[6].record.productUid;
    package.productType = ProductTypeENUM::packageFixed;
    form.storeProduct = package;
    form.quantity = 2;
    form.unitPrice = 990;
    runTask(cubit->onNewAddItem(form));
    EXPECT_EQ(lastBody("POST", "/purchase-order-items"),
              Json::parse("{\"productUid\":\"" + package.productUid.toStdString() + "\",\"quantityOrdered\":200}"));
    ASSERT_TRUE(s().addItemState.isComplete());
    EXPECT_EQ(s().addItemState.data->productUid, package.productUid);
    EXPECT_EQ(count("GET", "/suppliers"), 0);

    // An admin changing 12000 to 12550 against the supplier's 12000 is asked once.
    const QString product = backend.tenant().products[0].record.productUid;
    backend.tenant().supplierProducts[0].purchasePrice = 12000;
    api::PurchaseOrderResponseSchema &po = copyOf(PO_SENT, "PO-PRICE");
    po.items[0].unitPrice = 12000;
    open("PO-PRICE", TenantRoleENUM::admin);
    runTask(cubit->onNewUpdateItemQuantityOrdered("dev-po-1002-item-1", 600));
    EXPECT_EQ(count("GET", "/products/"), 0);
    runTask(cubit->onNewUpdateItemUnitPrice("dev-po-1002-item-1", 12550));
    EXPECT_EQ(lastBody("PUT", "/purchase-order-items/"), Json::parse(R"({"unitPrice":12550})"));
    const auto asked = std::count_if(seen.begin(), seen.end(), [](const PurchaseOrderOpenState &st) {
        return st.promptUpdateSupplierProductPurchasePriceState.isComplete();
    });
    EXPECT_EQ(asked, 1);
    const auto prompt = std::find_if(seen.begin(), seen.end(), [](const PurchaseOrderOpenState &st) {
        return st.promptUpdateSupplierProductPurchasePriceState.isComplete();
    });
    ASSERT_NE(prompt, seen.end());
    EXPECT_EQ(*prompt->promptUpdateSupplierProductPurchasePriceState.data,
              (SupplierProductPurchasePriceUpdatePrompt{"dev-supplier-product-1", QString(""), 12000, 12550}));
    EXPECT_TRUE(s().promptUpdateSupplierProductPurchasePriceState.isIdle());
    EXPECT_EQ(prompt + 1, seen.end() - 1);

    runTask(cubit->onUpdateSupplierProductPurchasePrice(12550, "dev-supplier-product-1", "SUP-101"));
    EXPECT_EQ(lastBody("PUT", "/suppliers/" + SUP + "/products/dev-supplier-product-1"),
              Json::parse(R"({"purchasePrice":12550,"supplierSku":"SUP-101"})"));
    EXPECT_TRUE(s().updateSupplierProductPurchasePriceState.isComplete());
    EXPECT_EQ(backend.tenant().supplierProducts[0].purchasePrice, 12550);

    // Anyone else is never asked, and no supplier entries are read for them.
    open("PO-PRICE", TenantRoleENUM::access);
    runTask(cubit->onNewUpdateItemUnitPrice("dev-po-1002-item-1", 13000));
    EXPECT_EQ(count("GET", "/products/" + product + "/suppliers"), 0);
    EXPECT_TRUE(s().updateItemState.isComplete());
}

TEST_F(PurchaseOrderOpenTest, ALineTakenFromAnotherStoresPurchaseOrder) {
    open(PO_NEW);
    PurchaseOrderItemWithOrderInfo seller;
    seller.storeUid = "dev-store-2";
    seller.purchaseOrderUid = "seller-po";
    seller.purchaseOrderItemUid = "seller-line";
    AddProductFormData form;
    StoreProduct product;
    product.productUid = demoTenant().products[9].record.productUid;
    form.storeProduct = product;
    form.selectedInterStorePurchase = seller;
    runTask(cubit->onNewAddItem(form));
    EXPECT_EQ(lastBody("POST", "/inter-store-reservations"),
              Json::parse(R"({"sellerStoreUid":"dev-store-2","sellerPurchaseOrderUid":"seller-po",
                              "sellerPurchaseOrderItemUid":"seller-line"})"));
    ASSERT_TRUE(s().addItemState.isComplete());
    const QString added = s().addItemState.data->purchaseOrderItemUid;
    const auto line = [&] {
        for (const PurchaseOrderItem &l : order().items)
            if (l.purchaseOrderItemUid == added) return l;
        return PurchaseOrderItem{};
    };
    EXPECT_TRUE(line().hasInterStoreReservationPurchaseOrder());

    // Changing the line with the same choice does not buy it again.
    form.quantity = 3;
    runTask(cubit->onNewUpdateItem(form, added));
    EXPECT_EQ(count("POST", "/inter-store-reservations"), 1);
    EXPECT_EQ(line().quantityOrdered, 300);

    // A refused purchase leaves the new line without the link, with the error.
    backend.failNext("POST", ITEM_PATH + "/inter-store-reservations", 409, "ErrNotAvailable", "Nothing left to take");
    runTask(cubit->onNewAddItem(form));
    EXPECT_EQ(s().addItemState.error, std::optional<QString>("Nothing left to take"));
    EXPECT_EQ(order().items.size(), 5);
    EXPECT_FALSE(order().items.last().hasInterStoreReservationPurchaseOrder());
}

TEST_F(PurchaseOrderOpenTest, ReadingAgain) {
    open(PO_SENT);
    demo(PO_SENT).note = "Changed elsewhere";
    runTask(cubit->onRefreshPurchaseOrder());
    EXPECT_EQ(order().note, "Changed elsewhere");
    EXPECT_FALSE(seen.first().purchaseOrder.isInProgress());
    PurchaseOrder given = order();
    given.note = "Given";
    runTask(cubit->onRefreshPurchaseOrder(given));
    EXPECT_EQ(order().note, "Given");
    backend.failNext("GET", PO_PATH, 500, "ErrInternal", "Read failed");
    runTask(cubit->onRefreshPurchaseOrder());
    EXPECT_EQ(s().refreshPurchaseOrderState.error, std::optional<QString>("Read failed"));
    EXPECT_EQ(order().note, "Given");

    confirmedReceivementFor(PO_SENT);
    runTask(cubit->onRefreshConfirmedReceivements());
    EXPECT_EQ(s().confirmedReceivementsCount(), 1);
    // Any failure counts as none.
    backend.failNext("GET", "/tenants/{t}/stores/{s}/receivements", 403, "ErrForbidden", "Not allowed");
    runTask(cubit->onRefreshConfirmedReceivements());
    EXPECT_FALSE(s().hasConfirmedReceivements());
}

TEST_F(PurchaseOrderOpenTest, AnEmptiedDateSendsNothing) {
    open(PO_NEW);
    runTask(cubit->onNewUpdateItemExpectedDeliveryDate(std::nullopt, "dev-po-1001-item-2"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(seen.isEmpty());
    const DateTime date = DateTime::fromQDateTime(QDateTime(QDate(2026, 4, 1), QTime(0, 0), Qt::UTC));
    runTask(cubit->onNewUpdateItemExpectedDeliveryDate(date, "dev-po-1001-item-2"));
    EXPECT_EQ(count("PUT", "/purchase-order-items/dev-po-1001-item-2"), 1);
    EXPECT_EQ(s().lastSetExpectedDeliveryDate, std::optional<DateTime>(date));
    EXPECT_TRUE(s().updateItemState.isComplete());
}

TEST_F(PurchaseOrderOpenTest, DeletingALine) {
    open(PO_CONFIRMED_ONLY);
    runTask(cubit->onDeleteItem("dev-po-1004-item-1"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(s().deleteItemState.error, std::optional<QString>("The order line cannot be deleted because it is linked "
                                                                "to a confirmation. Remove the confirmation first to "
                                                                "delete the order line."));
    open(PO_PARTLY_IN);
    runTask(cubit->onDeleteItem("dev-po-1003-item-1"));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(s().deleteItemState.error, std::optional<QString>("Cannot delete items with receivement"));

    // A second delete while the first runs is ignored.
    devbackend::HeldAnswer held = backend.holdNext("DELETE", ITEM_PATH);
    auto first = cubit->onDeleteItem("dev-po-1003-item-2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    runTask(cubit->onDeleteItem("dev-po-1003-item-2"));
    held.release();
    runTask(std::move(first));
    EXPECT_EQ(count("DELETE", "/purchase-order-items/"), 1);
    EXPECT_TRUE(s().deleteItemState.isComplete());
    EXPECT_EQ(order().items.size(), 1);
}

TEST_F(PurchaseOrderOpenTest, AReorderShowsAtOnceAndARefusalBringsTheOldOrderBack) {
    open(PO_PARTLY_IN);
    const PurchaseOrderItem second = order().items[1];
    backend.failNext("PUT", ITEM_PATH, 500, "ErrInternal", "Cannot move now");
    auto moving = cubit->onUpdateItemSortOrder(second, 50);
    EXPECT_EQ(uidsOf(order().items), (QStringList{"dev-po-1003-item-2", "dev-po-1003-item-1"}));
    EXPECT_TRUE(s().updateItemState.isInProgress());
    runTask(std::move(moving));
    EXPECT_EQ(lastBody("PUT", "/purchase-order-items/"), Json::parse(R"({"sortOrder":50})"));
    EXPECT_EQ(uidsOf(order().items), (QStringList{"dev-po-1003-item-1", "dev-po-1003-item-2"}));
    EXPECT_EQ(s().updateItemState.error, std::optional<QString>("Cannot move now"));

    runTask(cubit->onUpdateItemSortOrder(second, 50));
    EXPECT_EQ(uidsOf(order().items), (QStringList{"dev-po-1003-item-2", "dev-po-1003-item-1"}));
    EXPECT_TRUE(s().updateItemState.isComplete());
}

TEST_F(PurchaseOrderOpenTest, AReorderRefusedAfterANewerChangeLeavesThatChange) {
    open(PO_PARTLY_IN);
    const QString moved = PO_PATH + "/purchase-order-items/dev-po-1003-item-2";
    backend.server().override("PUT", moved, [](const devbackend::BackendRequest &, const devbackend::PathParams &) {
        return devbackend::BackendAnswer::error(500, "ErrInternal", "Cannot move now");
    });
    devbackend::HeldAnswer refusal = backend.holdNext("PUT", moved);
    auto moving = cubit->onUpdateItemSortOrder(order().items[1], 50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return refusal.caught(); }, 5000));
    runTask(cubit->onNewUpdateItemNote("dev-po-1003-item-1", "Newer"));
    refusal.release();
    runTask(std::move(moving));
    EXPECT_EQ(s().updateItemState.error, std::optional<QString>("Cannot move now"));
    EXPECT_EQ(order().items[0].note, "Newer");
}

TEST_F(PurchaseOrderOpenTest, ALateAnswerDoesNotUndoANewerOne) {
    open(PO_PARTLY_IN);
    devbackend::HeldAnswer held = backend.holdNext("PUT", ITEM_PATH);
    auto first = cubit->onNewUpdateItemQuantityOrdered("dev-po-1003-item-2", 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    runTask(cubit->onNewUpdateItemNote("dev-po-1003-item-2", "Second"));
    EXPECT_EQ(order().items[1].note, "Second");
    held.release();
    runTask(std::move(first));
    EXPECT_TRUE(s().updateItemState.isComplete());
    EXPECT_EQ(order().items[1].note, "Second");
    EXPECT_EQ(order().items[1].quantityOrdered, 700);
}

TEST_F(PurchaseOrderOpenTest, APasteStopsAtTheFailedRowAndShowsWhatWentIn) {
    open(PO_NEW);
    QList<ParsedPurchaseOrderItemTableData> rows;
    for (int i = 0; i < 3; ++i)
        rows << ParsedPurchaseOrderItemTableData{backend.tenant().products[7 + i].record.productUid, "S" + QString::number(i),
                                                 2, 1500, std::nullopt};
    runTask(cubit->onNewAddPastedTableItems({}));
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_TRUE(s().addPastedTableItemsState.isComplete());

    // The first row goes through; only the second is refused.
    devbackend::HeldAnswer firstRow = backend.holdNext("POST", PO_PATH + "/purchase-order-items");
    auto pasting = cubit->onNewAddPastedTableItems(rows);
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstRow.caught(); }, 5000));
    backend.failNext("POST", PO_PATH + "/purchase-order-items", 500, "ErrInternal", "Row refused");
    firstRow.release();
    runTask(std::move(pasting));
    EXPECT_EQ(lines(), (QStringList{"POST " + poPath(PO_NEW) + "/purchase-order-items",
                                    "POST " + poPath(PO_NEW) + "/purchase-order-items", "GET " + poPath(PO_NEW)}));
    EXPECT_EQ(lastBody("POST", "/purchase-order-items")["quantityOrdered"], 200);
    EXPECT_EQ(order().items.size(), 4);
    EXPECT_EQ(s().addPastedTableItemsState.error, std::optional<QString>("Row refused"));
}

TEST_F(PurchaseOrderOpenTest, ADateForAllWaitsForEveryLineBeforeItReads) {
    open(PO_NEW);
    const DateTime date = DateTime::fromQDateTime(QDateTime(QDate(2026, 4, 1), QTime(0, 0), Qt::UTC));
    backend.failNext("PUT", PO_PATH + "/purchase-order-items/dev-po-1001-item-2", 500, "ErrInternal", "Line locked");
    devbackend::HeldAnswer third = backend.holdNext("PUT", PO_PATH + "/purchase-order-items/dev-po-1001-item-3");
    int answeredPuts = 0;
    qsizetype readsWhenTheLastPutAnswered = -1;
    QObject::connect(&backend.server(), &devbackend::RoutedServer::answered, cubit.get(),
                     [&](const devbackend::BackendRequest &r, int) {
                         if (r.method != "PUT") return;
                         ++answeredPuts;
                         if (r.path.endsWith("dev-po-1001-item-3")) readsWhenTheLastPutAnswered = count("GET", PO_NEW);
                     });
    auto setting = cubit->changeExpectedDeliveryDateOnAllPurchaseOrderLines(date);
    ASSERT_TRUE(QTest::qWaitFor([&] { return third.caught() && answeredPuts == 2; }, 5000));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(count("GET", PO_NEW), 0);
    third.release();
    runTask(std::move(setting));
    EXPECT_EQ(readsWhenTheLastPutAnswered, 0);
    EXPECT_EQ(count("PUT", "/purchase-order-items/"), 3);
    EXPECT_EQ(count("GET", PO_NEW), 1);
    EXPECT_EQ(s().updateItemState.error, std::optional<QString>("Line locked"));
    // The two lines that took the date show it.
    EXPECT_TRUE(order().items[0].expectedDeliveryDate.has_value());
}

TEST_F(PurchaseOrderOpenTest, ThePdfIsSavedAndPrintedUnderTheOrdersName) {
    RecordingSaveDialog save;
    RecordingPdfPrintService printer;
    SaveFileDialog::install(&save);
    PdfPrintService::install(&printer);
    open(PO_NEW);
    runTask(cubit->onDownloadOrderAsPdf());
    EXPECT_EQ(save.proposed, QStringList{"Purchase order 1001 - Supplier AS.pdf"});
    EXPECT_EQ(s().downloadOrderAsPdfState.data, std::optional<QString>("Purchase order 1001 - Supplier AS"));
    EXPECT_EQ(count("POST", "/receipt"), 1);
    // The document is asked for without a body (with one it would be the e-mail).
    EXPECT_TRUE(backend.requests().last().body.isEmpty());

    runTask(cubit->onPrintOrderAsPdf());
    ASSERT_EQ(printer.printed.size(), 1);
    EXPECT_TRUE(printer.printed[0].first.startsWith("%PDF"));
    EXPECT_EQ(printer.printed[0].second, "Purchase order 1001 - Supplier AS");
    EXPECT_TRUE(s().printOrderAsPdfState.isComplete());

    save.cancel = true;
    printer.answer = false;
    runTask(cubit->onDownloadOrderAsPdf());
    EXPECT_TRUE(s().downloadOrderAsPdfState.isIdle());
    runTask(cubit->onPrintOrderAsPdf());
    EXPECT_TRUE(s().printOrderAsPdfState.isIdle());
    EXPECT_FALSE(s().actionError().has_value());
    SaveFileDialog::install(nullptr);
    PdfPrintService::install(nullptr);
}

// A write whose answer is lost is read again and never sent a second time.
TEST_F(PurchaseOrderOpenTest, AWriteWhoseAnswerIsLostIsReadAgainNotSentTwice) {
    struct Case {
        const char *name;
        QByteArray method;
        QString pattern;
        std::function<QCoro::Task<>(PurchaseOrderOpenCubit &, PurchaseOrderOpenTest &)> act;
        std::function<void(const PurchaseOrderOpenState &)> check;
    };
    const std::vector<Case> cases = {
        {"a line added", "POST", PO_PATH + "/purchase-order-items",
         [](PurchaseOrderOpenCubit &c, PurchaseOrderOpenTest &t) {
             AddProductFormData form;
             StoreProduct product;
             product.productUid = t.demoTenant().products[8].record.productUid;
             form.storeProduct = product;
             form.unitPrice = 1000;
             return c.onNewAddItem(form);
         },
         [](const PurchaseOrderOpenState &s) {
             ASSERT_TRUE(s.addItemState.isComplete());
             EXPECT_EQ(s.purchaseOrder.value().items.size(), 4);
         }},
        {"a status step", "PUT", PO_PATH,
         [](PurchaseOrderOpenCubit &c, PurchaseOrderOpenTest &) { return c.onNewSetAsSentToSupplier(std::nullopt, false); },
         [](const PurchaseOrderOpenState &s) {
             ASSERT_TRUE(s.updateStatusState.isComplete());
             EXPECT_EQ(s.purchaseOrder.value().status, PurchaseOrderStatusENUM::sentToSupplier);
         }},
        {"a line changed", "PUT", ITEM_PATH,
         [](PurchaseOrderOpenCubit &c, PurchaseOrderOpenTest &) {
             return c.onNewUpdateItemQuantityOrdered("dev-po-1001-item-2", 900);
         },
         [](const PurchaseOrderOpenState &s) {
             ASSERT_TRUE(s.updateItemState.isComplete());
             EXPECT_EQ(s.updateItemState.data->purchaseOrderItemUid, "dev-po-1001-item-2");
             EXPECT_EQ(s.updateItemState.data->quantityOrdered, 900);
         }},
        {"a line deleted", "DELETE", ITEM_PATH,
         [](PurchaseOrderOpenCubit &c, PurchaseOrderOpenTest &) { return c.onDeleteItem("dev-po-1001-item-2"); },
         [](const PurchaseOrderOpenState &s) {
             ASSERT_TRUE(s.deleteItemState.isComplete());
             EXPECT_EQ(s.purchaseOrder.value().items.size(), 2);
         }},
        {"the purchase order deleted", "DELETE", PO_PATH,
         [](PurchaseOrderOpenCubit &c, PurchaseOrderOpenTest &) { return c.onDelete(); },
         [](const PurchaseOrderOpenState &s) { EXPECT_TRUE(s.deleteOrderState.isComplete()); }},
    };
    const api::PurchaseOrderResponseSchema seeded = demo(PO_NEW);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.tenant().purchaseOrders.removeIf([](const auto &po) { return po.purchaseOrderUid == PO_NEW; });
        backend.tenant().purchaseOrders << seeded;
        open(PO_NEW);
        backend.dropAnswerAfterApply(c.method, c.pattern);
        runTask(c.act(*cubit, *this));
        // The transport itself sends a DELETE once more when no answer came; the holder adds none.
        EXPECT_EQ(count(c.method, PO_NEW), c.method == "DELETE" ? 2 : 1) << lines().join('\n').toStdString();
        EXPECT_EQ(count("GET", PO_NEW), 1);
        c.check(s());
    }
}

} // namespace
