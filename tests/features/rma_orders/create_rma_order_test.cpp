// The RMA order creation by keys to the window against the stand-in: the form of each way in, the
// request by hand, the lines from a purchase order with a failed line and a lost answer repeated
// safely, and the service case: the supplier and price from its receipts, the link that fails
// and is tried again, a duplicate order read back, closing with the order, one submit at a time.
// Also the shared serial and duplicate rules.
#include "core/banners/global_banner.h"
#include "core/teskal_core_api_exception.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_button_body.h"
#include "core/ui/rich_text_builder.h"
#include "features/rma_orders/create_rma_order_fixture.h"
#include "features/service/service_intake_rules.h"

#include <QGraphicsOpacityEffect>
#include <stdexcept>

using namespace palvik;
using namespace palvik::test;

namespace {

constexpr qint64 day = 24LL * 3600 * 1000000;

class CreateRmaOrderTest : public CreateRmaOrderFixture {
protected:
    CreateRmaOrderServiceCase serviceCase(std::optional<DateTime> soldAt) {
        CreateRmaOrderServiceCase c;
        c.serviceNumber = "S-4711";
        c.storeUid = backend.script().storeUid;
        c.productUid = productUid(0);
        c.name = backend.tenant().products.first().record.name;
        c.sku = backend.tenant().products.first().record.sku;
        c.serialNumber = returnedSerial;
        c.soldAt = soldAt;
        return c;
    }
    static DateTime daysBeforeRecord(int days) { return devbackend::DemoTenant::recordTime().addMicroseconds(-days * day); }
    // The link function of a service case: records the line uids and answers the next answer.
    LinkToServiceOrder recordingLink() {
        return [this](QString rmaOrderItemUid) -> QCoro::Task<std::optional<QString>> {
            linked << rmaOrderItemUid;
            std::optional<QString> answer = linkAnswers.isEmpty() ? std::nullopt : linkAnswers.takeFirst();
            co_return answer;
        };
    }
    CreateRMAOrderDialog *openServiceCase(std::optional<DateTime> soldAt) {
        CreateRmaOrderDialogArgs args;
        args.serviceCase = serviceCase(soldAt);
        args.linkToServiceOrder = recordingLink();
        // Given with a case, they are not used.
        args.products = QList<ProductQuantityDetails>{{"other", "Other", "O", 500, 99}};
        CreateRMAOrderDialog *d = openCreation(std::move(args));
        EXPECT_TRUE(QTest::qWaitFor([&] { return d->supplierDropDown() != nullptr; }, 3000));
        settle();
        return d;
    }
    bool lockedLook() const {
        for (QWidget *part : dialog()->lockableParts()) {
            auto *fade = qobject_cast<QGraphicsOpacityEffect *>(part->graphicsEffect());
            if (!fade || fade->opacity() != CreateRMAOrderDialog::lockedOpacity) return false;
            if (!part->testAttribute(Qt::WA_TransparentForMouseEvents)) return false;
            for (QWidget *w : part->findChildren<QWidget *>())
                if (w->focusPolicy() != Qt::NoFocus) return false;
        }
        return !dialog()->lockableParts().isEmpty();
    }

