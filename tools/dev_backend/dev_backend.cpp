// The stand-in backend: serving declared operations, reading their bodies, its tokens and faults.
#include "dev_backend/dev_backend.h"

#include "api/gen/schema_runtime.h"
#include "core/time_source.h"
#include "dev_backend/declared_operations.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/request_body.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <nlohmann/json.hpp>

#ifndef PALVIK_DEV_BACKEND_SEED
#define PALVIK_DEV_BACKEND_SEED ""
#endif

namespace palvik::devbackend {

namespace {

using Json = nlohmann::ordered_json;

const char *const issuer = "palvik-dev-backend";
constexpr auto base64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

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

BackendAnswer unauthorized(const QString &message) {
    return BackendAnswer::error(401, QStringLiteral("ErrUnauthorized"), message);
}

// Which token a declared path wants: none for the link and the renewal, the device token for the
// device's own calls, the user's everywhere else.
std::optional<DevBackend::TokenKind> tokenFor(const QString &path) {
    if (path == u"/device/{deviceCode}/link" || path == u"/device/token") return std::nullopt;
    if (path.startsWith(u"/device") || path == u"/account" || path == u"/health")
        return DevBackend::TokenKind::device;
    return DevBackend::TokenKind::access;
}

QString withoutDollar(const char *name) { return QString::fromLatin1(name).remove(u'$'); }

} // namespace

const DeclaredOperation *findDeclaredOperation(const char *name) {
    for (const DeclaredOperation &op : declaredOperations())
        if (qstrcmp(op.name, name) == 0) return &op;
    return nullptr;
}

std::optional<QString> Call::query(const char *key) const {
    // The client writes a blank as "+" (a plus itself goes as %2B); QUrlQuery would keep it.
    QString raw = request.query;
    raw.replace(u'+', QStringLiteral("%20"));
    const QUrlQuery items(raw);
    const QString name = QString::fromLatin1(key);
    if (!items.hasQueryItem(name)) return std::nullopt;
    return items.queryItemValue(name, QUrl::FullyDecoded);
}

DevBackend::DevBackend(DevBackendScript script, TimeSource *clock)
    : script_(std::move(script)), clock_(clock) {
    if (script_.seedFile.isEmpty()) script_.seedFile = QString::fromUtf8(PALVIK_DEV_BACKEND_SEED);
    tenant_ = std::make_unique<DemoTenant>(DemoTenant::fromSeedFile(script_.seedFile, script_));
    server_.setClock(clock_);
    addDeviceRoutes(*this);
    addProductRoutes(*this);
    addOrderRoutes(*this);
    addOrderCreditRoutes(*this);
    addSettlementRoutes(*this);
    addCustomerRoutes(*this);
    addCustomerContactRoutes(*this);
    addDeliveryRoutes(*this);
    addDeliveryTimeslotRoutes(*this);
    addGiftcardRoutes(*this);
    addNotificationRoutes(*this);
    addTillRoutes(*this);
    addPurchasingRoutes(*this);
    addPricelistRoutes(*this);
    addCampaignRoutes(*this);
    addReportRoutes(*this);
    addOrderHandlingRoutes(*this);
    addCarrierRoutes(*this);
    addStockHistoryRoutes(*this);
    addLabelPrintRoutes(*this);
    addRmaRoutes(*this);
    addInternalPurchaseRoutes(*this);
    serveTheRestAsNotImplemented();
}

DevBackend::~DevBackend() = default;

bool DevBackend::listen(quint16 port) { return server_.listen(port); }

QString DevBackend::baseUrl() const { return QStringLiteral("http://localhost:%1/vx").arg(port()); }

QString DevBackend::ipv6BaseUrl() const { return QStringLiteral("http://[::1]:%1/vx").arg(port()); }

QString DevBackend::wrongPinMessage() { return QStringLiteral("Wrong PIN"); }

QString DevBackend::wrongLinkMessage() { return QStringLiteral("Wrong user code or PIN"); }

TimeSource &DevBackend::clock() const { return clock_ ? *clock_ : TimeSource::current(); }

void DevBackend::serve(const char *operation, CallHandler handler) {
    serveDeclared(operation, nullptr,
                  [handler = std::move(handler)](const Call &call, const api::Json *) { return handler(call); });
}

void DevBackend::serveBody(const char *operation, const char *bodyRecord,
                           std::function<BackendAnswer(const Call &, const api::Json &)> handler) {
    serveDeclared(operation, bodyRecord,
                  [handler = std::move(handler)](const Call &call, const api::Json *body) {
                      return handler(call, *body);
                  });
}

void DevBackend::serveDeclared(const char *operation, const char *bodyRecord,
                               std::function<BackendAnswer(const Call &, const api::Json *)> handler) {
    const DeclaredOperation *op = findDeclaredOperation(operation);
    // Misspelt names and wrong body records are the stand-in's own faults: stop at once.
    if (!op) qFatal("The stand-in serves %s, which the client does not declare", operation);
    const bool declaresBody = op->bodyRecord && qstrcmp(op->bodyRecord, "bytes") != 0;
    if (declaresBody != (bodyRecord != nullptr) || (bodyRecord && withoutDollar(bodyRecord) != op->bodyRecord))
        qFatal("The stand-in reads the body of %s as %s, which declares %s", operation,
               bodyRecord ? bodyRecord : "none", op->bodyRecord ? op->bodyRecord : "none");
    const QString name = QString::fromLatin1(op->name);
    served_ << name;
    const QString path = QString::fromLatin1(op->path);
    const std::optional<TokenKind> token = tokenFor(path);
    const bool write = qstrcmp(op->method, "GET") != 0;
    server_.route(op->method, path,
                  [this, name, token, write, declaresBody,
                   handler = std::move(handler)](const BackendRequest &request, const PathParams &params) {
                      if (token) {
                          if (auto refused = refusal(request, *token)) return *refused;
                      }
                      if (token == TokenKind::access) {
                          if (params.contains(QStringLiteral("tenantUid")) &&
                              params.value(QStringLiteral("tenantUid")) != script_.tenantUid)
                              return BackendAnswer::error(404, QStringLiteral("ErrTenantNotFound"),
                                                          QStringLiteral("No such tenant"));
                          if (params.contains(QStringLiteral("storeUid")) &&
                              params.value(QStringLiteral("storeUid")) != script_.storeUid &&
                              !script_.otherStoreUids.contains(params.value(QStringLiteral("storeUid"))) &&
                              !tenant_->otherStores.contains(params.value(QStringLiteral("storeUid"))))
                              return BackendAnswer::error(404, QStringLiteral("ErrStoreNotFound"),
                                                          QStringLiteral("No such store"));
                      }
                      const Call call{request, params};
                      BackendAnswer answer;
                      try {
                          if (declaresBody) {
                              const Json body = parseBody(request.body);
                              answer = handler(call, &body);
                          } else {
                              answer = handler(call, nullptr);
                          }
                      } catch (const BadBodyError &e) {
                          return badRequest(e.message());
                      } catch (const api::SchemaReadError &e) {
                          return badRequest(e.message());
                      }
                      if (write && answer.status >= 200 && answer.status < 300) ++applied_[name];
                      return answer;
                  });
}

void DevBackend::userRoute(QByteArray method, QString pattern, CallHandler handler) {
    server_.route(std::move(method), std::move(pattern),
                  [this, handler = std::move(handler)](const BackendRequest &request, const PathParams &params) {
                      if (auto refused = refusal(request, TokenKind::access)) return *refused;
                      if (params.value(QStringLiteral("tenantUid"), script_.tenantUid) != script_.tenantUid)
                          return BackendAnswer::error(404, QStringLiteral("ErrTenantNotFound"),
                                                      QStringLiteral("No such tenant"));
                      return handler(Call{request, params});
                  });
}

void DevBackend::serveTheRestAsNotImplemented() {
    for (const DeclaredOperation &op : declaredOperations()) {
        const QString name = QString::fromLatin1(op.name);
        if (served_.contains(name)) continue;
        served_ << name;
        notImplemented_ << name;
        server_.route(op.method, QString::fromLatin1(op.path), [name](const BackendRequest &, const PathParams &) {
            return BackendAnswer::error(501, QStringLiteral("ErrNotImplemented"),
                                        QStringLiteral("The stand-in backend does not serve ") + name);
        });
    }
}


void DevBackend::failNext(QByteArray method, QString pattern, int status, QString code, QString message,
                          int times) {
    server_.failNext(std::move(method), std::move(pattern), status, std::move(code), std::move(message), times);
}

void DevBackend::delayNext(QByteArray method, QString pattern, qint64 milliseconds, int times) {
    server_.delayNext(std::move(method), std::move(pattern), milliseconds, times);
}

HeldAnswer DevBackend::holdNext(QByteArray method, QString pattern) {
    return server_.holdNext(std::move(method), std::move(pattern));
}

void DevBackend::dropAnswerAfterApply(QByteArray method, QString pattern, int times) {
    server_.dropAnswerAfterApply(std::move(method), std::move(pattern), times);
}

bool DevBackend::addFault(const QString &spec, QString *error) {
    static const QRegularExpression form(
        QStringLiteral("^(GET|POST|PUT|DELETE|PATCH) (/\\S*)=(drop-after-apply|fail|delay)(?::(\\d+))?(?::(\\d+))?$"));
    const QRegularExpressionMatch m = form.match(spec.trimmed());
    const auto fail = [&](const QString &why) {
        if (error) *error = QStringLiteral("not a fault: \"%1\" (%2)").arg(spec, why);
        return false;
    };
    if (!m.hasMatch())
        return fail(QStringLiteral("want \"METHOD /path=drop-after-apply[:times]\", \"…=fail:status[:times]\" "
                                   "or \"…=delay:milliseconds[:times]\""));
    const QByteArray method = m.captured(1).toLatin1();
    const QString path = m.captured(2);
    const QString kind = m.captured(3);
    const bool hasArg = m.hasCaptured(4), hasTimes = m.hasCaptured(5);
    if (kind == u"drop-after-apply") {
        if (hasTimes) return fail(QStringLiteral("drop-after-apply takes only a count"));
        dropAnswerAfterApply(method, path, hasArg ? m.captured(4).toInt() : 1);
        return true;
    }
    if (!hasArg) return fail(kind + QStringLiteral(" needs a value"));
    const int times = hasTimes ? m.captured(5).toInt() : 1;
    if (kind == u"fail") {
        const int status = m.captured(4).toInt();
        if (status < 400 || status > 599) return fail(QStringLiteral("the status must be 400 to 599"));
        failNext(method, path, status, QStringLiteral("ErrInjectedFault"), QStringLiteral("Injected fault"), times);
    } else {
        delayNext(method, path, m.captured(4).toLongLong(), times);
    }
    return true;
}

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

qint64 DevBackend::nowSeconds() const { return clock().nowMicrosecondsSinceEpoch() / 1000000; }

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

QString DevBackend::issueRefreshToken() {
    const QString token = QStringLiteral("dev-refresh-%1").arg(++serial_);
    refreshTokens_ << token;
    issued_ << token;
    return token;
}

bool DevBackend::knowsRefreshToken(const QString &token) const {
    return !token.isEmpty() && (token == script_.deviceIdentifier || refreshTokens_.contains(token));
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

} // namespace palvik::devbackend
