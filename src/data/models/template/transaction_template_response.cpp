// Reading message templates.
#include "data/models/template/transaction_template_response.h"

#include "api/gen/transaction_template_response_schema.h"
#include "api/gen/transaction_templates_response.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

TransactionTemplateResponse
TransactionTemplateResponse::fromTeskalCore(const api::TransactionTemplateResponseSchema &s) {
    return {s.type,      s.name,      s.template_,      s.subject,        fromApi(s.mimeType), s.templateUid,
            s.createdAt, s.createdBy, s.lastModifiedAt, s.lastModifiedBy, s.language};
}

TransactionTemplateListResponse
TransactionTemplateListResponse::fromTeskalCore(const api::TransactionTemplatesResponse &s) {
    return {{fromTeskalCoreList<TransactionTemplateResponse>(s.items), appPagingFromTeskalCore(s.paging)}};
}

} // namespace palvik
