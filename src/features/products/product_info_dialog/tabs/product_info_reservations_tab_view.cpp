// The reservations page of the product information dialog.
#include "features/products/product_info_dialog/tabs/product_info_reservations_tab_view.h"

#include "api/device_context.h"
#include "core/focus/focus_node.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "data/models/product/product.h"
#include "features/orders/order_services.h"
#include "features/orders/search/order_infinite_pagination_search_cubit.h"
#include "features/orders/search/order_search_filter.h"
#include "features/orders/search/order_search_view.h"
#include "features/products/product_info_dialog/product_info_cubit.h"

#include <QVBoxLayout>

namespace palvik {

ProductInfoReservationsTabView::ProductInfoReservationsTabView(ProductInfoCubit *cubit,
                                                               std::function<void()> onRefocusTabBar, QWidget *parent)
    : ProductInfoTabPage(cubit, std::move(onRefocusTabBar), parent), searchFocus_(new FocusNode(this)) {
    setObjectName(QStringLiteral("ProductInfoReservationsTabView"));
    QString storeUid = cubit_->user().storeUid;
    if (DeviceContext *device = DeviceContext::current()) {
        try {
            storeUid = device->storeUid();
        } catch (...) {
        }
    }
    const Product product = Product::fromStoreProduct(cubit_->state().product.value());
    QPointer<ProductInfoReservationsTabView> self(this);
    OrderSearchViewArgs args;
    args.filter = OrderSearchFilter::productReservations({storeUid}, {product});
    args.sortBy = QStringLiteral("lastModifiedAt");
    // The page is not in the window yet when it is made.
    args.repository = &cubit_->repositories().orders;
    args.searchFocusNode = searchFocus_;
    args.onSearchArrowLeft = [self] {
        if (self) self->refocusTabBar();
    };
    args.onItemPressed = [self](QWidget *context, Order order) -> QCoro::Task<> {
        if (!self) co_return;
        auto run = self->onOrderPressed(context, std::move(order));
        co_await std::move(run);
    };
    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(20, 20, 20, 0);
    view_ = new OrderSearchView(inner, std::move(args));
    innerColumn->addWidget(view_);
    // Arrow Left outside the search field goes back to the tab bar.
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [self] {
        if (!self || self->searchFocus_->hasFocus()) return KeyResult::ignored;
        self->refocusTabBar();
        return KeyResult::handled;
    };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    content_ = new GlobalKeyboardHandlerWidget(inner, std::move(keys));
    column->addWidget(content_);
}

ProductInfoReservationsTabView::~ProductInfoReservationsTabView() { delete content_; }

OrderSearchView *ProductInfoReservationsTabView::searchView() const { return view_; }

bool ProductInfoReservationsTabView::enterFocus() {
    searchFocus_->requestFocus();
    return true;
}

QCoro::Task<> ProductInfoReservationsTabView::onOrderPressed(QWidget *context, Order order) {
    QPointer<ProductInfoReservationsTabView> self(this);
    QPointer<ProductInfoCubit> cubit(cubit_);
    auto details = onOpenOrderDetailsDialog(context, std::move(order));
    const std::optional<bool> changed = co_await std::move(details);
    if (!changed.value_or(false)) co_return;
    if (self && self->view_ && self->view_->cubit()) self->view_->cubit()->onRefreshResults();
    if (cubit) cubit->updateReservationData();
}

} // namespace palvik
