// The dialogs around a receipt, by keys on the window over the stand-in: the choice among
// confirmed deliveries, the options after a receipt (the fully-received box through the purchase
// order holder, labels, the supplier e-mail) and the receivement history of one line.
#include "api/gen/receivement_response_schema.h"
#include "app/app_view_registry.h"
#include "core/day_boundaries.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/user_manager.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/receivement/history/purchase_order_receivement_history_dialog.h"
#include "features/purchase_orders/receivement/history/receivement_history_cubit.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_created_options_dialog.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_list_dialog.h"
#include "l10n/localization_scope.h"
#include "receivement_screens_fixture.h"

#include <QLabel>

namespace palvik::test {
namespace {

using Mode = ReceivementModeENUM;

class ReceivementFollowUpsTest : public ReceivementScreensFixture {
protected:
    void TearDown() override {
        for (Route *r : host->routes()) r->dismiss();
        settle();
        if (openCubit) openCubit->close();
        openCubit.reset();
        AppViewRegistry::instance().unregister(PurchaseOrderReceivementCreatedOptionsDialog::sendReceivementToEmailDialogName);
        ReceivementScreensFixture::TearDown();
    }
    bool topIs(const char *name) const { return topRoute() && topRoute()->name() == QLatin1String(name); }
    QString storeUid() const { return backend.script().storeUid; }
    static DateTime at(int day, int hour, int minute = 0, int second = 0) {
        return *DateTime::fromFields({2026, 11, day, hour, minute, second, 0}, true);
    }

    Receivement confirmed(const QString &uid, const QString &reference, const QString &packingList) {
        Receivement r;
        r.receivementUid = uid;
        r.createdAt = at(2, 9, 30);
        r.createdBy = "Kari";
        r.supplierOrderReference = reference;
        r.packingList = packingList;
        return r;
    }

    // The purchase order holder of the screen, loaded from the stand-in.
    PurchaseOrderOpenCubit &loadedHolder() {
        TeskalUser user;
        user.tenantUid = backend.script().tenantUid;
        user.storeUid = storeUid();
        Repositories &r = scope->repositories();
        openCubit = std::make_unique<PurchaseOrderOpenCubit>(user, r.supplierRepository(), r.purchaseRepository(),
                                                             r.receivementRepository());
        runTask(openCubit->onInit(poUid, storeUid()));
        backend.server().clearRequests();
        return *openCubit;
    }
    void openOptions(PurchaseOrderOpenCubit &holder) {
        Receivement made;
        made.receivementUid = "receivement-1";
        running = PurchaseOrderReceivementCreatedOptionsDialog::open(host->page(), &holder, *holder.state().purchaseOrder.data,
                                                                     made);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementCreatedOptionsDialog::routeName); }, 3000));
        settle();
    }
    std::optional<bool> answer() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return running->isReady(); }, 5000));
        if (!running->isReady()) return std::nullopt;
        std::optional<bool> a = runTask(std::move(*running));
        running.reset();
        return a;
    }

    std::unique_ptr<PurchaseOrderOpenCubit> openCubit;
    std::optional<QCoro::Task<std::optional<bool>>> running;
};

