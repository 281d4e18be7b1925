// StoreProductSearchFilterDialog: the filter panel of a store product search. It works on the
// search's own state holder (found above the caller, never owned), offers exactly the values
// the filter shows and changes the filter at once with every tick or choice.
#pragma once

#include "data/models/brand/brand.h"
#include "data/models/product_group/product_group.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

class BrandFilterDropdownSearchWidget;
class FutureSupplierDropdownWidget;
class GlobalCheckboxListTileWidget;
class GlobalFilterCheckboxColumnWidget;
class ProductGroupFilterWidget;
class Repositories;
class StoreProductInfinitePaginationSearchCubit;
struct StoreProductSearchFilter;
class WarehouseFilterListItem;

class StoreProductSearchFilterDialog : public QWidget {
    Q_OBJECT
public:
    // Completes when the panel closes; nothing opens without a store product search above from.
    static QCoro::Task<> open(QWidget *from, std::optional<QString> overrideConfirmButtonLabel = std::nullopt);
    // For a search whose list is not above from (the touch sale's products column).
    static QCoro::Task<> open(QWidget *from, StoreProductInfinitePaginationSearchCubit *cubit,
                              std::optional<QString> overrideConfirmButtonLabel);

    StoreProductSearchFilterDialog(StoreProductInfinitePaginationSearchCubit *cubit, Repositories &repositories,
                                   QWidget *parent = nullptr);

    // Each null while its value is hidden (groups and brands also while they load or failed).
    WarehouseFilterListItem *warehouseEntry() const { return warehouses_; }
    GlobalCheckboxListTileWidget *allWarehousesBox() const { return allWarehouses_; }
    GlobalFilterCheckboxColumnWidget *generalColumn() const { return general_; }
    GlobalFilterCheckboxColumnWidget *scopeColumn() const { return scopes_; }
    ProductGroupFilterWidget *productGroupPanel() const { return groups_; }
    BrandFilterDropdownSearchWidget *brandPanel() const { return brands_; }
    FutureSupplierDropdownWidget *supplierDropdown() const { return supplier_; }
    // The slots of the group and brand sections (working, error or panel); null while hidden.
    QWidget *productGroupSection() const { return groupSlot_; }
    QWidget *brandSection() const { return brandSlot_; }

    // The search back at its preset, and a supplier drop-down that forgets its choice.
    void onResetFilter();

private:
    using Refresh = std::function<void(const StoreProductSearchFilter &)>;

    QCoro::Task<> fetchData(QString tenantUid);
    void showProductGroups(const QList<ProductGroup> &groups);
    void showBrands(const QList<Brand> &brands);
    void showError(QWidget *slot, const QString &title, const QString &message);
    void buildSupplier();
    void refresh(bool filterChanged);
    void addEntry(QWidget *entry);
    GlobalCheckboxListTileWidget *addBox(QList<QWidget *> &column, const QString &label, bool ticked, bool autofocus,
                                         std::function<void()> toggle);

    QPointer<StoreProductInfinitePaginationSearchCubit> cubit_;
    Repositories &repositories_;
    std::vector<Refresh> refreshers_;
    bool focusClaimed_ = false;
    WarehouseFilterListItem *warehouses_ = nullptr;
    GlobalCheckboxListTileWidget *allWarehouses_ = nullptr;
    GlobalFilterCheckboxColumnWidget *general_ = nullptr;
    GlobalFilterCheckboxColumnWidget *scopes_ = nullptr;
    QWidget *groupSlot_ = nullptr;
    QWidget *brandSlot_ = nullptr;
    QWidget *supplierSlot_ = nullptr;
    ProductGroupFilterWidget *groups_ = nullptr;
    BrandFilterDropdownSearchWidget *brands_ = nullptr;
    FutureSupplierDropdownWidget *supplier_ = nullptr;
};

} // namespace palvik
