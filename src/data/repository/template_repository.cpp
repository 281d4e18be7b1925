// The template calls.
#include "data/repository/template_repository.h"

#include "api/core_api.h"
#include "api/paged_reader.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<TransactionTemplateListResponse> TemplateRepository::listTransactionTemplates(
    QString tenantUid, std::optional<qint64> pageNumber, std::optional<qint64> pageSize,
    std::optional<TemplateOriginENUM> templateOrigin, std::optional<QString> templateType) {
    return guardedModel<TransactionTemplateListResponse>(
        api_.listTransactionTemplates(tenantUid, pageNumber, pageSize, templateType, toApi(templateOrigin)));
}

QCoro::Task<QList<TransactionTemplateResponse>>
TemplateRepository::listAllTransactionTemplates(QString tenantUid,
                                                std::optional<TemplateOriginENUM> templateOrigin,
                                                std::optional<QString> templateType) {
    // Each page is its own guarded operation; the loop adds no error handling of its own.
    auto page = [this, tenantUid, templateOrigin,
                 templateType](qint64 pageNumber) -> QCoro::Task<FetchedPage<TransactionTemplateResponse>> {
        const TransactionTemplateListResponse answer = co_await listTransactionTemplates(
            tenantUid, pageNumber, kAllTemplatesPageSize, templateOrigin, templateType);
        co_return FetchedPage<TransactionTemplateResponse>{answer.items, answer.paging.totalCount};
    };
    return readAllPages<TransactionTemplateResponse>(page, kMaxTransactionTemplatePages,
                                                     QStringLiteral("transaction templates"));
}

QCoro::Task<TransactionTemplateResponse> TemplateRepository::getTransactionTemplate(QString templateUid,
                                                                                    QString tenantUid) {
    return guardedModel<TransactionTemplateResponse>(api_.getTransactionTemplate(tenantUid, templateUid));
}

} // namespace palvik
