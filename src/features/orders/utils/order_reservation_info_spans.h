// Where an order line's goods come from (warehouse, stock, purchase order, receivement, another
// store) as text runs for the order views, and the date and label of a purchase's arrival.
#pragma once

#include "core/ui/order_item_reservation_info.h"
#include "data/models/order/sales_reservation_details.h"

#include <QString>
#include <optional>
#include <utility>

namespace palvik {

// The run colours of a purchase's state when the caller asks for them.
inline constexpr QRgb kPurchaseArrivedColor = 0xFF089F3F;
inline constexpr QRgb kPurchaseUnconfirmedColor = 0xFFD5110F;

QList<SimpleTextSpanItem> orderReservationInfoSpans(const OrderItem &line,
                                                    const ReservationInfoSpansOptions &options = {});

// The date (user's date without time) and label of a purchase's arrival: received, confirmed
// arrival, confirmed dispatch, else the order's expected delivery date as unconfirmed.
std::pair<std::optional<QString>, QString>
purchaseDateAndLabel(const std::optional<SalesReservationReceivement> &receivement,
                     const std::optional<DateTime> &expectedDeliveryDate, bool allowMultipleLines = false);

// Installs the runs above into the kit's reservation texts for the life of the application.
void installOrderReservationInfoSpans();

} // namespace palvik
