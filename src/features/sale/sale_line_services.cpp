// The sale line services.
#include "features/sale/sale_line_services.h"

#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "pages/sale/touch/features/sale/order_item_change_quantity_touch_dialog.h"

#include <QWidget>

namespace palvik {

SaleLineServices::SaleLineServices(SaleCubit &sale) : sale_(&sale) {}

SaleLineServices::~SaleLineServices() {
    if (KitSaleLineServices::current() == this) KitSaleLineServices::install(nullptr);
}

bool SaleLineServices::displayGrossProfit() const { return sale_ && sale_->state().displayGrossProfit; }

bool SaleLineServices::canEditQuantity(const OrderLine &line) const {
    return sale_ && sale_->state().orderLineCanEditQuantity(line);
}

bool SaleLineServices::canIncreaseQuantity(const OrderLine &line) const {
    return sale_ && sale_->state().orderLineCanIncreaseQuantity(line);
}

bool SaleLineServices::canDecreaseQuantity(const OrderLine &line) const {
    return sale_ && sale_->state().orderLineCanDecreaseQuantity(line);
}

void SaleLineServices::increaseQuantity(const OrderItem &item) {
    if (sale_) sale_->onOrderItemQuantityIncreased(item);
}

void SaleLineServices::decreaseQuantity(const OrderItem &item) {
    if (sale_) sale_->onOrderItemQuantityDecreased(item);
}

void SaleLineServices::openChangeQuantity(QWidget *from, const OrderLine &line) {
    if (from) startUnawaited(OrderItemChangeQuantityTouchDialog::open(from, line), from);
}

} // namespace palvik
