// The store product filter panel: its sections in order, how each follows the search's filter,
// the group and brand reads of each opening, the first focus and the reset.
#include "features/products/search/store_product_search_filter_dialog.h"

#include "api/device_context.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/dropdowns/supplier_dropdown_widget.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/warehouse_filter_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/models/enums/products_enums.h"
#include "data/repository/product_repository.h"
#include "data/repository/repositories.h"
#include "features/brands/brand_filter_dropdown_search_widget.h"
#include "features/product_groups/product_group_filter_widget.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using SearchCubit = StoreProductInfinitePaginationSearchCubit;

constexpr int entryGap = 16;
constexpr int columnTitleGap = 8;

WarehouseFilterListItemArgs warehouseArgs(QPointer<SearchCubit> c, const StoreProductSearchFilter &f, bool autofocus) {
    WarehouseFilterListItemArgs a;
    a.autofocus = autofocus;
    a.activeCount = f.warehouseUids.activeCount();
    a.setSelection = [c](const QList<QString> &uids) {
        if (!c) return;
        if (uids.isEmpty()) c->onEnableStockOnlyAllWarehouses();
        else c->onWarehouseFilterChanged(uids);
    };
    a.isSelected = [uids = f.warehouseUids.value()](const WarehouseAccess &w) { return uids.contains(w.warehouseUid); };
    a.toggle = [c](const WarehouseAccess &w) {
        if (c) c->onToggleWarehouseFilter(w.warehouseUid);
    };
    a.allSelected = f.onlyInStockAllWarehouses.value();
    return a;
}

QString scopeLabel(ProductGroupScopeENUM scope) {
    return scope == ProductGroupScopeENUM::sale ? AppLocalizations::current().productGroupScopeSaleLabel() : label(scope);
}

} // namespace

QCoro::Task<> StoreProductSearchFilterDialog::open(QWidget *from, std::optional<QString> overrideConfirmButtonLabel) {
    InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(from);
    auto *cubit = list ? dynamic_cast<SearchCubit *>(list->stateHolder()) : nullptr;
    co_await open(from, cubit, std::move(overrideConfirmButtonLabel));
}

