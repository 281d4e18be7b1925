// The customer order search: the store's orders placed for a customer, each row with one chip per
// line (in stock, missing or handed out) and a menu to show a purchase order, show the order or
// tell the customer by SMS that the goods arrived. CustomerOrdersTableColumnConfig is shared with
// other order tables.
#pragma once

#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "data/models/order/order.h"

#include <QColor>
#include <QWidget>
#include <optional>
#include <vector>
#include <qcoro/qcorotask.h>

class QLabel;
class QVariantAnimation;

namespace palvik {

namespace CustomerOrdersTableColumnConfig {
ListColumnConfig orderNumber();
ListColumnConfig customer();
ListColumnConfig orderPaymentStatus();
ListColumnConfig products();
} // namespace CustomerOrdersTableColumnConfig

class CustomerOrdersTableColumnsWidget final : public GlobalTouchListItemBodyColumnsWidget {
    Q_OBJECT
public:
    explicit CustomerOrdersTableColumnsWidget(QWidget *parent = nullptr);
    static QList<QWidget *> buildColumns(QWidget *context = nullptr);
};

class ListItemBodyOrderWithProductsWidget final : public GlobalTouchListItemBodyColumnsWidget {
    Q_OBJECT
public:
    explicit ListItemBodyOrderWithProductsWidget(const Order &order, QWidget *parent = nullptr);

private:
    static QList<QWidget *> buildCells(const Order &order);
};

// One order line: its quantity and name on a colour that tells whether it is handed out, in
// stock (pulsing), without a stock status, or missing; then its reservation or "handed out".
class ProductAvailabilityChip final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { handedOut, noStockStatus, inStock, missing };
    static constexpr int pulseDurationMs = 750;

    explicit ProductAvailabilityChip(const OrderItem &item, QWidget *parent = nullptr);

    static Kind kindOf(const OrderItem &item);
    Kind kind() const { return kind_; }
    QColor background() const { return background_; }
    QColor foreground() const { return foreground_; }
    QString text() const;
    bool isPulsing() const { return pulse_ != nullptr; }
    // The fill as drawn now (the pulse lowers its opacity).
    QColor currentBackground() const;

private:
    Kind kind_;
    QColor background_;
    QColor foreground_;
    QLabel *label_ = nullptr;
    class AvailabilityChipFrame *frame_ = nullptr;
    QVariantAnimation *pulse_ = nullptr;
};

// The SMS that the ordered goods arrived: the template with the deliverable lines as "- name".
QString customerOrderArrivedSmsText(const Order &order);

// The row's one action: the more menu of show purchase order, show order and send SMS.
std::vector<GlobalListItemAction> customerOrderRowActions(QWidget *context, const Order &order);

QCoro::Task<std::optional<Order>> onOpenCustomerOrderSearchDialog(QWidget *context);

// The main menu's "CustomerOrderSearchDialog".
void registerCustomerOrderSearchViews();

} // namespace palvik
