// PurchaseReceivementCustomerReservationsPage: the purchase requests of the purchasing menu, by
// product or by order, with the actions that turn a selection into purchase order lines with the
// customer lines reserved on them: a new purchase order, or one that exists.
#pragma once

#include "app/app_page_widget.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_pagination_cubit.h"

#include <QList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class PurchaseRequestsSearchView;

// The creation with the products; the list is read again, its selection cleared, when the
// purchase order dialog that follows closed with a purchase order.
QCoro::Task<> onCreatePurchaseOrderFromSelectedProducts(QWidget *context,
                                                        PurchaseRequestsInfinitePaginationCubit *cubit);
// The purchase order search, then the products added to the chosen purchase order.
QCoro::Task<> onAddSelectedProductsToExistingPurchaseOrder(QWidget *context,
                                                           PurchaseRequestsInfinitePaginationCubit *cubit);
// The creation, or the purchase order search, then the selected lines added to that purchase
// order. Both do nothing without a selected line.
QCoro::Task<>
onCreatePurchaseOrderFromSelectedOrderLines(QWidget *context,
                                            PurchaseRequestsByOrderInfinitePaginationCubit *cubit);
QCoro::Task<>
onAddSelectedOrderLinesToExistingPurchaseOrder(QWidget *context,
                                               PurchaseRequestsByOrderInfinitePaginationCubit *cubit);

class PurchaseReceivementCustomerReservationsPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit PurchaseReceivementCustomerReservationsPage(QWidget *parent = nullptr);

    PurchaseRequestsSearchView *searchView() const;

    // Under its menu name; once at start.
    static void registerView();
};

} // namespace palvik
