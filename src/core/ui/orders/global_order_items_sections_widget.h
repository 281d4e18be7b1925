// GlobalOrderItemsSectionsWidget: the read-only lines of an order or a receipt, in titled
// sections by how they reach the customer (delivered at payment, from the store, picked up
// later, to be collected, one per delivery) with the column header above the first; a delivery
// section's title bar sums up the delivery and offers opening it and changing its date.
#pragma once

#include "core/ui/orders/global_order_item_row_widget.h"
#include "data/models/order_delivery/order_delivery.h"

#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace palvik {

class GlobalListHeaderWidget;
class GlobalSectionWidget;

struct GlobalOrderItemsSectionsArgs {
    Order order;
    // The order's, the receipt's or the paid lines.
    QList<OrderItem> lines;
    OrderItemGroupingMode groupingMode = OrderItemGroupingMode::open;
    AsyncData<QList<OrderDeliveryWithDetails>> deliveries;
    AsyncData<QList<ItemStockInfo>> stockInfo;
    // Orders that credit lines of this one, or the sales that its return lines refer to.
    QList<Order> creditedOrders;
    bool showGrossProfit = false;
    bool showSellerName = false;
    std::function<void(const OrderDeliveryWithDetails &)> onOpenDelivery;
    std::function<void(const OrderDeliveryWithDetails &)> onEditDeliveryDate;
    std::function<void(const Order &)> onOpenOrder;
};

class GlobalOrderItemsSectionsWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalOrderItemsSectionsWidget(GlobalOrderItemsSectionsArgs args, QWidget *parent = nullptr);

    // The group's delivery among the loaded deliveries; none for other groups.
    static std::optional<OrderDeliveryWithDetails> deliveryOf(const OrderItemGroup &group,
                                                              const AsyncData<QList<OrderDeliveryWithDetails>> &deliveries);
    // A line handed out in full and every line handed out or with nothing left to hand out.
    static bool isGroupDelivered(const OrderItemGroup &group);
    static QString sectionTitle(const OrderItemGroup &group, const std::optional<OrderDeliveryWithDetails> &details);
    // The title bar's texts after the line count, for a delivery group with known details.
    static QStringList deliverySummary(const OrderItemGroup &group, const OrderDeliveryWithDetails &details);

    // Deliveries or stock read later for the same lines. The sections are made again once, before
    // the next paint, however many of these arrive in between.
    void setDeliveriesAndStock(AsyncData<QList<OrderDeliveryWithDetails>> deliveries,
                               AsyncData<QList<ItemStockInfo>> stockInfo);

    GlobalOrderItemsViewMode viewMode() const { return mode_; }
    const QList<GlobalSectionWidget *> &sections() const { return built().sections_; }
    QStringList sectionTitles() const;
    // The title bar's text of each section.
    QStringList suffixTexts() const;
    // The rows of each section, in order.
    const QList<QList<GlobalOrderItemRowWidget *>> &rows() const { return built().rows_; }
    GlobalListHeaderWidget *header() const { return built().header_; }
    // The title-bar buttons of each section (calendar, open), null where not offered.
    QWidget *editDateButton(int section) const { return built().editDate_.value(section); }
    QWidget *openDeliveryButton(int section) const { return built().openDelivery_.value(section); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The rows are made when the widget first learns its width (so in the right mode, once), or
    // when someone asks for them before that.
    const GlobalOrderItemsSectionsWidget &built() const;
    void build();
    QWidget *suffix(int index, const OrderItemGroup &group, const std::optional<OrderDeliveryWithDetails> &details);

    GlobalOrderItemsSectionsArgs args_;
    GlobalOrderItemsViewMode mode_ = GlobalOrderItemsViewMode::normal;
    QWidget *content_ = nullptr;
    QVBoxLayout *layout_ = nullptr;
    QList<GlobalSectionWidget *> sections_;
    QStringList suffixTexts_;
    QList<QList<GlobalOrderItemRowWidget *>> rows_;
    GlobalListHeaderWidget *header_ = nullptr;
    QList<QWidget *> editDate_;
    QList<QWidget *> openDelivery_;
    bool built_ = false;
    bool rebuildQueued_ = false;
};

} // namespace palvik
