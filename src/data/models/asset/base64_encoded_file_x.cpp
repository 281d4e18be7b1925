// The file record conversions.
#include "data/models/asset/base64_encoded_file_x.h"

#include "api/gen/base64_encoded_file_content_schema.h"

namespace palvik {

Base64EncodedFile base64EncodedFileFromTeskalCore(const api::Base64EncodedFileContentSchema &s) {
    return {s.content, s.contentType, s.filename};
}

api::Base64EncodedFileContentSchema toTeskalCore(const Base64EncodedFile &file) {
    api::Base64EncodedFileContentSchema schema;
    schema.content = file.content;
    schema.contentType = file.contentType;
    schema.filename = file.fileName;
    return schema;
}

} // namespace palvik
