// GlobalOrderItemRowWidget: one line of an order or a receipt in the read-only items sections:
// picture, product details, quantity, source warehouse, delivered quantity and price, then its
// child lines (package components, services, freight, insurance) on a tinted background.
// GlobalOrderItemsViewMode and GlobalOrderItemColumns: the two layouts and their columns.
#pragma once

#include "core/app_paging.h"
#include "core/async_data.h"
#include "core/ui/orders/order_additional_data.h"
#include "core/ui/orders/order_item_grouping.h"

#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalListItem;

enum class GlobalOrderItemsViewMode { normal, compact };

// Compact below 920 logical pixels, also for a width that is not a number.
GlobalOrderItemsViewMode orderItemsViewModeFromAvailableWidth(double width);

namespace GlobalOrderItemColumns {
inline const ListColumnConfig image = columnWidth(50);
inline const ListColumnConfig product = columnFlex(1);
inline const ListColumnConfig quantity = columnWidth(60);
inline const ListColumnConfig warehouse = columnWidth(200);
inline const ListColumnConfig warehouseCompact = columnFlex(1);
inline const ListColumnConfig delivered = columnWidth(90).centered();
inline const ListColumnConfig deliveredCompact = columnWidth(60).centered();
inline const ListColumnConfig price = columnWidth(160).centeredRight();
inline const ListColumnConfig priceCompact = columnWidth(110).centeredRight();
} // namespace GlobalOrderItemColumns

// "************1234": the last max(1, n / 4) characters of the number shown.
QString maskedGiftCardNumber(const QString &number);

// The icon of a child line by how it hangs on its parent.
char32_t orderItemChildIcon(const OrderItem &child);

// A label with a red line through its text.
class StruckThroughLabel : public QLabel {
    Q_OBJECT
public:
    StruckThroughLabel(const QString &text, bool struck, QWidget *parent = nullptr);
    bool isStruck() const { return struck_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool struck_;
};

struct GlobalOrderItemRowArgs {
    Order order;
    OrderItemLine line;
    GlobalOrderItemsViewMode viewMode = GlobalOrderItemsViewMode::normal;
    bool showGrossProfit = false;
    bool showSellerName = false;
    AsyncData<QList<ItemStockInfo>> stockInfo;
    QList<Order> creditedOrders;
    std::function<void(const Order &)> onOpenOrder;
};

// The columns of one line (the row's own line or a child line).
class OrderItemColumnsWidget : public QWidget {
    Q_OBJECT
public:
    // childOf: the row's args; child: the child line shown, or none for the row's own line.
    OrderItemColumnsWidget(const GlobalOrderItemRowArgs &args, const OrderItem &item, bool isChild,
                           QWidget *parent = nullptr);

    const OrderItem &item() const { return item_; }
    // The product details' parts, top to bottom, each as the user reads it.
    QStringList detailTexts() const;
    QString quantityText() const;
    // "-", "1 / 2", or empty for the check mark.
    QString deliveredText() const;
    bool deliveredCheckMark() const { return deliveredCheck_; }
    // The price column's lines, top to bottom.
    QStringList priceTexts() const;
    // The undiscounted amount, or null while the gross profit shows.
    StruckThroughLabel *undiscountedAmount() const { return undiscounted_; }
    QWidget *grossProfit() const { return grossProfit_; }
    QWidget *warehouseCell() const { return warehouse_; }
    QWidget *image() const { return image_; }
    // The child's icon; 0 for the row's own line.
    char32_t leadingIcon() const { return icon_; }
    // The credit links' order number buttons.
    const QList<QWidget *> &creditOrderButtons() const { return creditButtons_; }
    QWidget *sellerLine() const { return seller_; }

private:
    QWidget *productDetails(const GlobalOrderItemRowArgs &args);
    QWidget *creditLinks(const GlobalOrderItemRowArgs &args);
    QWidget *warehouseCell(const GlobalOrderItemRowArgs &args);
    QWidget *deliveredCell();
    QWidget *priceCell(const GlobalOrderItemRowArgs &args);
    QWidget *productImage(int size);

    OrderItem item_;
    QList<QWidget *> details_;
    QList<QLabel *> price_;
    QLabel *quantity_ = nullptr;
    QLabel *delivered_ = nullptr;
    bool deliveredCheck_ = false;
    StruckThroughLabel *undiscounted_ = nullptr;
    QWidget *grossProfit_ = nullptr;
    QWidget *warehouse_ = nullptr;
    QWidget *image_ = nullptr;
    QWidget *seller_ = nullptr;
    char32_t icon_ = 0;
    QList<QWidget *> creditButtons_;
};

class GlobalOrderItemRowWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalOrderItemRowWidget(GlobalOrderItemRowArgs args, QWidget *parent = nullptr);

    OrderItemColumnsWidget *columns() const { return columns_; }
    const QList<OrderItemColumnsWidget *> &childColumns() const { return children_; }
    GlobalListItem *listItem() const { return item_; }

private:
    GlobalOrderItemRowArgs args_;
    GlobalListItem *item_ = nullptr;
    OrderItemColumnsWidget *columns_ = nullptr;
    QList<OrderItemColumnsWidget *> children_;
};

} // namespace palvik
