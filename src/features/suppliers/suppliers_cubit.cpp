// The suppliers page's reads.
#include "features/suppliers/suppliers_cubit.h"

#include "data/repository/supplier_repository.h"

namespace palvik {

SuppliersCubit::SuppliersCubit(SupplierRepository &repository, QObject *parent)
    : PaginationSearchCubit(NoFilter{}, parent), user_(UserManager::instance().user()), repository_(repository) {}

QCoro::Task<SupplierListResponse> SuppliersCubit::fetchQuery(qint64 pageNumber, std::optional<QString> query) {
    const QString text = query.value_or(state().query);
    const std::optional<QString> name = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    const QString tenantUid = user_.tenantUid;
    const qint64 pageSize = state().pageSize;
    const std::optional<QString> sortBy = QStringLiteral("name");
    co_return co_await repository_.listSuppliers(tenantUid, pageNumber, pageSize, sortBy, name);
}

} // namespace palvik
