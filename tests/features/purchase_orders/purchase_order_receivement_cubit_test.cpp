// The receivement state holder over the real repositories against the stand-in: loading an
// existing receivement folded per line, the serial numbers it asks for, line changes, sorting
// with packages, and saving (create, update, delete, reservation moves) in the order of calls,
// with failed and lost writes reconciled before a retry.
#include "data/models/order/order_items_reservation_update.h"
#include "data/repository/order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/warehouse_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "features/purchase_orders/receivement/purchase_order_receivement_cubit.h"
#include "l10n/localization_scope.h"

#include <QTest>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

using Json = nlohmann::ordered_json;
using Mode = ReceivementModeENUM;
using Update = PurchaseOrderItemReceivementUpdate;
using Column = PurchaseOrderReceivementSortColumnENUM;

const QString PO = QStringLiteral("PO-R");
const QString PLAIN = QStringLiteral("L-PLAIN");
const QString SERIAL = QStringLiteral("L-SERIAL");
const QString OTHER = QStringLiteral("L-OTHER");
const QString FLOOR = QStringLiteral("dev-warehouse-floor");
const QString BACK = QStringLiteral("dev-warehouse-back");
const qint64 PLAIN_COST = 4500;
const qint64 SERIAL_COST = 99900;

// The reservation of customer order "O-n", line "O-n-1", of one unit.
OrderItemReservation reservation(int n,
                                 SalesReservationTypeENUM type = SalesReservationTypeENUM::purchaseorder) {
    return {QStringLiteral("O-%1").arg(n), QStringLiteral("O-%1-1").arg(n), QStringLiteral("1000%1").arg(n),
            100, type};
}

// Answers serial number requests from a script: a list of numbers, or none for a cancel.
class ScriptedSerialnumbers final : public SerialnumberInputService {
public:
    QCoro::Task<SerialnumberInputResult> requestInput(const SerialnumberItem &item) override {
        asked << item;
        SerialnumberItem answer = item;
        if (!answers.isEmpty()) {
            const std::optional<QStringList> next = answers.takeFirst();
            if (next) answer.serialnumbers = *next;
        } else {
            answer.serialnumbers.clear();
        }
        co_return SerialnumberInputResult{answer};
    }
    QList<std::optional<QStringList>> answers;
    QList<SerialnumberItem> asked;
};

class ReceivementCubitTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = store();
        device.defaultWarehouse = BACK;
        purchases.emplace(*clients->coreApi);
        receivements.emplace(*clients->coreApi);
        warehouses.emplace(*clients->coreApi);
        orders.emplace(*clients->coreApi);
        ItemsActionServices::installSerialnumberInput(&serials);

        api::PurchaseOrderResponseSchema po;
        po.purchaseOrderUid = PO;
        po.purchaseNumber = QStringLiteral("2001");
        po.storeUid = store();
        po.storeName = backend.script().storeName;
        po.supplierUid = QStringLiteral("dev-supplier-1");
        po.supplierName = QStringLiteral("Supplier AS");
        po.status = api::PurchaseOrderStatusENUM::sentToSupplier;
        po.items << poLine(PLAIN, "Beans", "B-1", 500, PLAIN_COST, 1);
        po.items << poLine(SERIAL, "Grinder", "G-1", 300, SERIAL_COST, 2, true);
        po.items << poLine(OTHER, "Cups", "C-1", 100, 300, 3);
        backend.tenant().purchaseOrders << po;
    }
    void TearDown() override {
        if (cubit) cubit->close();
        cubit.reset();
        ItemsActionServices::installSerialnumberInput(nullptr);
        ClientOverDevBackendTest::TearDown();
    }

    static api::PurchaseOrderItemResponseSchema poLine(const QString &uid, const char *name, const char *sku,
                                                       qint64 ordered, qint64 unitCost, qint64 sortOrder,
                                                       bool serial = false) {
        api::PurchaseOrderItemResponseSchema line;
        line.purchaseOrderItemUid = uid;
        line.productUid = QStringLiteral("product-") + uid;
        line.productName = QString::fromLatin1(name);
        line.productSku = QString::fromLatin1(sku);
        line.productSerialNoRequired =
            serial ? api::SerialNoRequiredENUM::onReceive : api::SerialNoRequiredENUM::no;
        line.quantityOrdered = ordered;
        line.unitCost = unitCost;
        line.sortOrder = sortOrder;
        return line;
    }
    api::PurchaseOrderResponseSchema &demoPo(const QString &uid = PO) {
        for (auto &po : backend.tenant().purchaseOrders)
            if (po.purchaseOrderUid == uid) return po;
        throw std::runtime_error("no such purchase order");
    }
    // Customer reservations waiting on a purchase order line.
    void reserveOnLine(const QString &line, std::initializer_list<int> numbers) {
        for (api::PurchaseOrderItemResponseSchema &l : demoPo().items)
            if (l.purchaseOrderItemUid == line)
                for (int n : numbers) {
                    const OrderItemReservation r = reservation(n);
                    l.reservations << api::OrderItemReservationSchema{
                        r.orderUid, r.orderItemUid, r.orderNumber, r.quantity,
                        api::SalesReservationTypeENUM::purchaseorder};
                }
    }

    // A receivement made through the client's own repository, with reservations moved onto the
    // items at the given positions; the calls it took are forgotten.
    Receivement seed(ReceivementStatusENUM status, QList<ReceivementItemCreate> items,
                     QList<std::pair<int, int>> itemAndOrder = {}) {
        ReceivementCreate create;
        create.items = items;
        create.purchaseOrderUid = PO;
        create.status = status;
        create.warehouseUid = FLOOR;
        create.packingList = QStringLiteral("PS-9");
        create.supplierOrderReference = QStringLiteral("SUP-REF");
        Receivement r = runTask(receivements->createReceivement(create, store(), tenant()));
        for (const auto &[index, order] : itemAndOrder) {
            reserveOnLine(items[index].purchaseOrderItemUid, {order});
            const OrderItemReservation res = reservation(order);
            OrderItemsReservationUpdate move;
            move.uid = r.items[index].receivementItemUid;
            move.reservationType = OrderItemsReservationUpdateReservationTypeENUM::purchaseOrderConfirmed;
            move.orders << OrderItemReservationUpdate{res.orderUid, res.orderItemUid};
            runTask(orders->updateSalesOrderReservations(move, tenant()));
        }
        r = runTask(receivements->getReceivement(r.receivementUid, store(), tenant()));
        backend.server().clearRequests();
        return r;
    }
    static ReceivementItemCreate item(const QString &line, qint64 quantity,
                                      std::optional<QString> serial = {}, QString note = {}) {
        return {line, quantity, std::move(serial), std::nullopt, std::move(note)};
    }

    PurchaseOrderReceivementCubit &open(Mode mode, std::optional<QString> receivementUid = {}) {
        backend.server().clearRequests();
        cubit = std::make_unique<PurchaseOrderReceivementCubit>(PO, store(), mode, receivementUid, *purchases,
                                                                *receivements, *warehouses, *orders);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !cubit->state().initStatus.isInProgress(); }));
        // Serial numbers asked after loading are answered at once.
        QTest::qWait(0);
        EXPECT_TRUE(cubit->state().initStatus.isComplete())
            << cubit->state().initStatus.error.value_or("").toStdString();
        return *cubit;
    }
    const PurchaseOrderReceivementState &s() const { return cubit->state(); }
    PurchaseOrderReceivementActionItem line(const QString &uid) const { return *s().getItem(uid); }
    void change(const QString &uid, Update update) { runTask(cubit->onItemChanged(uid, std::move(update))); }
    void submit() { runTask(cubit->onSubmitted()); }

    // "METHOD path" of each call since the last clear, tenant and store written T and S.
    QStringList calls() const {
        QStringList out;
        for (const auto &r : backend.requests()) {
            QString path = r.path;
            path.replace(tenant(), "T").replace(store(), "S");
            out << QString::fromLatin1(r.method) + u' ' + path;
        }
        return out;
    }
    Json body(qsizetype index) const { return Json::parse(backend.requests().at(index).body.toStdString()); }
    static Json pairs(std::initializer_list<int> numbers) {
        Json out = Json::array();
        for (int n : numbers) {
            const OrderItemReservation r = reservation(n);
            out.push_back(
                {{"orderUid", r.orderUid.toStdString()}, {"orderItemUid", r.orderItemUid.toStdString()}});
        }
        return out;
    }
    static Json move(const QString &uid, const char *type, std::initializer_list<int> numbers) {
        return {{"uid", uid.toStdString()}, {"reservationType", type}, {"orders", pairs(numbers)}};
    }
    static QString rPath(const QString &receivementUid) {
        return "/tenants/T/stores/S/receivements/" + receivementUid;
    }

    std::optional<PurchaseRepository> purchases;
    std::optional<ReceivementRepository> receivements;
    std::optional<WarehouseRepository> warehouses;
    std::optional<OrderRepository> orders;
    ScriptedSerialnumbers serials;
    LocalizationScope english{Locale("en")};
    std::unique_ptr<PurchaseOrderReceivementCubit> cubit;
};

const QString PO_PATH = QStringLiteral("GET /tenants/T/stores/S/purchase-orders/PO-R");
const QString RESERVE = QStringLiteral("POST /tenants/T/orders/reservations");

