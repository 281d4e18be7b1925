// A recording order services fake of the order searches and the credit dialog, for the sale
// page's tabs and the return shortcut.
#pragma once

#include "features/orders/order_services.h"

#include <QStringList>

namespace palvik::test {

// Records the order searches and the credit dialog asked for.
class RecordingOrderSearches final : public OrderServices {
public:
    QStringList opened;
    std::optional<Order> creditAnswer;
    QCoro::Task<std::optional<Order>> onOpenOrderSearchParked(QWidget *) override {
        opened << "parked";
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Order>> onOpenOrderSearchConfirmed(QWidget *) override {
        opened << "confirmed";
        co_return std::nullopt;
    }
    QCoro::Task<> onOpenOrderSearchSettled(QWidget *, std::optional<QString> text) override {
        opened << "settled " + text.value_or("-");
        co_return;
    }
    QCoro::Task<> onOpenOrderSearchSoldNotDelivered(QWidget *) override {
        opened << "soldNotDelivered";
        co_return;
    }
    QCoro::Task<std::optional<Order>> openOrderCreditDialog(QWidget *, Order order) override {
        opened << "credit " + order.orderNumber;
        co_return creditAnswer;
    }
};

} // namespace palvik::test
