// RMAOrderItemTableRowWidget: one line of an RMA order in the items table: delete, requested
// quantity, name, our product code, note, warehouse, requested unit price and line price. While
// the order is new the line is edited in place; every change goes to the order's state holder,
// and a failed change shows its error banner. A changed line updates the row in place.
#pragma once

#include "data/models/rma/rma_order.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;

namespace palvik {

class FutureWarehouseDropdownWidget;
class GlobalDeleteButtonCellWidget;
class GlobalEditableAmountTableCellWidget;
class GlobalEditableTableCellWidget;
class GlobalFocusableTableCellWidget;
class GlobalTableRowWidget;
class RMAOrderOpenCubit;
class WarehouseRepository;

struct RMAOrderItemTableRowArgs {
    RMAOrderItem line;
    QString storeUid;
    // Told when the focus enters or leaves the row.
    std::function<void(bool hasFocus)> onFocusChange;
    // Moves the focus on after a confirmed edit (down, or to the main action on the last row).
    std::function<void()> moveFocusOn;
    // Arrow up (-1) or down (+1) from the row.
    std::function<void(int step)> onArrow;
};

class RMAOrderItemTableRowWidget final : public QWidget {
    Q_OBJECT
public:
    enum Column { deleteColumn, quantityColumn, nameColumn, skuColumn, noteColumn, warehouseColumn, priceColumn,
                  totalColumn, columnCount };

    RMAOrderItemTableRowWidget(RMAOrderOpenCubit &cubit, WarehouseRepository &warehouses, RMAOrderItemTableRowArgs args,
                               QWidget *parent = nullptr);
    ~RMAOrderItemTableRowWidget() override;

    const RMAOrderItem &line() const { return args_.line; }
    // Whether the row can show this line by updating its cells (the same product line).
    bool canShow(const RMAOrderItem &line) const;
    // The backend's newer values of the line.
    void setLine(const RMAOrderItem &line);

    bool rowHasFocus() const { return focused_; }
    // The cell of a column, and the widget in it that takes the focus (none when there is none).
    QWidget *cell(int column) const;
    QWidget *focusTarget(int column) const;
    // The column holding the focused widget, or -1.
    int focusedColumn() const;

    GlobalDeleteButtonCellWidget *deleteButton() const { return delete_; }
    GlobalEditableTableCellWidget *quantityCell() const { return quantity_; }
    GlobalEditableAmountTableCellWidget *priceCell() const { return price_; }
    GlobalFocusableTableCellWidget *noteCell() const { return note_; }
    // The note's view in the cell.
    QWidget *noteView() const { return noteView_; }
    FutureWarehouseDropdownWidget *warehouseDropdown() const { return warehouse_; }
    QLabel *totalLabel() const { return total_; }

    // Deletes the line when it may be edited, as the delete button and Ctrl+X do.
    void deleteLine();
    // Opens the unit price for editing when the line may be edited (Ctrl+P).
    void editPrice();
    // Opens the note dialog when the line may be edited.
    void editNote();

private:
    // Read from the holder's state at every action and build.
    bool mayEdit() const;
    void build();
    void onFocusWithin(bool focused);

    QPointer<RMAOrderOpenCubit> cubit_;
    WarehouseRepository &warehouses_;
    RMAOrderItemTableRowArgs args_;
    GlobalTableRowWidget *row_ = nullptr;
    GlobalDeleteButtonCellWidget *delete_ = nullptr;
    GlobalEditableTableCellWidget *quantity_ = nullptr;
    GlobalEditableAmountTableCellWidget *price_ = nullptr;
    GlobalFocusableTableCellWidget *note_ = nullptr;
    QPointer<QWidget> noteView_;
    FutureWarehouseDropdownWidget *warehouse_ = nullptr;
    QLabel *total_ = nullptr;
    bool focused_ = false;
};

} // namespace palvik