    QStringList linked;
    QList<std::optional<QString>> linkAnswers;
};

TEST_F(CreateRmaOrderTest, SerialsFoldTrimmedAndLowerAndOnlyTheDuplicateCodeCountsAsDuplicate) {
    const struct {
        QString text, folded;
    } folds[] = {{"  SN-ab12 ", "sn-ab12"}, {QString::fromUtf8("\u00A0ÆØÅ-1\t"), QString::fromUtf8("æøå-1")}, {"   ", ""}};
    for (const auto &f : folds) EXPECT_EQ(serviceIntakeFoldSerial(f.text), f.folded) << f.text.toStdString();

    const auto failureOf = [&](const char *code, int status) {
        backend.failNext("GET", "/tenants/{t}/rma-orders/{r}", status, QString::fromLatin1(code), "Refused");
        std::exception_ptr error;
        try {
            const QString tenantUid = backend.script().tenantUid;
            runTask(scope->repositories().rmaOrderRepository().getRMAOrder("x", tenantUid));
        } catch (...) {
            error = std::current_exception();
        }
        return error;
    };
    EXPECT_TRUE(serviceIntakeUidIsDuplicate(failureOf("ErrDuplicatePrimaryKey", 409)));
    EXPECT_FALSE(serviceIntakeUidIsDuplicate(failureOf("ErrRMAOrderNotFound", 409)));
    EXPECT_FALSE(serviceIntakeUidIsDuplicate(std::make_exception_ptr(std::runtime_error("ErrDuplicatePrimaryKey"))));
    EXPECT_FALSE(serviceIntakeUidIsDuplicate(nullptr));
}

TEST_F(CreateRmaOrderTest, TheReceiptBeforeTheSaleElseTheLatestFirstListedOnATie) {
    const auto receipt = [](int daysAgo, const char *uid) {
        SerialTimelineEntry e;
        e.kind = SerialTimelineEntryKindENUM::stockReceived;
        e.occurredAt = DateTime::fromMicrosecondsSinceEpoch(1000 * day - daysAgo * day, true);
        e.receivement = SerialTimelineReceivement{uid, {}};
        return e;
    };
    SerialTimelineEntry sold = receipt(10, "");
    sold.kind = SerialTimelineEntryKindENUM::sold;
    sold.receivement.reset();
    SerialTimelineEntry noReceivement = receipt(1, "");
    noReceivement.receivement.reset();
    const QList<SerialTimelineEntry> entries{noReceivement, receipt(5, "after"), sold, receipt(20, "old"),
                                             receipt(12, "before"), receipt(12, "tie")};
    const auto at = [](int daysAgo) { return std::optional<DateTime>(DateTime::fromMicrosecondsSinceEpoch(1000 * day - daysAgo * day, true)); };
    const struct {
        const char *name;
        std::optional<DateTime> soldAt;
        std::optional<qsizetype> index;
    } cases[] = {{"the latest before the sale, first of a tie", at(10), 4},
                 {"a receipt at the sale's time counts as before", at(5), 1},
                 {"all after the sale: the latest", at(30), 1},
                 {"no sale time: the latest", std::nullopt, 1}};
    for (const auto &c : cases) EXPECT_EQ(CreateRmaOrderCubit::receiptEntryIndex(entries, c.soldAt), c.index) << c.name;
    EXPECT_EQ(CreateRmaOrderCubit::receiptEntryIndex({sold, noReceivement}, at(1)), std::nullopt);
}

TEST_F(CreateRmaOrderTest, ByHandTheRequiredFieldsTheReferenceOfAReasonAndTheOrderWithoutLines) {
    CreateRMAOrderDialog *d = openCreation();
    ASSERT_NE(d, nullptr);
    const QString uid = d->cubit()->serviceCaseRmaOrderUid();
    EXPECT_EQ(d->args().title, "Create new RMA");
    ASSERT_NE(d->storeDropDown(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->supplierDropDown() != nullptr; }, 3000));
    EXPECT_EQ(d->warehouseDropDown(), nullptr);
    EXPECT_EQ(d->serialNumberField(), nullptr);
    EXPECT_EQ(state().storeUid, backend.script().storeUid);
    // The store starts on the device's; supplier and reason are missing.
    submit();
    EXPECT_EQ(errorOf(d->reasonDropDown()), "The field is required.");
    EXPECT_EQ(errorOf(d->supplierDropDown()), "The field is required.");
    EXPECT_EQ(errorOf(d->storeDropDown()), "");
    EXPECT_EQ(createCalls(), 0);

    ASSERT_TRUE(chooseReason(warrantyReason));
    ASSERT_NE(d->referenceField(), nullptr);
    typeInto(d->referenceField(), "W-1");
    EXPECT_EQ(state().reasonReference, "W-1");
    // Another reason empties the reference, one without the demand removes the field.
    ASSERT_TRUE(chooseReason("Wrong delivery"));
    EXPECT_EQ(d->referenceField(), nullptr);
    EXPECT_EQ(state().reasonReference, "");
    ASSERT_TRUE(chooseReason(warrantyReason));
    ASSERT_NE(d->referenceField(), nullptr);
    EXPECT_EQ(d->referenceField()->text(), "");
    submit();
    EXPECT_EQ(errorOf(d->referenceField()), "The field is required.");
    EXPECT_EQ(createCalls(), 0);

