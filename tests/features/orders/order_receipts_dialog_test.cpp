// The order's receipts list and a failed receipt's tasks on the window against the stand-in: the
// search by the order number alone, the row columns, printing on the receipt's own store by keys,
// "Show errors" only for failed receipts, one retry per press, both dialogs closing once the
// retried receipt is complete, and answers that come after a dialog closed.
#include "core/ui/global_button_body.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/orders/global_order_receipt_task_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/orders/order_details_open/order_receipt_tasks_dialog.h"
#include "features/orders/order_details_open/order_receipts_cubit.h"
#include "features/orders/order_details_open/order_receipts_dialog.h"
#include "features/orders/order_services_impl.h"
#include "data/repository/receipt_repository.h"
#include "receipt_details_fixture.h"

#include <QLabel>

namespace palvik::test {
namespace {

constexpr const char *failedUid = "receipt-1001-f";

api::OrderItemResponseSchema line(const QString &sku, const QString &name, qint64 quantity) {
    api::OrderItemResponseSchema item;
    item.orderItemUid = "item-" + sku;
    item.sku = sku;
    item.name = name;
    item.quantityOrdered = quantity;
    return item;
}

api::SettlementResponseSchema paid(const QString &name, qint64 amount, api::SettlementStateENUM state) {
    api::SettlementResponseSchema s;
    s.settlementUid = "settlement-" + name;
    s.settlementName = name;
    s.settlementCode = "CARD";
    s.amount = amount;
    s.state = state;
    return s;
}

class OrderReceiptsDialogTest : public ReceiptDetailsFixture {
protected:
    void SetUp() override {
        ReceiptDetailsFixture::SetUp();
        OrderServices::install(&orders);
        // The outlet's receipt, settled by card (a terminated Vipps attempt beside it).
        api::ReceiptResponseSchema *r = backend.tenant().receipt(receiptUid);
        r->voucherNumber = "V-1001";
        r->sellerDisplayName = "Kari Nordmann";
        r->settledAt = DateTime::fromQDateTime(QDateTime(QDate(2025, 12, 1), QTime(9, 30), Qt::UTC));
        r->orderReceiptState = api::OrderReceiptStateENUM::complete;
        r->items = {line("SKU-1", "Lamp", 200), line("SKU-2", "Cable", 150)};
        r->settlements = {paid("Card", 20000, api::SettlementStateENUM::complete),
                          paid("Vipps", 5000, api::SettlementStateENUM::terminated)};
        r->grandTotal = 20000;
        // A receipt of the device's store whose stock update failed.
        api::ReceiptResponseSchema f = *r;
        f.orderReceiptUid = failedUid;
        f.storeUid = backend.script().storeUid;
        f.voucherNumber = "V-1002";
        f.orderReceiptState = api::OrderReceiptStateENUM::failed;
        backend.tenant().receipts << f;
        setFailedTasks({task("t-stock", api::OrderReceiptTaskTypeENUM::warehouseStockUpdate,
                       api::OrderReceiptTaskStatusENUM::failed),
                  task("t-sign", api::OrderReceiptTaskTypeENUM::fiscalSignReceipt,
                       api::OrderReceiptTaskStatusENUM::complete)});
        // Another order's receipt, which the search must not list.
        api::ReceiptResponseSchema other = *r;
        other.orderReceiptUid = "receipt-2002";
        other.orderNumber = "2002";
        backend.tenant().receipts << other;
    }
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        ReceiptDetailsFixture::TearDown();
    }

    // The failed receipt's tasks on the stand-in, and the same in its own short list.
    void setFailedTasks(QList<api::OrderReceiptTaskSchema> tasks) {
        api::ReceiptResponseSchema *f = backend.tenant().receipt(failedUid);
        f->tasks.clear();
        for (const auto &t : tasks) {
            api::BasicOrderReceiptTaskSchema basic;
            basic.taskType = t.taskType;
            basic.status = t.status;
            f->tasks << basic;
        }
        backend.tenant().receiptTasks[failedUid] = std::move(tasks);
    }