TEST_F(ReceivementCubitTest, AnExistingReceivementOpensFoldedPerLineWithItsWarehouseFixed) {
    const Receivement r = seed(ReceivementStatusENUM::confirmed,
                               {item(SERIAL, 100, "S-2"), item(PLAIN, 250),
                                item(SERIAL, 100, "S-1", "fragile"), item(SERIAL, 100, "S-3", "second note")},
                               {{2, 1}, {0, 2}});
    open(Mode::confirm, r.receivementUid);

    EXPECT_EQ(calls(), (QStringList{PO_PATH, "GET " + rPath(r.receivementUid),
                                    "GET /tenants/T/stores/S/warehouses/access"}));
    EXPECT_EQ(backend.requests()[2].query, "warehouseRole=RECEIVE");
    const auto &serialLine = line(SERIAL).inputDetails;
    EXPECT_EQ(serialLine.quantity, 300);
    EXPECT_EQ(serialLine.serialNumbers, (QStringList{"S-2", "S-1", "S-3"}));
    EXPECT_EQ(serialLine.note, "fragile");
    ASSERT_EQ(serialLine.selectedReservations.size(), 2);
    EXPECT_EQ(serialLine.selectedReservations[0].orderUid, "O-2"); // item order, not move order
    EXPECT_EQ(serialLine.selectedReservations[1].orderUid, "O-1");
    EXPECT_EQ(line(PLAIN).inputDetails.quantity, 250);
    EXPECT_EQ(line(OTHER).inputDetails, PurchaseOrderReceivementActionInputDetails{});
    EXPECT_TRUE(serials.asked.isEmpty());

    EXPECT_EQ(s().originalReceivementItems.size(), 2);
    EXPECT_EQ(receivementItemsOfLine(s().originalReceivementItems, SERIAL).size(), 3);
    EXPECT_EQ(s().originalReservationOrderUids, (QSet<QString>{"O-1", "O-2"}));
    EXPECT_EQ(s().packageSlip, std::optional<QString>("PS-9"));
    EXPECT_EQ(s().supplierOrderReference, std::optional<QString>("SUP-REF"));
    EXPECT_EQ(s().mode, Mode::confirm);

    // Not the device's default: the receivement's own, and an update could not change it.
    ASSERT_TRUE(s().selectedWarehouse.has_value());
    EXPECT_EQ(s().selectedWarehouse->warehouseUid, FLOOR);
    EXPECT_FALSE(s().canChangeWarehouse());
    WarehouseAccess back = s().warehouses.last();
    ASSERT_EQ(back.warehouseUid, BACK);
    cubit->onWarehouseChanged(back);
    EXPECT_EQ(s().selectedWarehouse->warehouseUid, FLOOR);
}

TEST_F(ReceivementCubitTest, ReceivingAConfirmationAsksForTheMissingSerialNumbersAfterLoading) {
    struct Case {
        const char *name;
        std::optional<QStringList> answer;
        QStringList expected;
    };
    for (const Case &c :
         {Case{"cancelled", std::nullopt, {}}, Case{"entered", QStringList{"A-1", "A-2"}, {"A-1", "A-2"}}}) {
        SCOPED_TRACE(c.name);
        const Receivement r =
            seed(ReceivementStatusENUM::confirmed, {item(SERIAL, 100), item(SERIAL, 100), item(PLAIN, 100)});
        serials.asked.clear();
        serials.answers = {c.answer};
        open(Mode::receive, r.receivementUid);
        ASSERT_EQ(serials.asked.size(), 1); // the plain line is not asked for
        const SerialnumberItem &asked = serials.asked[0];
        EXPECT_EQ(asked.productUid, "product-" + SERIAL);
        EXPECT_EQ(asked.itemUid, asked.productUid);
        EXPECT_EQ(asked.expectedQuantity, std::optional<qint64>(200));
        EXPECT_EQ(asked.availabilityType, AvailabilityTypeENUM::receive);
        EXPECT_EQ(asked.warehouseUid, std::optional<QString>(FLOOR));
        EXPECT_EQ(asked.storeUid, store());
        EXPECT_TRUE(asked.serialnumbers.isEmpty());
        EXPECT_EQ(line(SERIAL).inputDetails.quantity, 200);
        EXPECT_EQ(line(SERIAL).inputDetails.serialNumbers, c.expected);
        cubit.reset();
        backend.tenant().receivements.removeIf(
            [&](const auto &x) { return x.receivementUid == r.receivementUid; });
    }
}