    typeInto(d->referenceField(), "W-2");
    ASSERT_TRUE(chooseSupplier(supplierName(1)));
    typeInto(d->ourReferenceField(), "Ours");
    typeInto(d->suppliersReferenceField(), "Theirs");
    saveScreenshot(window.get(), QStringLiteral("CreateRmaOrderByHand"));
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    const nlohmann::json body = createBody();
    EXPECT_EQ(body, nlohmann::json({{"storeUid", backend.script().storeUid.toStdString()},
                                    {"supplierUid", supplierUid(1).toStdString()},
                                    {"supplierReference", "Theirs"},
                                    {"ourReference", "Ours"},
                                    {"reason", warrantyReason},
                                    {"reference", "W-2"},
                                    {"rmaOrderUid", uid.toStdString()}}))
        << body.dump();
    EXPECT_EQ(lineCalls(), 0);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->supplierName, supplierName(1));
    EXPECT_TRUE(created->items.isEmpty());
}

TEST_F(CreateRmaOrderTest, FromAPurchaseOrderALineThatFailedIsTheOnlyThingSentAgain) {
    const PurchaseOrder po = receivedPurchaseOrder();
    const QList<ProductQuantityDetails> products = po.getReceivedProductQuantityDetails();
    ASSERT_EQ(products.size(), 2);
    backend.server().clearRequests();
    CreateRMAOrderDialog *d = openCreation({.products = products, .purchaseOrder = po});
    ASSERT_NE(d, nullptr);
    const QString uid = d->cubit()->serviceCaseRmaOrderUid();
    const QStringList lineUids = d->cubit()->rmaOrderItemUids();
    ASSERT_EQ(lineUids.size(), 2);
    EXPECT_NE(lineUids[0], lineUids[1]);
    EXPECT_EQ(d->args().title, "Create RMA from purchase order");
    auto *heading = d->findChild<QLabel *>("createRmaOrderPurchaseOrder");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(labelPlainText(heading), "Purchase order: 1001");
    EXPECT_EQ(d->storeDropDown(), nullptr);
    EXPECT_EQ(d->supplierDropDown(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d->warehouseDropDown() != nullptr; }, 3000));
    ASSERT_TRUE(chooseReason(defectReason));
    submit();
    EXPECT_EQ(errorOf(d->warehouseDropDown()), "The field is required.");
    EXPECT_EQ(createCalls(), 0);
    ASSERT_TRUE(chooseWarehouse(warehouseName()));
    saveScreenshot(window.get(), QStringLiteral("CreateRmaOrderFromPurchaseOrder"));

    // The first line goes through; the second is refused by a failing backend.
    devbackend::HeldAnswer first = backend.server().holdNext("POST", "/tenants/{t}/rma-orders/{r}/items");
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.caught(); }, 5000));
    backend.failNext("POST", "/tenants/{t}/rma-orders/{r}/items", 500, "ErrInternal", "The line could not be saved");
    first.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().createRmaOrderState.isError(); }, 5000));
    settle();
    EXPECT_EQ(bannerText(), "The line could not be saved");
    EXPECT_FALSE(finished);
    EXPECT_TRUE(d->isLocked());
    EXPECT_TRUE(lockedLook());
    EXPECT_EQ(QApplication::focusWidget(), d->submitButton());
    // The order takes the purchase order's store and supplier; the lines their entries.
    const nlohmann::json order = createBody();
    EXPECT_EQ(order["storeUid"], po.storeUid.toStdString());
    EXPECT_EQ(order["supplierUid"], po.supplierUid.toStdString());
    EXPECT_EQ(order["rmaOrderUid"], uid.toStdString());
    const QList<nlohmann::json> lines = lineBodies();
    ASSERT_EQ(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i], nlohmann::json({{"requestedQuantity", products[i].quantity},
                                            {"requestedUnitPrice", products[i].unitPrice},
                                            {"productUid", products[i].productUid.toStdString()},
                                            {"warehouseUid", backend.tenant().warehouses.first().uid.toStdString()},
                                            {"rmaOrderItemUid", lineUids[i].toStdString()}}))
            << lines[i].dump();
    }

    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    QStringList sent;
    for (const auto &r : backend.requests()) sent << QString::fromLatin1(r.method) + u' ' + tenantPath(r.path);
    EXPECT_EQ(sent, QStringList({"GET /tenants/T/rma-orders/" + uid, "POST /tenants/T/rma-orders/" + uid + "/items"}));
    ASSERT_EQ(lineBodies().size(), 1);
    EXPECT_EQ(lineBodies()[0]["rmaOrderItemUid"], lineUids[1].toStdString());
    EXPECT_EQ(backend.appliedWrites("createRMAOrder"), 1);
    EXPECT_EQ(backend.appliedWrites("createRMAOrderItem"), 2);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->rmaOrderUid, uid);
    ASSERT_NE(backendOrder(uid), nullptr);
    EXPECT_EQ(backendOrder(uid)->items.size(), 2);
}

