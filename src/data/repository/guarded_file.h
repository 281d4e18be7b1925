// guardedFile: a repository operation whose answer is a file record, read into the client's
// Base64EncodedFile (content, content type and file name unchanged), failures through
// handleException.
#pragma once

#include "api/gen/base64_encoded_file_content_schema.h"
#include "data/models/asset/base64_encoded_file_x.h"
#include "data/repository/guarded_call.h"

namespace palvik {

inline QCoro::Task<Base64EncodedFile> guardedFile(QCoro::Task<api::Base64EncodedFileContentSchema> call) {
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<Base64EncodedFile> {
        co_return base64EncodedFileFromTeskalCore(co_await std::move(call));
    });
}

} // namespace palvik
