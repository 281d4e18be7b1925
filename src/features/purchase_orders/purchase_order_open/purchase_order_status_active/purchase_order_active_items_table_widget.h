// PurchaseOrderActiveItemsTableWidget: the lines of an active purchase order (new, partially
// received, sent to supplier, in transit) as a keyboard-first table over the dialog's holder:
// the header with the sort button, one row per line kept by line uid (only changed rows are
// rebuilt, and the focus stays on its line), arrow navigation that scrolls the focused row into
// view, the shortcut hint bar while the table holds the focus, and moving lines by keyboard
// (PurchaseOrderKeyboardDrag) or by dragging a row's handle.
#pragma once

#include "data/models/purchase_and_receivement/purchase_order.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_active_table_focus.h"
#include "core/ui/table/table_shortcut_hint_bar.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/purchase_order_keyboard_drag.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace palvik {

class FocusNode;
class KitAnimation;
class PurchaseOrderActiveItemTableRowWidget;
class PurchaseOrderOpenCubit;

struct PurchaseOrderActiveRowContext;
struct PurchaseOrderOpenState;

class PurchaseOrderActiveItemsTableWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb allowedDropColor = 0xFF089F3F;
    static constexpr QRgb refusedDropColor = 0xFFD5110F;
    static constexpr int scrollDurationMs = 150;
    static constexpr int focusReturnDelayMs = 50;
    // Room kept under the list for the hint bar.
    static constexpr int bottomSpace = 48;

    PurchaseOrderActiveItemsTableWidget(PurchaseOrderOpenCubit &cubit, PurchaseOrderActiveTableFocus focus,
                                        QWidget *parent = nullptr);
    ~PurchaseOrderActiveItemsTableWidget() override;

    // The lines in display order; rows of vanished lines go, their caches with them.
    void setLines(const QList<PurchaseOrderItem> &lines);
    const QList<PurchaseOrderItem> &lines() const { return lines_; }
    QList<PurchaseOrderActiveItemTableRowWidget *> rows() const;
    PurchaseOrderActiveItemTableRowWidget *rowOf(const QString &purchaseOrderItemUid) const;
    FocusNode *rowFocusNode(const QString &purchaseOrderItemUid) const { return rowFocusNodes_.value(purchaseOrderItemUid); }
    int rowFocusNodeCount() const { return int(rowFocusNodes_.size()); }
    QWidget *header() const { return header_; }
    QScrollArea *scrollArea() const { return scroll_; }
    // The 2 px drop marker during a move, or nullptr.
    QWidget *dropMarker() const { return marker_; }
    TableShortcutHintBar *hintBar() const { return hintBar_; }
    QWidget *moveFocusWidget() const { return moveFocus_; }
    const PurchaseOrderKeyboardDrag &keyboardDrag() const { return drag_; }
    std::optional<PurchaseOrderItem> focusedItem() const { return focused_; }
    // The row image that follows the mouse during a handle drag, or nullptr.
    QLabel *dragImage() const { return dragImage_; }

    // What the rows call.
    void onRowFocusChanged(PurchaseOrderActiveItemTableRowWidget *row, bool focused);
    // Focus to the next row, or to the main action after the last.
    void onNext(const QString &purchaseOrderItemUid);
    void onMoveShortcut();
    void focusMainAction();
    // Opens the date dialog for the line; the focus comes back 50 ms after it closed.
    void openExpectedDeliveryDateDialog(const PurchaseOrderItem &line);
    // A mouse drop; ignored unless every rule of a drop holds.
    void handleReorder(int oldPosition, int newPosition);
    // Scrolls a line's row into view, centred (150 ms, ease-out); nothing when it is not built.
    void ensureRowVisible(const QString &purchaseOrderItemUid);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onState(const PurchaseOrderOpenState &previous, const PurchaseOrderOpenState &current);
    void rebuildHeader();
    PurchaseOrderActiveRowContext contextFor(const PurchaseOrderItem &line) const;
    KeyResult onKey(QKeyEvent *event);
    KeyResult onMoveKey(QKeyEvent *event);
    void startMove(const PurchaseOrderItem &line);
    void onMoveEnded(bool completed, int start, int target);
    void cancelMoveIfDisabled();
    void refreshRows();
    void syncMarker();
    void syncHintBar(bool rebuild);
    void removeHintBar();
    void ensureTargetVisible();
    void scrollTo(int value);
    bool editingCell() const;
    bool focusInside() const;
    int dropPositionAt(const QPoint &globalPos) const;
    void finishMouseDrag(bool drop);

    QPointer<PurchaseOrderOpenCubit> cubit_;
    PurchaseOrderActiveTableFocus focus_;
    QVBoxLayout *layout_ = nullptr;
    QWidget *header_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *column_ = nullptr;
    QVBoxLayout *rowsLayout_ = nullptr;
    QList<PurchaseOrderItem> lines_;
    QHash<QString, PurchaseOrderActiveItemTableRowWidget *> rowsByUid_;
    // The rows in the layout, in order.
    QList<PurchaseOrderActiveItemTableRowWidget *> shownRows_;
    QHash<QString, FocusNode *> rowFocusNodes_;
    std::optional<PurchaseOrderItem> focused_;
    bool scrollOnFocus_ = false;
    QPointer<TableShortcutHintBar> hintBar_;
    PurchaseOrderKeyboardDrag drag_;
    QWidget *moveFocus_ = nullptr;
    QWidget *marker_ = nullptr;
    KitAnimation *scrollAnimation_ = nullptr;
    int scrollFrom_ = 0;
    int scrollTarget_ = 0;
    // The mouse drag: the line's position, where it would go, and its image.
    int mouseFrom_ = -1;
    int mouseTo_ = -1;
    QLabel *dragImage_ = nullptr;
    QPoint dragGrabOffset_;
};

} // namespace palvik