TEST_F(CreateRmaOrderTest, AnOrderWhoseAnswerWasLostIsReadBackByItsUidNotMadeAgain) {
    CreateRMAOrderDialog *d = openCreation();
    ASSERT_NE(d, nullptr);
    const QString uid = d->cubit()->serviceCaseRmaOrderUid();
    ASSERT_TRUE(chooseReason(defectReason));
    ASSERT_TRUE(chooseSupplier(supplierName(0)));
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/rma-orders");
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().createRmaOrderState.isError(); }, 5000));
    settle();
    EXPECT_FALSE(d->isLocked());
    EXPECT_EQ(backend.appliedWrites("createRMAOrder"), 1);

    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests()[0].method, "GET");
    EXPECT_EQ(tenantPath(backend.requests()[0].path), "/tenants/T/rma-orders/" + uid);
    EXPECT_EQ(backend.appliedWrites("createRMAOrder"), 1);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->rmaOrderUid, uid);
}

TEST_F(CreateRmaOrderTest, AServiceCaseTakesTheReceiptBeforeItsSaleAndAFailedLinkIsTheOnlyThingRepeated) {
    CreateRMAOrderDialog *d = openServiceCase(daysBeforeRecord(10));
    ASSERT_NE(d, nullptr);
    const QString uid = d->cubit()->serviceCaseRmaOrderUid();
    const QString lineUid = d->cubit()->serviceCaseRmaOrderItemUid();
    EXPECT_EQ(d->args().title, "Create new RMA");
    // The receipt from the second supplier, before the sale, at 410.00.
    QStringList prefill;
    for (const auto &r : backend.requests())
        prefill << QString::fromLatin1(r.method) + u' ' + tenantPath(r.path) + (r.query.isEmpty() ? QString() : u'?' + r.query);
    EXPECT_EQ(prefill.mid(0, 2), QStringList({"GET /tenants/T/serialnumbers/SN-RMA-7/timeline?productUid=" + productUid(0),
                                              "GET /tenants/T/stores/S/receivements/dev-rma-receipt-1"}));
    EXPECT_EQ(state().supplierUid, supplierUid(1));
    ASSERT_TRUE(d->cubit()->prefillSupply().has_value());
    EXPECT_EQ(d->cubit()->prefillSupply()->unitCost, 41000);
    ASSERT_EQ(state().products->size(), 1);
    EXPECT_EQ(state().products->first().productUid, productUid(0));
    EXPECT_EQ(d->ourReferenceField()->text(), "S-4711");
    ASSERT_NE(d->serialNumberField(), nullptr);
    EXPECT_EQ(d->serialNumberField()->text(), returnedSerial);
    EXPECT_EQ(d->storeDropDown(), nullptr);
    EXPECT_NE(d->warehouseDropDown(), nullptr);
    auto *heading = d->findChild<QLabel *>("createRmaOrderServiceCase");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(labelPlainText(heading), "Service order: S-4711 · " + backend.tenant().products.first().record.name);
    saveScreenshot(window.get(), QStringLiteral("CreateRmaOrderForServiceCase"));

    ASSERT_TRUE(chooseReason(defectReason));
    ASSERT_TRUE(chooseWarehouse(warehouseName()));
    typeInto(d->serialNumberField(), "  SN-RMA-7 ");
    linkAnswers << std::optional<QString>("X");
    submit();
    ASSERT_TRUE(waitForSubmission());
    settle();
    ASSERT_TRUE(state().createRmaOrderState.isError());
    EXPECT_EQ(bannerText(), "X");
    EXPECT_EQ(linked, QStringList({lineUid}));
    ASSERT_EQ(lineBodies().size(), 1);
    EXPECT_EQ(lineBodies()[0], nlohmann::json({{"requestedQuantity", 100},
                                               {"requestedUnitPrice", 41000},
                                               {"productUid", productUid(0).toStdString()},
                                               {"serialNumber", "SN-RMA-7"},
                                               {"warehouseUid", backend.tenant().warehouses.first().uid.toStdString()},
                                               {"rmaOrderItemUid", lineUid.toStdString()}}))
        << lineBodies()[0].dump();
    EXPECT_TRUE(state().hasServiceCaseLinkFailed);
    ASSERT_NE(d->warningBox(), nullptr);
    const QString number = state().serviceCaseRmaOrder->rmaNumber;
    EXPECT_EQ(labelPlainText(d->warningBox()->findChild<QLabel *>()),
              "RMA-order " + number + " is created but not linked to this case.");
    EXPECT_TRUE(lockedLook());
    EXPECT_EQ(QApplication::focusWidget(), d->submitButton());
    EXPECT_EQ(d->submitButton()->objectName(), "CreateRmaOrderServiceCaseSubmit");
    saveScreenshot(window.get(), QStringLiteral("CreateRmaOrderLockedWithWarning"));

    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_EQ(linked, QStringList({lineUid, lineUid}));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->rmaOrderUid, uid);
    ASSERT_EQ(created->items.size(), 1);
    EXPECT_EQ(created->items[0].rmaOrderItemUid, lineUid);
    EXPECT_EQ(backend.appliedWrites("createRMAOrder"), 1);
    EXPECT_EQ(backend.appliedWrites("createRMAOrderItem"), 1);
}

