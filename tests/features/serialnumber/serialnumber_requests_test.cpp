// Serial number requests: the request and result values, the availability checks over the
// stand-in, and the process-wide request channel with its one pending answer.
#include "data/repository/warehouse_repository.h"
#include "dev_backend/client_fixture.h"
#include "dev_backend/demo_tenant.h"
#include "features/serialnumber/serialnumber_availability.h"
#include "features/serialnumber/serialnumber_input_service.h"
#include "data/models/order/order_item.h"
#include "l10n/locale.h"
#include "l10n/localization_scope.h"

#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

SerialnumberItem itemFor(std::optional<qint64> expected, QStringList numbers) {
    SerialnumberItem item;
    item.itemUid = QStringLiteral("line-1");
    item.productUid = QStringLiteral("p-1");
    item.expectedQuantity = expected;
    item.serialnumbers = std::move(numbers);
    return item;
}

TEST(SerialnumberItemTest, ValidityFollowsWholePiecesOfTheExpectedQuantity) {
    struct Case {
        std::optional<qint64> expected;
        QStringList numbers;
        bool valid;
    };
    const QList<Case> cases = {
        {std::nullopt, {}, false},
        {100, {}, false},
        {std::nullopt, {"a"}, true},
        {std::nullopt, {"a", "b", "c"}, true},
        {150, {"a"}, true},
        {150, {"a", "b"}, false},
        {300, {"a", "b", "c"}, true},
        {300, {"a", "b"}, false},
        {300, {"a", "b", "c", "d"}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SerialnumberInputResult{itemFor(c.expected, c.numbers)}.isValid(), c.valid)
            << c.expected.value_or(-1) << " " << c.numbers.join(',').toStdString();
}

TEST(SerialnumberItemTest, OnlyExactlyOnePieceIsASingleRequestAndItsArgsCarryTheFirstExpectedNumber) {
    EXPECT_TRUE(itemFor(100, {}).isSingleSerialnumberExpected());
    EXPECT_FALSE(itemFor(200, {}).isSingleSerialnumberExpected());
    EXPECT_FALSE(itemFor(std::nullopt, {}).isSingleSerialnumberExpected());

    SerialnumberItem item = itemFor(100, {});
    item.productName = QStringLiteral("Phone");
    item.warehouseUid = QStringLiteral("w-1");
    item.availabilityType = AvailabilityTypeENUM::receive;
    item.skipAvailabilityCheck = true;
    item.expectedSerialnumbers = {QStringLiteral("SN-1"), QStringLiteral("SN-2")};
    item.helperText = QStringLiteral("S/N: **-1");
    SingleSerialnumberInputArgs expected;
    expected.productUid = QStringLiteral("p-1");
    expected.productName = QStringLiteral("Phone");
    expected.availabilityType = AvailabilityTypeENUM::receive;
    expected.serialnumberToCompareWith = QStringLiteral("SN-1");
    expected.warehouseUid = QStringLiteral("w-1");
    expected.skipAvailabilityCheck = true;
    expected.helperText = QStringLiteral("S/N: **-1");
    EXPECT_EQ(item.toSingleSerialnumberInputArgs(), expected);
    item.expectedSerialnumbers.clear();
    EXPECT_EQ(item.toSingleSerialnumberInputArgs().serialnumberToCompareWith, std::nullopt);
}

TEST(SerialnumberItemTest, CopyWithKeepsTheWarehouseUnlessOneIsGivenAndFromOrderItemTakesTheLine) {
    SerialnumberItem item = itemFor(100, {});
    item.warehouseUid = QStringLiteral("w-1");
    EXPECT_EQ(item.copyWith({"A"}).warehouseUid, std::optional<QString>("w-1"));
    EXPECT_EQ(item.copyWith({"A"}).serialnumbers, QStringList{"A"});
    EXPECT_EQ(item.copyWith({"A"}, QStringLiteral("w-2")).warehouseUid, std::optional<QString>("w-2"));

    OrderItem line;
    line.orderItemUid = QStringLiteral("oi-7");
    line.productUid = QStringLiteral("p-7");
    line.name = QStringLiteral("Tablet");
    line.serialnumber = QStringLiteral("old");
    const SerialnumberItem made = SerialnumberItem::fromOrderItem(line, AvailabilityTypeENUM::receive, 200, true,
                                                                  QStringLiteral("s-1"), QStringLiteral("w-3"));
    SerialnumberItem want;
    want.itemUid = QStringLiteral("oi-7");
    want.productUid = QStringLiteral("p-7");
    want.productName = QStringLiteral("Tablet");
    want.storeUid = QStringLiteral("s-1");
    want.warehouseUid = QStringLiteral("w-3");
    want.availabilityType = AvailabilityTypeENUM::receive;
    want.expectedQuantity = 200;
    want.skipAvailabilityCheck = true;
    EXPECT_EQ(made, want);
}

TEST(SerialnumberAvailabilityTest, TakenNumbersCompareTrimmedInAnyCase) {
    EXPECT_TRUE(serialnumberIsUnavailable(QStringLiteral(" ABC "), {QStringLiteral("x"), QStringLiteral("abc")}));
    EXPECT_TRUE(serialnumberIsUnavailable(QStringLiteral("abc"), {QStringLiteral(" Abc\t")}));
    EXPECT_FALSE(serialnumberIsUnavailable(QStringLiteral("abc"), {}));
    EXPECT_FALSE(serialnumberIsUnavailable(QStringLiteral("ab c"), {QStringLiteral("abc")}));
}

class SerialnumberCheckTest : public ClientOverDevBackendTest {
protected:
    void SetUp() override {
        ClientOverDevBackendTest::SetUp();
        linkAndSignIn();
        device.tenant = tenant();
        device.store = store();
        warehouses.emplace(*clients->coreApi);
    }
    std::optional<QString> refusal(AvailabilityTypeENUM type, const QString &serial, const QString &warehouse,
                                   std::optional<QString> storeUid = std::nullopt) {
        return runTask(serialnumberAvailabilityRefusal(type, QStringLiteral("p-1"), serial, std::move(storeUid),
                                                       *warehouses, warehouse));
    }
    int checks() const {
        int n = 0;
        for (const auto &r : backend.requests())
            n += r.path.contains(u"/serialnumbers/");
        return n;
    }
    const QString pattern = QStringLiteral("/tenants/{t}/stores/{s}/warehouses/{w}/stock/{p}/serialnumbers/{n}");
    const QString floor = QStringLiteral("dev-warehouse-floor");
    LocalizationScope english{Locale(QStringLiteral("en"))};
    std::optional<WarehouseRepository> warehouses;
};

TEST_F(SerialnumberCheckTest, TheNumberGoesAsTypedAsOneEncodedSegmentOfTheDevicesStore) {
    backend.tenant().serialnumbersInStock[floor + QStringLiteral("/p-1")] << QStringLiteral("A/B 1");
    EXPECT_EQ(refusal(AvailabilityTypeENUM::deliver, QStringLiteral("A/B 1"), floor), std::nullopt);
    const auto &sent = backend.requests().last();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, QStringLiteral("/tenants/") + tenant() + QStringLiteral("/stores/") + store() +
                             QStringLiteral("/warehouses/") + floor +
                             QStringLiteral("/stock/p-1/serialnumbers/A%2FB%201"));
    EXPECT_EQ(sent.query, QStringLiteral("availabilityType=DELIVER"));

    EXPECT_EQ(refusal(AvailabilityTypeENUM::receive, QStringLiteral("new-1"), floor, QStringLiteral("other-store")),
              std::nullopt);
    EXPECT_TRUE(backend.requests().last().path.contains(u"/stores/other-store/warehouses/"));
    EXPECT_EQ(backend.requests().last().query, QStringLiteral("availabilityType=RECEIVE"));
}

