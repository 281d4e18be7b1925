// Methods, header maps and the body decoding rule.
#include "http/http_types.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace palvik {

namespace {

const char *const methodNames[] = {"HEAD", "GET", "POST", "PUT", "PATCH", "DELETE"};

// The charset parameter of a content type, lower-cased; nothing when there is none.
std::optional<QString> charsetOf(const QString &contentType) {
    const auto parts = contentType.split(u';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString part = parts[i].trimmed();
        if (part.startsWith(QLatin1String("charset="), Qt::CaseInsensitive)) {
            QString value = part.mid(8).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            return value.toLower();
        }
    }
    return std::nullopt;
}

// The encoding a body is read and written with.
QStringConverter::Encoding encodingFor(const std::optional<QString> &contentType) {
    if (!contentType) return QStringConverter::Latin1;
    if (const auto charset = charsetOf(*contentType)) {
        if (const auto known = QStringConverter::encodingForName(charset->toLatin1().constData()))
            return *known;
        return QStringConverter::Latin1;
    }
    const QString mime = contentType->section(u';', 0, 0).trimmed().toLower();
    return mime == QLatin1String("application/json") ? QStringConverter::Utf8 : QStringConverter::Latin1;
}

} // namespace

Method methodFromString(const QString &text) {
    for (int i = 0; i < 6; ++i)
        if (text == QLatin1String(methodNames[i])) return static_cast<Method>(i);
    return Method::GET;
}

QString methodName(Method method) { return QString::fromLatin1(methodNames[static_cast<int>(method)]); }

QString methodToString(Method method) { return QStringLiteral("Method.") + methodName(method); }

HttpHeaders::HttpHeaders(std::initializer_list<QPair<QString, QString>> entries) {
    for (const auto &[name, value] : entries)
        set(name, value);
}

std::optional<QString> HttpHeaders::value(const QString &name) const {
    for (const auto &[n, v] : entries_)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
    return std::nullopt;
}

void HttpHeaders::set(const QString &name, const QString &value) {
    for (auto &entry : entries_) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    entries_.append({name, value});
}

void HttpHeaders::remove(const QString &name) {
    entries_.removeIf([&](const auto &entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QString HttpResponse::bodyText() const {
    return decodeBody(body, headers.value(QStringLiteral("content-type")));
}

QString decodeBody(const QByteArray &bytes, const std::optional<QString> &contentType) {
    QStringDecoder decoder(encodingFor(contentType));
    return decoder.decode(bytes);
}

bool decodesAsUtf8(const std::optional<QString> &contentType) {
    return encodingFor(contentType) == QStringConverter::Utf8;
}

QByteArray encodeBody(const QString &text, const std::optional<QString> &contentType) {
    QStringEncoder encoder(encodingFor(contentType));
    return encoder.encode(text);
}

} // namespace palvik
