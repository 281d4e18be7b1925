// OrderTableRowsWidget: the rows of the keyboard sale's order lines, one per line keyed by its
// unique id and updated in place, with what makes them usable without a mouse: the focused line,
// the arrows at the list's edges, Space, the single-key shortcuts of the focused line, moving a
// line by keyboard (or by pressing and holding it with the mouse) with its drop marker, and the hints of the
// focused line under the last one.
#pragma once

#include "pages/sale/keyboard/features/order_table/order_table_keyboard_drag_mixin.h"
#include "pages/sale/keyboard/features/order_table/order_table_shortcuts_mixin.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace palvik {

class AppScope;
class FocusNode;
class OrderItemRowShortcutsHintWidget;
class OrderTableRowWidget;
class OrderViewFocus;
struct SaleState;

class OrderTableRowsWidget final : public QWidget,
                                   private OrderTableShortcutsMixin,
                                   public OrderTableKeyboardDragMixin {
    Q_OBJECT
public:
    static constexpr QRgb allowedDropColor = 0xFF089F3F;
    static constexpr QRgb refusedDropColor = 0xFFD5110F;
    // How long a row is held down before it moves with the mouse.
    static constexpr int holdToMoveMs = 500;

    OrderTableRowsWidget(AppScope &scope, OrderViewFocus &focus, QWidget *parent = nullptr);
    ~OrderTableRowsWidget() override;

    // The sale's lines in display order.
    void setLines(const QList<OrderLine> &lines, bool displayGrossProfit);
    const QList<OrderLine> &lines() const { return lines_; }
    QList<OrderTableRowWidget *> rows() const;
    // The drop marker shown during a move, or nullptr.
    QWidget *dropMarker() const;
    // The hints of the focused line, or nullptr when no line has the focus.
    OrderItemRowShortcutsHintWidget *hints() const { return hints_; }
    FocusNode *lineFocusNode(const QString &uniqueId) const { return lineFocusNodes_.value(uniqueId); }
    int lineFocusNodeCount() const { return int(lineFocusNodes_.size()); }

    // Gives the focus to the last line whose middle is on screen; false when none is.
    bool focusLastVisibleOrderLine();
    bool canDropAt(int index) const;
    // A mouse move from one index to another (as the drop position of a keyboard move).
    void onMouseDrop(int oldIndex, int newIndex);

    // The row being moved with the mouse, or -1.
    int mouseMoveFrom() const { return mouseFrom_; }

protected:
    void onKeyboardDragChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyResult onKey(QKeyEvent *event);
    std::optional<OrderLine> focusedLine() const;
    void setFocusedLine(const std::optional<OrderLine> &line);
    void syncMoveMarks();
    void syncHints();
    void refocusProductSearch();
    void onDrop();
    qint64 sortOrderAt(int index) const;
    bool editingCell() const;

    // The actions of the focused line.
    void onProductInfo();
    void onNote();
    void onItemFlow();
    void onDelete();
    void onPrice();
    void onAddons();

    QPointer<AppScope> scope_;
    QPointer<OrderViewFocus> focus_;
    QVBoxLayout *layout_ = nullptr;
    QList<OrderLine> lines_;
    QHash<QString, OrderTableRowWidget *> rowsById_;
    QHash<QString, FocusNode *> lineFocusNodes_;
    Bindings rowShortcutBindings_;
    QWidget *marker_ = nullptr;
    QWidget *hintsHost_ = nullptr;
    OrderItemRowShortcutsHintWidget *hints_ = nullptr;
    std::function<bool()> focusLastVisible_;
    quint64 earlyHandler_ = 0;
    // The mouse move: the row pressed, the hold's timer, and the index the drop goes to.
    int pressedRow_ = -1;
    quint64 holdTimer_ = 0;
    int mouseFrom_ = -1;
    int mouseTo_ = -1;
    int rowIndexAt(const QPoint &globalPos, bool forDrop) const;
};

} // namespace palvik
