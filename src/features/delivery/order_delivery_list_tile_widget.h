// OrderDeliveryListTileWidget: a delivery of the open order as a compact tile (title, body, an
// optional radio mark or chevron and notes); OrderDeliveryListTileBodyWidget: its key-value rows
// (date, method, warehouse, address and, when asked, the goods).
#pragma once

#include "data/models/order_delivery/order_delivery.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class OrderDeliveryListTileBodyWidget : public QWidget {
    Q_OBJECT
public:
    OrderDeliveryListTileBodyWidget(const OrderDeliveryWithDetails &delivery, bool showProducts,
                                    QWidget *parent = nullptr);
    // "key|value" per row shown, in order.
    QStringList rowTexts() const { return rows_; }

private:
    QStringList rows_;
};

struct OrderDeliveryListTileArgs {
    OrderDeliveryWithDetails delivery;
    std::function<void(const OrderDeliveryWithDetails &)> onTap;
    // A radio mark showing this value; none shows none.
    std::optional<bool> selected;
    QString title;
    // Under the tile's row; the tile takes it.
    QWidget *notes = nullptr;
    // The change-delivery dialog's items caret under the body; the tile takes it.
    QWidget *itemsCaret = nullptr;
};

class OrderDeliveryListTileWidget : public QWidget {
    Q_OBJECT
public:
    explicit OrderDeliveryListTileWidget(OrderDeliveryListTileArgs args, QWidget *parent = nullptr);

    bool showsRadio() const { return radio_ != nullptr; }
    bool showsChevron() const { return chevron_ != nullptr; }
    OrderDeliveryListTileBodyWidget *body() const { return body_; }

private:
    QWidget *radio_ = nullptr;
    QWidget *chevron_ = nullptr;
    OrderDeliveryListTileBodyWidget *body_ = nullptr;
};

} // namespace palvik
