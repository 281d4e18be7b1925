// SaleOrderLineWidget: one line of the touch order panel: its selection box, the drag handle of a
// line that may be moved, the sale line body, its service items and its package components
// (nested and dimmed), light red for a return, and the link mark of an insurance line. A tap
// opens the line's popover of actions.
#pragma once

#include "data/models/order/order_line.h"

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalListItem;
class GlobalListItemBodyOrderItem;
struct SaleState;

class SaleOrderLineWidget : public QWidget {
    Q_OBJECT
public:
    // Space above every line; the insurance mark rises into it.
    static constexpr int topGap = 12;
    static constexpr QRgb returnBackground = 0xFFFFEBEE;

    SaleOrderLineWidget(const SaleState &state, OrderLine line, bool draggable, int index,
                        QWidget *parent = nullptr);

    const OrderLine &line() const { return line_; }
    int index() const { return index_; }
    GlobalListItem *item() const { return item_; }
    GlobalListItemBodyOrderItem *body() const { return body_; }
    // Null unless the line may be dragged.
    QWidget *dragHandle() const { return handle_; }
    // Null unless the line insures another.
    QWidget *insuranceMark() const { return mark_; }
    // The nested component items, in order.
    QList<GlobalListItem *> components() const { return components_; }

    // Presses on the handle: the list that moves lines installs it.
    using DragHandler = std::function<void(SaleOrderLineWidget *line, QEvent *event)>;
    void setDragHandler(DragHandler handler) { dragHandler_ = std::move(handler); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    OrderLine line_;
    int index_;
    GlobalListItem *item_ = nullptr;
    GlobalListItemBodyOrderItem *body_ = nullptr;
    QWidget *handle_ = nullptr;
    QWidget *mark_ = nullptr;
    QList<GlobalListItem *> components_;
    DragHandler dragHandler_;
};

} // namespace palvik
