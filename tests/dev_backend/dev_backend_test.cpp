// The stand-in backend on its own: routing, recording, overrides, the link and sign-in script,
// its token checks and their expiry on the fake clock, both loopback addresses, reading bodies
// by their declared records, and the faults on cue.
#include "dev_backend/demo_tenant.h"
#include "dev_backend/dev_backend.h"
#include "dev_backend/request_body.h"
#include "support/fake_time_source.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::devbackend;
using Json = nlohmann::ordered_json;

namespace {

struct Reply {
    int status = 0;
    Json body;
    QByteArray raw;
    QString code() const {
        return body.is_object() ? QString::fromStdString(body.value("code", "")) : QString();
    }
};

// The fake clock's start, in seconds.
constexpr qint64 startSeconds = 1765789200;

class DevBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.listen());
        network.setProxy(QNetworkProxy::NoProxy);
    }

    Reply send(const QByteArray &method, const QString &path, const QByteArray &body = {},
               const QString &bearer = {}, const QString &base = {}) {
        QNetworkRequest request(QUrl((base.isEmpty() ? backend.baseUrl() : base).chopped(3) + path));
        if (!bearer.isEmpty()) request.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
        if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
        EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000)) << path.toStdString();
        Reply out;
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.raw = reply->readAll();
        out.body = Json::parse(out.raw.constBegin(), out.raw.constEnd(), nullptr, false);
        return out;
    }

    QByteArray linkBody(const QString &userCode = "demo", const QString &pin = "1234") {
        const Json body = {{"appId", "app-1"},
                           {"userCode", userCode.toStdString()},
                           {"password", pin.toStdString()},
                           {"systemInformation", "test"}};
        return QByteArray::fromStdString(body.dump());
    }
    QString link() {
        const Reply reply = send("POST", "/device/DEVCODE1/link", linkBody());
        EXPECT_EQ(reply.status, 200) << reply.raw.toStdString();
        return QString::fromStdString(reply.body.value("token", ""));
    }
    QString login(const QString &deviceToken) {
        const Reply reply = send("POST", "/account", R"({"userCode":"demo","password":"1234"})", deviceToken);
        EXPECT_EQ(reply.status, 200) << reply.raw.toStdString();
        return QString::fromStdString(reply.body.value("accessToken", ""));
    }

    test::FakeTimeSource clock;
    DevBackend backend;
    QNetworkAccessManager network;
};

Json claimsOf(const QString &token) {
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3) return Json();
    const QByteArray payload = QByteArray::fromBase64(parts[1].toLatin1(), QByteArray::Base64UrlEncoding);
    return Json::parse(payload.constBegin(), payload.constEnd(), nullptr, false);
}

