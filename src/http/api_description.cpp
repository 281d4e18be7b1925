// Reading the API description with yaml-cpp, and matching requests to its operations.
#include "http/api_description.h"

#include <QFile>
#include <QRegularExpression>
#include <yaml-cpp/yaml.h>

namespace palvik {

namespace {

[[noreturn]] void fail(const QString &what) { throw ApiSpecFormatException(what); }

QString textOf(const YAML::Node &node) { return QString::fromStdString(node.Scalar()); }

// A scalar that the YAML core schema reads as a text: quoted, or plain and not a number or boolean.
bool isText(const YAML::Node &node) {
    if (!node.IsScalar()) return false;
    if (node.Tag() != "?") return true; // quoted ("!") or explicitly tagged
    static const QRegularExpression nonText(
        QStringLiteral("^(?:[-+]?[0-9]+|0o[0-7]+|0x[0-9a-fA-F]+|[-+]?(?:\\.[0-9]+|[0-9]+(?:\\.[0-9]*)?)"
                       "(?:[eE][-+]?[0-9]+)?|[-+]?\\.(?:inf|Inf|INF)|\\.(?:nan|NaN|NAN)|true|True|TRUE|false|"
                       "False|FALSE)$"));
    return !nonText.match(textOf(node)).hasMatch();
}

// A text member, absent or null reading as nothing; any other kind breaks the document.
std::optional<QString> optionalText(const YAML::Node &map, const char *key, const QString &where) {
    const YAML::Node value = map[key];
    if (!value.IsDefined() || value.IsNull()) return std::nullopt;
    if (!isText(value)) fail(QStringLiteral("%1: '%2' is not a text").arg(where, QString::fromLatin1(key)));
    return textOf(value);
}

// Segments as the request has them: split while still encoded, each decoded afterwards.
QStringList pathSegments(const QUrl &uri) {
    QString path = uri.path(QUrl::FullyEncoded);
    if (path.startsWith(u'/')) path.remove(0, 1);
    if (path.isEmpty()) return {};
    QStringList segments = path.split(u'/');
    for (QString &s : segments)
        s = QUrl::fromPercentEncoding(s.toUtf8());
    return segments;
}

} // namespace

ApiSpecServerDetails ApiSpecServerDetails::fromYaml(const YAML::Node &map) {
    return {optionalText(map, "url", QStringLiteral("servers")),
            optionalText(map, "description", QStringLiteral("servers"))};
}

ApiSpecOperationDetails ApiSpecOperationDetails::fromOperation(const QString &path, const QString &verb,
                                                               const YAML::Node &operation) {
    const QString where = verb + u' ' + path;
    ApiSpecOperationDetails op;
    op.path = path;
    op.method = verb;
    op.operationId = optionalText(operation, "operationId", where);
    op.description = optionalText(operation, "description", where);
    op.summary = optionalText(operation, "summary", where).value_or(QString());
    const YAML::Node stoplight = operation["x-stoplight"];
    if (stoplight.IsDefined() && !stoplight.IsNull()) {
        if (!stoplight.IsMap()) fail(where + QStringLiteral(": 'x-stoplight' is not a map"));
        op.stoplightId = optionalText(stoplight, "id", where);
    }
    return op;
}

bool ApiSpecOperationDetails::doesUriMatchPathTemplate(const QUrl &uri) const {
    const QStringList segments = pathSegments(uri);
    QStringList parts = path.split(u'/');
    if (!parts.isEmpty() && parts.first().isEmpty()) parts.removeFirst();
    if (parts.size() != segments.size()) return false;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.startsWith(u'{') && part.endsWith(u'}')) continue;
        if (part != segments[i]) return false;
    }
    return true;
}