TEST_F(ReceivementFollowUpsTest, ConfirmedDeliveriesListTheirReferenceAndTheLastChoiceTakesOverAnEmptyList) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    // The packing list stands in for an empty reference; with both empty there is no line.
    EXPECT_EQ(ReceivementListTileWidget::subtitleText(confirmed("r", "", "PL-9")),
              QString("Created 02.11.2026 10:30 by Kari\nReference: PL-9"));
    Receivement dated = confirmed("r", "SUP-7", "PL-9");
    dated.expectedDispatch = at(5, 12);
    dated.expectedArrival = at(9, 12);
    EXPECT_EQ(ReceivementListTileWidget::subtitleText(dated),
              QString("Created 02.11.2026 10:30 by Kari\nReference: SUP-7\nExpected dispatch: 05.11.2026\n"
                      "Expected arrival: 09.11.2026"));
    EXPECT_EQ(ReceivementListTileWidget::subtitleText(confirmed("r", "", "")), QString("Created 02.11.2026 10:30 by Kari"));

    {
        auto run = PurchaseOrderReceivementListDialog::open(host->page(), {}, Mode::receive);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementListDialog::routeName); }, 3000));
        settle();
        auto *last = qobject_cast<GlobalListTileWidget *>(QApplication::focusWidget());
        ASSERT_TRUE(last);
        EXPECT_EQ(last->objectName(), QString("receivementNewTile"));
        EXPECT_EQ(last->args().title, QString("Receive manually"));
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 3000));
        const auto result = runTask(std::move(run));
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->isNew);
        EXPECT_FALSE(result->receivement);
    }
    {
        auto run = PurchaseOrderReceivementListDialog::open(host->page(), {confirmed("r1", "SUP-1", ""), confirmed("r2", "", "PL-2")},
                                                            Mode::confirm);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementListDialog::routeName); }, 3000));
        settle();
        EXPECT_EQ(topRoute()->content()->findChild<GlobalListTileWidget *>("receivementNewTile")->args().title, QString("Create new"));
        saveScreenshot(window.get(), "purchase_order_receivement_list");
        keyTap(input(), Qt::Key_Down);
        keyTap(input(), Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 3000));
        const auto result = runTask(std::move(run));
        ASSERT_TRUE(result && result->receivement);
        EXPECT_EQ(result->receivement->receivementUid, QString("r2"));
        EXPECT_FALSE(result->isNew);
    }
    {
        auto run = PurchaseOrderReceivementListDialog::open(host->page(), {confirmed("r1", "SUP-1", "")}, Mode::receive);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topIs(PurchaseOrderReceivementListDialog::routeName); }, 3000));
        settle();
        keyTap(input(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.isReady(); }, 3000));
        EXPECT_FALSE(runTask(std::move(run)));
    }
}

TEST_F(ReceivementFollowUpsTest, TheFullyReceivedBoxSetsTheStatusBeforeClosingEitherWay) {
    addPoLine("A", "Kettle", 500, 500);
    addPoLine("B", "Toaster", 200, 300);
    {
        PurchaseOrderOpenCubit &holder = loadedHolder();
        openOptions(holder);
        auto *box = topRoute()->content()->findChild<GlobalCheckboxListTileWidget *>("setAsFullyReceived");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->value(), std::optional<bool>(true));
        EXPECT_EQ(topRoute()->content()->width(), PurchaseOrderReceivementCreatedOptionsDialog::width);
        saveScreenshot(window.get(), "purchase_order_receivement_created_options");
        // Close has the focus.
        EXPECT_EQ(QApplication::focusWidget(), topRoute()->content()->findChild<QWidget *>("closeReceivementOptions"));
        keyTap(input(), Qt::Key_Return);
        EXPECT_EQ(answer(), std::optional<bool>(true));
        EXPECT_EQ(demoPo().status, api::PurchaseOrderStatusENUM::received);
    }
    demoPo().status = api::PurchaseOrderStatusENUM::sentToSupplier;
    {
        PurchaseOrderOpenCubit &holder = loadedHolder();
        openOptions(holder);
        clickOn(topRoute()->content()->findChild<QWidget *>("backReceivementOptions"));
        EXPECT_EQ(answer(), std::optional<bool>(false));
        EXPECT_EQ(demoPo().status, api::PurchaseOrderStatusENUM::received);
    }
    demoPo().status = api::PurchaseOrderStatusENUM::sentToSupplier;
    {
        // Unticked: Close answers at once and sends nothing.
        PurchaseOrderOpenCubit &holder = loadedHolder();
        openOptions(holder);
        clickOn(topRoute()->content()->findChild<GlobalCheckboxListTileWidget *>("setAsFullyReceived"));
        settle();
        clickOn(topRoute()->content()->findChild<QWidget *>("closeReceivementOptions"));
        EXPECT_EQ(answer(), std::optional<bool>(true));
        EXPECT_TRUE(backend.requests().isEmpty());
        EXPECT_EQ(demoPo().status, api::PurchaseOrderStatusENUM::sentToSupplier);
    }
}

TEST_F(ReceivementFollowUpsTest, TheBoxIsOfferedOnlyForAFullyReceivedOrderNotYetReceived) {
    const auto po = [](qint64 receivedB, PurchaseOrderStatusENUM status) {
        PurchaseOrder p;
        p.status = status;
        PurchaseOrderItem a;
        a.quantityOrdered = 500;
        a.quantityReceived = 500;
        PurchaseOrderItem b;
        b.quantityOrdered = 200;
        b.quantityReceived = receivedB;
        p.items = {a, b};
        return p;
    };
    EXPECT_TRUE(PurchaseOrderReceivementCreatedOptionsDialog::canSetAsReceived(po(200, PurchaseOrderStatusENUM::partiallyReceived)));
    EXPECT_FALSE(PurchaseOrderReceivementCreatedOptionsDialog::canSetAsReceived(po(199, PurchaseOrderStatusENUM::partiallyReceived)));
    EXPECT_FALSE(PurchaseOrderReceivementCreatedOptionsDialog::canSetAsReceived(po(200, PurchaseOrderStatusENUM::received)));
}