TEST_F(SerialnumberCheckTest, RefusalsFollowTheAvailabilityTypeAndOtherErrorsKeepTheBackendsText) {
    struct Case {
        AvailabilityTypeENUM type;
        int status;
        const char *code;
        QString shown;
    };
    const QList<Case> cases = {
        {AvailabilityTypeENUM::deliver, 409, "ErrWarehouseProductSerialExists",
         QStringLiteral("The serial number does not exist in this warehouse")},
        {AvailabilityTypeENUM::deliver, 404, "ErrWarehouseProductSerialNotFound",
         QStringLiteral("The serial number does not exist in this warehouse")},
        {AvailabilityTypeENUM::receive, 404, "ErrWarehouseProductSerialNotFound",
         QStringLiteral("The serial number is already in stock")},
        {AvailabilityTypeENUM::receive, 409, "ErrWarehouseProductSerialExists",
         QStringLiteral("The serial number is already in stock")},
        {AvailabilityTypeENUM::deliver, 400, "ErrSomethingElse", QStringLiteral("Backend says no")},
    };
    for (const Case &c : cases) {
        backend.failNext("GET", pattern, c.status, c.code, QStringLiteral("Backend says no"));
        EXPECT_EQ(refusal(c.type, QStringLiteral("SN"), floor), std::optional<QString>(c.shown)) << c.code;
    }
    // The stand-in's own stock answers the same way.
    EXPECT_EQ(refusal(AvailabilityTypeENUM::deliver, QStringLiteral("not-there"), floor),
              std::optional<QString>(QStringLiteral("The serial number does not exist in this warehouse")));
}

