// InternalPurchaseOrderOpenItemTableRowWidget: one line of an internal purchase order in the
// items table, with the cells its order's status asks for: the delete button and the ordered
// quantity while new; the ship-from warehouse with each one's stock and the quantity (or serial
// numbers) sent while preparing; what was sent, from and to where, and at what cost later.
// InternalPurchaseOrderOpenItemsTableDimensions: the table's scaled widths.
#pragma once

#include "data/models/internal_purchase/internal_purchase_order.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class FocusNode;
class GlobalDeleteButtonCellWidget;
class GlobalEditableTableCellWidget;
class GlobalTableRowWidget;
class InternalPurchaseOrderOpenFormCubit;
class MultiSerialnumberInputTableCellWidget;
class WarehouseDropdownWidget;

namespace InternalPurchaseOrderOpenItemsTableDimensions {
// 70 times the size scale.
double quantity();
constexpr int sentFrom = 340;
} // namespace InternalPurchaseOrderOpenItemsTableDimensions

// One column of the table as the order's status shows it.
struct InternalPurchaseOrderOpenItemsTableColumn {
    QString header;
    std::optional<int> flex;
    std::optional<double> width;
    Qt::Alignment alignment = Qt::AlignCenter;
};

struct InternalPurchaseOrderOpenItemTableRowArgs {
    InternalPurchaseOrderItem item;
    std::function<void(bool hasFocus)> onFocusChange;
    // Moves the focus on after an edit.
    std::function<void()> nextFocus;
    // Arrow Up and Down in the row.
    std::function<void()> onArrowUp;
    std::function<void()> onArrowDown;
};

class InternalPurchaseOrderOpenItemTableRowWidget : public QWidget {
    Q_OBJECT
public:
    InternalPurchaseOrderOpenItemTableRowWidget(InternalPurchaseOrderOpenFormCubit &cubit,
                                                InternalPurchaseOrderOpenItemTableRowArgs args,
                                                QWidget *parent = nullptr);

    const InternalPurchaseOrderItem &item() const { return args_.item; }
    GlobalTableRowWidget *row() const { return row_; }
    // The row's own focus stop; nullptr while the order's status gives the lines no focus.
    FocusNode *rowFocusNode() const;
    bool canTakeFocus() const { return canFocus_; }
    // True while the row or a cell of it has the focus.
    bool hasFocusWithin() const;
    void setHighlighted(bool highlighted);
    void focusSendQuantity();

    // The cells that are there in the status, else nullptr.
    GlobalDeleteButtonCellWidget *deleteCell() const { return delete_; }
    GlobalEditableTableCellWidget *orderedCell() const { return ordered_; }
    QWidget *orderedDisplay() const { return orderedDisplay_; }
    WarehouseDropdownWidget *warehouseDropdown() const { return warehouse_; }
    GlobalEditableTableCellWidget *sendQuantityCell() const { return sendQuantity_; }
    MultiSerialnumberInputTableCellWidget *serialCell() const { return serials_; }
    FocusNode *sendQuantityFocusNode() const { return sendQuantityNode_; }
    // The columns shown, in order; the delete column has no header text.
    static QList<InternalPurchaseOrderOpenItemsTableColumn> columns(const InternalPurchaseOrderOpenFormCubit &cubit);

private:
    InternalPurchaseOrderOpenFormCubit &cubit_;
    InternalPurchaseOrderOpenItemTableRowArgs args_;
    bool canFocus_ = false;
    GlobalTableRowWidget *row_ = nullptr;
    FocusNode *sendQuantityNode_ = nullptr;
    GlobalDeleteButtonCellWidget *delete_ = nullptr;
    GlobalEditableTableCellWidget *ordered_ = nullptr;
    QWidget *orderedDisplay_ = nullptr;
    WarehouseDropdownWidget *warehouse_ = nullptr;
    GlobalEditableTableCellWidget *sendQuantity_ = nullptr;
    MultiSerialnumberInputTableCellWidget *serials_ = nullptr;
};

// Whole pieces of a typed quantity; none for an empty text, a text that is no number, or one
// with a part of a piece.
std::optional<qint64> wholePiecesOf(const QString &text);
// The error of a typed quantity of whole pieces (ensureQuantity, then a part of a piece is
// "Invalid number."); none when valid.
std::optional<QString> internalPurchaseWholeQuantityError(const QString &text, bool allowZero,
                                                          std::optional<qint64> max);
// Hundredths as the table writes them: whole pieces, a decimal comma only with a fraction.
QString internalPurchaseQuantityText(qint64 hundredths);

} // namespace palvik
