// GlobalListItemBodyOrderWidget: one order as a row of columns (type, state, number with
// deviations, seller, dates, customer, store, reservations, stock status, delivery state,
// total), each column by its switch. OrderColumns: the column layouts order lists share with
// their headers.
#pragma once

#include "core/app_paging.h"
#include "core/ui/global_touch_order_state_chip_widget.h"

#include <QWidget>
#include <optional>

class QLabel;

namespace palvik {

struct Order;

namespace OrderColumns {
inline const ListColumnConfig orderType = columnWidth(90).centered();
inline const ListColumnConfig orderState = columnWidth(100).centered();
inline const ListColumnConfig orderNumber = columnWidth(100);
inline const ListColumnConfig createdBy = columnWidth(160);
inline const ListColumnConfig settledDate = columnWidth(120);
inline const ListColumnConfig validUntilDate = columnWidth(125);
inline const ListColumnConfig customer = columnFlex(3);
inline const ListColumnConfig store = columnFlex(2);
inline const ListColumnConfig stockStatus = columnWidth(160).centered();
inline const ListColumnConfig deliveryState = columnWidth(120).centered();
inline const ListColumnConfig total = columnWidth(180).centeredRight();
} // namespace OrderColumns

struct GlobalListItemBodyOrderArgs {
    bool showState = false;
    bool showType = false;
    bool showSettledAt = false;
    bool showValidUntil = false;
    bool showStore = false;
    bool showTotal = false;
    bool showDeliveryState = false;
    bool showCustomer = false;
    bool showReservations = false;
    bool showStockStatus = false;
    // Compact chips and small seller text.
    bool dense = false;
};

class GlobalListItemBodyOrderWidget : public QWidget {
    Q_OBJECT
public:
    GlobalListItemBodyOrderWidget(const Order &order, GlobalListItemBodyOrderArgs args, QWidget *parent = nullptr);

    // The stock status chip's look; nothing for an unknown or missing status.
    static std::optional<TouchChipLook> stockStatusLook(const Order &order);
    // The delivery chip's look; nothing for anything but an order.
    static std::optional<TouchChipLook> deliveryStateLook(const Order &order);

    QWidget *stockStatusChip() const { return stockStatus_; }
    // "Missing n" under a partly stocked order's chip, or nullptr.
    QLabel *missingLabel() const { return missing_; }
    QWidget *deliveryStateChip() const { return deliveryState_; }
    // The customer's name, or "No customer"; nullptr without the customer column.
    QLabel *customerLabel() const { return customer_; }
    QWidget *guestChip() const { return guest_; }

private:
    QWidget *stockStatus_ = nullptr;
    QLabel *missing_ = nullptr;
    QWidget *deliveryState_ = nullptr;
    QLabel *customer_ = nullptr;
    QWidget *guest_ = nullptr;
};

} // namespace palvik
