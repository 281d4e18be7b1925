// TemplateRepository: the tenant's message templates, a page or all of them.
#pragma once

#include "data/models/enums/service_enums.h"
#include "data/models/template/transaction_template_response.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class TemplateRepository {
public:
    explicit TemplateRepository(CoreApi &api) : api_(api) {}

    // Pages of this size for the list-all read; it stops at the cap whatever total the backend
    // reports.
    static constexpr qint64 kAllTemplatesPageSize = 100;
    static constexpr int kMaxTransactionTemplatePages = 50; // 5,000 templates

    // Each query value only when given.
    QCoro::Task<TransactionTemplateListResponse>
    listTransactionTemplates(QString tenantUid, std::optional<qint64> pageNumber = std::nullopt,
                             std::optional<qint64> pageSize = std::nullopt,
                             std::optional<TemplateOriginENUM> templateOrigin = std::nullopt,
                             std::optional<QString> templateType = std::nullopt);
    QCoro::Task<QList<TransactionTemplateResponse>>
    listAllTransactionTemplates(QString tenantUid,
                                std::optional<TemplateOriginENUM> templateOrigin = std::nullopt,
                                std::optional<QString> templateType = std::nullopt);
    QCoro::Task<TransactionTemplateResponse> getTransactionTemplate(QString templateUid, QString tenantUid);

private:
    CoreApi &api_;
};

} // namespace palvik
