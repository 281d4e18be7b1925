// The RMA order dialog's state holder over the real repositories against the stand-in: loading
// and the rules, the line values every line update sends, failures, the one-shot statuses, the
// completion with its stock report, the PDF download, and answers that come late or get lost.
#include "core/files/download_file.h"
#include "data/repository/reasons_repository.h"
#include "data/repository/rma_order_repository.h"
#include "data/repository/store_repository.h"
#include "data/repository/supplier_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "l10n/localization_scope.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::ordered_json;
using Status = RMAOrderStatusResponseENUM;

const QString RMA_NEW = QStringLiteral("dev-rma-1");
const QString RMA_WAITING = QStringLiteral("dev-rma-2");
const QString RMA_SENT = QStringLiteral("dev-rma-3");
const QString RMA_DECLINED = QStringLiteral("dev-rma-4");
const QString RMA_COMPLETE = QStringLiteral("dev-rma-order-1");
const QString RMA_PATH = QStringLiteral("/tenants/{t}/rma-orders/{r}");
const QString ITEM_PATH = RMA_PATH + QStringLiteral("/items/{i}");

class RecordingSaveDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choose(QWidget *, QString suggestedName, QString) override {
        proposed << suggestedName;
        if (cancel) co_return std::nullopt;
        co_return dir.filePath(suggestedName);
    }
    QByteArray saved(const QString &name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    bool cancel = false;
    QStringList proposed;
};

class RMAOrderOpenTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = store();
        rmaOrders.emplace(*clients->coreApi);
        stores.emplace(*clients->coreApi);
        suppliers.emplace(*clients->coreApi);
        reasons.emplace(*clients->coreApi);
        SaveFileDialog::install(&saveDialog);
    }
    void TearDown() override {
        SaveFileDialog::install(nullptr);
        if (cubit) cubit->close();
        cubit.reset();
        ClientOverDevBackendTest::TearDown();
    }

    // A holder of that order once its first read has ended.
    RMAOrderOpenCubit &open(const QString &uid) {
        if (cubit) cubit->close();
        cubit = std::make_unique<RMAOrderOpenCubit>(*reasons, uid, *rmaOrders, *stores, *suppliers);
        seen.clear();
        cubit->listen(nullptr, [this](const RMAOrderOpenState &, const RMAOrderOpenState &st) { seen << st; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cubit->state().data.isIdle(); }, 5000));
        backend.server().clearRequests();
        seen.clear();
        return *cubit;
    }
    const RMAOrderOpenState &s() const { return cubit->state(); }
    const RMAOrder &order() const { return s().rmaOrder(); }

    api::RMAOrderResponseSchema &demo(const QString &uid) {
        for (auto &o : backend.tenant().rmaOrders)
            if (o.rmaOrderUid == uid) return o;
        throw std::runtime_error("no such demo RMA order");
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
    static QStringList uidsOf(const QList<RMAOrderItem> &lines) {
        QStringList out;
        for (const auto &l : lines) out << l.rmaOrderItemUid;
        return out;
    }

    std::optional<RMAOrderRepository> rmaOrders;
    std::optional<StoreRepository> stores;
    std::optional<SupplierRepository> suppliers;
    std::optional<ReasonsRepository> reasons;
    RecordingSaveDialog saveDialog;
    LocalizationScope english{Locale("en")};
    std::unique_ptr<RMAOrderOpenCubit> cubit;
    QList<RMAOrderOpenState> seen;
};

TEST_F(RMAOrderOpenTest, OpensWithStoreSupplierAndReasonsAndListsTheNewestLineFirst) {
    open(RMA_NEW);
    ASSERT_TRUE(s().data.isComplete());
    EXPECT_EQ(uidsOf(s().rmaOrderItems()), QStringList({"dev-rma-1-c", "dev-rma-1-b", "dev-rma-1-a"}));
    EXPECT_EQ(s().data.value().store.storeUid, store());
    EXPECT_EQ(s().data.value().supplier.supplierUid, order().supplierUid);
    // Only the RMA reasons, in the backend's order.
    QStringList codes;
    for (const Reason &r : s().data.value().reasons) codes << r.code;
    EXPECT_EQ(codes, QStringList({"DEFECT", "WRONG_DELIVERY", "WARRANTY_CLAIM"}));
    ASSERT_TRUE(s().reason());
    EXPECT_EQ(s().reason()->code, "DEFECT");

    // A reason whose description changed since matches none.
    backend.tenant().reasons[backend.tenant().reasons.size() - 3].description = "Defect (renamed)";
    open(RMA_NEW);
    EXPECT_FALSE(s().reason());
}

