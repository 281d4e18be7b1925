// Masking of secrets before an exchange enters the HTTP log.
#include "http/sanitize_body.h"

#include "api/gen/schema_json.h"
#include "core/json_nesting.h"
#include "http/schema_secret_members.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrlQuery>
#include <cstring>

namespace palvik {

namespace {

const QString kMask = QStringLiteral("******");

const QSet<QString> &secretHeaders() {
    static const QSet<QString> names{QStringLiteral("authorization"), QStringLiteral("proxy-authorization"),
                                     QStringLiteral("cookie"),        QStringLiteral("set-cookie"),
                                     QStringLiteral("x-api-key"),     QStringLiteral("api-key"),
                                     QStringLiteral("x-auth-token")};
    return names;
}

// Member names whose value is masked whole, lower case: the usual credentials, a gift card's
// check code, and every member the schema declarations mark secret (card data of terminal
// callbacks among them).
const QSet<QString> &secretMembers() {
    static const QSet<QString> names = [] {
        QSet<QString> n{
            QStringLiteral("password"),     QStringLiteral("token"),        QStringLiteral("secret"),
            QStringLiteral("secrets"),      QStringLiteral("pin"),          QStringLiteral("accesstoken"),
            QStringLiteral("access_token"), QStringLiteral("refreshtoken"), QStringLiteral("refresh_token"),
            QStringLiteral("devicetoken"),  QStringLiteral("device_token"), QStringLiteral("cvc")};
        for (QStringView s : kSchemaSecretMembers)
            if (!s.isEmpty()) n.insert(s.toString());
        return n;
    }();
    return names;
}

// A key naming a secret in a key-value pair ({"key": "CVC", "value": ...}), a query name or a
// path placeholder: letters and digits only, lower case.
bool namesSecret(const QString &name) {
    QString n;
    for (QChar c : name)
        if (c.isLetterOrNumber()) n += c.toLower();
    if (n.isEmpty()) return false;
    // A gift card's number is enough to spend its balance.
    static const QString exact[] = {QStringLiteral("pin"), QStringLiteral("cvc"), QStringLiteral("cvv"),
                                    QStringLiteral("giftcardnumber")};
    for (const QString &e : exact)
        if (n == e) return true;
    static const QString parts[] = {QStringLiteral("password"), QStringLiteral("secret"),
                                    QStringLiteral("token"), QStringLiteral("apikey"), QStringLiteral("cvc")};
    for (const QString &p : parts)
        if (n.contains(p)) return true;
    return secretMembers().contains(name.toLower());
}

// A map that holds a secret in its "value": its "key" names a secret (a settlement's "REFERENCE"
// is a gift card or store credit number), or its "type" says so.
bool valueIsSecret(const api::Json &map) {
    if (const auto key = map.find("key"); key != map.end() && key->is_string() &&
                                          QString::fromStdString(key->get<std::string>())
                                                  .compare(QLatin1String("REFERENCE"), Qt::CaseInsensitive) == 0)
        return true;
    for (const char *k : {"key", "name", "code"}) {
        const auto it = map.find(k);
        if (it != map.end() && it->is_string() && namesSecret(QString::fromStdString(it->get<std::string>())))
            return true;
    }
    const auto type = map.find("type");
    return type != map.end() && type->is_string() &&
           QString::fromStdString(type->get<std::string>())
                   .compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

HTTPLogBody tooLarge(qsizetype bytes) {
    return HTTPLogBody::plain(QStringLiteral("<body too large to log: %1 bytes>").arg(bytes));
}

HTTPLogBody asJsonBody(const api::Json &value) {
    return HTTPLogBody::json(
        QString::fromStdString(value.dump(-1, ' ', false, api::Json::error_handler_t::replace)));
}

} // namespace

bool isSecretHeader(const QString &name) { return secretHeaders().contains(name.toLower()); }

HttpHeaders redactHeaders(const HttpHeaders &headers) {
    HttpHeaders out;
    for (const auto &[name, value] : headers.entries())
        out.set(name, isSecretHeader(name) ? kMask : maskUrlPasswords(value));
    return out;
}

namespace {

api::Json sanitizeJsonAt(const api::Json &value, std::size_t depth) {
    if ((value.is_object() || value.is_array()) && ++depth > kMaxJsonDepth)
        throw JsonNestingError();
    if (value.is_object()) {
        const bool secretValue = valueIsSecret(value);
        api::Json out = api::Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            if (secretMembers().contains(key.toLower()) || (secretValue && key == QLatin1String("value")))
                out[it.key()] = kMask.toStdString();
            else
                out[it.key()] = sanitizeJsonAt(it.value(), depth);
        }
        return out;
    }
    if (value.is_array()) {
        api::Json out = api::Json::array();
        for (const auto &element : value)
            out.push_back(sanitizeJsonAt(element, depth));
        return out;
    }
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        const QString masked = maskUrlPasswords(text);
        if (masked != text) return masked.toStdString();
    }
    return value;
}

} // namespace

api::Json sanitizeJson(const api::Json &value) { return sanitizeJsonAt(value, 0); }

