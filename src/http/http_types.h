// The request and answer as the middlewares of the HTTP client see them, the request methods,
// ordered header maps and the complete response handed back to callers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QtGlobal>
#include <optional>
#include <variant>

namespace palvik {

enum class Method { HEAD, GET, POST, PUT, PATCH, DELETE };

// Exact, case-sensitive match of "HEAD", "GET", ...; any other text is GET.
Method methodFromString(const QString &text);
// "GET", "POST", ...
QString methodName(Method method);
// "Method.GET", "Method.POST", ...
QString methodToString(Method method);

// Header names and values in insertion order; names are matched without regard to letter case
// and keep the spelling of their first setting.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<QPair<QString, QString>> entries);

    std::optional<QString> value(const QString &name) const;
    bool contains(const QString &name) const { return value(name).has_value(); }
    // Replaces the value in place when the name is there, else appends.
    void set(const QString &name, const QString &value);
    void remove(const QString &name);

    const QList<QPair<QString, QString>> &entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }
    bool operator==(const HttpHeaders &) const = default;

private:
    QList<QPair<QString, QString>> entries_;
};

// A request body: none, a text (sent as UTF-8) or raw bytes.
using RequestBody = std::variant<std::monostate, QString, QByteArray>;

// One run of a request. A resend makes a new one; middlewares that keep per-request state key
// it by id.
struct RequestData {
    quint64 id = 0;
    Method method = Method::GET;
    QUrl url;
    HttpHeaders headers;
    RequestBody body;
};

// The fully read answer as the middlewares see it. The body is text, decoded by the charset of
// the content type (JSON without one as UTF-8, anything else without one as Latin-1).
struct ResponseData {
    QString url;
    int statusCode = 0;
    Method method = Method::GET;
    HttpHeaders headers;
    QString body;
    bool isRedirect = false;
    bool persistentConnection = true;
};

// The complete response returned to callers of the client.
struct HttpResponse {
    int statusCode = 0;
    HttpHeaders headers;
    QByteArray body;
    bool isRedirect = false;
    bool persistentConnection = true;
    // The request: method name ("GET") and address.
    QString requestMethod;
    QUrl requestUrl;

    QString bodyText() const;
};

// The decoding rule of response bodies, and its inverse.
QString decodeBody(const QByteArray &bytes, const std::optional<QString> &contentType);
QByteArray encodeBody(const QString &text, const std::optional<QString> &contentType);
// Whether decodeBody reads bodies of this content type as UTF-8.
bool decodesAsUtf8(const std::optional<QString> &contentType);

} // namespace palvik
