// InternalPurchaseOrdersPage: the internal orders of the device's organisation: first the
// tenant's stores (every page), then the list with its filter panel, the create action and the
// six columns; a row opens the order in its dialog, and the list is searched again whenever that
// dialog closes.
#pragma once

#include "app/app_page_widget.h"
#include "data/models/internal_purchase/internal_purchase_order.h"
#include "data/models/store/store.h"
#include "features/internal_purchase_orders/internal_purchase_orders_cubit.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalChipWidget;
class InfinitePaginationListViewBase;
class InternalPurchaseRepository;
class StoreRepository;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

class InternalPurchaseOrdersView : public QWidget {
    Q_OBJECT
public:
    using Cubit = InternalPurchaseOrdersCubit;
    using ListView =
        InfinitePaginationListView<InternalPurchaseOrder, InternalPurchaseOrderListResponse, InternalPurchaseOrderFilter, Cubit>;
    enum class View { loading, error, list };

    // Starts reading the stores.
    InternalPurchaseOrdersView(InternalPurchaseRepository &internalPurchases, StoreRepository &stores,
                               QWidget *parent = nullptr);
    ~InternalPurchaseOrdersView() override;

    View view() const { return view_; }
    const QList<Store> &stores() const { return stores_; }
    // Null until the stores are read.
    Cubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;

    // The creation; a created order then opens as a row does.
    QCoro::Task<> onCreateInternalPurchaseOrder(QWidget *context);
    // Opens the order with its two stores, then searches again whatever the dialog gave; an
    // order with a store the page does not know is refused with the error banner.
    QCoro::Task<> openOpenInternalPurchaseOrder(QWidget *context, InternalPurchaseOrder order);
    void onOpenFilterDialog(QWidget *context);

    static std::optional<Store> getFromStore(const InternalPurchaseOrder &order, const QList<Store> &stores);
    static std::optional<Store> getToStore(const InternalPurchaseOrder &order, const QList<Store> &stores);

    struct ChipColors {
        QColor text;
        QColor background;
        bool operator==(const ChipColors &) const = default;
    };
    static ChipColors statusColors(InternalPurchaseOrderStatusENUM status);
    static GlobalChipWidget *getStatusCellContent(InternalPurchaseOrderStatusENUM status);

private:
    QCoro::Task<> loadStores();
    void showContent(View view, QWidget *content);
    QWidget *buildList();
    QWidget *buildHeader();
    QWidget *buildRow(QWidget *context, const InternalPurchaseOrder &order, int index);
    void refresh();

    InternalPurchaseRepository &internalPurchases_;
    StoreRepository &storeRepository_;
    QList<Store> stores_;
    View view_ = View::loading;
    QPointer<QWidget> content_;
    ListView *list_ = nullptr;
};

class InternalPurchaseOrdersPage : public AppPageWidget {
    Q_OBJECT
public:
    // Throws AppException without an application scope above parent.
    explicit InternalPurchaseOrdersPage(QWidget *parent = nullptr);
    InternalPurchaseOrdersView *view() const;

    // "InternalPurchaseOrdersPage"; once at start.
    static void registerView();
};

} // namespace palvik
