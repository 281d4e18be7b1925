// OrderAdditionalNote: a note added to an order after the sale, and the page of them.
#pragma once

#include "core/app_paging.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct OrderAdditionalNoteListResponse;
struct OrderAdditionalNoteResponseSchema;
} // namespace api

struct OrderAdditionalNote {
    QString note;

    static OrderAdditionalNote fromTeskalCore(const api::OrderAdditionalNoteResponseSchema &schema);

    template <int = 0> auto fields() const { return std::tie(note); }
    bool operator==(const OrderAdditionalNote &) const = default;
    template <std::same_as<OrderAdditionalNote> M> friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct OrderAdditionalNotesListResponse : BaseListResponse<OrderAdditionalNote> {
    static OrderAdditionalNotesListResponse fromTeskalCore(const api::OrderAdditionalNoteListResponse &schema);
};

} // namespace palvik
