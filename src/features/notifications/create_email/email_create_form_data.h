// EmailCreateFormData: the contents of an e-mail being written: recipient, subject, text and
// the attached files, already encoded.
#pragma once

#include "core/base64_encoded_file.h"

#include <QList>
#include <QString>

namespace palvik {

struct EmailCreateFormData {
    QString recipientEmail;
    QString subject;
    QString body;
    QList<Base64EncodedFile> attachments;

    bool operator==(const EmailCreateFormData &) const = default;
};

} // namespace palvik
