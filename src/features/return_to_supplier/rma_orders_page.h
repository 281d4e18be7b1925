// RMAOrdersPage: the return-to-supplier list of the main menu: the device store's RMA orders in
// seven columns, newest first; a row opens the order in the RMA order dialog, and new orders are
// made by hand (Ctrl+N) or from a purchase order's received goods. RMAOrdersView is the list.
#pragma once

#include "app/app_page_widget.h"
#include "core/app_paging.h"
#include "data/models/purchase_and_receivement/product_quantity_details.h"
#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/return_to_supplier/rma_orders_cubit.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class InfinitePaginationListViewBase;
class RMAOrderRepository;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

namespace RMAOrderColumnSizes {
inline const ListColumnConfig rmaNumber = columnFlex(1);
inline const ListColumnConfig status = columnWidth(200);
inline const ListColumnConfig supplier = columnFlex(1);
inline const ListColumnConfig reason = columnFlex(2);
inline const ListColumnConfig createdBy = columnFlex(1);
inline const ListColumnConfig dateCreated = columnFlex(1);
inline const ListColumnConfig totalCost = columnFlex(1).centeredRight();
} // namespace RMAOrderColumnSizes

class RMAOrdersView : public QWidget {
    Q_OBJECT
public:
    using ListView = InfinitePaginationListView<RMAOrder, RMAOrderListResponse, RMAOrderFilter, RMAOrdersCubit>;

    explicit RMAOrdersView(RMAOrderRepository &repository, QWidget *parent = nullptr);
    ~RMAOrdersView() override;

    RMAOrdersCubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

    // The creation dialog with these; a created order is opened in the RMA order dialog and the
    // list is read again from page 1 once that closes. A dismissed creation changes nothing.
    QCoro::Task<> onCreateNew(std::optional<PurchaseOrder> purchaseOrder = std::nullopt,
                              std::optional<QList<ProductQuantityDetails>> products = std::nullopt);
    // A purchase order picked in the search, then some of its received goods.
    QCoro::Task<> onCreateFromPurchaseOrder();
    // The order in the RMA order dialog; the list is read again when it closes.
    QCoro::Task<> openRmaOrder(QString rmaOrderUid);

private:
    QWidget *buildHeader();
    QWidget *buildRow(const RMAOrder &order, int index);
    void refresh();

    ListView *list_ = nullptr;
};

class RMAOrdersPage : public AppPageWidget {
    Q_OBJECT
public:
    // Throws AppException without an application scope above parent.
    explicit RMAOrdersPage(QWidget *parent = nullptr);
    RMAOrdersView *view() const;

    // "RMAOrdersPage"; once at start.
    static void registerView();
};

} // namespace palvik