QCoro::Task<> StoreProductSearchFilterDialog::open(QWidget *from, SearchCubit *cubit,
                                                   std::optional<QString> overrideConfirmButtonLabel) {
    AppScope *scope = AppScope::of(from);
    if (!cubit || !scope) co_return;
    auto *content = new StoreProductSearchFilterDialog(cubit, scope->repositories());
    QPointer<StoreProductSearchFilterDialog> guard(content);
    Route *route = GlobalFilterDialog::pushForLiveSearch(
        from, content, cubit->state().totalCount,
        [guard] {
            if (guard) guard->onResetFilter();
        },
        QStringLiteral("StoreProductSearchFilterDialog"), std::move(overrideConfirmButtonLabel));
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

StoreProductSearchFilterDialog::StoreProductSearchFilterDialog(SearchCubit *cubit, Repositories &repositories,
                                                               QWidget *parent)
    : QWidget(parent), cubit_(cubit), repositories_(repositories) {
    setObjectName(QStringLiteral("storeProductSearchFilterDialog"));
    setFocusPolicy(Qt::ClickFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const StoreProductSearchFilter &f = cubit->state().filter;
    QPointer<SearchCubit> c(cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const bool warehousesShown = f.warehouseUids.show();
    if (warehousesShown) {
        auto *section = new QWidget;
        auto *column = new QVBoxLayout(section);
        column->setContentsMargins(0, 0, 0, 0);
        warehouses_ = new WarehouseFilterListItem(repositories.warehouseRepository(), warehouseArgs(c, f, true));
        column->addWidget(warehouses_);
        QList<QWidget *> boxes;
        allWarehouses_ = addBox(boxes, t.allWarehousesWithStockFilterLabelText(), f.onlyInStockAllWarehouses.value(), false,
                                [c] {
                                    if (c) c->onToggleStockOnlyAllWarehouses();
                                });
        column->addWidget(allWarehouses_);
        addEntry(section);
        refreshers_.push_back([this, c](const StoreProductSearchFilter &filter) {
            warehouses_->setArgs(warehouseArgs(c, filter, false));
            allWarehouses_->setValue(filter.onlyInStockAllWarehouses.value());
        });
    }
    // Without the warehouse entry the first box shown takes the first focus.
    const auto claimFocus = [this, warehousesShown] {
        if (warehousesShown || focusClaimed_) return false;
        focusClaimed_ = true;
        return true;
    };

    if (f.hideVariants.show() || f.exactMatch.show() || f.hasSoaAmounts.show()) {
        QList<QWidget *> boxes;
        struct Flag {
            const BoolFilterValue StoreProductSearchFilter::*field;
            QString label;
            void (SearchCubit::*toggle)();
        };
        const QList<Flag> flags{
            {&StoreProductSearchFilter::hideVariants, t.storeProductSearchFilterLabelTextHideVariants(), &SearchCubit::onToggleHideVariants},
            {&StoreProductSearchFilter::exactMatch, t.storeProductSearchFilterLabelTextExactMatch(), &SearchCubit::onToggleExactMatch},
            {&StoreProductSearchFilter::hasSoaAmounts, t.storeProductSearchFilterLabelTextHasSoaAmounts(), &SearchCubit::onToggleHasSoaAmounts}};
        for (const Flag &flag : flags) {
            if (!(f.*flag.field).show()) continue;
            GlobalCheckboxListTileWidget *box = addBox(boxes, flag.label, (f.*flag.field).value(), claimFocus(),
                                                       [c, toggle = flag.toggle] {
                                                           if (c) (c.data()->*toggle)();
                                                       });
            refreshers_.push_back([box, field = flag.field](const StoreProductSearchFilter &filter) {
                box->setValue((filter.*field).value());
            });
        }
        general_ = new GlobalFilterCheckboxColumnWidget(t.general(), columnTitleGap, boxes);
        addEntry(general_);
    }
    if (f.productGroups.show()) {
        groupSlot_ = new QWidget;
        new QVBoxLayout(groupSlot_);
        groupSlot_->layout()->setContentsMargins(0, 0, 0, 0);
        groupSlot_->layout()->addWidget(new GlobalWorkingIndicatorWidget(32));
        addEntry(groupSlot_);
        refreshers_.push_back([this](const StoreProductSearchFilter &filter) {
            if (groups_) groups_->setSelection(filter.productGroups.activeCount(), filter.productGroups.value());
        });
    }
    if (f.brandUids.show()) {
        brandSlot_ = new QWidget;
        new QVBoxLayout(brandSlot_);
        brandSlot_->layout()->setContentsMargins(0, 0, 0, 0);
        brandSlot_->layout()->addWidget(new GlobalWorkingIndicatorWidget(32));
        addEntry(brandSlot_);
        refreshers_.push_back([this](const StoreProductSearchFilter &filter) {
            if (brands_) brands_->setSelection(filter.brandUids.activeCount(), filter.brandUids.value());
        });
    }
    if (f.supplierUid.show()) {
        supplierSlot_ = new QWidget;
        new QVBoxLayout(supplierSlot_);
        supplierSlot_->layout()->setContentsMargins(0, 0, 0, 0);
        buildSupplier();
        addEntry(supplierSlot_);
    }
    if (f.productGroupScopes.show()) {
        QList<QWidget *> boxes;
        for (ProductGroupScopeENUM scope : validValues<ProductGroupScopeENUM>()) {
            GlobalCheckboxListTileWidget *box = addBox(boxes, scopeLabel(scope), f.productGroupScopes.value().contains(scope),
                                                       claimFocus(), [c, scope] {
                                                           if (c) c->onProductGroupScopeFilterToggled(scope);
                                                       });
            refreshers_.push_back([box, scope](const StoreProductSearchFilter &filter) {
                box->setValue(filter.productGroupScopes.value().contains(scope));
            });
        }
        scopes_ = new GlobalFilterCheckboxColumnWidget(t.storeProductSearchFilterLabelTextProductGroupScopes(),
                                                       columnTitleGap, boxes);
        addEntry(scopes_);
    }
    layout->addStretch(1);

    cubit->listen(this, [this](const auto &before, const auto &now) { refresh(before.filter != now.filter); });
    const DeviceContext *device = DeviceContext::current();
    if (groupSlot_ || brandSlot_) fetchData(device ? device->tenantUid() : QString());
}

QCoro::Task<> StoreProductSearchFilterDialog::fetchData(QString tenantUid) {
    QPointer<StoreProductSearchFilterDialog> self(this);
    ProductRepository &products = repositories_.productRepository();
    const AppLocalizations &t = AppLocalizations::current();
    // Both reads start together; neither is retried.
    std::optional<QCoro::Task<QList<ProductGroup>>> groupRead;
    std::optional<QCoro::Task<BrandListResponse>> brandRead;
    if (groupSlot_) groupRead.emplace(products.listAllProductGroups(tenantUid));
    if (brandSlot_) brandRead.emplace(products.listBrands(tenantUid));
    if (groupRead) {
        try {
            QList<ProductGroup> groups = co_await std::move(*groupRead);
            if (self) self->showProductGroups(groups);
        } catch (...) {
            if (self) self->showError(self->groupSlot_, t.storeProductSearchFilterErrorCouldNotGetProductGroups(),
                                      exceptionMessage(std::current_exception()));
        }
    }
    if (!self) co_return;
    if (brandRead) {
        try {
            BrandListResponse brands = co_await std::move(*brandRead);
            if (self) self->showBrands(brands.items);
        } catch (...) {
            if (self)
                self->showError(self->brandSlot_, t.storeProductSearchFilterErrorCouldNotGetBrands(),
                                exceptionMessage(std::current_exception()));
        }
    }
}

void StoreProductSearchFilterDialog::showError(QWidget *slot, const QString &title, const QString &message) {
    if (!slot) return;
    qDeleteAll(slot->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    slot->layout()->addWidget(new GlobalErrorWidget({.message = title, .subtitle = message}));
}

void StoreProductSearchFilterDialog::showProductGroups(const QList<ProductGroup> &groups) {
    if (!groupSlot_ || !cubit_) return;
    qDeleteAll(groupSlot_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const StoreProductSearchFilter &f = cubit_->state().filter;
    QPointer<SearchCubit> c(cubit_);
    groups_ = new ProductGroupFilterWidget({.title = AppLocalizations::current().storeProductSearchFilterLabelTextProductGroups(),
                                            .activeCount = f.productGroups.activeCount(),
                                            .allGroups = groups,
                                            .selectedGroups = f.productGroups.value(),
                                            .onTap = [c](const ProductGroup &g) {
                                                if (c) c->onTapProductGroupFilterCheckbox(g);
                                            }});
    groupSlot_->layout()->addWidget(groups_);
}

void StoreProductSearchFilterDialog::showBrands(const QList<Brand> &brands) {
    if (!brandSlot_ || !cubit_) return;
    qDeleteAll(brandSlot_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const StoreProductSearchFilter &f = cubit_->state().filter;
    QPointer<SearchCubit> c(cubit_);
    brands_ = new BrandFilterDropdownSearchWidget({.allBrands = brands,
                                                   .activeCount = f.brandUids.activeCount(),
                                                   .title = AppLocalizations::current().storeProductSearchFilterLabelTextBrands(),
                                                   .onTap = [c](const Brand &b) {
                                                       if (c) c->onTapBrandFilterCheckbox(b);
                                                   },
                                                   .selectedBrandUids = f.brandUids.value()});
    brandSlot_->layout()->addWidget(brands_);
}

void StoreProductSearchFilterDialog::buildSupplier() {
    if (!supplierSlot_ || !cubit_) return;
    delete supplier_;
    QPointer<SearchCubit> c(cubit_);
    FutureSupplierDropdownArgs args;
    args.selectedSupplierUid = cubit_->state().filter.supplierUid.get();
    args.variant = DropdownVariant::noBorder;
    args.onChanged = [c](const std::optional<Supplier> &supplier) {
        if (!c) return;
        c->onSupplierFilterChanged(supplier ? std::optional<QString>(supplier->supplierUid) : std::nullopt);
    };
    supplier_ = new FutureSupplierDropdownWidget(repositories_.supplierRepository(), std::move(args), supplierSlot_);
    supplierSlot_->layout()->addWidget(supplier_);
}

void StoreProductSearchFilterDialog::onResetFilter() {
    if (!cubit_) return;
    cubit_->onFilterReset();
    buildSupplier();
}

void StoreProductSearchFilterDialog::refresh(bool filterChanged) {
    if (!cubit_) return;
    const auto &s = cubit_->state();
    if (filterChanged)
        for (const Refresh &r : refreshers_) r(s.filter);
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *panel = qobject_cast<GlobalFilterDialog *>(w)) {
            panel->setResultCount(s.totalCount);
            break;
        }
}

void StoreProductSearchFilterDialog::addEntry(QWidget *entry) {
    auto *column = static_cast<QVBoxLayout *>(layout());
    entry->setParent(this);
    column->addWidget(entry);
    column->addSpacing(entryGap);
}

GlobalCheckboxListTileWidget *StoreProductSearchFilterDialog::addBox(QList<QWidget *> &column, const QString &label,
                                                                     bool ticked, bool autofocus,
                                                                     std::function<void()> toggle) {
    GlobalCheckboxListTileArgs args;
    args.expandTitle = true;
    args.value = ticked;
    args.dense = true;
    args.autofocus = autofocus;
    args.onChanged = [toggle = std::move(toggle)](bool) { toggle(); };
    args.title = plainLabel(label);
    auto *box = new GlobalCheckboxListTileWidget(std::move(args));
    column << box;
    return box;
}

} // namespace palvik
