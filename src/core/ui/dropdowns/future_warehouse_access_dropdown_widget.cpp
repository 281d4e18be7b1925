// The warehouse access drop-down: access read, de-duplication, exclusion and product stock.
#include "core/ui/dropdowns/future_warehouse_access_dropdown_widget.h"

#include "api/device_context.h"
#include "core/api_number_helpers.h"
#include "core/form_validator.h"
#include "core/ui/dropdowns/dropdown_selectors.h"
#include "data/models/stock/stock.h"
#include "data/repository/stock_repository.h"
#include "data/repository/warehouse_repository.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace palvik {

QList<WarehouseAccess> FutureWarehouseAccessDropdownWidget::uniqueWarehouses(const QList<WarehouseAccess> &entries) {
    QList<WarehouseAccess> kept;
    QSet<QString> seen;
    for (const WarehouseAccess &entry : entries) {
        if (seen.contains(entry.warehouseUid)) continue;
        seen.insert(entry.warehouseUid);
        kept << entry;
    }
    return kept;
}

QCoro::Task<WarehouseAccessListResponse>
FutureWarehouseAccessDropdownWidget::load(WarehouseRepository &warehouses, StockRepository &stock,
                                          FutureWarehouseAccessDropdownArgs args,
                                          std::shared_ptr<Quantities> quantities) {
    const QString tenantUid = requireDeviceContext().tenantUid();
    WarehouseAccessListResponse response = co_await warehouses.listWarehouseAccess(args.storeUid, tenantUid, args.role);
    QList<WarehouseAccess> kept = uniqueWarehouses(response.items);
    if (args.excludedWarehouseUid && !args.excludedWarehouseUid->isEmpty()) {
        const QString excluded = *args.excludedWarehouseUid;
        kept.removeIf([&](const WarehouseAccess &a) { return a.warehouseUid == excluded; });
    }
    if (args.productUid) {
        ProductSearchStockRequest request;
        request.productUids = QList<QString>{*args.productUid};
        QList<QString> uids;
        for (const WarehouseAccess &a : kept) uids << a.warehouseUid;
        request.warehouseUids = uids;
        const ProductSearchStockListResponse answer =
            co_await stock.getStockListForProductsAndLocations(request, tenantUid);
        if (!answer.items.isEmpty())
            for (const WarehouseStockDetails &line : answer.items.first().warehouseStockDetails)
                (*quantities)[line.warehouseUid] += line.quantityStock;
    }
    if (args.onlyLocalWarehouses) kept.removeIf([](const WarehouseAccess &a) { return !a.isLocalWarehouse(); });
    response.items = kept;
    co_return response;
}

FutureWarehouseAccessDropdownWidget::FutureWarehouseAccessDropdownWidget(WarehouseRepository &warehouses,
                                                                         StockRepository &stock,
                                                                         FutureWarehouseAccessDropdownArgs args,
                                                                         QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<WarehouseAccess> a;
    a.initialValueSelector = selectWhere(&WarehouseAccess::warehouseUid, args.selectedWarehouseUid);
    a.itemLabel = [](const WarehouseAccess &entry) { return entry.warehouseName; };
    if (args.productUid) {
        const std::shared_ptr<Quantities> quantities = quantities_;
        const QString inStock = l10n.inStock().toLower();
        a.itemTrailingBuilder = [quantities, inStock](const WarehouseAccess &entry) -> QWidget * {
            auto *label = new QLabel(intFromApiDecimalValueToString(quantities->value(entry.warehouseUid, 0)) +
                                     QLatin1Char(' ') + inStock);
            label->setTextFormat(Qt::PlainText);
            return label;
        };
    }
    a.label = requiredFieldLabel(l10n.selectWarehouse(), true);
    a.searchHintText = l10n.warehouseSearchHintText();
    a.isRequired = true;
    a.autofocus = args.autofocus;
    a.variant = args.variant;
    a.onChanged = args.onChanged;
    future_ = new GlobalFutureDropDownButtonWidget<WarehouseAccess, WarehouseAccessListResponse>(
        load(warehouses, stock, std::move(args), quantities_), std::move(a), this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(future_);
}

GlobalDropDownButtonWidget<WarehouseAccess> *FutureWarehouseAccessDropdownWidget::dropDown() const {
    return future_->findChild<GlobalDropDownButtonWidget<WarehouseAccess> *>();
}

} // namespace palvik
