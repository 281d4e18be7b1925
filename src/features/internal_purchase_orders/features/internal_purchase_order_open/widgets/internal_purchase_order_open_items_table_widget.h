// InternalPurchaseOrderOpenItemsTableWidget: the lines of an open internal purchase order, newest
// first, under a header whose columns follow the order's status. It rebuilds from the holder's
// order, keeps the focused line and the cell that had the focus, moves the focus with the arrows
// (to the add product form's search field past either end) and, while the order is new, shows
// the Ctrl+X hint along the bottom of the window while a line has the focus.
#pragma once

#include "core/ui/table/table_shortcut_hint_bar.h"
#include "data/models/internal_purchase/internal_purchase_order.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVBoxLayout;

namespace palvik {

class GlobalTableWidget;
class InternalPurchaseOrderOpenFormCubit;
class InternalPurchaseOrderOpenItemTableRowWidget;

class InternalPurchaseOrderOpenItemsTableWidget : public QWidget {
    Q_OBJECT
public:
    // The bar's own colour.
    static constexpr QRgb hintBarBackground = 0xFFF7E8D3;

    // searchField: where the focus goes past either end of the rows while the order is new.
    InternalPurchaseOrderOpenItemsTableWidget(InternalPurchaseOrderOpenFormCubit &cubit, QWidget *searchField,
                                              QWidget *parent = nullptr);
    ~InternalPurchaseOrderOpenItemsTableWidget() override;

    const QList<InternalPurchaseOrderOpenItemTableRowWidget *> &rows() const { return rows_; }
    InternalPurchaseOrderOpenItemTableRowWidget *rowOf(const QString &itemUid) const;
    GlobalTableWidget *table() const { return table_; }
    std::optional<InternalPurchaseOrderItem> focusedLine() const { return focusedLine_; }
    TableShortcutHintBar *hintBar() const { return hintBar_; }

private:
    enum class FocusedCell { none, row, ordered, warehouse, sendQuantity, serials, remove };
    struct FocusMemory {
        QString itemUid;
        FocusedCell cell = FocusedCell::none;
    };

    void rebuild();
    FocusMemory currentFocus() const;
    void restoreFocus(const FocusMemory &memory);
    void onApplicationFocusChanged();
    void moveUp(int index);
    void moveDown(int index);
    void nextFocus(int index);
    void focusSearchField();

    InternalPurchaseOrderOpenFormCubit &cubit_;
    QPointer<QWidget> searchField_;
    QVBoxLayout *layout_ = nullptr;
    GlobalTableWidget *table_ = nullptr;
    QWidget *barSpace_ = nullptr;
    QList<InternalPurchaseOrderOpenItemTableRowWidget *> rows_;
    std::optional<InternalPurchaseOrderItem> focusedLine_;
    QPointer<TableShortcutHintBar> hintBar_;
    bool rebuilding_ = false;
};

} // namespace palvik