TEST_F(DevBackendTest, LinksOnlyTheScriptedCodesAndIssuesJwtShapedTokensOnItsClock) {
    struct Case {
        const char *path;
        QByteArray body;
        int status;
        const char *code;
    };
    const Case refused[] = {
        {"/device/DEVCODE2/link", linkBody(), 404, "ErrDeviceNotFound"},
        {"/device/DEVCODE1/link", linkBody("demo", "9999"), 401, "ErrWrongCredentials"},
        {"/device/DEVCODE1/link", linkBody("other", "1234"), 401, "ErrWrongCredentials"},
        {"/device/DEVCODE1/link", "not json", 400, "ErrBadRequest"},
    };
    for (const Case &c : refused) {
        const Reply reply = send("POST", c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.path << ' ' << c.body.toStdString();
        EXPECT_EQ(reply.code(), c.code) << c.body.toStdString();
        EXPECT_TRUE(reply.body.contains("message"));
    }
    EXPECT_TRUE(backend.issuedTokens().isEmpty());

    clock.advance(5000);
    const Reply linked = send("POST", "/device/DEVCODE1/link", linkBody());
    ASSERT_EQ(linked.status, 200);
    const QString token = QString::fromStdString(linked.body["token"].get<std::string>());
    EXPECT_EQ(token.count(u'.'), 2);
    EXPECT_FALSE(token.contains(u'=')) << "no padding";
    EXPECT_FALSE(token.contains(u'+') || token.contains(u'/')) << "base64url";
    const Json claims = claimsOf(token);
    ASSERT_TRUE(claims.is_object());
    EXPECT_EQ(claims["exp"].get<qint64>(), startSeconds + 5 + 24 * 3600);
    EXPECT_TRUE(linked.body.contains("refreshToken"));
    EXPECT_EQ(linked.body["expires"], 24 * 3600);
    EXPECT_EQ(backend.issuedTokens(),
              QStringList({token, QString::fromStdString(linked.body["refreshToken"].get<std::string>())}));

    // A path segment is compared decoded: "DEVCODE%31" is the scripted code.
    EXPECT_EQ(send("POST", "/device/DEVCODE%31/link", linkBody()).status, 200);
}

TEST_F(DevBackendTest, DeviceAndUserCallsWantTheirOwnTokens) {
    const QString device = link();
    const QString access = login(device);
    ASSERT_FALSE(access.isEmpty());
    EXPECT_EQ(backend.lastAccessToken(), access);
    const QString forged = QString(device).replace(u'.', QString()); // not three parts

    struct Case {
        const char *method;
        const char *path;
        QString bearer;
        int status;
        const char *code;
    };
    const Case cases[] = {
        {"GET", "/device", {}, 401, "ErrUnauthorized"},
        {"GET", "/device", access, 401, "ErrUnauthorized"},
        {"GET", "/device", forged, 401, "ErrUnauthorized"},
        {"GET", "/device", device, 200, ""},
        {"GET", "/device/users?sortBy=displayName", device, 200, ""},
        {"GET", "/health", device, 200, ""},
        {"GET", "/tenants/dev-tenant-1/handlings", device, 401, "ErrUnauthorized"},
        {"GET", "/tenants/dev-tenant-1/handlings", access, 200, ""},
        {"GET", "/tenants/other-tenant/handlings", access, 404, "ErrTenantNotFound"},
        {"GET", "/tenants/dev-tenant-1/stores/dev-store-1/till/status", access, 200, ""},
        {"GET", "/tenants/dev-tenant-1/stores/other-store/till/status", access, 404, "ErrStoreNotFound"},
        {"GET", "/tenants/dev-tenant-1/delivery-providers", access, 200, ""},
        {"GET", "/tenants/dev-tenant-1/delivery-providers/p1/methods", access, 200, ""},
        {"GET", "/tenants/dev-tenant-1/nothing-here", access, 404, "ErrNotFound"},
        {"DELETE", "/device", device, 404, "ErrNotFound"},
    };
    for (const Case &c : cases) {
        const Reply reply = send(c.method, c.path, {}, c.bearer);
        EXPECT_EQ(reply.status, c.status) << c.method << ' ' << c.path << ' ' << reply.raw.toStdString();
        EXPECT_EQ(reply.code(), c.code) << c.method << ' ' << c.path;
    }

    // A wrong PIN with a good device token, and a sign-in without one.
    const Reply wrongPin = send("POST", "/account", R"({"userCode":"demo","password":"0000"})", device);
    EXPECT_EQ(wrongPin.status, 401);
    EXPECT_EQ(wrongPin.code(), "ErrWrongPin");
    EXPECT_EQ(QString::fromStdString(wrongPin.body["message"].get<std::string>()),
              DevBackend::wrongPinMessage());
    EXPECT_EQ(send("POST", "/account", R"({"userCode":"demo","password":"1234"})").status, 401);
}

TEST_F(DevBackendTest, TokensExpireOnTheFakeClockAndTheDeviceTokenIsRenewedByTheDeviceIdentifier) {
    const QString device = link();
    const QString access = login(device);

    clock.advance(3600 * 1000 - 1000);
    EXPECT_EQ(send("GET", "/tenants/dev-tenant-1/handlings", {}, access).status, 200);
    clock.advance(1000);
    const Reply lateUser = send("GET", "/tenants/dev-tenant-1/handlings", {}, access);
    EXPECT_EQ(lateUser.status, 401);
    EXPECT_EQ(lateUser.code(), "ErrUnauthorized");
    EXPECT_EQ(send("GET", "/device", {}, device).status, 200);

    clock.advance(23 * 3600 * 1000);
    const Reply lateDevice = send("GET", "/device", {}, device);
    EXPECT_EQ(lateDevice.status, 401);
    EXPECT_EQ(lateDevice.code(), "RequestDeviceTokenRefresh");

    const Reply unknown = send("POST", "/device/token", R"({"appId":"a","refreshToken":"guess"})");
    EXPECT_EQ(unknown.status, 401);
    const Reply renewed =
        send("POST", "/device/token", R"({"appId":"a","refreshToken":"dev-device-identifier-1"})");
    ASSERT_EQ(renewed.status, 200) << renewed.raw.toStdString();
    const QString fresh = QString::fromStdString(renewed.body["token"].get<std::string>());
    EXPECT_NE(fresh, device);
    EXPECT_EQ(claimsOf(fresh)["exp"].get<qint64>(), startSeconds + 24 * 3600 + 24 * 3600);
    EXPECT_EQ(send("GET", "/device", {}, fresh).status, 200);

    // The stand-in checks the claims, not a list: a token from an earlier run still counts.
    DevBackend restarted;
    ASSERT_TRUE(restarted.listen());
    EXPECT_EQ(send("GET", "/device", {}, fresh, restarted.baseUrl()).status, 200);
}

TEST_F(DevBackendTest, AnswersOnBothLoopbackAddressesAndRecordsEveryRequestInOrder) {
    const QString device = link();
    send("GET", "/device/users?sortBy=displayName&accountType=FULL%2CREGULAR", {}, device,
         backend.ipv6BaseUrl());
    send("HEAD", "/");

    const QList<BackendRequest> &requests = backend.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].requestLine(), "POST /device/DEVCODE1/link");
    EXPECT_EQ(requests[0].body, linkBody());
    EXPECT_FALSE(requests[0].header("authorization"));
    EXPECT_EQ(requests[1].requestLine(), "GET /device/users?sortBy=displayName&accountType=FULL%2CREGULAR");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer " + device.toLatin1());
    EXPECT_EQ(requests[1].header("host"), "[::1]:" + QByteArray::number(backend.port()));
    EXPECT_EQ(requests[2].requestLine(), "HEAD /");
}