TEST_F(ReceivementCubitTest,
       ANewReceivementStartsEmptyInTheDefaultWarehouseAndAsksWithoutOneWhenNoneMatches) {
    open(Mode::receive);
    for (const auto &l : s().allItems)
        EXPECT_EQ(l.inputDetails.quantity, 0) << l.itemUid().toStdString();
    EXPECT_TRUE(serials.asked.isEmpty());
    EXPECT_FALSE(s().isExistingReceivement());
    EXPECT_TRUE(s().existingReceivement.isIdle());
    ASSERT_TRUE(s().selectedWarehouse.has_value());
    EXPECT_EQ(s().selectedWarehouse->warehouseUid, BACK);
    EXPECT_EQ(s().warehouses.size(), 2);

    // A device whose default warehouse the user may not receive into: nothing is chosen, and a
    // serial request carries no warehouse, so its dialog asks for one before checking anything.
    device.defaultWarehouse = "not-accessible";
    open(Mode::receive);
    EXPECT_FALSE(s().selectedWarehouse.has_value());
    serials.answers = {std::nullopt};
    runTask(cubit->onItemSelectionToggled(SERIAL));
    ASSERT_EQ(serials.asked.size(), 1);
    EXPECT_EQ(serials.asked[0].warehouseUid, std::optional<QString>(QString()));
    EXPECT_EQ(serials.asked[0].storeUid, QString());
    EXPECT_EQ(line(SERIAL).inputDetails.quantity, 0);

    // Nor can such a receivement be made: nothing is sent.
    runTask(cubit->onItemSelectionToggled(PLAIN));
    backend.server().clearRequests();
    submit();
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(s().createReceivementState.error, std::optional<QString>("Select warehouse"));
}

TEST_F(ReceivementCubitTest, LineChangesSelectionAndSortingWithPackages) {
    api::PurchaseOrderResponseSchema &po = demoPo();
    po.items.clear();
    po.items << poLine("X", "Alpha", "SKU-4", 400, 100, 1);
    po.items.last().quantityReceived = 150;
    po.items << poLine("P", "Package", "SKU-1", 100, 100, 2);
    po.items << poLine("C1", "b comp", "SKU-2", 100, 100, 20);
    po.items << poLine("C2", "a comp", "SKU-3", 100, 100, 10);
    po.items << poLine("DONE", "Zeta", "SKU-5", 100, 100, 5);
    po.items.last().quantityReceived = 100;
    for (const char *component : {"C1", "C2"}) {
        po.items[1].purchaseOrderItemLinks << api::PurchaseOrderItemLinkSchema{
            component, api::PurchaseOrderLinkTypeResponseENUM::packageComponent};
        po.items[po.items[2].purchaseOrderItemUid == component ? 2 : 3].purchaseOrderItemLinks
            << api::PurchaseOrderItemLinkSchema{"P", api::PurchaseOrderLinkTypeResponseENUM::package};
    }
    open(Mode::receive);
    const auto order = [&] {
        QStringList uids;
        for (const auto &l : s().allItems)
            uids << l.itemUid();
        return uids;
    };
    EXPECT_EQ(order(), (QStringList{"X", "P", "C2", "C1", "DONE"}));
    EXPECT_FALSE(line("P").isSelectable());
    EXPECT_FALSE(line("DONE").isSelectable());
    EXPECT_TRUE(line("C1").isPackageComponent());

    runTask(cubit->onItemSelectionToggledAll());
    EXPECT_EQ(line("X").inputDetails.quantity, 250); // ordered - received
    EXPECT_TRUE(line("X").isFullySelected());
    EXPECT_EQ(line("C1").inputDetails.quantity, 100);
    EXPECT_EQ(line("P").inputDetails.quantity, 0);
    EXPECT_EQ(line("DONE").inputDetails.quantity, 0);
    EXPECT_TRUE(s().isAllSelected());

    // A note and reservations, then toggled off: everything goes.
    change("X",
           Update{200, {}, QString("urgent"), QList<OrderItemReservation>{reservation(1), reservation(2)}});
    EXPECT_EQ(line("X").inputDetails.note, "urgent");
    EXPECT_EQ(line("X").inputDetails.selectedReservations.size(), 2);
    // Below what the chosen reservations need: refused, the line as it was.
    change("X", Update{150, {}, {}, {}});
    EXPECT_EQ(line("X").inputDetails.quantity, 200);
    runTask(cubit->onItemSelectionToggled("X"));
    EXPECT_EQ(line("X").inputDetails, PurchaseOrderReceivementActionInputDetails{});
    runTask(cubit->onItemSelectionToggled("X"));
    EXPECT_EQ(line("X").inputDetails.quantity, 250);

    struct Step {
        Column column;
        SortDirectionENUM direction;
        QStringList order;
    };
    // Loading leaves the name column ascending, so its first click sorts descending.
    for (const Step &step :
         {Step{Column::productName, SortDirectionENUM::desc, {"DONE", "P", "C2", "C1", "X"}},
          Step{Column::productSku, SortDirectionENUM::asc, {"P", "C2", "C1", "X", "DONE"}},
          Step{Column::productSku, SortDirectionENUM::desc, {"DONE", "X", "P", "C2", "C1"}},
          Step{Column::productName, SortDirectionENUM::asc, {"X", "P", "C2", "C1", "DONE"}}}) {
        cubit->onSortToggled(step.column);
        EXPECT_EQ(s().sortBy, step.column);
        EXPECT_EQ(s().sortDirection, step.direction);
        EXPECT_EQ(order(), step.order);
    }
}