TEST_F(RMAOrderOpenTest, WhatCanBeDoneFollowsTheStatus) {
    demo(RMA_NEW).items.clear();
    struct Case {
        QString uid;
        bool canEdit;
        bool canContinue;
    } cases[] = {{RMA_NEW, true, false},       {RMA_WAITING, false, true}, {RMA_SENT, false, true},
                 {RMA_DECLINED, false, false}, {RMA_COMPLETE, false, false}};
    for (const Case &c : cases) {
        open(c.uid);
        EXPECT_EQ(s().canEditProducts(), c.canEdit) << c.uid.toStdString();
        EXPECT_EQ(s().canContinue(), c.canContinue) << c.uid.toStdString();
    }
    // The first line of a new order lets it go on.
    open(RMA_NEW);
    RMAOrderItemFormData form;
    form.requestedQuantity = 150;
    form.requestedUnitPrice = 10000;
    form.warehouseUid = backend.tenant().warehouses.first().uid;
    runTask(cubit->onAddRMAOrderItem(form, backend.tenant().products[3].record.productUid));
    EXPECT_EQ(s().addRMAOrderItemState.data, std::optional<QString>("Product added"));
    const Json body = lastBody("POST", "/items");
    EXPECT_EQ(body["requestedQuantity"], 150);
    EXPECT_EQ(body["requestedUnitPrice"], 10000);
    EXPECT_TRUE(s().canContinue());
}

TEST_F(RMAOrderOpenTest, TheFormCountsWholeUnitsAndKeepsUidAndSerial) {
    RMAOrderItem line;
    line.rmaOrderItemUid = "L1";
    line.serialNumber = "SN9";
    line.requestedQuantity = 150;
    line.requestedUnitPrice = 10000;
    const RMAOrderItemFormData form = RMAOrderItemFormData::fromRMAOrderItem(line);
    EXPECT_EQ(form.totalPrice(), Price::fromInt(10000));
    EXPECT_EQ(form.copyWith(250).totalPrice(), Price::fromInt(20000));
    const RMAOrderItemFormData changed = form.copyWith(300, 500, QString("n"), QString("W2"));
    EXPECT_EQ(changed.rmaOrderItemUid, std::optional<QString>("L1"));
    EXPECT_EQ(changed.serialNumber, "SN9");
    EXPECT_FALSE(changed.toRMAOrderItemCreate("P").rmaOrderItemUid);
    EXPECT_EQ(changed.toRMAOrderItemCreate("P").productUid, "P");
}

TEST_F(RMAOrderOpenTest, EverySingleValueLineUpdateSendsAllFiveValues) {
    open(RMA_NEW);
    const QString wh = backend.tenant().warehouses.first().uid;
    struct Case {
        std::function<QCoro::Task<>(RMAOrderOpenCubit &)> act;
        Json expected;
    } cases[] = {
        {[](RMAOrderOpenCubit &c) { return c.onUpdateRMAOrderItemRequestedQuantity(150, "dev-rma-1-a"); },
         {{"requestedQuantity", 150}, {"requestedUnitPrice", 10000}, {"serialNumber", "SN-A1"}, {"note", ""}}},
        {[](RMAOrderOpenCubit &c) { return c.onUpdateRMAOrderItemUnitPrice("dev-rma-1-a", 1250); },
         {{"requestedQuantity", 150}, {"requestedUnitPrice", 1250}, {"serialNumber", "SN-A1"}, {"note", ""}}},
        {[](RMAOrderOpenCubit &c) { return c.onUpdateRMAOrderItemNote("Scratched", "dev-rma-1-a"); },
         {{"requestedQuantity", 150}, {"requestedUnitPrice", 1250}, {"serialNumber", "SN-A1"}, {"note", "Scratched"}}},
    };
    for (const Case &c : cases) {
        backend.server().clearRequests();
        runTask(c.act(*cubit));
        Json body = lastBody("PUT", "/rma-orders/dev-rma-1/items/dev-rma-1-a");
        EXPECT_EQ(body["warehouseUid"], wh.toStdString());
        body.erase("warehouseUid");
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) EXPECT_EQ(body[it.key()], it.value()) << it.key();
        EXPECT_EQ(s().updateRMAOrderItemState.data, std::optional<QString>("Product updated"));
    }
    runTask(cubit->onUpdateRMAOrderItemWarehouse("dev-rma-1-a", "W-OTHER"));
    EXPECT_EQ(lastBody("PUT", "/items/dev-rma-1-a")["warehouseUid"], "W-OTHER");
    EXPECT_EQ(lastBody("PUT", "/items/dev-rma-1-a")["note"], "Scratched");
    EXPECT_EQ(s().rmaOrderItems().last().requestedLinePrice, 1250);
    // A line that is not in the order is not sent.
    backend.server().clearRequests();
    runTask(cubit->onUpdateRMAOrderItemNote("x", "no-such-line"));
    EXPECT_TRUE(s().updateRMAOrderItemState.isError());
    EXPECT_EQ(count("PUT", "/items/"), 0);
}