TEST_F(DevBackendTest, OverridesAnswerTheirCountThenTheScriptResumes) {
    backend.refuseNextLink(403, "ErrDeviceAlreadyLinked", "The device is linked elsewhere");
    const Reply refused = send("POST", "/device/DEVCODE1/link", linkBody());
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.code(), "ErrDeviceAlreadyLinked");
    const QString device = link();

    backend.refuseNextLogin();
    const Reply wrongPin = send("POST", "/account", R"({"userCode":"demo","password":"1234"})", device);
    EXPECT_EQ(wrongPin.status, 401);
    EXPECT_EQ(wrongPin.code(), "ErrWrongPin");
    EXPECT_FALSE(login(device).isEmpty());

    // The refused sign-in still wants the device token.
    backend.refuseNextLogin();
    EXPECT_EQ(send("POST", "/account", R"({"userCode":"demo","password":"1234"})").code(), "ErrUnauthorized");

    // A standing override of an unrouted path, with its placeholder decoded.
    backend.server().override(
        "GET", "/echo/{word}",
        [](const BackendRequest &, const PathParams &params) {
            return BackendAnswer::error(418, "Echo", params.value("word"));
        },
        -1);
    for (int i = 0; i < 2; ++i) {
        const Reply echo = send("GET", "/echo/a%20b");
        EXPECT_EQ(echo.status, 418);
        EXPECT_EQ(echo.body["message"], "a b");
    }
}

