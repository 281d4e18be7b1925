// PurchaseOrderSearchFilterDialog: the filter panel of the purchase order search. It works on
// the list's own state holder (found above the caller, never owned), so each change filters the
// list behind it at once; the reset renews the supplier choice and focuses the date entry.
#pragma once

#include "data/models/enums/products_enums.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>
#include <qcoro/qcorotask.h>

namespace palvik {

class DateRangeFilterListItem;
class FutureSupplierDropdownWidget;
class GlobalCheckboxListTileWidget;
class GlobalDropDownButtonCore;
class PurchaseOrderInfinitePaginationSearchCubit;
class Repositories;
class SingleProductFilterListItem;
class StoreFilterListItem;
struct PurchaseOrderSearchFilter;

class PurchaseOrderSearchFilterDialog : public QWidget {
    Q_OBJECT
public:
    // Completes when the panel closes; nothing opens without a purchase order list above from.
    static QCoro::Task<> open(QWidget *from, QList<PurchaseOrderStatusENUM> statuses);

    PurchaseOrderSearchFilterDialog(PurchaseOrderInfinitePaginationSearchCubit *cubit,
                                    QList<PurchaseOrderStatusENUM> statuses, Repositories &repositories,
                                    QWidget *parent = nullptr);

    // Empty while the status criterion is hidden.
    const QList<GlobalCheckboxListTileWidget *> &statusBoxes() const { return statusBoxes_; }
    // Null while hidden.
    GlobalDropDownButtonCore *confirmedDropDown() const { return confirmed_; }
    DateRangeFilterListItem *createdAtEntry() const { return createdAt_; }
    StoreFilterListItem *storeEntry() const { return stores_; }
    FutureSupplierDropdownWidget *supplierDropDown() const { return supplier_; }
    SingleProductFilterListItem *productEntry() const { return product_; }
    int resetCount() const { return resetCount_; }

    void onResetFilter();

private:
    void refresh(bool filterChanged);
    void addEntry(QWidget *entry);
    void buildSupplier();

    QPointer<PurchaseOrderInfinitePaginationSearchCubit> cubit_;
    Repositories &repositories_;
    std::vector<std::function<void(const PurchaseOrderSearchFilter &)>> refreshers_;
    QList<GlobalCheckboxListTileWidget *> statusBoxes_;
    GlobalDropDownButtonCore *confirmed_ = nullptr;
    DateRangeFilterListItem *createdAt_ = nullptr;
    StoreFilterListItem *stores_ = nullptr;
    QWidget *supplierSlot_ = nullptr;
    FutureSupplierDropdownWidget *supplier_ = nullptr;
    SingleProductFilterListItem *product_ = nullptr;
    int resetCount_ = 0;
};

} // namespace palvik