bool urlCarriesSecretValues(const QUrl &uri) {
    const QStringList segments = uri.path().toLower().split(u'/');
    return segments.contains(QStringLiteral("secrets"));
}

QString maskUrlPasswords(QString text) {
    static const QRegularExpression userInfo(
        QStringLiteral("([A-Za-z][A-Za-z0-9+.-]*://[^/:@\\s]*):[^@/\\s]*@"));
    text.replace(userInfo, QStringLiteral("\\1:") + kMask + u'@');
    return text;
}

QUrl sanitizeUrl(const QUrl &uri) {
    QUrl out = uri;
    if (!out.password().isEmpty()) out.setPassword(kMask);
    if (out.hasQuery()) {
        const QString query = out.query(QUrl::FullyEncoded);
        QStringList pairs = query.split(u'&');
        bool changed = false;
        for (QString &pair : pairs) {
            const qsizetype eq = pair.indexOf(u'=');
            if (eq < 0) continue;
            const QString name = QUrl::fromPercentEncoding(pair.left(eq).toUtf8());
            if (namesSecret(name)) {
                pair = pair.left(eq + 1) + kMask;
                changed = true;
            }
        }
        if (changed) out.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    }
    return out;
}

QUrl maskSecretPathSegments(const QUrl &uri, const QString &pathTemplate) {
    QStringList parts = pathTemplate.split(u'/');
    if (!parts.isEmpty() && parts.first().isEmpty()) parts.removeFirst();
    const QString path = uri.path(QUrl::FullyEncoded);
    QStringList segments = path.split(u'/');
    // The template fits the end of the path; the base address's own segments come before it.
    const qsizetype offset = segments.size() - parts.size();
    if (offset < 0) return uri;
    bool changed = false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.startsWith(u'{') && part.endsWith(u'}') && namesSecret(part.mid(1, part.size() - 2))) {
            segments[offset + i] = kMask;
            changed = true;
        }
    }
    if (!changed) return uri;
    QUrl out = uri;
    out.setPath(segments.join(u'/'), QUrl::StrictMode);
    return out;
}

namespace {

// The UTF-8 length of a text without encoding it; a lone surrogate leaves it to the encoder.
qsizetype utf8Size(const QString &text) {
    const QChar *p = text.constData();
    const qsizetype n = text.size();
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // Runs of ASCII four units at a time.
        while (i + 4 <= n) {
            quint64 units;
            std::memcpy(&units, p + i, sizeof units);
            if (units & 0xFF80FF80FF80FF80ULL) break;
            bytes += 4;
            i += 4;
        }
        if (i == n) break;
        const char16_t c = p[i].unicode();
        if (c < 0x80) {
            bytes += 1;
        } else if (c < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return text.toUtf8().size();
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

} // namespace

PreparedLogBody prepareBody(const QString &body, const QUrl &uri) {
    if (body.isEmpty()) return {};
    if (urlCarriesSecretValues(uri)) return {HTTPLogBody::plain(kMask), std::nullopt};
    const qsizetype bytes = utf8Size(body);
    if (bytes > kMaxLoggedBodyBytes) return {tooLarge(bytes), std::nullopt};
    return {std::nullopt, body};
}

PreparedLogBody prepareBody(const RequestBody &body, const QUrl &uri) {
    if (const auto *text = std::get_if<QString>(&body)) return prepareBody(*text, uri);
    if (const auto *bytes = std::get_if<QByteArray>(&body)) {
        if (urlCarriesSecretValues(uri)) return {HTTPLogBody::plain(kMask), std::nullopt};
        return {HTTPLogBody::plain(QStringLiteral("<binary: %1 bytes>").arg(bytes->size())), std::nullopt};
    }
    return {};
}

HTTPLogBody maskBody(const QString &body) {
    const QByteArray bytes = body.toUtf8();
    try {
        return asJsonBody(sanitizeJson(api::detail::parseJson(bytes.constBegin(), bytes.constEnd())));
    } catch (const JsonNestingError &) {
        return HTTPLogBody::plain(nestedTooDeeplyText());
    } catch (const api::Json::exception &) {
        return HTTPLogBody::plain(maskUrlPasswords(body));
    }
}

void maskPendingBodies(HTTPLogEntry &entry) {
    if (entry.unmaskedRequestBody) {
        entry.requestBody = maskBody(*entry.unmaskedRequestBody);
        entry.unmaskedRequestBody.reset();
    }
    if (entry.unmaskedResponseBody) {
        entry.responseBody = maskBody(*entry.unmaskedResponseBody);
        entry.unmaskedResponseBody.reset();
    }
}

std::optional<HTTPLogBody> processBody(const QString &body, const QUrl &uri) {
    PreparedLogBody prepared = prepareBody(body, uri);
    if (prepared.unmasked) return maskBody(*prepared.unmasked);
    return prepared.body;
}

std::optional<HTTPLogBody> processBody(const RequestBody &body, const QUrl &uri) {
    PreparedLogBody prepared = prepareBody(body, uri);
    if (prepared.unmasked) return maskBody(*prepared.unmasked);
    return prepared.body;
}

} // namespace palvik