// A signed-in fixture with an open order, for the body and fault cases.
class DevBackendOrderTest : public DevBackendTest {
protected:
    void SetUp() override {
        DevBackendTest::SetUp();
        access = login(link());
        const Reply created = send("POST", ordersPath(), "{}", access);
        ASSERT_EQ(created.status, 200) << created.raw.toStdString();
        orderUid = QString::fromStdString(created.body["orderUid"].get<std::string>());
    }
    QString ordersPath() const { return "/tenants/dev-tenant-1/stores/dev-store-1/orders"; }
    QString itemsPath() const { return ordersPath() + "/" + orderUid + "/items"; }
    QByteArray lineBody(const char *quantity = "100") const {
        return QByteArray(R"({"productUid":"dev-product-cof-001","quantityOrdered":)") + quantity + "}";
    }

    QString access;
    QString orderUid;
};

TEST_F(DevBackendOrderTest, BodiesAreReadByTheirDeclaredRecordAndUnknownOrUnservedPathsSaySo) {
    struct Case {
        const char *method;
        QString path;
        QByteArray body;
        int status;
        const char *code;
        const char *messagePart;
    };
    const Case cases[] = {
        {"POST", itemsPath(), lineBody("\"two\""), 400, "ErrBadRequest", "quantityOrdered"},
        {"POST", itemsPath(), R"({"productUid":"dev-product-cof-001"})", 400, "ErrBadRequest", "quantityOrdered"},
        {"POST", itemsPath(), "[1,2", 400, "ErrBadRequest", "not JSON"},
        {"POST", itemsPath(), lineBody(), 200, "", ""},
        {"GET", "/tenants/dev-tenant-1/no-such-thing", {}, 404, "ErrNotFound", "/tenants/dev-tenant-1/no-such-thing"},
        {"GET", "/tenants/dev-tenant-1/stores/dev-store-1/serviceshipments", {}, 501, "ErrNotImplemented", "listServiceShipments"},
        // A literal segment wins over a placeholder: "access" is its own operation.
        {"GET", "/tenants/dev-tenant-1/stores/dev-store-1/warehouses/access", {}, 200, "", "warehouseAccessUid"},
    };
    for (const Case &c : cases) {
        const Reply reply = send(c.method, c.path, c.body, access);
        EXPECT_EQ(reply.status, c.status) << c.path.toStdString() << ' ' << reply.raw.toStdString();
        EXPECT_EQ(reply.code(), c.code) << reply.raw.toStdString();
        EXPECT_TRUE(reply.raw.contains(c.messagePart)) << reply.raw.toStdString();
    }
    EXPECT_EQ(backend.appliedWrites("createOrderItem"), 1);
    EXPECT_TRUE(backend.unservedOperations().contains("listServiceShipments"));
    EXPECT_FALSE(backend.unservedOperations().contains("createOrderSettlement"));
}

