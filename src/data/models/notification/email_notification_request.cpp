// Writing an e-mail with attachments.
#include "data/models/notification/email_notification_request.h"

#include "api/gen/base64_encoded_file_content_schema.h"
#include "api/gen/email_notification_request_schema.h"
#include "data/models/asset/base64_encoded_file_x.h"

namespace palvik {

api::EmailNotificationRequestSchema EmailNotificationRequest::toTeskalCore() const {
    api::EmailNotificationRequestSchema schema;
    // The backend spells the key so.
    schema.recepients = recipients;
    schema.subject = subject;
    schema.body = body;
    schema.includePDF = includePDF;
    QList<api::Base64EncodedFileContentSchema> files;
    files.reserve(attachments.size());
    for (const Base64EncodedFile &file : attachments)
        files.append(palvik::toTeskalCore(file));
    schema.attachments = files;
    return schema;
}

} // namespace palvik
