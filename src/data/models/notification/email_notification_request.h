// EmailNotificationRequest: an e-mail with attached files about a purchase document (a
// receivement or an RMA order sent to a supplier).
#pragma once

#include "core/base64_encoded_file.h"

#include <QList>
#include <QString>
#include <optional>

namespace palvik {
namespace api {
struct EmailNotificationRequestSchema;
}

struct EmailNotificationRequest {
    // E-mail addresses.
    QList<QString> recipients;
    QString subject;
    QString body;
    QList<Base64EncodedFile> attachments;
    // Whether the backend attaches the document's own PDF; left out when not set.
    std::optional<bool> includePDF;

    api::EmailNotificationRequestSchema toTeskalCore() const;

    bool operator==(const EmailNotificationRequest &) const = default;
};

} // namespace palvik
