// DeliveriesSearchView: the deliveries list: the search for a customer with the filter button,
// the seven columns, the selection with its bulk bar (change times, change method, print one
// packing list), and a row press opening the delivery dialog. It needs the page's
// UpdateDeliveriesCubit above it, with its providers loaded.
#pragma once

#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/base64_encoded_file.h"
#include "features/deliveries/dialog_overlay_hold.h"
#include "features/deliveries/search/deliveries_infinite_pagination_search_cubit.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace palvik {

class UpdateDeliveriesCubit;

// One row's cells, given the row and its provider with method (none when not among the loaded).
class DeliveryListItemBodyWidget : public QWidget {
    Q_OBJECT
public:
    DeliveryListItemBodyWidget(const OrderDeliverySearchResponse &row,
                               const std::optional<DeliveryProviderWithMethod> &providerWithMethod,
                               QWidget *parent = nullptr);

    // "10023 (K-17)".
    static QString orderText(const AssociatedOrder &order);
    // The distinct warehouses of the order's lines on this delivery, joined with ", ".
    static QString fromText(const OrderDeliverySearchResponse &row);
};

class DeliveriesSearchView : public QWidget {
    Q_OBJECT
public:
    using ListView = InfinitePaginationListView<OrderDeliverySearchResponse, OrderDeliverySearchListResponse,
                                                DeliveriesSearchFilter, DeliveriesInfinitePaginationSearchCubit>;

    // Throws AppException without an UpdateDeliveriesCubit or an application scope above parent.
    explicit DeliveriesSearchView(QWidget *parent);

    DeliveriesInfinitePaginationSearchCubit *cubit() const { return list_->cubit(); }
    ListView *listView() const { return list_; }

    QCoro::Task<> onUpdateDeliveryDate();
    QCoro::Task<> onUpdateDeliveryProviderMethod();
    void onPrintPackingList();
    QCoro::Task<> onOpenDelivery(OrderDeliverySearchResponse row);

private:
    QWidget *buildRow(QWidget *context, const InfinitePaginationItemBuilderData<OrderDeliverySearchResponse> &data);
    QWidget *buildHeader(bool allSelected, std::function<void()> toggleAll);
    QList<QWidget *> bulkActions();
    ShortcutBindings bulkKeys();
    QCoro::Task<> printPackingList(Base64EncodedFile file);

    QPointer<UpdateDeliveriesCubit> updates_;
    ListView *list_ = nullptr;
    DialogOverlayHold overlay_;
};

} // namespace palvik