TEST_F(CreateRmaOrderTest, AllReceiptsAfterTheSaleGiveTheLatestAndAnotherSupplierItsPurchasePrice) {
    CreateRMAOrderDialog *d = openServiceCase(daysBeforeRecord(30));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(state().supplierUid, supplierUid(0));
    EXPECT_EQ(d->cubit()->prefillSupply(), (CreateRmaOrderSupply{supplierUid(0), 45000}));
    // The second supplier sells the product at its own price.
    api::SupplierProductResponseSchema entry = backend.tenant().supplierProducts.first();
    entry.supplierProductUid = "dev-supplier-product-rma";
    entry.supplierUid = supplierUid(1);
    entry.productUid = productUid(0);
    entry.purchasePrice = 38800;
    backend.tenant().supplierProducts << entry;
    ASSERT_TRUE(chooseReason(defectReason));
    ASSERT_TRUE(chooseSupplier(supplierName(1)));
    ASSERT_TRUE(chooseWarehouse(warehouseName()));
    submit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    EXPECT_EQ(createBody()["supplierUid"], supplierUid(1).toStdString());
    ASSERT_EQ(lineBodies().size(), 1);
    EXPECT_EQ(lineBodies()[0]["requestedUnitPrice"], 38800);
    EXPECT_EQ(linked.size(), 1);
}

