// The orders area's services.
#include "features/orders/order_services_impl.h"

#include "api/device_context.h"
#include "features/orders/search/order_search_filter_dialog.h"
#include "features/orders/search/order_search_view.h"

#include <QPointer>

namespace palvik {

OrderServicesImpl::~OrderServicesImpl() {
    if (OrderServices::current() == this) OrderServices::install(nullptr);
}

QWidget *OrderServicesImpl::createSoldNotDeliveredOrderSearchView(QWidget *parent) {
    OrderSearchViewArgs args;
    args.filter = OrderSearchFilter::soldNotDelivered({requireDeviceContext().storeUid()});
    args.sortBy = QStringLiteral("settledAt");
    args.onFilterPressed = [](QWidget *context) { OrderSearchFilterDialog::open(context); };
    args.onItemPressed = [](QWidget *context, Order order) -> QCoro::Task<> {
        QPointer<QWidget> ctx(context);
        const std::optional<bool> changed = co_await palvik::onOpenOrderDetailsDialog(context, std::move(order));
        if (!ctx || changed != true) co_return;
        for (QWidget *w = ctx; w; w = w->parentWidget())
            if (auto *view = qobject_cast<OrderSearchView *>(w)) co_return view->cubit()->onRefreshResults();
    };
    return new OrderSearchView(parent, std::move(args));
}

} // namespace palvik