TEST_F(RMAOrderOpenTest, AFailedLineUpdateKeepsTheOldLineAndTheNextStateClearsTheStatus) {
    open(RMA_NEW);
    backend.failNext("PUT", ITEM_PATH, 500, "ErrInternal", "The line is locked");
    runTask(cubit->onUpdateRMAOrderItemRequestedQuantity(500, "dev-rma-1-b"));
    EXPECT_EQ(s().updateRMAOrderItemState.error, std::optional<QString>("The line is locked"));
    EXPECT_EQ(s().rmaOrderItems()[1].requestedQuantity, 200);
    ASSERT_GE(seen.size(), 2);
    EXPECT_TRUE(seen.first().updateRMAOrderItemState.isInProgress());

    runTask(cubit->onNoteChanged("Call first"));
    EXPECT_TRUE(s().updateRMAOrderItemState.isIdle());
    EXPECT_TRUE(s().updateNoteState.isComplete());
    EXPECT_EQ(order().note, "Call first");
    EXPECT_EQ(lastBody("PUT", "/rma-orders/dev-rma-1"), Json({{"note", "Call first"}}));
}

TEST_F(RMAOrderOpenTest, GeneralDataAndStatusSendOnlyWhatTheyName) {
    open(RMA_WAITING);
    runTask(cubit->onUpdateReason(s().data.value().reasons.last(), "CASE-9"));
    EXPECT_EQ(lastBody("PUT", "/rma-orders/dev-rma-2"),
              Json({{"reason", "Warranty claim at supplier"}, {"reference", "CASE-9"}}));
    EXPECT_EQ(s().reason()->code, "WARRANTY_CLAIM");
    runTask(cubit->onSupplierReferenceChanged("S-1"));
    runTask(cubit->onOurReferenceChanged("O-1"));
    EXPECT_EQ(order().supplierReference, "S-1");
    EXPECT_EQ(order().ourReference, "O-1");
    runTask(cubit->onUpdateRMAOrderStatus(RMAOrderStatusRequestENUM::declinedBySupplier));
    EXPECT_EQ(lastBody("PUT", "/rma-orders/dev-rma-2"), Json({{"status", "DECLINED_BY_SUPPLIER"}}));
    EXPECT_EQ(s().updateRMAOrderStatusState.data, RMAOrderStatusRequestENUM::declinedBySupplier);
    EXPECT_EQ(order().status, Status::declinedBySupplier);
}

TEST_F(RMAOrderOpenTest, AnAnsweredLineDeleteIsDoneEvenWhenTheReadAfterItFails) {
    open(RMA_NEW);
    backend.failNext("GET", RMA_PATH, 500, "ErrInternal", "Reads are down");
    runTask(cubit->onDeleteRMAOrderItem("dev-rma-1-b"));
    EXPECT_TRUE(s().deleteRMAOrderItemState.isComplete());
    EXPECT_EQ(uidsOf(s().rmaOrderItems()), QStringList({"dev-rma-1-c", "dev-rma-1-a"}));

    // A refused delete keeps the line.
    backend.failNext("DELETE", ITEM_PATH, 409, "ErrLocked", "Locked");
    runTask(cubit->onDeleteRMAOrderItem("dev-rma-1-c"));
    EXPECT_EQ(s().deleteRMAOrderItemState.error, std::optional<QString>("Locked"));
    EXPECT_EQ(s().rmaOrderItems().size(), 2);
}

