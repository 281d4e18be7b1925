// PurchaseRequestsSearchView: the open purchase requests grouped by order (each requesting order
// above its lines) or by product (each product with its demand and the purchase orders that
// could cover it), the switch between the two with what each order of adding means, and the
// lists' selection; what is done with the selection is the page's.
#pragma once

#include "core/ui/list/infinite_pagination_list_data.h"
#include "features/purchase_orders/purchase_requests/purchase_requests_pagination_cubit.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

class GlobalSegmentedRadioButtonsBase;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

enum class PurchaseRequestsListMode { order, product };

// Quantities in hundredths written plainly: 300 gives "3", 150 gives "1.5".
QString purchaseRequestQuantityText(qint64 hundredths);
// Whole units of the product a purchase order has that nothing reserves yet.
qint64 purchaseOrderAvailableToReserve(const PurchaseOrder &purchaseOrder, const QString &productUid);

class PurchaseRequestsSearchView : public QWidget {
    Q_OBJECT
public:
    using ProductCubit = PurchaseRequestsInfinitePaginationCubit;
    using OrderCubit = PurchaseRequestsByOrderInfinitePaginationCubit;
    using ProductList = InfinitePaginationListView<PurchaseRequestProductExtended, PurchaseRequestProductExtendedListResponse,
                                                   PurchaseRequestsFilter, ProductCubit>;
    using OrderList = InfinitePaginationListView<PurchaseRequestOrderLine, PurchaseRequestOrderLineListResponse,
                                                 PurchaseRequestsFilter, OrderCubit>;

    PurchaseRequestsSearchView(InfinitePaginationItemSelectionData<ProductCubit> productSelection,
                               InfinitePaginationItemSelectionData<OrderCubit> orderSelection, QWidget *parent = nullptr);
    ~PurchaseRequestsSearchView() override;

    PurchaseRequestsListMode mode() const { return mode_; }
    // A new list from page 1 with the first filter and nothing selected; the same mode does nothing.
    void onListModeChanged(PurchaseRequestsListMode mode);
    // Null while the other mode shows.
    ProductCubit *productCubit() const;
    OrderCubit *orderCubit() const;
    InfinitePaginationListViewBase *listView() const;
    QLabel *description() const { return description_; }
    GlobalSegmentedRadioButtonsBase *modeToggle() const { return toggle_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showList();
    void buildToggle();
    QWidget *buildProductRow(QWidget *context, const InfinitePaginationItemBuilderData<PurchaseRequestProductExtended> &data);
    QWidget *buildOrderLine(QWidget *context, const InfinitePaginationItemBuilderData<PurchaseRequestOrderLine> &data);

    InfinitePaginationItemSelectionData<ProductCubit> productSelection_;
    InfinitePaginationItemSelectionData<OrderCubit> orderSelection_;
    PurchaseRequestsListMode mode_ = PurchaseRequestsListMode::order;
    QWidget *toggleSlot_ = nullptr;
    GlobalSegmentedRadioButtonsBase *toggle_ = nullptr;
    QLabel *description_ = nullptr;
    QWidget *listSlot_ = nullptr;
    QPointer<ProductList> productList_;
    QPointer<OrderList> orderList_;
};

} // namespace palvik