TEST_F(ReceivementCubitTest, EveryAcceptedChangeOfASerialLineAsksAgainWithTheNumbersEntered) {
    open(Mode::receive);
    serials.answers = {QStringList{"S-1", "S-2", "S-3"}};
    runTask(cubit->onItemSelectionToggled(SERIAL));
    ASSERT_EQ(serials.asked.size(), 1);
    EXPECT_EQ(serials.asked[0].expectedQuantity, std::optional<qint64>(300));
    EXPECT_EQ(line(SERIAL).inputDetails.serialNumbers, (QStringList{"S-1", "S-2", "S-3"}));

    // A new note asks again with the current numbers entered; a dismissed dialog gives them back
    // as they were, and they still fit.
    serials.answers = {std::nullopt};
    change(SERIAL, Update{300, {}, QString("dented box"), {}});
    ASSERT_EQ(serials.asked.size(), 2);
    EXPECT_EQ(serials.asked[1].serialnumbers, (QStringList{"S-1", "S-2", "S-3"}));
    EXPECT_EQ(line(SERIAL).inputDetails.note, "dented box");
    EXPECT_EQ(line(SERIAL).inputDetails.serialNumbers, (QStringList{"S-1", "S-2", "S-3"}));
    // A new quantity dismissed, or with too few numbers: they do not fit, and the line stays.
    for (const std::optional<QStringList> &answer :
         {std::optional<QStringList>(), std::optional<QStringList>(QStringList{"S-1"})}) {
        serials.answers = {answer};
        change(SERIAL, Update{200, {}, {}, {}});
        EXPECT_EQ(line(SERIAL).inputDetails.quantity, 300);
        EXPECT_EQ(line(SERIAL).inputDetails.serialNumbers.size(), 3);
    }
    serials.answers = {QStringList{"S-1", "S-4"}};
    change(SERIAL, Update{200, {}, {}, {}});
    EXPECT_EQ(line(SERIAL).inputDetails.quantity, 200);
    EXPECT_EQ(line(SERIAL).inputDetails.serialNumbers, (QStringList{"S-1", "S-4"}));
    EXPECT_EQ(line(SERIAL).inputDetails.note, "dented box");
    // An unchanged line is not asked for again.
    change(SERIAL, Update{200, {}, QString("dented box"), QList<OrderItemReservation>()});
    EXPECT_EQ(serials.asked.size(), 5);
}

TEST_F(ReceivementCubitTest, ReceivingSendsOneItemPerSerialNumberAndOnePlainItemThenReadsTheOrder) {
    open(Mode::receive);
    change(PLAIN, Update{250, {}, {}, {}});
    serials.answers = {QStringList{"S-1", "S-2", "S-3"}};
    runTask(cubit->onItemSelectionToggled(SERIAL));
    cubit->onPackageSlipChanged("PS-1");
    backend.server().clearRequests();
    submit();

    ASSERT_EQ(calls(), (QStringList{"POST /tenants/T/stores/S/receivements", PO_PATH}));
    const Json create = body(0);
    EXPECT_EQ(create["status"], "RECEIVED");
    EXPECT_EQ(create["warehouseUid"], BACK.toStdString());
    EXPECT_EQ(create["packingList"], "PS-1");
    EXPECT_EQ(create["purchaseOrderUid"], PO.toStdString());
    const Json &items = create["items"];
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0],
              (Json{{"purchaseOrderItemUid", PLAIN.toStdString()}, {"quantity", 250}, {"note", ""}}));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(items[i]["quantity"], 100);
        EXPECT_EQ(items[i]["serialnumber"], "S-" + std::to_string(i));
        EXPECT_EQ(items[i]["unitCost"], SERIAL_COST);
    }
    ASSERT_TRUE(s().createReceivementState.isComplete());
    EXPECT_EQ(s().createReceivementState.data->items.size(), 4);
    const auto &lines = s().purchaseOrder.value().items;
    EXPECT_EQ(lines[0].quantityReceived, 250);
    EXPECT_EQ(lines[1].quantityReceived, 300);
}

