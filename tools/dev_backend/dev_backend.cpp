// The default script of the stand-in backend: its routes, its records and its tokens.
#include "dev_backend/dev_backend.h"

#include "api/gen/account_login_response.h"
#include "api/gen/delivery_provider_list_response.h"
#include "api/gen/delivery_provider_method_list_response.h"
#include "api/gen/device_authorization_token_response.h"
#include "api/gen/device_info_response_schema.h"
#include "api/gen/device_link_response_schema.h"
#include "api/gen/device_user_list_response.h"
#include "api/gen/handling_list_response.h"
#include "api/gen/health_status_response.h"
#include "core/time_source.h"

#include <nlohmann/json.hpp>

namespace palvik::devbackend {

namespace {

using Json = nlohmann::ordered_json;

const char *const issuer = "palvik-dev-backend";
constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// A fixed instant for the records' creation and change times: 2025-01-06 09:00 UTC.
const DateTime recordTime = DateTime::fromMicrosecondsSinceEpoch(1736154000000000LL, true);

template <typename Record> BackendAnswer ok(const Record &record) {
    return BackendAnswer::json(200, QByteArray::fromStdString(record.toJson().dump()));
}

// The request body as a JSON object; a body that is not one gives an empty object.
Json bodyObject(const BackendRequest &request) {
    Json body = Json::parse(request.body.constBegin(), request.body.constEnd(), nullptr, false);
    return body.is_object() ? body : Json::object();
}

QString textMember(const Json &object, const char *key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The claims of a JWT-shaped token, or an empty object when it has not that shape.
Json claimsOf(const QByteArray &token) {
    const QList<QByteArray> parts = token.split('.');
    if (parts.size() != 3) return Json::object();
    const auto decoded =
        QByteArray::fromBase64Encoding(parts[1], base64Url | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return Json::object();
    Json claims = Json::parse(decoded.decoded.constBegin(), decoded.decoded.constEnd(), nullptr, false);
    return claims.is_object() ? claims : Json::object();
}

api::Paging pagingOf(qsizetype count) {
    api::Paging paging;
    paging.pageNumber = 1;
    paging.pageSize = 100;
    paging.totalCount = count;
    return paging;
}

BackendAnswer unauthorized(const QString &message) {
    return BackendAnswer::error(401, QStringLiteral("ErrUnauthorized"), message);
}

} // namespace

DevBackend::DevBackend(DevBackendScript script, TimeSource *clock)
    : script_(std::move(script)), clock_(clock) {
    addRoutes();
}

DevBackend::~DevBackend() = default;

bool DevBackend::listen(quint16 port) { return server_.listen(port); }

QString DevBackend::baseUrl() const { return QStringLiteral("http://localhost:%1/vx").arg(port()); }

QString DevBackend::ipv6BaseUrl() const { return QStringLiteral("http://[::1]:%1/vx").arg(port()); }

QString DevBackend::wrongPinMessage() { return QStringLiteral("Wrong PIN"); }

QString DevBackend::wrongLinkMessage() { return QStringLiteral("Wrong user code or PIN"); }

void DevBackend::refuseNextLink(int status, const QString &code, const QString &message) {
    server_.override("POST", QStringLiteral("/device/{code}/link"),
                     [=](const BackendRequest &, const PathParams &) {
                         return BackendAnswer::error(status, code, message);
                     });
}

void DevBackend::refuseNextLogin() {
    // Still behind the device token check, as the real sign-in is.
    server_.override("POST", QStringLiteral("/account"),
                     [this](const BackendRequest &request, const PathParams &) {
                         if (auto refused = refusal(request, TokenKind::device)) return *refused;
                         return BackendAnswer::error(401, QStringLiteral("ErrWrongPin"), wrongPinMessage());
                     });
}

qint64 DevBackend::nowSeconds() const {
    const TimeSource &clock = clock_ ? *clock_ : TimeSource::current();
    return clock.nowMicrosecondsSinceEpoch() / 1000000;
}

QString DevBackend::issueToken(TokenKind kind, qint64 lifetimeSeconds) {
    const qint64 now = nowSeconds();
    const Json header = {{"alg", "none"}, {"typ", "JWT"}};
    const Json claims = {
        {"iss", issuer},
        {"sub", (kind == TokenKind::device ? script_.deviceUid : script_.tenantUserUid).toStdString()},
        {"typ", kind == TokenKind::device ? "device" : "access"},
        {"jti", ++serial_},
        {"iat", now},
        {"exp", now + lifetimeSeconds}};
    // Signatures are never checked here; the part is there for the shape.
    const QByteArray token = QByteArray::fromStdString(header.dump()).toBase64(base64Url) + '.' +
                             QByteArray::fromStdString(claims.dump()).toBase64(base64Url) + '.' +
                             QByteArray("dev-signature").toBase64(base64Url);
    issued_ << QString::fromLatin1(token);
    (kind == TokenKind::device ? lastDeviceToken_ : lastAccessToken_) = issued_.last();
    return issued_.last();
}

std::optional<BackendAnswer> DevBackend::refusal(const BackendRequest &request, TokenKind kind) const {
    const QByteArray authorization = request.header("Authorization").value_or(QByteArray());
    if (!authorization.startsWith("Bearer ")) return unauthorized(QStringLiteral("No bearer token"));
    // Told apart by their claims rather than by a list of those issued, so that a device linked
    // before the stand-in was last started stays linked.
    const Json claims = claimsOf(authorization.mid(7));
    const char *const wanted = kind == TokenKind::device ? "device" : "access";
    if (claims.value("iss", std::string()) != issuer || claims.value("typ", std::string()) != wanted ||
        !claims.contains("exp") || !claims["exp"].is_number_integer())
        return unauthorized(kind == TokenKind::device
                                ? QStringLiteral("Not a device token of this backend")
                                : QStringLiteral("Not an access token of this backend"));
    if (claims["exp"].get<qint64>() > nowSeconds()) return std::nullopt;
    if (kind == TokenKind::device)
        return BackendAnswer::error(401, QStringLiteral("RequestDeviceTokenRefresh"),
                                    QStringLiteral("The device token has expired"));
    return unauthorized(QStringLiteral("The access token has expired"));
}

void DevBackend::deviceRoute(QByteArray method, QString pattern, RouteHandler handler) {
    server_.route(
        std::move(method), std::move(pattern),
        [this, handler = std::move(handler)](const BackendRequest &request, const PathParams &params) {
            if (auto refused = refusal(request, TokenKind::device)) return *refused;
            return handler(request, params);
        });
}

void DevBackend::userRoute(QByteArray method, QString pattern, RouteHandler handler) {
    server_.route(
        std::move(method), std::move(pattern),
        [this, handler = std::move(handler)](const BackendRequest &request, const PathParams &params) {
            if (auto refused = refusal(request, TokenKind::access)) return *refused;
            if (params.contains(QStringLiteral("tenantUid")) &&
                params.value(QStringLiteral("tenantUid")) != script_.tenantUid)
                return BackendAnswer::error(404, QStringLiteral("ErrTenantNotFound"),
                                            QStringLiteral("No such tenant"));
            if (params.contains(QStringLiteral("storeUid")) &&
                params.value(QStringLiteral("storeUid")) != script_.storeUid)
                return BackendAnswer::error(404, QStringLiteral("ErrStoreNotFound"),
                                            QStringLiteral("No such store"));
            return handler(request, params);
        });
}

void DevBackend::addRoutes() {
    // The reachability probe asks the address itself.
    server_.route("HEAD", QStringLiteral("/"), [](const BackendRequest &, const PathParams &) {
        return BackendAnswer{200, {}};
    });

    server_.route("POST", QStringLiteral("/device/{code}/link"),
                  [this](const BackendRequest &request, const PathParams &params) {
                      if (params.value(QStringLiteral("code")) != script_.deviceCode)
                          return BackendAnswer::error(404, QStringLiteral("ErrDeviceNotFound"),
                                                      QStringLiteral("No device has this code"));
                      const Json body = bodyObject(request);
                      if (textMember(body, "appId").isEmpty())
                          return BackendAnswer::error(400, QStringLiteral("ErrBadRequest"),
                                                      QStringLiteral("appId is missing"));
                      if (textMember(body, "userCode") != script_.userCode ||
                          textMember(body, "password") != script_.pin)
                          return BackendAnswer::error(401, QStringLiteral("ErrWrongCredentials"),
                                                      wrongLinkMessage());
                      api::DeviceLinkResponseSchema link;
                      link.expires = script_.deviceTokenSeconds;
                      link.token = issueToken(TokenKind::device, script_.deviceTokenSeconds);
                      link.refreshToken = QStringLiteral("dev-refresh-%1").arg(++serial_);
                      refreshTokens_ << link.refreshToken;
                      issued_ << link.refreshToken;
                      return ok(link);
                  });

    server_.route(
        "POST", QStringLiteral("/device/token"), [this](const BackendRequest &request, const PathParams &) {
            const Json body = bodyObject(request);
            const QString refreshToken = textMember(body, "refreshToken");
            if (refreshToken.isEmpty() ||
                (refreshToken != script_.deviceIdentifier && !refreshTokens_.contains(refreshToken)))
                return unauthorized(QStringLiteral("Unknown refresh token"));
            api::DeviceAuthorizationTokenResponse answer;
            answer.expires = script_.deviceTokenSeconds;
            answer.token = issueToken(TokenKind::device, script_.deviceTokenSeconds);
            answer.token_type = QStringLiteral("Bearer");
            return ok(answer);
        });

    deviceRoute("GET", QStringLiteral("/device"), [this](const BackendRequest &, const PathParams &) {
        api::DeviceInfoResponseSchema device;
        device.deviceIdentifier = script_.deviceIdentifier;
        device.deviceUid = script_.deviceUid;
        device.name = script_.deviceName;

        api::TenantResponseSchema &tenant = device.tenantInfo;
        tenant.tenantUid = script_.tenantUid;
        tenant.name = script_.tenantName;
        tenant.countryCode = QStringLiteral("NO");
        tenant.languageCode = QStringLiteral("en");
        tenant.timezone = QStringLiteral("Europe/Oslo");
        tenant.createdAt = recordTime;
        tenant.lastModifiedAt = recordTime;
        tenant.settings.autoLogout = 0; // no automatic sign-out
        tenant.currency.code = QStringLiteral("NOK");
        tenant.currency.name = QStringLiteral("Norwegian krone");
        tenant.currency.symbol = QStringLiteral("kr");
        tenant.currency.symbolPosition = QStringLiteral("before");
        tenant.currency.decimalSeparator = QStringLiteral(",");
        tenant.currency.thousandSeparator = QStringLiteral(" ");

        api::StoreResponseSchema store;
        store.storeUid = script_.storeUid;
        store.name = script_.storeName;
        store.countryCode = QStringLiteral("NO");
        store.city = QStringLiteral("Oslo");
        store.isActive = true;
        store.createdAt = recordTime;
        store.lastModifiedAt = recordTime;
        device.storeInfo = store;

        api::DeviceCurrencyDenominationSchema coin;
        coin.currencyCode = QStringLiteral("NOK");
        coin.denomination = 100;
        device.currencyDenominations = {coin};
        // No till: tillInfo stays empty.
        return ok(device);
    });

    deviceRoute("GET", QStringLiteral("/device/users"), [this](const BackendRequest &, const PathParams &) {
        api::DeviceUserResponseSchema user;
        user.accountType = api::TenantAccountTypeENUM::full;
        user.displayName = script_.userDisplayName;
        user.firstname = QStringLiteral("Demo");
        user.lastname = QStringLiteral("User");
        user.lastAccessed = recordTime;
        user.tenantUserUid = script_.tenantUserUid;
        user.userCode = script_.userCode;
        user.languageCode = QStringLiteral("en");
        api::DeviceUserListResponse page;
        page.items = {user};
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    deviceRoute(
        "POST", QStringLiteral("/account"), [this](const BackendRequest &request, const PathParams &) {
            const Json body = bodyObject(request);
            if (textMember(body, "userCode") != script_.userCode)
                return BackendAnswer::error(401, QStringLiteral("ErrUserNotFound"),
                                            QStringLiteral("Unknown user code"));
            if (textMember(body, "password") != script_.pin)
                return BackendAnswer::error(401, QStringLiteral("ErrWrongPin"), wrongPinMessage());
            api::AccountLoginResponse login;
            login.accessToken = issueToken(TokenKind::access, script_.accessTokenSeconds);
            api::TenantUserResponseSchema &user = login.tenantUser;
            user.accountType = api::TenantAccountTypeENUM::full;
            user.status = api::TenantUserStatusENUM::active;
            user.tenantRole = api::TenantRoleENUM::admin;
            user.tenantUid = script_.tenantUid;
            user.tenantName = script_.tenantName;
            user.tenantUserUid = script_.tenantUserUid;
            user.userCode = script_.userCode;
            user.displayName = script_.userDisplayName;
            user.firstname = QStringLiteral("Demo");
            user.lastname = QStringLiteral("User");
            user.languageCode = QStringLiteral("en");
            user.defaultStoreUid = script_.storeUid;
            user.createdAt = recordTime;
            user.lastAccessed = recordTime;
            user.lastModifiedAt = recordTime;
            const QList<QString> rights = {QStringLiteral("PAYMENT"), QStringLiteral("PURCHASE_ORDER"),
                                           QStringLiteral("CUSTOMER_DELETE")};
            user.permissions.tenant = rights;
            api::StorePermissionResponseSchema inStore;
            inStore.store.storeUid = script_.storeUid;
            inStore.store.name = script_.storeName;
            inStore.permissions = rights;
            user.permissions.stores = {inStore};
            return ok(login);
        });

    deviceRoute("GET", QStringLiteral("/health"), [](const BackendRequest &, const PathParams &) {
        api::HealthStatusResponse health;
        health.status = api::HealthStatusENUM::ok;
        health.message = QStringLiteral("Stand-in backend");
        health.environment = api::EnvironmentENUM::developer;
        health.version = QStringLiteral("0.0.0-dev");
        health.buildNumber = QStringLiteral("1");
        health.buildDate = QStringLiteral("2025-01-06");
        return ok(health);
    });

    userRoute("GET", QStringLiteral("/tenants/{tenantUid}/handlings"),
              [](const BackendRequest &, const PathParams &) {
                  api::HandlingListResponse page;
                  const std::pair<const char *, const char *> handlings[] = {
                      {"Gift wrapping", "Wrap the goods before they are handed out"},
                      {"Assembly", "Assemble the product for the customer"},
                  };
                  int n = 0;
                  for (const auto &[name, description] : handlings) {
                      api::HandlingResponseSchema handling;
                      handling.handlingUid = QStringLiteral("dev-handling-%1").arg(++n);
                      handling.name = QString::fromUtf8(name);
                      handling.description = QString::fromUtf8(description);
                      handling.active = true;
                      handling.createdAt = recordTime;
                      handling.lastModifiedAt = recordTime;
                      page.items << handling;
                  }
                  page.paging = pagingOf(page.items.size());
                  return ok(page);
              });

    const auto noTill = [](const BackendRequest &, const PathParams &) {
        return BackendAnswer::error(404, QStringLiteral("ErrTillNotFound"),
                                    QStringLiteral("The device has no till"));
    };
    userRoute("GET", QStringLiteral("/tenants/{tenantUid}/stores/{storeUid}/till/status"), noTill);
    userRoute("GET", QStringLiteral("/tenants/{tenantUid}/stores/{storeUid}/tills/{tillUid}/status"), noTill);

    userRoute("GET", QStringLiteral("/tenants/{tenantUid}/delivery-providers"),
              [](const BackendRequest &, const PathParams &) {
                  api::DeliveryProviderListResponse page;
                  page.paging = pagingOf(0);
                  return ok(page);
              });
    userRoute("GET", QStringLiteral("/tenants/{tenantUid}/delivery-providers/{deliveryProviderUid}/methods"),
              [](const BackendRequest &, const PathParams &) {
                  api::DeliveryProviderMethodListResponse page;
                  page.paging = pagingOf(0);
                  return ok(page);
              });
}

} // namespace palvik::devbackend
