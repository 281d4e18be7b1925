// The order handling tiles of the sale's start screens: OrderHandlingTileWidget (one handling
// and its count), OrderHandlingTilesWidget (the deviation tile and one tile per handling, in a
// row or a wrapping grid) and OrderHandlingTilesPauseListener (no counting while the window is
// hidden or a sale is open).
#pragma once

#include "features/orders/order_handling_tiles/order_handling_tiles_cubit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;

namespace palvik {

class AppCubit;
class FocusNode;
class GlobalWrapItem;
struct SaleState;

class OrderHandlingTileWidget final : public QWidget {
    Q_OBJECT
public:
    static const QColor newColor;
    static const QColor noneColor;

    OrderHandlingTileWidget(const QString &title, std::optional<qint64> orderCount, std::function<void()> onTap,
                            FocusNode *focusNode, bool isNewCount, QWidget *parent = nullptr);
    QLabel *countLabel() const { return count_; }
    QLabel *titleLabel() const { return title_; }
    GlobalWrapItem *item() const { return item_; }
    // "–" while unknown, the number, or the number and " new".
    static QString countText(std::optional<qint64> count, bool isNewCount);

private:
    GlobalWrapItem *item_;
    QLabel *count_;
    QLabel *title_;
};

struct OrderHandlingTilesWidgetArgs {
    // One scrolling row with arrow keys (keyboard), else a wrapping grid (touch).
    bool useRowLayout = false;
    // The first tile's node.
    FocusNode *focusNode = nullptr;
    // Row layout: Arrow Down on a tile.
    std::function<void()> onArrowDown;
};

class OrderHandlingTilesWidget final : public QWidget {
    Q_OBJECT
public:
    OrderHandlingTilesWidget(OrderHandlingTilesCubit *cubit, OrderHandlingTilesWidgetArgs args,
                             QWidget *parent = nullptr);
    QList<OrderHandlingTileWidget *> tiles() const;

private:
    void rebuild();
    void onStateChanged(const OrderHandlingTilesState &previous, const OrderHandlingTilesState &next);
    std::function<void()> openThenRefresh(std::function<QCoro::Task<std::optional<Order>>(QWidget *)> open);

    QPointer<OrderHandlingTilesCubit> cubit_;
    OrderHandlingTilesWidgetArgs args_;
    QWidget *content_ = nullptr;
};

// Pauses the counting while the window is hidden or the sale has an order (or is loading one).
class OrderHandlingTilesPauseListener final : public QWidget {
    Q_OBJECT
public:
    OrderHandlingTilesPauseListener(OrderHandlingTilesCubit *cubit, AppCubit *appCubit, Cubit<SaleState> *sale,
                                    QWidget *child, QWidget *parent = nullptr);

    static bool isSaleOpen(const SaleState &state);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void update();

    QPointer<OrderHandlingTilesCubit> cubit_;
    QPointer<AppCubit> app_;
    QPointer<CubitBase> saleHolder_;
    Cubit<SaleState> *sale_;
    bool shown_ = false;
    bool lastSaleOpen_ = false;
};

// The keyboard dashboard's tiles under the registry's name "OrderHandlingTilesWidget" (row
// layout, its own state holder over the scope's repositories) and the touch sale's holder.
void registerOrderHandlingTilesViews();

} // namespace palvik