TEST_F(ReceivementCubitTest, AConfirmationMovesTheChosenReservationsOntoTheNewItems) {
    reserveOnLine(PLAIN, {1, 2});
    reserveOnLine(SERIAL, {3, 4});
    open(Mode::confirm);
    change(PLAIN, Update{200, {}, {}, QList<OrderItemReservation>{reservation(1), reservation(2)}});
    change(SERIAL, Update{300, {}, {}, QList<OrderItemReservation>{reservation(3), reservation(4)}});
    cubit->onExpectedArrivalChanged(DateTime::fromMicrosecondsSinceEpoch(0, true));
    backend.server().clearRequests();
    submit();
    EXPECT_TRUE(serials.asked.isEmpty());

    ASSERT_TRUE(s().createReceivementState.isComplete())
        << s().createReceivementState.error.value_or("").toStdString();
    const Receivement r = *s().createReceivementState.data;
    ASSERT_EQ(r.items.size(), 4);
    ASSERT_EQ(calls(), (QStringList{"POST /tenants/T/stores/S/receivements", RESERVE, RESERVE, RESERVE,
                                    "GET " + rPath(r.receivementUid), PO_PATH}));
    const Json create = body(0);
    EXPECT_EQ(create["status"], "CONFIRMED");
    EXPECT_TRUE(create.contains("expectedArrival"));
    // The serial line without numbers is stored as units of one.
    ASSERT_EQ(create["items"].size(), 4);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(create["items"][i]["quantity"], 100);
        EXPECT_FALSE(create["items"][i].contains("serialnumber"));
    }
    EXPECT_EQ(body(1), move(r.items[0].receivementItemUid, "PURCHASEORDER_CONFIRMED", {1, 2}));
    EXPECT_EQ(body(2), move(r.items[1].receivementItemUid, "PURCHASEORDER_CONFIRMED", {3}));
    EXPECT_EQ(body(3), move(r.items[2].receivementItemUid, "PURCHASEORDER_CONFIRMED", {4}));
    // The result carries its reservations.
    EXPECT_EQ(r.items[0].reservations.size(), 2);
    EXPECT_TRUE(r.items[3].reservations.isEmpty());
}

TEST_F(ReceivementCubitTest, UpdatingAConfirmationReleasesWhatItNoLongerCoversBeforeAttaching) {
    const Receivement r = seed(ReceivementStatusENUM::confirmed,
                               {item(PLAIN, 150, {}, "n1"), item(PLAIN, 50), item(SERIAL, 100),
                                item(SERIAL, 100), item(SERIAL, 100), item(OTHER, 100)},
                               {{0, 1}, {0, 2}, {5, 3}});
    open(Mode::confirm, r.receivementUid);
    change(
        PLAIN,
        Update{200, {}, {}, QList<OrderItemReservation>{line(PLAIN).inputDetails.selectedReservations[0]}});
    change(SERIAL, Update{200, {}, {}, {}});
    runTask(cubit->onItemSelectionToggled(OTHER));
    ASSERT_EQ(line(OTHER).inputDetails.quantity, 0);
    backend.server().clearRequests();
    submit();

    ASSERT_TRUE(s().updateReceivementState.isComplete())
        << s().updateReceivementState.error.value_or("").toStdString();
    const QString items = rPath(r.receivementUid) + "/items/";
    ASSERT_EQ(calls(), (QStringList{"DELETE " + items + r.items[5].receivementItemUid,
                                    "PUT " + items + r.items[0].receivementItemUid,
                                    "DELETE " + items + r.items[1].receivementItemUid,
                                    "DELETE " + items + r.items[4].receivementItemUid,
                                    "PUT " + rPath(r.receivementUid), RESERVE, RESERVE, RESERVE,
                                    "GET " + rPath(r.receivementUid), PO_PATH}));
    EXPECT_EQ(body(1), (Json{{"purchaseOrderItemUid", PLAIN.toStdString()},
                             {"quantity", 200},
                             {"unitCost", PLAIN_COST},
                             {"note", "n1"}}));
    EXPECT_EQ(body(4)["status"], "CONFIRMED");
    EXPECT_FALSE(body(4).contains("warehouseUid"));
    EXPECT_EQ(body(5), move(PLAIN, "PURCHASEORDER", {2}));
    EXPECT_EQ(body(6), move(r.items[0].receivementItemUid, "PURCHASEORDER_CONFIRMED", {1}));
    EXPECT_EQ(body(7), move(OTHER, "PURCHASEORDER", {3}));
    // The backend keeps what was asked: the deselected customer line is back on the order line.
    const Receivement saved = *s().updateReceivementState.data;
    EXPECT_EQ(saved.items.size(), 3);
    const PurchaseOrder &po = s().purchaseOrder.value();
    ASSERT_EQ(po.items[0].reservations.size(), 1);
    EXPECT_EQ(po.items[0].reservations[0].orderUid, "O-2");
}