TEST_F(SerialnumberCheckTest, AnEmptyWarehouseIsRefusedWithoutACall) {
    const int before = checks();
    EXPECT_EQ(refusal(AvailabilityTypeENUM::deliver, QStringLiteral("SN"), QString()),
              std::optional<QString>(QStringLiteral("Select a warehouse before entering a serial number")));
    EXPECT_EQ(checks(), before);
}

// A handler stand-in: registered with the channel, it records what it is asked.
struct RecordingHandler : QObject {
    explicit RecordingHandler(SerialnumberInputServiceImpl &service) : service_(service) {
        service.registerHandler(this);
        connect(&service, &SerialnumberInputServiceImpl::inputRequested, this, [this](const SerialnumberItem &item) {
            if (service_.isActiveHandler(this)) asked << item;
        });
    }
    ~RecordingHandler() override { service_.unregisterHandler(this); }
    SerialnumberInputServiceImpl &service_;
    QList<SerialnumberItem> asked;
};

struct Awaited {
    std::optional<SerialnumberInputResult> result;
};

QCoro::Task<> await(SerialnumberInputServiceImpl &service, SerialnumberItem item, std::shared_ptr<Awaited> into) {
    into->result = co_await service.requestInput(item);
}

TEST(SerialnumberInputServiceTest, RequestsArePublishedFromTheLoopOneAtATimeToTheNewestHandler) {
    SerialnumberInputServiceImpl &service = SerialnumberInputServiceImpl::instance();
    RecordingHandler outer(service);
    auto inner = std::make_unique<RecordingHandler>(service);
    auto first = std::make_shared<Awaited>();
    auto second = std::make_shared<Awaited>();
    QCoro::Task<> a = await(service, itemFor(100, {}), first);
    QCoro::Task<> b = await(service, itemFor(200, {}), second);
    EXPECT_TRUE(inner->asked.isEmpty()); // never inside requestInput
    ASSERT_TRUE(QTest::qWaitFor([&] { return !inner->asked.isEmpty(); }, 2000));
    QTest::qWait(10);
    ASSERT_EQ(inner->asked.size(), 1);
    EXPECT_TRUE(outer.asked.isEmpty());
    EXPECT_EQ(inner->asked.first().expectedQuantity, std::optional<qint64>(100));

    // Unmounted while serving, the inner handler answers still; the next request goes to the outer one.
    const SerialnumberItem served = inner->asked.first();
    inner.reset();
    service.provideResult(SerialnumberInputResult{served.copyWith({"A"})});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->result.has_value(); }, 2000));
    EXPECT_EQ(first->result->item.serialnumbers, QStringList{"A"});
    EXPECT_FALSE(second->result);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !outer.asked.isEmpty(); }, 2000));
    EXPECT_EQ(outer.asked.first().expectedQuantity, std::optional<qint64>(200));
    service.provideResult(SerialnumberInputResult{outer.asked.first().copyWith({"B", "C"})});
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->result.has_value(); }, 2000));
    EXPECT_EQ(second->result->item.serialnumbers, (QStringList{"B", "C"}));
    EXPECT_FALSE(service.hasPendingRequest());

    // Nothing pending: an answer goes nowhere.
    service.provideResult(SerialnumberInputResult{});
    EXPECT_FALSE(service.hasPendingRequest());
}

TEST(SerialnumberInputServiceTest, WithoutAMountedHandlerTheCallerGetsItsItemBack) {
    SerialnumberInputServiceImpl &service = SerialnumberInputServiceImpl::instance();
    auto answer = std::make_shared<Awaited>();
    const SerialnumberItem item = itemFor(100, {"kept"});
    QCoro::Task<> a = await(service, item, answer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer->result.has_value(); }, 2000));
    EXPECT_EQ(answer->result->item, item);
}

} // namespace
