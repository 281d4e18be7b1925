// The supplier filter entry: the tenant's suppliers as the backend sorts them by name.
#include "core/ui/list/supplier_filter_list_item.h"

#include "api/device_context.h"
#include "data/repository/supplier_repository.h"
#include "l10n/app_localizations.h"

namespace palvik {

namespace {

QCoro::Task<QList<Supplier>> readSuppliers(SupplierRepository &suppliers) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    const SupplierListResponse response =
        co_await suppliers.listSuppliers(tenantUid, std::nullopt, std::nullopt, QStringLiteral("name"));
    co_return response.items;
}

} // namespace

SupplierFilterListItem::SupplierFilterListItem(SupplierRepository &suppliers, SupplierFilterListItemArgs args,
                                               QWidget *parent)
    : ReadyMadeFilterListItem(readSuppliers(suppliers), entryArgs, std::move(args), parent) {}

ExpansionListFilterItemArgs<Supplier>
SupplierFilterListItem::entryArgs(const QList<Supplier> &suppliers, const SupplierFilterListItemArgs &args) {
    ExpansionListFilterItemArgs<Supplier> a =
        ownerArgs(AppLocalizations::current().suppliers(), suppliers, args);
    a.label = [](const Supplier &supplier) { return supplier.name; };
    a.key = [](const Supplier &supplier) { return supplier.supplierUid; };
    return a;
}

} // namespace palvik