    static QCoro::Task<> run(QCoro::Task<std::optional<OrderReceiptsDialogResult>> task,
                             std::optional<std::optional<OrderReceiptsDialogResult>> *out) {
        *out = co_await std::move(task);
    }
    // The list opened the way the sale opens it, once its rows are there.
    OrderReceiptsDialog *openList() {
        keep(run(OrderServices::get().openOrderReceiptsDialog(host->page(), order()), &result));
        if (!waitForRoute(OrderReceiptsDialog::routeName)) return nullptr;
        auto *dialog = qobject_cast<OrderReceiptsDialog *>(topRoute()->content());
        if (dialog) (void)QTest::qWaitFor([&] { return dialog->rows().size() == 2; }, 5000);
        settle();
        return dialog;
    }
    OrderReceiptTasksDialog *openTasks(OrderReceiptsDialog *list) {
        const auto &actions = list->rows()[1]->actionWidgets();
        if (actions.size() != 2) return nullptr;
        clickOn(actions[1]->button());
        if (!waitForRoute(OrderReceiptTasksDialog::routeName)) return nullptr;
        return qobject_cast<OrderReceiptTasksDialog *>(topRoute()->content());
    }
    static QStringList labelTexts(QWidget *in, const char *name) {
        QStringList out;
        if (QWidget *box = in->findChild<QWidget *>(name))
            for (QLabel *l : box->findChildren<QLabel *>())
                if (!l->text().isEmpty()) out << labelPlainText(l);
        return out;
    }
    static QStringList statuses(const OrderReceiptTasksDialog *dialog) {
        QStringList out;
        for (GlobalOrderReceiptTaskWidget *row : dialog->taskRows())
            out << row->typeLabel()->text() + ": " + row->statusLabel()->text();
        return out;
    }
    QStringList failedReceiptCalls() const {
        QStringList out;
        for (const auto &r : backend.requests())
            if (r.path.contains(QStringLiteral("/receipts/") + failedUid))
                out << QString::fromLatin1(r.method) + " " + r.path.section("/receipts/", 1);
        return out;
    }

    // A read sent after a released answer: once it is answered, the released one arrived too.
    void answerALaterRead() {
        runTask(scope->repositories().receiptRepository().getReceipt(failedUid, backend.script().storeUid,
                                                                    backend.script().tenantUid));
        settle();
    }

    OrderServicesImpl orders;
    std::optional<std::optional<OrderReceiptsDialogResult>> result;
};

TEST_F(OrderReceiptsDialogTest, SearchesByTheOrderNumberAloneAndShowsEachReceiptsColumns) {
    OrderReceiptsDialog *dialog = openList();
    ASSERT_TRUE(dialog);
    QList<devbackend::BackendRequest> searches;
    for (const auto &r : backend.requests())
        if (r.path.endsWith("/receipts/search")) searches << r;
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(searches[0].method, "POST");
    EXPECT_EQ(searches[0].path, tenantPath() + "/receipts/search");
    EXPECT_TRUE(searches[0].query.isEmpty()) << searches[0].query.toStdString();
    EXPECT_EQ(bodyOf(searches[0]), nlohmann::json({{"orderNumber", "1001"},
                                                   {"deliveryStates", nlohmann::json::array()},
                                                   {"orderReceiptStates", nlohmann::json::array()}}));

    ASSERT_EQ(dialog->rows().size(), 2);
    GlobalListItem *row = dialog->rows()[0];
    EXPECT_EQ(row->objectName(), receiptUid);
    EXPECT_EQ(row->findChild<QLabel *>("receiptVoucher")->text(), "V-1001");
    // The seller's chip elides the name to the narrow column; it carries the whole name.
    auto *seller = row->findChild<QWidget *>("userChip");
    ASSERT_TRUE(seller);
    auto *sellerName = seller->findChild<GlobalElidedLabel *>();
    ASSERT_TRUE(sellerName);
    EXPECT_EQ(sellerName->fullText(), "Kari Nordmann");
    EXPECT_TRUE(sellerName->text().startsWith("Kari")) << sellerName->text().toStdString();
    EXPECT_EQ(labelTexts(row, "receiptLines"), (QStringList{"2x SKU-1 Lamp", "1,5x SKU-2 Cable"}));
    // The terminated settlement is not a payment of the receipt.
    EXPECT_EQ(labelTexts(row, "receiptPayments"), (QStringList{"Card", "200,00", "Total", "200,00"}));

    // Only the failed receipt offers its errors; both print.
    EXPECT_EQ(row->actionWidgets().size(), 1u);
    ASSERT_EQ(dialog->rows()[1]->actionWidgets().size(), 2u);
    EXPECT_EQ(dialog->rows()[1]->actionWidgets()[1]->button()->label(), "Show errors");
    EXPECT_FALSE(row->actionWidgets()[0]->button()->isButtonDisabled());
    EXPECT_EQ(dialog->width(), OrderReceiptsDialog::dialogWidth);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == row; }, 2000));
    saveScreenshot(window.get(), "OrderReceiptsDialog");
}

TEST_F(OrderReceiptsDialogTest, WithoutAReceiptPrinterEveryPrintIsDisabled) {
    setPrinters({printer_("L", "Label printer", {api::AvailablePrintActionENUM::pickupLabel})});
    OrderReceiptsDialog *dialog = openList();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->rows().size(), 2);
    for (GlobalListItem *row : dialog->rows()) EXPECT_TRUE(row->actionWidgets()[0]->button()->isButtonDisabled());
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    settle();
    for (const auto &r : backend.requests()) EXPECT_FALSE(r.path.endsWith("/print")) << r.path.toStdString();
}

