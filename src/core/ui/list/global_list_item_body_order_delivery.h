// Row bodies of an order line and its delivery choices: GlobalListItemBodyOrderItemBasic (image,
// name, SKU), GlobalListItemBodyOrderDeliveryOption (one carrier option with its lowest price),
// the concrete address, parcel and pick-up point choices, and
// GlobalListItemBodyOrderDeliveryProductServices (a line with its service tiles).
#pragma once

#include "data/models/order_delivery/order_delivery_options.h"
#include "data/models/order_delivery/service_product.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QLabel;

namespace palvik {

struct OrderItem;
class GlobalWrapItem;

class GlobalListItemBodyOrderItemBasic : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemBodyOrderItemBasic(const OrderItem &item, int imageSize = 64, QWidget *parent = nullptr);
};

class GlobalListItemBodyOrderDeliveryOption : public QWidget {
    Q_OBJECT
public:
    GlobalListItemBodyOrderDeliveryOption(const OrderDeliveryOption &option,
                                          const std::optional<QString> &selectedFreightProductUid,
                                          std::function<void()> onInfo, QWidget *parent = nullptr);
    bool isMarked() const { return marked_; }
    // "from <price>", or nullptr without any choice.
    QLabel *priceLabel() const { return price_; }
    QWidget *infoButton() const { return info_; }

private:
    bool marked_;
    QLabel *price_ = nullptr;
    QWidget *info_ = nullptr;
};

// The shared frame of a concrete choice: the radio mark, the text column, the price chip.
class GlobalListItemBodyOrderDeliveryChoice : public QWidget {
    Q_OBJECT
public:
    bool isMarked() const { return marked_; }
    QLabel *priceLabel() const { return price_; }
    // The from-to window in bold, or nullptr.
    QLabel *timeWindowLabel() const { return window_; }

protected:
    // The text column and the time window inside it (or nullptr).
    using Texts = std::pair<QWidget *, QLabel *>;
    GlobalListItemBodyOrderDeliveryChoice(bool marked, Texts texts, qint64 price, QWidget *parent);

private:
    bool marked_;
    QLabel *price_;
    QLabel *window_;
};

class GlobalListItemBodyOrderDeliveryOptionAddress : public GlobalListItemBodyOrderDeliveryChoice {
    Q_OBJECT
public:
    GlobalListItemBodyOrderDeliveryOptionAddress(const DeliveryOptionAddress &option,
                                                 const std::optional<DeliveryOptionAddress> &selected,
                                                 QWidget *parent = nullptr);
    // Both times non-empty and not both "00:00".
    static bool showsTimeWindow(const DeliveryOptionAddress &option);
};

class GlobalListItemBodyOrderDeliveryOptionParcel : public GlobalListItemBodyOrderDeliveryChoice {
    Q_OBJECT
public:
    GlobalListItemBodyOrderDeliveryOptionParcel(const DeliveryOptionParcel &option,
                                                const std::optional<DeliveryOptionParcel> &selected,
                                                QWidget *parent = nullptr);
};

class GlobalListItemBodyOrderDeliveryOptionPickupPoint : public GlobalListItemBodyOrderDeliveryChoice {
    Q_OBJECT
public:
    GlobalListItemBodyOrderDeliveryOptionPickupPoint(const DeliveryOptionPickupPoint &option,
                                                     const std::optional<DeliveryOptionPickupPoint> &selected,
                                                     QWidget *parent = nullptr);
};

struct GlobalListItemBodyOrderDeliveryProductServicesArgs {
    std::function<void(const ServiceProduct &)> onToggle;
    QList<ServiceProduct> selected;
    // The product information of a service product (its tile's information button and Ctrl+I).
    std::function<void(const QString &productUid)> onProductInfo;
};

class GlobalListItemBodyOrderDeliveryProductServices : public QWidget {
    Q_OBJECT
public:
    GlobalListItemBodyOrderDeliveryProductServices(const OrderDeliveryServiceProduct &services, const OrderItem &item,
                                                   GlobalListItemBodyOrderDeliveryProductServicesArgs args,
                                                   QWidget *parent = nullptr);
    // The service of each tile, in tile order.
    static QList<ServiceProduct> servicesOf(const OrderDeliveryServiceProduct &services, const OrderItem &item);
    const QList<GlobalWrapItem *> &tiles() const { return tiles_; }

private:
    QList<GlobalWrapItem *> tiles_;
};

} // namespace palvik
