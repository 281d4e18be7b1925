// PurchaseOrderActiveItemTableRowWidget: the row of one line in the active purchase order's
// items table: its fifteen cells (some only with details or after the order was sent), the
// in-place edits of quantity, supplier item code and price, the note, date and history cells,
// the drag handle, and the row shortcuts the line allows. The row is kept by line uid: a new
// line or context rebuilds its cells only when something it shows changed, and the focus stays
// in the same column.
#pragma once

#include "core/ui/table/global_table_cell.h"
#include "data/models/purchase_and_receivement/purchase_order.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace palvik {

class FocusNode;
class GlobalEditableAmountTableCellWidget;
class GlobalEditableTableCellWidget;
class GlobalTableRowWidget;
class PurchaseOrderActiveItemsTableWidget;
class PurchaseOrderOpenCubit;
enum class KeyResult;

// What a row shows besides its line; a change rebuilds the row.
struct PurchaseOrderActiveRowContext {
    bool showDetailedAmounts = false;
    // Status is not new: the received and history columns show.
    bool showReceived = false;
    // The order belongs to an inter-store sales order (lines with reservations are locked).
    bool interStore = false;
    qint64 discountRate = 0;
    // Manual line sorting.
    bool manualSorting = true;
    // The table is in keyboard move mode; movedLine: this row's line is the one moved.
    bool moving = false;
    bool movedLine = false;
    bool operator==(const PurchaseOrderActiveRowContext &) const = default;
};

// The columns, in order.
enum class PurchaseOrderActiveColumn {
    handle, remove, ordered, name, ourSku, supplierSku, price, totalBefore, discount, freight, total, note,
    date, received, history
};

// The columns the context shows, in order, and the width of one.
QList<PurchaseOrderActiveColumn> purchaseOrderActiveColumns(const PurchaseOrderActiveRowContext &context);
GlobalTableCell purchaseOrderActiveColumnCell(PurchaseOrderActiveColumn column, QWidget *content);

class PurchaseOrderActiveItemTableRowWidget final : public QWidget {
    Q_OBJECT
public:
    PurchaseOrderActiveItemTableRowWidget(PurchaseOrderActiveItemsTableWidget &table, PurchaseOrderOpenCubit &cubit,
                                          PurchaseOrderItem line, PurchaseOrderActiveRowContext context,
                                          FocusNode *rowFocusNode, QWidget *parent = nullptr);
    ~PurchaseOrderActiveItemTableRowWidget() override;

    // Rebuilds when the line or the context changed; true when it did.
    bool update(const PurchaseOrderItem &line, const PurchaseOrderActiveRowContext &context);
    const PurchaseOrderItem &line() const { return line_; }
    const PurchaseOrderActiveRowContext &context() const { return context_; }
    GlobalTableRowWidget *row() const { return row_; }
    // The cell of a column, or nullptr when the column is not shown.
    QWidget *cell(PurchaseOrderActiveColumn column) const;
    GlobalEditableAmountTableCellWidget *quantityCell() const;
    GlobalEditableTableCellWidget *supplierSkuCell() const;
    GlobalEditableAmountTableCellWidget *priceCell() const;
    // How often the cells were built (a kept row is not built again).
    int buildCount() const { return builds_; }
    bool hasFocusWithin() const { return focused_; }

    bool isPackageComponent() const { return line_.hasPackageParentLink(); }
    bool isPackageProduct() const { return line_.isPackageProduct(); }
    bool isLocked() const { return context_.interStore && line_.hasReservations(); }
    bool isEditable() const { return !isLocked(); }
    bool canDrag() const { return context_.manualSorting && !isPackageComponent(); }

    // The row shortcuts as bound now (Ctrl+L, P, E, X, M).
    KeyResult onShortcut(QKeyEvent *event);

    // The pointer went down on or up from the drag handle.
    void setHandlePressed(bool pressed);
    QWidget *dragHandle() const { return handle_; }

Q_SIGNALS:
    void focusWithinChanged(bool focused);

private:
    void rebuild();
    QList<QWidget *> buildCells();
    QWidget *nameCell();
    QWidget *noteCell();
    QWidget *historyCell();
    QWidget *handleCell();
    void onFocusWithin(bool focused);
    bool moveAcross(int step);
    void editSupplierSku();
    void editPrice();
    void openDateDialog();
    void deleteNow();

    QPointer<PurchaseOrderActiveItemsTableWidget> table_;
    QPointer<PurchaseOrderOpenCubit> cubit_;
    PurchaseOrderItem line_;
    PurchaseOrderActiveRowContext context_;
    QPointer<FocusNode> rowFocusNode_;
    GlobalTableRowWidget *row_ = nullptr;
    QList<std::optional<int>> shownColumns_;
    QWidget *handle_ = nullptr;
    bool focused_ = false;
    bool handlePressed_ = false;
    int builds_ = 0;
};

} // namespace palvik
