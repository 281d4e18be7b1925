// PurchaseRequestsFilterDialog: the filter panel of either purchase request list: stores,
// suppliers and the order states. It borrows the list's state holder and never closes it.
#pragma once

#include "features/purchase_orders/purchase_requests/purchase_requests_pagination_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

namespace palvik {

class CubitBase;
class GlobalCheckboxListTileWidget;
class Repositories;
class StoreFilterListItem;
class SupplierFilterListItem;

// What the panel asks of the list's state holder, whichever of the two it is.
struct PurchaseRequestsFilterHandlers {
    QPointer<CubitBase> holder;
    std::function<PurchaseRequestsFilter()> filter;
    std::function<qint64()> totalCount;
    std::function<void(QList<QString>)> onStoreFilterChanged;
    std::function<void(const QString &)> onToggleStoreFilter;
    std::function<void(QList<QString>)> onSupplierFilterChanged;
    std::function<void(const QString &)> onToggleSupplierFilter;
    std::function<void(OrderOrderStateENUM)> onOrderStateFilterPressed;
    std::function<void()> onFilterReset;

    template <typename C> static PurchaseRequestsFilterHandlers of(C *cubit) {
        QPointer<C> c(cubit);
        PurchaseRequestsFilterHandlers h;
        h.holder = cubit;
        h.filter = [c] { return c ? c->state().filter : PurchaseRequestsFilter::initial(); };
        h.totalCount = [c] { return c ? c->state().totalCount : 0; };
        h.onStoreFilterChanged = [c](QList<QString> uids) { if (c) c->onStoreFilterChanged(std::move(uids)); };
        h.onToggleStoreFilter = [c](const QString &uid) { if (c) c->onToggleStoreFilter(uid); };
        h.onSupplierFilterChanged = [c](QList<QString> uids) { if (c) c->onSupplierFilterChanged(std::move(uids)); };
        h.onToggleSupplierFilter = [c](const QString &uid) { if (c) c->onToggleSupplierFilter(uid); };
        h.onOrderStateFilterPressed = [c](OrderOrderStateENUM s) { if (c) c->onOrderStateFilterPressed(s); };
        h.onFilterReset = [c] { if (c) c->onFilterReset(); };
        return h;
    }
};

class PurchaseRequestsFilterDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr OrderOrderStateENUM offeredStates[] = {OrderOrderStateENUM::open, OrderOrderStateENUM::parked,
                                                           OrderOrderStateENUM::confirmed, OrderOrderStateENUM::canceled,
                                                           OrderOrderStateENUM::complete};

    // Completes when the panel closes.
    static QCoro::Task<> open(QWidget *from, PurchaseRequestsFilterHandlers handlers);
    template <typename C> static QCoro::Task<> open(QWidget *from, C *cubit) {
        return open(from, PurchaseRequestsFilterHandlers::of(cubit));
    }

    PurchaseRequestsFilterDialog(PurchaseRequestsFilterHandlers handlers, Repositories &repositories,
                                 QWidget *parent = nullptr);

    StoreFilterListItem *storeEntry() const { return stores_; }
    SupplierFilterListItem *supplierEntry() const { return suppliers_; }
    // Empty while the order states are hidden.
    const QList<GlobalCheckboxListTileWidget *> &stateBoxes() const { return stateBoxes_; }

private:
    void refresh();

    PurchaseRequestsFilterHandlers handlers_;
    StoreFilterListItem *stores_ = nullptr;
    SupplierFilterListItem *suppliers_ = nullptr;
    QList<GlobalCheckboxListTileWidget *> stateBoxes_;
    std::optional<PurchaseRequestsFilter> shown_;
};

} // namespace palvik
