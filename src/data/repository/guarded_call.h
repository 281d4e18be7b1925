// The common shapes of a repository operation: await one facade call, read its answer with the
// model's fromTeskalCore, and send every failure (the conversion's too) through handleException.
#pragma once

#include "data/models/asset/base64_encoded_file_x.h"
#include "data/models/model_value.h"
#include "data/repository/exceptions.h"

#include <qcoro/qcorotask.h>
#include <utility>

namespace palvik {

template <typename Model, typename Answer> QCoro::Task<Model> guardedModel(QCoro::Task<Answer> call) {
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<Model> {
        const Answer answer = co_await std::move(call);
        co_return Model::fromTeskalCore(answer);
    });
}

// A call whose answer is an unpaged list: its items, each read with the model's fromTeskalCore.
template <typename Model, typename Answer> QCoro::Task<QList<Model>> guardedItems(QCoro::Task<Answer> call) {
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<QList<Model>> {
        const Answer answer = co_await std::move(call);
        co_return fromTeskalCoreList<Model>(answer.items);
    });
}

// A call whose answer is passed on as it is (nothing, bytes).
template <typename Answer> QCoro::Task<Answer> guardedCall(QCoro::Task<Answer> call) {
    return guarded(
        [call = std::move(call)]() mutable -> QCoro::Task<Answer> { co_return co_await std::move(call); });
}
inline QCoro::Task<> guardedCall(QCoro::Task<> call) {
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<> { co_await std::move(call); });
}

// A call whose answer is a file: content, content type and file name copied unchanged.
template <typename Answer> QCoro::Task<Base64EncodedFile> guardedFile(QCoro::Task<Answer> call) {
    return guarded([call = std::move(call)]() mutable -> QCoro::Task<Base64EncodedFile> {
        co_return base64EncodedFileFromTeskalCore(co_await std::move(call));
    });
}

} // namespace palvik
