// The request frame.
#include "api/api_frame_json.h"

#include "api/api_config.h"
#include "core/api_exception.h"
#include "core/json_nesting.h"

namespace palvik {

namespace {

// Cleans a copy (J = const api::Json &) or takes the values over (J = api::Json). The source
// keys are unique, so members are appended without a search, into an object of the source's size.
template <class J> api::Json cleanValue(J &&value, const QStringList *keepKeys);

template <class J> api::Json cleanObject(J &&object, const QStringList *keepKeys) {
    api::Json out = api::Json::object();
    if (object.is_null()) return out;
    auto &members = out.get_ref<api::Json::object_t &>();
    members.reserve(object.size());
    using Members = std::conditional_t<std::is_const_v<std::remove_reference_t<J>>, const api::Json::object_t &,
                                       api::Json::object_t &>;
    for (auto &member : object.template get_ref<Members>()) {
        auto &value = member.second;
        if (value.is_null()) {
            if (keepKeys && keepKeys->contains(QString::fromStdString(member.first)))
                members.emplace_back(member.first, nullptr);
            continue;
        }
        if (value.is_object())
            members.emplace_back(member.first, cleanObject(std::forward<J>(value), keepKeys));
        else if (value.is_array())
            members.emplace_back(member.first, cleanValue(std::forward<J>(value), nullptr));
        else
            members.emplace_back(member.first, std::forward<J>(value));
    }
    return out;
}

// omitListNullValues: objects cleaned, lists cleaned with their null elements dropped.
template <class J> api::Json cleanValue(J &&value, const QStringList *keepKeys) {
    if (value.is_object()) return cleanObject(std::forward<J>(value), keepKeys);
    if (!value.is_array()) return std::forward<J>(value);
    api::Json out = api::Json::array();
    auto &elements = out.get_ref<api::Json::array_t &>();
    elements.reserve(value.size());
    for (auto &element : value) {
        api::Json cleaned = cleanValue(std::forward<J>(element), keepKeys);
        if (!cleaned.is_null()) elements.push_back(std::move(cleaned));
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
api::Json omitNullValues(api::Json &&object) { return cleanObject(std::move(object), nullptr); }

api::Json omitListNullValues(const api::Json &value) { return cleanValue(value, nullptr); }

api::Json omitNullValuesButKeepSome(const api::Json &object, const QStringList &keepKeys) {
    return cleanObject(object, &keepKeys);
}

QString jsonText(const api::Json &value) { return QString::fromStdString(api::detail::dumpJson(value)); }

QUrl apiUrl(const QString &path, const QueryBuilder &query) {
    QString text = ApiConfig::instance().getBaseUrl() + path;
    if (!query.isEmpty()) text += u'?' + query.toString();
    return QUrl(text);
}

namespace {

void releaseWithin(api::Json &json, std::size_t depth) {
    // Deeper trees than the parser makes are left to the destructor.
    if (depth >= kMaxJsonDepth) return;
    if (json.is_object()) {
        auto &members = json.get_ref<api::Json::object_t &>();
        for (auto &member : members)
            if (member.second.is_structured()) releaseWithin(member.second, depth + 1);
        members.clear();
    } else if (json.is_array()) {
        auto &elements = json.get_ref<api::Json::array_t &>();
        for (api::Json &element : elements)
            if (element.is_structured()) releaseWithin(element, depth + 1);
        elements.clear();
    }
}

} // namespace

void releaseJson(api::Json &json) {
    releaseWithin(json, 0);
    json = api::Json();
}

api::Json decodeJsonBody(const HttpResponse &response) {
    // Valid UTF-8 without a byte order mark reads the same as its decoded and re-encoded text,
    // so it is parsed as it came.
    const bool asItCame = decodesAsUtf8(response.headers.value(QStringLiteral("content-type"))) &&
                          !response.body.startsWith("\xEF\xBB\xBF") && QByteArrayView(response.body).isValidUtf8();
    const QByteArray bytes = asItCame ? response.body : response.bodyText().toUtf8();
    try {
        return api::detail::parseJson(bytes.constBegin(), bytes.constEnd());
    } catch (const api::Json::parse_error &e) {
        // The parser's own text quotes what it read last, which may be part of a token: say
        // where the body went wrong, never what it held.
        throw FormatException(QStringLiteral("The answer to %1 %2 is not valid JSON: %3")
                                  .arg(response.requestMethod, response.requestUrl.path(),
                                       jsonFaultPlace(e.byte, bytes.size())));
    } catch (const JsonNestingError &) {
        throw FormatException(QStringLiteral("The answer to %1 %2 is nested too deeply")
                                  .arg(response.requestMethod, response.requestUrl.path()));
    }
}

} // namespace palvik