TEST_F(DevBackendOrderTest, ABodyNestedTooDeepIsRefusedAndTheStandInKeepsServing) {
    EXPECT_EQ(jsonNestingDepth(R"({"a":"[[[[","b":[{"c":"\"]"}]})"), 3);
    const QByteArray deep = QByteArray(60000, '[') + QByteArray(60000, ']');
    for (const QString &path : {itemsPath(), QString("/device/DEVCODE1/link")}) {
        const Reply reply = send("POST", path, deep, access);
        EXPECT_EQ(reply.status, 400) << path.toStdString();
        EXPECT_TRUE(reply.raw.contains("256")) << reply.raw.toStdString();
    }
    // Exactly at the bound still reads (and is then the wrong shape).
    const QByteArray atBound = QByteArray(256, '[') + QByteArray(256, ']');
    const Reply bounded = send("POST", itemsPath(), atBound, access);
    EXPECT_EQ(bounded.status, 400);
    EXPECT_FALSE(bounded.raw.contains("256")) << bounded.raw.toStdString();
    EXPECT_EQ(send("POST", itemsPath(), lineBody(), access).status, 200);
}

TEST_F(DevBackendOrderTest, FaultsOnCueFailDelayHoldAndDropTheNextMatchingRequests) {
    // fail: the handler does not run.
    backend.failNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/items", 503, "ErrBusy", "Try later");
    const Reply failed = send("POST", itemsPath(), lineBody(), access);
    EXPECT_EQ(failed.status, 503);
    EXPECT_EQ(failed.code(), "ErrBusy");
    EXPECT_EQ(backend.appliedWrites("createOrderItem"), 0);

    // delay: the answer waits for the fake clock.
    backend.delayNext("GET", "/tenants/{t}/stores/{s}/orders/{o}", 2000);
    const int timersBefore = clock.pendingTimers();
    QNetworkRequest request(QUrl(backend.baseUrl().chopped(3) + ordersPath() + "/" + orderUid));
    request.setRawHeader("Authorization", "Bearer " + access.toLatin1());
    std::unique_ptr<QNetworkReply> late(network.get(request));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.pendingTimers() == timersBefore + 1; }, 5000));
    QTest::qWait(20);
    EXPECT_FALSE(late->isFinished());
    clock.advance(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return late->isFinished(); }, 5000));
    EXPECT_EQ(late->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    // hold: a newer answer overtakes the held one.
    HeldAnswer held = backend.holdNext("POST", "/tenants/{t}/stores/{s}/orders/{o}/items");
    QNetworkRequest post(QUrl(backend.baseUrl().chopped(3) + itemsPath()));
    post.setRawHeader("Authorization", "Bearer " + access.toLatin1());
    post.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> first(network.post(post, lineBody("100")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.caught(); }, 5000));
    EXPECT_EQ(send("POST", itemsPath(), lineBody("200"), access).status, 200);
    EXPECT_FALSE(first->isFinished());
    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isFinished(); }, 5000));
    EXPECT_EQ(first->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

    // drop: the change is kept, the connection closes before any status line. Sent by hand, since
    // Qt's network access sends a POST again by itself when a kept connection closes.
    backend.dropAnswerAfterApply("POST", "/tenants/{t}/stores/{s}/orders/{o}/items");
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, backend.port());
    ASSERT_TRUE(raw.waitForConnected(5000));
    const QByteArray body = lineBody("300");
    raw.write("POST " + itemsPath().toLatin1() + " HTTP/1.1\r\nHost: localhost\r\nAuthorization: Bearer " +
              access.toLatin1() + "\r\nContent-Type: application/json\r\nContent-Length: " +
              QByteArray::number(body.size()) + "\r\n\r\n" + body);
    ASSERT_TRUE(QTest::qWaitFor([&] { return raw.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_TRUE(raw.readAll().isEmpty());
    EXPECT_EQ(backend.appliedWrites("createOrderItem"), 3);
    EXPECT_EQ(backend.tenant().order(orderUid)->items.size(), 3);
    EXPECT_EQ(send("POST", itemsPath(), lineBody(), access).status, 200) << "one request only";
}

TEST(DevBackendFaultText, ReadsTheCommandLineFormAndRefusesOthers) {
    DevBackend backend;
    struct Case {
        const char *spec;
        bool accepted;
    };
    const Case cases[] = {
        {"POST /tenants/{t}/stores/{s}/orders/{o}/settlements=drop-after-apply:1", true},
        {"GET /health=fail:503", true},
        {"GET /health=fail:503:2", true},
        {"GET /device=delay:1500", true},
        {"GET /health=fail", false},
        {"GET /health=fail:200", false},
        {"FETCH /health=fail:503", false},
        {"GET /health=explode:1", false},
        {"GET /health", false},
    };
    for (const Case &c : cases) {
        QString why;
        EXPECT_EQ(backend.addFault(c.spec, &why), c.accepted) << c.spec;
        EXPECT_EQ(why.isEmpty(), c.accepted) << why.toStdString();
    }
}

TEST(DemoTenantSeed, TheInstalledSeedHoldsTheDemoTenant) {
    DevBackend backend;
    const DemoTenant &t = backend.tenant();
    EXPECT_GE(t.products.size(), 40);
    EXPECT_EQ(t.groups.size(), 5);
    EXPECT_EQ(t.customers.size(), 3);
    EXPECT_EQ(t.paymentMethods.size(), 4);
    int withAddons = 0, packages = 0, serialNumbered = 0;
    for (const DemoProduct &p : t.products) {
        withAddons += !p.addonUids.isEmpty();
        if (p.record.productType == api::ProductTypeENUM::packageFixed) {
            ++packages;
            EXPECT_EQ(p.packageSlots.size(), 2);
        }
        serialNumbered += p.record.serialNoRequired == api::SerialNoRequiredENUM::onSale;
        for (const auto &gtin : p.record.gtins) EXPECT_TRUE(isValidEan13(gtin.gtin)) << gtin.gtin.toStdString();
    }
    EXPECT_EQ(withAddons, 1);
    EXPECT_EQ(packages, 1);
    EXPECT_EQ(serialNumbered, 1);
}

TEST(DemoTenantSeed, ItsOrdersAreCreditedInAnotherStoreAndTheLinksPointBothWays) {
    EXPECT_TRUE(DevBackend().tenant().orders.isEmpty()) << "tests start without orders";
    DevBackendScript script;
    script.seedOrders = true;
    DevBackend backend(script);
    DemoTenant &t = backend.tenant();
    // The seed's six, then the three whose lines wait to be bought in.
    ASSERT_EQ(t.orders.size(), 9);
    EXPECT_EQ(t.orders.first().storeUid, t.storeUid);
    EXPECT_EQ(t.orders.last().orderUid, "dev-order-request-3");
    // The invoice order's receipt carries its invoice settlement of 1 500,00.
    const api::OrderResponseSchema *invoiced = t.order("dev-order-invoice-1");
    ASSERT_TRUE(invoiced);
    ASSERT_EQ(invoiced->settlements.size(), 1);
    EXPECT_EQ(invoiced->settlements[0].settlementCode, "INVOICE");
    EXPECT_EQ(invoiced->settlements[0].amount, 150000);
    const auto invoiceReceipt = std::find_if(t.receipts.begin(), t.receipts.end(), [](const api::ReceiptResponseSchema &r) {
        return r.orderUid == "dev-order-invoice-1";
    });
    ASSERT_NE(invoiceReceipt, t.receipts.end());
    ASSERT_EQ(invoiceReceipt->settlements.size(), 1);
    EXPECT_EQ(invoiceReceipt->settlements[0].state, api::SettlementStateENUM::complete);
    int links = 0;
    for (const api::OrderResponseSchema &order : t.orders) {
        for (const api::OrderItemResponseSchema &line : order.items) {
            for (const api::OrderLinkTypeSchema &link : line.orderLinks) {
                ++links;
                const api::OrderResponseSchema *other = t.order(link.orderUid);
                ASSERT_TRUE(other) << link.orderUid.toStdString();
                EXPECT_EQ(other->storeUid, link.storeUid);
                EXPECT_EQ(other->orderNumber, link.orderNumber);
                EXPECT_NE(other->storeUid, order.storeUid) << "credited in another store";
                EXPECT_TRUE(other->storeUid == t.storeUid || t.otherStores.contains(other->storeUid));
                const auto back = std::find_if(other->items.begin(), other->items.end(), [&](const auto &l) {
                    return l.orderItemUid == link.orderItemUid;
                });
                ASSERT_NE(back, other->items.end());
                EXPECT_EQ(back->productUid, line.productUid);
                EXPECT_TRUE(std::any_of(back->orderLinks.begin(), back->orderLinks.end(), [&](const auto &b) {
                    return b.orderUid == order.orderUid && b.orderItemUid == line.orderItemUid &&
                           b.type == api::OrderLinkTypeResponseENUM::credit;
                }));
            }
        }
    }
    EXPECT_EQ(links, 4);
}

TEST(DemoTenantSeed, APaidOrderHasItsReceiptAndAnOpenOrderNamesAnotherTillOfTheStore) {
    DevBackendScript script;
    script.seedOrders = true;
    DevBackend backend(script);
    DemoTenant &t = backend.tenant();
    const api::OrderResponseSchema *sold = t.order("dev-order-sold-1");
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->settleState, api::OrderSettleStateENUM::complete);
    EXPECT_EQ(sold->orderState, api::OrderOrderStateENUM::complete);
    ASSERT_EQ(sold->settlements.size(), 1);
    EXPECT_EQ(sold->settlements[0].amount, sold->orderTotals.grandTotal);
    const auto receipt = std::find_if(t.receipts.begin(), t.receipts.end(),
                                      [&](const auto &r) { return r.orderUid == sold->orderUid; });
    ASSERT_NE(receipt, t.receipts.end());
    for (const auto &line : sold->items) EXPECT_EQ(line.orderReceiptUid, receipt->orderReceiptUid);

    const api::OrderResponseSchema *outlet = t.order("dev-order-outlet-1");
    ASSERT_TRUE(outlet);
    EXPECT_EQ(outlet->storeName, "Demo Outlet");
    EXPECT_EQ(outlet->settleState, api::OrderSettleStateENUM::complete);

    const api::OrderResponseSchema *open = t.order("dev-order-open-front-2");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->orderState, api::OrderOrderStateENUM::open);
    EXPECT_EQ(open->tillUid, "dev-till-front-2");
    EXPECT_EQ(t.otherTills.value("dev-till-front-2"), std::make_pair(QString("Front"), qint64(2)));
}