TEST_F(CreateRmaOrderTest, ADuplicateOrderIsReadBackAndClosingAfterwardsAsksToOpenIt) {
    CreateRMAOrderDialog *d = openServiceCase(daysBeforeRecord(10));
    ASSERT_NE(d, nullptr);
    const QString uid = d->cubit()->serviceCaseRmaOrderUid();
    // An earlier attempt landed: the order with this uid exists.
    api::RMAOrderResponseSchema landed = backend.tenant().rmaOrders.first();
    landed.rmaOrderUid = uid;
    landed.rmaNumber = "7777";
    landed.items.clear();
    backend.tenant().rmaOrders << landed;
    ASSERT_TRUE(chooseReason(defectReason));
    ASSERT_TRUE(chooseWarehouse(warehouseName()));
    backend.server().clearRequests();
    linkAnswers << std::optional<QString>("Not linked");
    submit();
    ASSERT_TRUE(waitForSubmission());
    settle();
    QStringList sent;
    for (const auto &r : backend.requests()) sent << QString::fromLatin1(r.method) + u' ' + tenantPath(r.path);
    EXPECT_EQ(sent, QStringList({"POST /tenants/T/rma-orders", "GET /tenants/T/rma-orders/" + uid,
                                 "POST /tenants/T/rma-orders/" + uid + "/items"}));
    ASSERT_TRUE(state().serviceCaseRmaOrder.has_value());
    EXPECT_EQ(state().serviceCaseRmaOrder->rmaNumber, "7777");
    EXPECT_EQ(backend.appliedWrites("createRMAOrder"), 0);

    // Escape asks; cancelling keeps the dialog, confirming hands over the order.
    keyTap(input(), Qt::Key_Escape);
    Route *ask = waitForRoute("GlobalConfirmDialog");
    ASSERT_NE(ask, nullptr);
    auto *question = qobject_cast<GlobalConfirmDialog *>(ask->content());
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->args().title, "RMA order");
    EXPECT_EQ(question->confirmButton()->label(), "Open RMA order");
    auto *body = question->findChild<QLabel *>("confirmBodyText");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(labelPlainText(body), "RMA-order 7777 is created but not linked to this case.");
    keyTap(input(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(finished);
    EXPECT_EQ(dialog(), d);
    keyTap(input(), Qt::Key_Escape);
    ASSERT_NE(waitForRoute("GlobalConfirmDialog"), nullptr);
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->rmaNumber, "7777");
}

TEST_F(CreateRmaOrderTest, TwoQuickSubmitsOfAServiceCaseRunOne) {
    CreateRMAOrderDialog *d = openServiceCase(daysBeforeRecord(10));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(chooseReason(defectReason));
    ASSERT_TRUE(chooseWarehouse(warehouseName()));
    backend.server().clearRequests();
    keyTap(input(), Qt::Key_Return, Qt::ControlModifier);
    d->submit();
    d->cubit()->onSubmit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 5000));
    EXPECT_EQ(createCalls(), 1);
    EXPECT_EQ(lineCalls(), 1);
    EXPECT_EQ(linked.size(), 1);
}

TEST_F(CreateRmaOrderTest, APurchaseOrderPrefillThatFailsWarnsAndACaseWithoutItsStoreUsesTheReceipt) {
    CreateRmaOrderServiceCase fromOrder = serviceCase(daysBeforeRecord(10));
    fromOrder.purchaseOrderUid = "dev-po-missing";
    fromOrder.purchaseOrderItemUid = "dev-po-missing-item";
    fromOrder.purchaseOrderStoreUid = backend.script().storeUid;
    CreateRMAOrderDialog *d = openCreation({.serviceCase = fromOrder});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(state().prefill.isError());
    EXPECT_FALSE(bannerText().isEmpty());
    EXPECT_EQ(state().supplierUid, "");
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 3000));
    EXPECT_FALSE(created.has_value());

    // Without the purchase order's store the receipt decides.
    fromOrder.purchaseOrderStoreUid.clear();
    backend.server().clearRequests();
    d = openCreation({.serviceCase = fromOrder});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(requestsTo("GET", "/purchase-orders/").isEmpty());
    EXPECT_EQ(state().supplierUid, supplierUid(1));
    EXPECT_TRUE(state().prefill.isComplete());
}

} // namespace
