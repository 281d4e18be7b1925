// The request frame.
#include "api/api_frame_json.h"

#include "api/api_config.h"
#include "core/api_exception.h"

namespace palvik {

namespace {

api::Json cleanObject(const api::Json &object, const QStringList *keepKeys) {
    api::Json out = api::Json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        const api::Json &value = it.value();
        if (value.is_null()) {
            if (keepKeys && keepKeys->contains(QString::fromStdString(it.key()))) out[it.key()] = nullptr;
            continue;
        }
        if (value.is_object())
            out[it.key()] = cleanObject(value, keepKeys);
        else if (value.is_array())
            out[it.key()] = omitListNullValues(value);
        else
            out[it.key()] = value;
    }
    return out;
}

} // namespace

HttpHeaders defaultPostHeaders(const QString &userAgent) {
    return HttpHeaders{{QStringLiteral("Content-type"), QStringLiteral("application/json")},
                       {QStringLiteral("Accept"), QStringLiteral("application/json")},
                       {QStringLiteral("User-Agent"), userAgent}};
}

HttpHeaders binaryPostHeaders(const QString &userAgent, qint64 length) {
    return HttpHeaders{{QStringLiteral("Content-type"), QStringLiteral("application/octet-stream")},
                       {QStringLiteral("Accept"), QStringLiteral("application/json")},
                       {QStringLiteral("Content-Length"), QString::number(length)},
                       {QStringLiteral("User-Agent"), userAgent}};
}

HttpHeaders pdfPostHeaders() {
    return HttpHeaders{{QStringLiteral("Content-type"), QStringLiteral("application/json")},
                       {QStringLiteral("Accept"), QStringLiteral("application/pdf")}};
}

void checkResponse(const HttpResponse &response) {
    if (response.statusCode >= 200 && response.statusCode <= 299) return;
    ApiException::Headers headers;
    for (const auto &[name, value] : response.headers.entries())
        headers.append({name.toUtf8(), value.toUtf8()});
    throw ApiException(response.statusCode, response.body, std::move(headers), response.requestMethod,
                       response.requestUrl.toString(QUrl::FullyEncoded));
}

api::Json omitNullValues(const api::Json &object) { return cleanObject(object, nullptr); }

api::Json omitListNullValues(const api::Json &value) {
    if (value.is_object()) return omitNullValues(value);
    if (!value.is_array()) return value;
    api::Json out = api::Json::array();
    for (const api::Json &element : value) {
        api::Json cleaned = omitListNullValues(element);
        if (!cleaned.is_null()) out.push_back(std::move(cleaned));
    }
    return out;
}

api::Json omitNullValuesButKeepSome(const api::Json &object, const QStringList &keepKeys) {
    return cleanObject(object, &keepKeys);
}

QString jsonText(const api::Json &value) { return QString::fromStdString(value.dump()); }

QUrl apiUrl(const QString &path, const QueryBuilder &query) {
    QString text = ApiConfig::instance().getBaseUrl() + path;
    if (!query.isEmpty()) text += u'?' + query.toString();
    return QUrl(text);
}

api::Json decodeJsonBody(const HttpResponse &response) {
    const QByteArray bytes = response.bodyText().toUtf8();
    try {
        return api::Json::parse(bytes.constBegin(), bytes.constEnd());
    } catch (const api::Json::parse_error &e) {
        // The parser's own text quotes what it read last, which may be part of a token: say
        // where the body went wrong, never what it held.
        throw FormatException(QStringLiteral("The answer to %1 %2 is not valid JSON: %3")
                                  .arg(response.requestMethod, response.requestUrl.path(),
                                       jsonFaultPlace(e.byte, bytes.size())));
    }
}

} // namespace palvik