TEST_F(ReceivementCubitTest, ReceivingALoweredSerialLineUpdatesOnlyChangedUnitsAndDeletesTheRest) {
    const Receivement r =
        seed(ReceivementStatusENUM::received,
             {item(SERIAL, 100, "S-1"), item(SERIAL, 100, "S-2"), item(SERIAL, 100, "S-3")});
    open(Mode::receive, r.receivementUid);
    EXPECT_TRUE(serials.asked.isEmpty());
    serials.answers = {QStringList{"S-1", "S-9"}};
    change(SERIAL, Update{200, {}, {}, {}});
    ASSERT_EQ(serials.asked.size(), 1);
    EXPECT_EQ(serials.asked[0].serialnumbers, (QStringList{"S-1", "S-2", "S-3"}));
    backend.server().clearRequests();
    submit();

    ASSERT_TRUE(s().updateReceivementState.isComplete())
        << s().updateReceivementState.error.value_or("").toStdString();
    const QString items = rPath(r.receivementUid) + "/items/";
    EXPECT_EQ(calls(), (QStringList{"PUT " + items + r.items[1].receivementItemUid,
                                    "DELETE " + items + r.items[2].receivementItemUid,
                                    "GET " + rPath(r.receivementUid), "PUT " + rPath(r.receivementUid),
                                    "GET " + rPath(r.receivementUid), PO_PATH}));
    EXPECT_EQ(body(0), (Json{{"purchaseOrderItemUid", SERIAL.toStdString()},
                             {"quantity", 100},
                             {"serialnumber", "S-9"},
                             {"unitCost", SERIAL_COST},
                             {"note", ""}}));
    EXPECT_EQ(body(3)["status"], "RECEIVED");
    EXPECT_EQ(s().purchaseOrder.value().items[1].quantityReceived, 200);
}

TEST_F(ReceivementCubitTest, DeletingAConfirmationReturnsEveryReservationFirstAndReceivingDeletesNothing) {
    const Receivement r =
        seed(ReceivementStatusENUM::confirmed, {item(PLAIN, 200), item(SERIAL, 100), item(SERIAL, 100)},
             {{0, 1}, {0, 2}, {1, 3}, {2, 4}});
    open(Mode::receive, r.receivementUid);
    backend.server().clearRequests();
    runTask(cubit->onDeleteReceivement());
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_TRUE(s().deleteReceivementState.isIdle());

    open(Mode::confirm, r.receivementUid);
    backend.server().clearRequests();
    runTask(cubit->onDeleteReceivement());
    ASSERT_TRUE(s().deleteReceivementState.isComplete())
        << s().deleteReceivementState.error.value_or("").toStdString();
    ASSERT_EQ(calls(), (QStringList{RESERVE, RESERVE, "DELETE " + rPath(r.receivementUid)}));
    EXPECT_EQ(body(0), move(PLAIN, "PURCHASEORDER", {1, 2}));
    EXPECT_EQ(body(1), move(SERIAL, "PURCHASEORDER", {3, 4}));
    EXPECT_EQ(demoPo().items[1].reservations.size(), 2);
}

TEST_F(ReceivementCubitTest, ADeleteWhoseAnswerWasLostIsReadBackAsDone) {
    const Receivement r = seed(ReceivementStatusENUM::confirmed, {item(PLAIN, 200)}, {{0, 1}});
    open(Mode::confirm, r.receivementUid);
    backend.dropAnswerAfterApply("DELETE", "/tenants/{t}/stores/{s}/receivements/{r}");
    runTask(cubit->onDeleteReceivement());
    ASSERT_TRUE(s().deleteReceivementState.isComplete())
        << s().deleteReceivementState.error.value_or("").toStdString();
    EXPECT_EQ(backend.appliedWrites("deleteReceivement"), 1);
    EXPECT_EQ(backend.appliedWrites("updateSalesOrderReservations"), 2); // the seed's move and the one back
}