TEST(DemoTenantSeed, RefusesASeedThatDoesNotLoadWithItsPlace) {
    const DevBackendScript script;
    const auto errorOf = [&](const QByteArray &text) {
        try {
            DemoTenant::fromSeedText(text, "seed.json", script);
        } catch (const SeedError &e) {
            return e.message();
        }
        return QString();
    };
    const QByteArray base = R"({"warehouses":[],"productGroups":[{"uid":"g","name":"G"}],"customers":[],"paymentMethods":[],
"products":[PRODUCT]})";
    const auto with = [&](const QByteArray &product) { return QByteArray(base).replace("PRODUCT", product); };
    EXPECT_EQ(errorOf(with(R"({"sku":"A-1","name":"A","group":"g","price":100,"barcodes":["7038010000010"]})")), QString());
    struct Case {
        QByteArray text;
        const char *wanted;
    };
    const Case cases[] = {
        {"{\n\"warehouses\": [],\n\"products\": [,]\n}", "seed.json:3:"},
        {with(R"({"sku":"A-1","name":"A","group":"g"})"), "product A-1 has no price"},
        {with(R"({"sku":"A-1","name":"A","group":"g","price":"1"})"), "product A-1: price is not a whole number"},
        {with(R"({"sku":"A-1","name":"A","group":"g","price":100,"barcodes":["7038010000011"]})"), "7038010000011"},
        {with(R"({"sku":"A-1","name":"A","group":"nope","price":100})"), "no product group nope"},
        {with(R"({"sku":"A-1","name":"A","group":"g","price":1},{"sku":"A-1","name":"B","group":"g","price":1})"),
         "product A-1 is there twice"},
    };
    for (const Case &c : cases) {
        const QString error = errorOf(c.text);
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.wanted))) << error.toStdString() << " / " << c.wanted;
    }
}

TEST(DemoTenantSeed, Ean13CheckDigits) {
    const std::pair<const char *, bool> cases[] = {
        {"7038010000010", true}, {"4006381333931", true}, {"4006381333932", false},
        {"400638133393", false}, {"400638133393a", false}, {"40063813339310", false},
    };
    for (const auto &[code, valid] : cases) EXPECT_EQ(isValidEan13(code), valid) << code;
}

TEST(DevBackendListen, RefusesAPortThatIsTakenOnEitherAddress) {
    DevBackend first;
    ASSERT_TRUE(first.listen());
    DevBackend second;
    EXPECT_FALSE(second.listen(first.port()));
}

} // namespace