ApiSpecDetails ApiSpecDetails::fromYaml(const YAML::Node &root, const QString &baseAddress) {
    if (!root.IsMap()) fail(QStringLiteral("the document is not a map"));
    ApiSpecDetails details;
    details.baseAddress = baseAddress;

    const YAML::Node info = root["info"];
    if (!info.IsDefined() || !info.IsMap()) fail(QStringLiteral("'info' is missing or not a map"));
    details.title = optionalText(info, "title", QStringLiteral("info"));
    details.description = optionalText(info, "description", QStringLiteral("info"));

    const YAML::Node servers = root["servers"];
    if (!servers.IsDefined() || !servers.IsSequence())
        fail(QStringLiteral("'servers' is missing or not a list"));
    for (const YAML::Node &server : servers) {
        if (!server.IsMap()) fail(QStringLiteral("an entry of 'servers' is not a map"));
        details.servers.append(ApiSpecServerDetails::fromYaml(server));
    }

    const YAML::Node paths = root["paths"];
    if (!paths.IsDefined() || !paths.IsMap()) fail(QStringLiteral("'paths' is missing or not a map"));
    static const std::pair<const char *, QString> verbs[] = {{"get", QStringLiteral("GET")},
                                                             {"post", QStringLiteral("POST")},
                                                             {"put", QStringLiteral("PUT")},
                                                             {"delete", QStringLiteral("DELETE")},
                                                             {"patch", QStringLiteral("PATCH")}};
    for (const auto &entry : paths) {
        if (!isText(entry.first)) fail(QStringLiteral("a key of 'paths' is not a text"));
        const QString path = textOf(entry.first);
        const YAML::Node &item = entry.second;
        if (!item.IsMap()) continue; // a path entry that is not a map carries no operations
        for (const auto &[key, verb] : verbs) {
            const YAML::Node operation = item[key];
            if (!operation.IsDefined() || operation.IsNull()) continue;
            if (!operation.IsMap()) fail(QStringLiteral("%1 %2 is not a map").arg(verb, path));
            details.operations.append(ApiSpecOperationDetails::fromOperation(path, verb, operation));
        }
    }
    return details;
}

ApiSpecDetails ApiSpecDetails::fromYamlText(const QByteArray &text, const QString &baseAddress) {
    YAML::Node root;
    try {
        root = YAML::Load(text.toStdString());
    } catch (const YAML::Exception &e) {
        fail(QStringLiteral("not valid YAML: ") + QString::fromStdString(e.what()));
    }
    return fromYaml(root, baseAddress);
}

std::optional<ApiSpecOperationDetails>
ApiSpecDetails::getApiSpecOperationFromHttpRequestDetails(const QString &verbName, const QUrl &uri) const {
    return maybeGetMatchedOperation(baseAddress, uri.toString(QUrl::FullyEncoded), verbName);
}

std::optional<ApiSpecOperationDetails> ApiSpecDetails::maybeGetMatchedOperation(const QString &base,
                                                                                const QString &fullUrl,
                                                                                const QString &verb) const {
    if (!fullUrl.startsWith(base)) return std::nullopt;
    const QUrl rest(fullUrl.mid(base.size()), QUrl::StrictMode);
    if (!rest.isValid() || !rest.scheme().isEmpty() || !rest.host().isEmpty()) return std::nullopt;
    const QString lowerVerb = verb.toLower();
    for (const ApiSpecOperationDetails &op : operations)
        if (op.doesUriMatchPathTemplate(rest) && op.method.toLower() == lowerVerb) return op;
    return std::nullopt;
}

QCoro::Task<ApiSpecDetails> parseApiSpecDetails(QString baseAddress) {
    return parseApiSpecDetailsFrom(QString::fromLatin1(kApiSpecAssetPath), std::move(baseAddress));
}

QCoro::Task<ApiSpecDetails> parseApiSpecDetailsFrom(QString path, QString baseAddress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("the API description is missing: ") + path);
    co_return ApiSpecDetails::fromYamlText(file.readAll(), baseAddress);
}

} // namespace palvik