// A confirmation of the plain line with two reservations, its reservation move failing or its
// answer lost as the case says; then a second submit.
TEST_F(ReceivementCubitTest, ARetriedConfirmationNeverMakesASecondReceivementNorMovesTwice) {
    struct Case {
        const char *name;
        std::function<void(devbackend::DevBackend &)> fault;
        int movesOnRetry;
    };
    const QString reservations = "/tenants/{t}/orders/reservations";
    const std::vector<Case> cases = {
        {"the move refused", [&](auto &b) { b.failNext("POST", reservations, 500, "ErrInternal", "Down"); },
         1},
        {"the move's answer lost", [&](auto &b) { b.dropAnswerAfterApply("POST", reservations); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.tenant().receivements.removeIf([](const auto &x) { return x.purchaseOrderUid == PO; });
        demoPo().items[0].reservations.clear();
        reserveOnLine(PLAIN, {1, 2});
        const int createsBefore = backend.appliedWrites("createReceivement");
        const int movesBefore = backend.appliedWrites("updateSalesOrderReservations");
        open(Mode::confirm);
        change(PLAIN, Update{200, {}, {}, QList<OrderItemReservation>{reservation(1), reservation(2)}});
        c.fault(backend);
        submit();
        ASSERT_TRUE(s().createReceivementState.isError());
        // The receivement that was made is the one the dialog now works on.
        ASSERT_TRUE(s().isExistingReceivement());
        const QString uid = s().existingReceivement.value().receivementUid;

        backend.server().clearRequests();
        submit();
        ASSERT_TRUE(s().updateReceivementState.isComplete())
            << s().updateReceivementState.error.value_or("").toStdString();
        QStringList expected{"GET " + rPath(uid), PO_PATH, "PUT " + rPath(uid)};
        for (int i = 0; i < c.movesOnRetry; ++i)
            expected << RESERVE;
        expected << "GET " + rPath(uid) << PO_PATH;
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(backend.appliedWrites("createReceivement") - createsBefore, 1);
        EXPECT_EQ(backend.appliedWrites("updateSalesOrderReservations") - movesBefore, 1);
        const Receivement saved = *s().updateReceivementState.data;
        ASSERT_EQ(saved.items.size(), 1);
        EXPECT_EQ(saved.items[0].reservations.size(), 2);
        cubit.reset();
    }
}

TEST_F(ReceivementCubitTest, ACreateWhoseAnswerWasLostIsFoundAndNotMadeAgain) {
    open(Mode::receive);
    change(PLAIN, Update{300, {}, {}, {}});
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/receivements");
    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(s().createReceivementState.isComplete())
        << s().createReceivementState.error.value_or("").toStdString();
    const QString uid = s().createReceivementState.data->receivementUid;
    EXPECT_EQ(calls(),
              (QStringList{"POST /tenants/T/stores/S/receivements", PO_PATH, "GET " + rPath(uid), PO_PATH}));
    EXPECT_EQ(backend.appliedWrites("createReceivement"), 1);
    EXPECT_EQ(s().purchaseOrder.value().items[0].quantityReceived, 300);
}

TEST_F(ReceivementCubitTest, AnUpdateFailingAfterTwoItemWritesIsRetriedFromAFreshRead) {
    const Receivement r = seed(ReceivementStatusENUM::confirmed, {item(PLAIN, 150), item(OTHER, 100)});
    open(Mode::confirm, r.receivementUid);
    change(PLAIN, Update{200, {}, {}, {}});
    runTask(cubit->onItemSelectionToggled(OTHER));
    backend.failNext("PUT", "/tenants/{t}/stores/{s}/receivements/{r}", 503, "ErrUnavailable", "Try later");
    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(s().updateReceivementState.isError());
    EXPECT_EQ(s().updateReceivementState.error, std::optional<QString>("Try later"));
    const QString items = rPath(r.receivementUid) + "/items/";
    EXPECT_EQ(calls(),
              (QStringList{"DELETE " + items + r.items[1].receivementItemUid,
                           "PUT " + items + r.items[0].receivementItemUid, "PUT " + rPath(r.receivementUid),
                           "GET " + rPath(r.receivementUid), PO_PATH}));
    // What the backend now holds is what the next submit compares against.
    EXPECT_EQ(receivementItemsOfLine(s().originalReceivementItems, OTHER).size(), 0);
    EXPECT_EQ(receivementItemsOfLine(s().originalReceivementItems, PLAIN).at(0).quantity, 200);

    backend.server().clearRequests();
    submit();
    ASSERT_TRUE(s().updateReceivementState.isComplete());
    EXPECT_EQ(calls(),
              (QStringList{"GET " + rPath(r.receivementUid), PO_PATH, "PUT " + rPath(r.receivementUid),
                           "GET " + rPath(r.receivementUid), PO_PATH}));
    EXPECT_EQ(backend.appliedWrites("deleteReceivementItem"), 1);
    EXPECT_EQ(backend.appliedWrites("updateReceivementItem"), 1);
}

TEST_F(ReceivementCubitTest, TheOrdersOfReservationsAreReadOnceEachAndUnreadableOnesLeftOut) {
    api::OrderResponseSchema order;
    order.orderUid = "O-1";
    order.storeUid = store();
    order.orderNumber = "10001";
    backend.tenant().orders << order;
    open(Mode::confirm);
    backend.server().clearRequests();
    OrderItemReservation second = reservation(1);
    second.orderItemUid = "O-1-2";
    const QMap<QString, Order> found =
        runTask(cubit->fetchOrdersForReservations({reservation(1), reservation(2), second}));
    EXPECT_EQ(found.keys(), QStringList{"O-1"});
    EXPECT_EQ(found.value("O-1").orderNumber, "10001");
    EXPECT_EQ(calls(),
              (QStringList{"GET /tenants/T/stores/S/orders/O-1", "GET /tenants/T/stores/S/orders/O-2"}));
}

} // namespace
