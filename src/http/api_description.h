// ApiSpecDetails: the backend's API description read from the application's assets, and the
// matching of a logged request to the operation it called.
#pragma once

#include "core/app_exception.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>
#include <qcoro/qcorotask.h>

namespace YAML {
class Node;
}

namespace palvik {

// The asset, compiled into the HTTP library's resources.
inline constexpr const char *kApiSpecAssetPath = ":/packages/palvik_api/apispec/teskal-core.yaml";

// The API description is missing or does not have the shape the reader relies on.
class ApiSpecFormatException : public AppException {
public:
    explicit ApiSpecFormatException(const QString &message)
        : AppException(QStringLiteral("ApiSpecFormatException"), message) {}
};

struct ApiSpecServerDetails {
    std::optional<QString> url;
    std::optional<QString> description;

    static ApiSpecServerDetails fromYaml(const YAML::Node &map);
    bool operator==(const ApiSpecServerDetails &) const = default;
};

struct ApiSpecOperationDetails {
    QString path;   // the template under "paths", placeholders in braces
    QString method; // "GET", "POST", "PUT", "DELETE" or "PATCH"
    std::optional<QString> operationId;
    std::optional<QString> description;
    QString summary; // empty when the document has none
    std::optional<QString> stoplightId;

    static ApiSpecOperationDetails fromOperation(const QString &path, const QString &verb,
                                                 const YAML::Node &operation);
    // uri is relative to the base address; its query plays no part.
    bool doesUriMatchPathTemplate(const QUrl &uri) const;
    bool operator==(const ApiSpecOperationDetails &) const = default;
};

struct ApiSpecDetails {
    std::optional<QString> title;
    std::optional<QString> description;
    QList<ApiSpecServerDetails> servers;
    QList<ApiSpecOperationDetails> operations;
    QString baseAddress;

    // Throws ApiSpecFormatException when the document breaks the expected shape.
    static ApiSpecDetails fromYaml(const YAML::Node &root, const QString &baseAddress);
    // Reads a whole document; throws on YAML errors as on shape errors.
    static ApiSpecDetails fromYamlText(const QByteArray &text, const QString &baseAddress);

    // The first operation, in document order, whose template fits the URL and whose verb is
    // verbName (any case).
    std::optional<ApiSpecOperationDetails> getApiSpecOperationFromHttpRequestDetails(const QString &verbName,
                                                                                     const QUrl &uri) const;

private:
    std::optional<ApiSpecOperationDetails>
    maybeGetMatchedOperation(const QString &baseAddress, const QString &fullUrl, const QString &verb) const;
};

// Reads the asset; throws when it is missing or does not read.
QCoro::Task<ApiSpecDetails> parseApiSpecDetails(QString baseAddress);
// The same from another file or resource.
QCoro::Task<ApiSpecDetails> parseApiSpecDetailsFrom(QString path, QString baseAddress);

} // namespace palvik