TEST_F(OrderReceiptsDialogTest, CtrlPPrintsOnTheReceiptsOwnStoreAndReportsTheOutcome) {
    OrderReceiptsDialog *dialog = openList();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == dialog->rows()[0]; }, 2000));
    // The receipt is the outlet's, not the device's store's.
    const QString printPath = tenantPath() + "/stores/" + outlet + "/receipts/" + receiptUid + "/print";
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The receipt was sent to printer"; }, 5000));
    ASSERT_EQ(lines().filter("/print").size(), 1);
    EXPECT_EQ(lines().filter("/print")[0], "POST " + printPath);
    EXPECT_EQ(bodyOf(backend.requests().last())["type"], "RECEIPT");
    EXPECT_EQ(bodyOf(backend.requests().last())["printerUid"], "P");

    backend.failNext("POST", printPath, 503, "ErrPrinterOffline", "The printer is offline");
    keyTap(input(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The printer is offline"; }, 5000));
    EXPECT_EQ(topRoute()->content(), dialog);
    EXPECT_EQ(dialog->rows().size(), 2);
    EXPECT_FALSE(dialog->cubit().state().printReceiptState.isInProgress());
}

TEST_F(OrderReceiptsDialogTest, EachRetryPressRunsOnceAndACompleteReceiptClosesBothDialogsWithAResult) {
    OrderReceiptsDialog *list = openList();
    ASSERT_TRUE(list);
    OrderReceiptTasksDialog *tasks = openTasks(list);
    ASSERT_TRUE(tasks);
    EXPECT_EQ(statuses(tasks), (QStringList{"Warehouse stock update: Failed", "Fiscal signing of receipt: Complete"}));
    EXPECT_EQ(tasks->width(), OrderReceiptTasksDialog::dialogWidth);
    saveScreenshot(window.get(), "OrderReceiptTasksDialog");

    // Still failing, now with a third task: the dialog stays and shows the tasks read again.
    backend.tenant().retriesFail = true;
    setFailedTasks({task("t-stock", api::OrderReceiptTaskTypeENUM::warehouseStockUpdate, api::OrderReceiptTaskStatusENUM::failed),
              task("t-points", api::OrderReceiptTaskTypeENUM::loyaltyPointsSync, api::OrderReceiptTaskStatusENUM::failed),
              task("t-sign", api::OrderReceiptTaskTypeENUM::fiscalSignReceipt, api::OrderReceiptTaskStatusENUM::complete)});
    backend.server().clearRequests();
    devbackend::HeldAnswer held = backend.holdNext("POST", tenantPath() + "/stores/{s}/receipts/{r}/tasks");
    clickOn(tasks->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    EXPECT_TRUE(tasks->retryButton()->isWorking());
    // A second press while the first runs sends nothing.
    clickOn(tasks->retryButton());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tasks->cubit().state().status.isComplete(); }, 5000));
    settle();
    EXPECT_EQ(failedReceiptCalls(), (QStringList{"POST " + QString(failedUid) + "/tasks", "GET " + QString(failedUid)}));
    EXPECT_EQ(topRoute()->content(), tasks);
    EXPECT_FALSE(tasks->retryButton()->isWorking());
    EXPECT_EQ(statuses(tasks), (QStringList{"Warehouse stock update: Failed", "Loyalty points sync: Failed",
                                             "Fiscal signing of receipt: Complete"}));

    // This time the tasks run: the tasks dialog closes, then the list with a result.
    backend.tenant().retriesFail = false;
    clickOn(tasks->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_TRUE(result->has_value());
    EXPECT_TRUE(host->routes().isEmpty());
}

TEST_F(OrderReceiptsDialogTest, AnswersAfterADialogClosedChangeNothing) {
    // The list closed while its search is out.
    devbackend::HeldAnswer search = backend.holdNext("POST", tenantPath() + "/receipts/search");
    keep(run(OrderServices::get().openOrderReceiptsDialog(host->page(), order()), &result));
    ASSERT_TRUE(waitForRoute(OrderReceiptsDialog::routeName));
    ASSERT_TRUE(QTest::qWaitFor([&] { return search.caught(); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_FALSE(result->has_value());
    search.release();
    answerALaterRead();
    EXPECT_TRUE(host->routes().isEmpty());

    // The tasks dialog closed while a retry that completes the receipt is out: the list stays.
    result.reset();
    OrderReceiptsDialog *list = openList();
    ASSERT_TRUE(list);
    OrderReceiptTasksDialog *tasks = openTasks(list);
    ASSERT_TRUE(tasks);
    devbackend::HeldAnswer reread = backend.holdNext("GET", tenantPath() + "/stores/{s}/receipts/{r}");
    clickOn(tasks->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return reread.caught(); }, 5000));
    keyTap(input(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return topRoute() && topRoute()->content() == list; }, 5000));
    reread.release();
    answerALaterRead();
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(topRoute()->content(), list);
}

} // namespace
} // namespace palvik::test
