// The read-only parts of the delivery dialog: the header line with the state chip, the
// information box (where the goods come from, how they travel, where they go, and the key facts)
// and the row of one order line; and the look of a delivery state's chip.
#pragma once

#include "core/ui/global_touch_order_state_chip_widget.h"
#include "data/models/enums/sale_enums.h"
#include "data/models/delivery/delivery_provider.h"
#include "data/models/order/order.h"
#include "data/models/order/order_item.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <tuple>

class QLabel;
class QVBoxLayout;

namespace palvik {

class DeliveryOpenCubit;
struct DeliveryOpenState;

// Label, text colour and background of a delivery state's chip, in the current theme.
TouchChipLook deliveryStateChipLook(DeliveryStateENUM state);
QWidget *deliveryStateChip(DeliveryStateENUM state);

// Hundredths as a whole number when whole, else with a point, whatever the language: "1.5".
QString deliveryQuantityText(qint64 hundredths);

// "Delivery of order 10023 (K-17)" with the number part copyable, then the state chip.
class DeliveryOpenDialogHeaderWidget : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryOpenDialogHeaderWidget(DeliveryOpenCubit *cubit, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return title_; }

private:
    void rebuild(const DeliveryOpenState &state);

    QVBoxLayout *column_;
    QPointer<QWidget> row_;
    QLabel *title_ = nullptr;
    std::optional<std::tuple<Order, DeliveryStateENUM, bool>> look_;
};

// The route (from, by, to) and the facts of the delivery.
class DeliveryOpenDialogHeaderInfoRowWidget : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryOpenDialogHeaderInfoRowWidget(DeliveryOpenCubit *cubit, QWidget *parent = nullptr);

    // The facts' keys as shown, in order.
    QStringList factKeys() const { return factKeys_; }

private:
    void rebuild(const DeliveryOpenState &state);

    QVBoxLayout *column_;
    QPointer<QWidget> box_;
    QStringList factKeys_;
    std::optional<std::tuple<OrderDelivery, Order, std::optional<DeliveryProviderWithMethod>>> look_;
};

// One order line of the delivery.
class DeliveryListItemBody : public QWidget {
    Q_OBJECT
public:
    explicit DeliveryListItemBody(const OrderItem &orderItem, QWidget *parent = nullptr);

    QLabel *quantityLabel() const { return quantity_; }

private:
    QLabel *quantity_ = nullptr;
};

} // namespace palvik