TEST_F(RMAOrderOpenTest, FinalizingOffersTheStockReportUnderTheRmaNumber) {
    open(RMA_SENT);
    runTask(cubit->onFinalizeRMAOrder());
    EXPECT_EQ(count("POST", "/rma-orders/dev-rma-3/complete"), 1);
    EXPECT_EQ(count("GET", "/rma-orders/dev-rma-3"), 1);
    EXPECT_TRUE(s().finalizeRMAOrderState.isComplete());
    EXPECT_EQ(order().status, Status::complete);
    EXPECT_EQ(saveDialog.proposed, QStringList("RMA1234-lagerrapport.pdf"));
    EXPECT_TRUE(saveDialog.saved("RMA1234-lagerrapport.pdf").startsWith("%PDF-"));
}

TEST_F(RMAOrderOpenTest, AFinalizeWhoseReadFailsStillCompletesAndOffersTheReport) {
    open(RMA_SENT);
    backend.failNext("GET", RMA_PATH, 500, "ErrInternal", "Reads are down");
    runTask(cubit->onFinalizeRMAOrder());
    EXPECT_TRUE(s().finalizeRMAOrderState.isComplete());
    EXPECT_EQ(saveDialog.proposed, QStringList("RMA1234-lagerrapport.pdf"));
    for (const RMAOrderOpenState &st : seen) EXPECT_FALSE(st.finalizeRMAOrderState.isError());
}

TEST_F(RMAOrderOpenTest, AFinalizeWhoseAnswerWasLostIsReadBackNotSentAgain) {
    open(RMA_SENT);
    backend.dropAnswerAfterApply("POST", RMA_PATH + "/complete");
    runTask(cubit->onFinalizeRMAOrder());
    EXPECT_EQ(backend.appliedWrites("finalizeRMAOrder"), 1);
    EXPECT_EQ(count("POST", "/complete"), 1);
    EXPECT_TRUE(s().finalizeRMAOrderState.isComplete());
    EXPECT_EQ(order().status, Status::complete);

    // A refused completion is an error and changes nothing.
    open(RMA_NEW);
    runTask(cubit->onFinalizeRMAOrder());
    EXPECT_TRUE(s().finalizeRMAOrderState.isError());
    EXPECT_EQ(order().status, Status::new_);
}

TEST_F(RMAOrderOpenTest, DownloadProposesTheBackendsNameAndACancelEndsIdle) {
    open(RMA_NEW);
    runTask(cubit->onDownloadRMAOrder());
    EXPECT_EQ(saveDialog.proposed, QStringList("rma-order-1231.pdf"));
    EXPECT_EQ(s().downloadRMAOrderState.data, std::optional<QString>("rma-order-1231.pdf"));
    EXPECT_TRUE(saveDialog.saved("rma-order-1231.pdf").startsWith("%PDF-"));

    saveDialog.cancel = true;
    seen.clear();
    runTask(cubit->onDownloadRMAOrder());
    EXPECT_TRUE(s().downloadRMAOrderState.isIdle());
    for (const RMAOrderOpenState &st : seen) EXPECT_FALSE(st.downloadRMAOrderState.isError());

    runTask(cubit->onPrintRMAOrder());
    ASSERT_TRUE(s().printRMAOrderState.data);
    EXPECT_EQ(s().printRMAOrderState.data->contentType, "application/pdf");
}

TEST_F(RMAOrderOpenTest, ALateAnswerDoesNotReplaceANewerOrder) {
    open(RMA_NEW);
    devbackend::HeldAnswer held = backend.holdNext("PUT", ITEM_PATH);
    auto first = cubit->onUpdateRMAOrderItemRequestedQuantity(700, "dev-rma-1-a");
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    runTask(cubit->onNoteChanged("Second"));
    held.release();
    runTask(std::move(first));
    EXPECT_TRUE(s().updateRMAOrderItemState.isComplete());
    // The note's answer came after the line's request was made: the line's answer is older.
    EXPECT_EQ(order().note, "Second");
}

TEST_F(RMAOrderOpenTest, DeletingTheOrderAndAFailedOpen) {
    open(RMA_NEW);
    runTask(cubit->onDeleteRMAOrder());
    EXPECT_TRUE(s().deleteRMAOrderState.isComplete());
    EXPECT_EQ(count("GET", "/rma-orders/"), 0);

    backend.failNext("GET", RMA_PATH, 500, "ErrInternal", "Cannot read");
    open(RMA_WAITING);
    EXPECT_EQ(s().data.error, std::optional<QString>("Cannot read"));
    // A retry keeps the error until its reads are done.
    auto retry = cubit->onInit();
    EXPECT_TRUE(s().data.isError());
    runTask(std::move(retry));
    EXPECT_TRUE(s().data.isComplete());
}

} // namespace
