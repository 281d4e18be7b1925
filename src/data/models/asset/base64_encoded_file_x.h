// Base64EncodedFile to and from the backend's file record.
#pragma once

#include "core/base64_encoded_file.h"

namespace palvik {
namespace api {
struct Base64EncodedFileContentSchema;
}

Base64EncodedFile base64EncodedFileFromTeskalCore(const api::Base64EncodedFileContentSchema &schema);
api::Base64EncodedFileContentSchema toTeskalCore(const Base64EncodedFile &file);

} // namespace palvik
