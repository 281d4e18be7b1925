// TransactionTemplateResponse: a message template of the tenant, and the page of them.
#pragma once

#include "core/app_paging.h"
#include "core/date_time.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/model_value.h"

#include <QString>

namespace palvik {
namespace api {
struct TransactionTemplateResponseSchema;
struct TransactionTemplatesResponse;
} // namespace api

struct TransactionTemplateResponse {
    QString type; // such as "EMAIL_SERVICE_DOCUMENT_SENT"
    QString name;
    QString template_;
    QString subject;
    TemplateMimeType mimeType = TemplateMimeType::unknown;
    QString templateUid;
    DateTime createdAt;
    QString createdBy;
    DateTime lastModifiedAt;
    QString lastModifiedBy;
    QString language;

    static TransactionTemplateResponse fromTeskalCore(const api::TransactionTemplateResponseSchema &schema);

    template <int = 0> auto fields() const {
        return std::tie(type, name, template_, subject, mimeType, templateUid, createdAt, createdBy,
                        lastModifiedAt, lastModifiedBy, language);
    }
    bool operator==(const TransactionTemplateResponse &) const = default;
    template <std::same_as<TransactionTemplateResponse> M>
    friend size_t qHash(const M &model, size_t seed) {
        return hashModel(model, seed);
    }
};

struct TransactionTemplateListResponse : BaseListResponse<TransactionTemplateResponse> {
    static TransactionTemplateListResponse fromTeskalCore(const api::TransactionTemplatesResponse &schema);
};

} // namespace palvik