TEST_F(ReceivementFollowUpsTest, WithoutALabelPrinterLabelsCannotBePrintedAndTheSupplierMailOpensByName) {
    addPoLine("A", "Kettle", 500, 100);
    QVariantMap mailArgs;
    AppViewRegistry::instance().registerDialog(PurchaseOrderReceivementCreatedOptionsDialog::sendReceivementToEmailDialogName,
                                               [&mailArgs](QWidget *, QVariantMap args) -> QCoro::Task<> {
                                                   mailArgs = args;
                                                   co_return;
                                               });
    PurchaseOrderOpenCubit &holder = loadedHolder();
    openOptions(holder);
    EXPECT_FALSE(topRoute()->content()->findChild<GlobalCheckboxListTileWidget *>("setAsFullyReceived"));
    auto *print = qobject_cast<GlobalButtonBody *>(topRoute()->content()->findChild<QWidget *>("printLabels"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isButtonDisabled());
    keyTap(input(), Qt::Key_L, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(topIs(PurchaseOrderReceivementCreatedOptionsDialog::routeName));
    keyTap(input(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mailArgs.isEmpty(); }, 3000));
    EXPECT_EQ(mailArgs.value("receivementUid").toString(), QString("receivement-1"));
    EXPECT_EQ(mailArgs.value("storeUid").toString(), storeUid());
    EXPECT_EQ(mailArgs.value("email").toString(), QString("orders@supplier.example"));
    // A tap outside does nothing; Escape answers false.
    QTest::mouseClick(input(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_TRUE(topIs(PurchaseOrderReceivementCreatedOptionsDialog::routeName));
    keyTap(input(), Qt::Key_Escape);
    EXPECT_EQ(answer(), std::optional<bool>(false));
}

class ReceivementHistoryTest : public ReceivementFollowUpsTest {
protected:
    // A received receivement of the purchase order into the first warehouse.
    api::ReceivementResponseSchema &addReceived(const QString &uid, const DateTime &received) {
        api::ReceivementResponseSchema r;
        r.receivementUid = uid;
        r.purchaseOrderUid = poUid;
        r.status = api::ReceivementStatusENUM::received;
        r.createdAt = received;
        r.receivedAt = received;
        r.packingList = "PL-" + uid;
        r.store.storeUid = storeUid();
        r.warehouse.warehouseUid = backend.tenant().warehouses.first().uid;
        r.warehouse.name = backend.tenant().warehouses.first().name;
        backend.tenant().receivements << r;
        return backend.tenant().receivements.last();
    }
    static void addItem(api::ReceivementResponseSchema &r, const QString &line, qint64 quantity, const DateTime &changed,
                        std::optional<qint64> unitCost = 1250, std::optional<QString> serial = std::nullopt,
                        const QString &note = {}) {
        api::ReceivementItemResponseSchema item;
        item.receivementItemUid = r.receivementUid + "-" + QString::number(r.items.size() + 1);
        item.purchaseOrderItemUid = line;
        item.product.productUid = "product-" + line;
        item.quantity = quantity;
        item.unitCost = unitCost;
        item.serialnumber = serial;
        item.note = note;
        item.lastModifiedAt = changed;
        item.lastModifiedBy = "Ola Nordmann";
        r.items << item;
    }
    QList<ReceivementHistoryItemBody *> rows() const {
        return topRoute() ? topRoute()->content()->findChildren<ReceivementHistoryItemBody *>() : QList<ReceivementHistoryItemBody *>{};
    }
};

TEST_F(ReceivementHistoryTest, ListsTheLinesReceivementsNewestFirstWithWhoReceivedAndWhatItCost) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    addPoLine("A", "Kettle", 500, 350);
    addPoLine("B", "Toaster", 500, 0);
    auto &older = addReceived("r-old", at(3, 9));
    addItem(older, "A", 150, at(3, 9, 0, 2), 1250, QString("SN1"));
    addItem(older, "A", 100, at(3, 9), 1300, QString("SN2"), "Dented box");
    addItem(older, "B", 100, at(3, 9));
    auto &newer = addReceived("r-new", at(6, 14));
    addItem(newer, "A", 100, at(6, 14, 0, 3), std::nullopt);
    auto &other = addReceived("r-other", at(7, 8));
    addItem(other, "B", 100, at(7, 8));
    backend.server().clearRequests();

    PurchaseOrder po = PurchaseOrder::fromTeskalCore(demoPo());
    keep(PurchaseOrderReceivementHistoryDialog::open(host->page(), po, po.items.first()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows().size() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows()[0]->receivedText().isEmpty() && !rows()[1]->receivedText().isEmpty(); }, 5000));
    settle();
    const QString warehouse = backend.tenant().warehouses.first().name;

    const auto &list = backend.requests().first();
    EXPECT_EQ(list.path, "/tenants/" + backend.script().tenantUid + "/stores/" + storeUid() + "/receivements");
    EXPECT_EQ(list.query, QString("receivementProductUid=product-A&receivementPurchaseOrderUid=PO-D&status=RECEIVED"
                                  "&pageNumber=1&pageSize=30&sortBy=createdAt&sortDirection=DESC"));
    // The warehouse once per row.
    int warehouseReads = 0;
    for (const auto &r : backend.requests())
        if (r.path.endsWith("/warehouses/" + backend.tenant().warehouses.first().uid)) ++warehouseReads;
    EXPECT_EQ(warehouseReads, 2);

    ReceivementHistoryItemBody *first = rows()[0];
    ReceivementHistoryItemBody *second = rows()[1];
    // Newest first; changed 3 s after the receipt: nobody is named.
    EXPECT_EQ(first->receivedText(), "1 pcs received into " + warehouse);
    EXPECT_EQ(first->initials(), QString("?"));
    EXPECT_EQ(labelPlainText(first->findChild<QLabel *>("costPrice")), QString("Cost price: 0,00"));
    EXPECT_EQ(labelPlainText(first->findChild<QLabel *>("total")), QString("Total: 0,00"));
    EXPECT_EQ(labelPlainText(first->findChild<QLabel *>("receivedAt")), QString("Received 06.11.2026 15:00\nPacking slip PL-r-new"));
    EXPECT_FALSE(first->findChild<QWidget *>("serialnumbersBox"));
    EXPECT_FALSE(first->findChild<QWidget *>("noteBox"));

    EXPECT_EQ(second->receivedText(), "2.5 pcs received into " + warehouse);
    EXPECT_EQ(second->initials(), QString("ON"));
    EXPECT_EQ(labelPlainText(second->findChild<QLabel *>("costPrice")), QString("Cost price: 12,50"));
    EXPECT_EQ(labelPlainText(second->findChild<QLabel *>("total")), QString("Total: 31,25"));
    EXPECT_EQ(labelPlainText(second->findChild<QLabel *>("receivedAt")),
              QString("Received 03.11.2026 10:00 - Ola Nordmann\nPacking slip PL-r-old"));
    auto *serials = second->findChild<QWidget *>("serialnumbersBox");
    ASSERT_TRUE(serials);
    EXPECT_EQ(labelPlainText(serials->findChild<QLabel *>("contentBoxText")), QString("SN1, SN2"));
    // A note only on the second line still shows the box, with the first line's (empty) note.
    auto *note = second->findChild<QWidget *>("noteBox");
    ASSERT_TRUE(note);
    EXPECT_EQ(labelPlainText(note->findChild<QLabel *>("contentBoxText")), QString());

    QWidget *dialog = topRoute()->content();
    EXPECT_NEAR(dialog->width(), window->width() * 0.85, 2);
    EXPECT_EQ(labelPlainText(dialog->findChild<QLabel *>("receivementHistoryTitle")), QString("Goods receipt history: Kettle"));
    saveScreenshot(window.get(), "purchase_order_receivement_history");
}

TEST_F(ReceivementHistoryTest, ALineWithoutReceivementsSaysSo) {
    LocalizationScope english{Locale(QStringLiteral("en"))};
    addPoLine("A", "Kettle", 500, 0);
    PurchaseOrder po = PurchaseOrder::fromTeskalCore(demoPo());
    keep(PurchaseOrderReceivementHistoryDialog::open(host->page(), po, po.items.first()));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!topIs(PurchaseOrderReceivementHistoryDialog::routeName)) return false;
            for (QLabel *l : topRoute()->content()->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == "No receivements found") return true;
            return false;
        },
        5000));
}

} // namespace
} // namespace palvik::test
