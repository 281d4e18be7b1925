// RMAOrderItemsTableWidget: the lines of an open RMA order, newest first, under a fixed header:
// the rows follow every state of the order's holder, keep their focus across its answers, move
// from row to row with the arrows and on to the dialog's main action at either end, and show the
// row shortcuts in a hint bar while the order's products can be edited.
// RMAOrderItemsTableDimensions: the fixed widths of its columns.
#pragma once

#include "core/ui/table/table_shortcut_hint_bar.h"
#include "data/models/rma/rma_order.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace palvik {

class FocusNode;
class GlobalTableHeaderWidget;
class RMAOrderItemTableRowWidget;
class RMAOrderOpenCubit;
struct RMAOrderOpenState;
class WarehouseRepository;

struct RMAOrderItemsTableDimensions {
    // Scaled by the application's size scale.
    double deleteButton = 70;
    double quantityRequested = 70;
    // Never scaled.
    static constexpr double note = 160;
    static constexpr double warehouse = 160;
    static constexpr int nameFlex = 7;
    static constexpr int skuFlex = 2;
    static constexpr int priceFlex = 2;
    static constexpr int totalFlex = 2;
    // Kept free under the rows for the hint bar.
    static constexpr int bottomSpace = 48;

    static RMAOrderItemsTableDimensions current();
};

class RMAOrderItemsTableWidget final : public QWidget {
    Q_OBJECT
public:
    // The holder and the repository outlive the table; mainAction is the dialog's main action (the
    // add-products button while products can be edited).
    RMAOrderItemsTableWidget(RMAOrderOpenCubit &cubit, WarehouseRepository &warehouses, FocusNode *mainAction,
                             QWidget *parent = nullptr);
    // Takes the hint bar away.
    ~RMAOrderItemsTableWidget() override;

    GlobalTableHeaderWidget *header() const { return header_; }
    QScrollArea *scrollArea() const { return scroll_; }
    // In the order shown.
    const QList<RMAOrderItemTableRowWidget *> &rows() const { return rows_; }
    const std::optional<RMAOrderItem> &focusedLine() const { return focusedLine_; }
    // While the focus is in the rows of an order whose products can be edited.
    TableShortcutHintBar *hintBar() const { return hintBar_; }

private:
    void sync(const RMAOrderOpenState &state);
    void rebuildAll(const RMAOrderOpenState &state);
    RMAOrderItemTableRowWidget *makeRow(const RMAOrderItem &line);
    void placeRows();
    void onRowFocus(RMAOrderItemTableRowWidget *row, bool hasFocus);
    void onScopeFocus(QWidget *now);
    // The same column of the row step away, else the main action at the table's ends.
    void moveFrom(RMAOrderItemTableRowWidget *row, int step);
    // The focus of a row that went: the row now at its place (or the last), same column.
    void refocus(int index, int column);
    void focusMainAction();
    void syncHintBar();

    QPointer<RMAOrderOpenCubit> cubit_;
    WarehouseRepository &warehouses_;
    QPointer<FocusNode> mainAction_;
    GlobalTableHeaderWidget *header_ = nullptr;
    QScrollArea *scroll_ = nullptr;
    QWidget *rowsBox_ = nullptr;
    QVBoxLayout *rowsLayout_ = nullptr;
    QList<RMAOrderItemTableRowWidget *> rows_;
    // What the rows were built for.
    bool builtEditable_ = false;
    QString builtStoreUid_;
    std::optional<RMAOrderItem> focusedLine_;
    QPointer<TableShortcutHintBar> hintBar_;
    bool inScope_ = false;
};

} // namespace palvik
