// OpenSaleView: the keyboard sale's open order: its identity, the shortcut hints, the order
// table (header, product input row, one row per line, updated in place) and the bar for the
// selected lines, with the order shortcuts bound around it.
#pragma once

#include "features/sale/widgets/selected_order_items_actions.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace palvik {

class AppScope;
class GlobalHoldShortcut;
class OrderTableHeaderWidget;
class OrderTableInputRowWidget;
class OrderTableRowWidget;
class OrderViewFocus;
struct SaleState;
class SelectedOrderItemsActions;

class OpenSaleView final : public QWidget {
    Q_OBJECT
public:
    // onClose closes the dialog the view is in.
    OpenSaleView(AppScope &scope, OrderViewFocus &focus, std::function<void()> onClose, QWidget *parent = nullptr);

    QLabel *orderNumberLabel() const { return orderNumber_; }
    OrderTableHeaderWidget *header() const { return header_; }
    OrderTableInputRowWidget *inputRow() const { return inputRow_; }
    QScrollArea *linesArea() const { return linesArea_; }
    // The rows in the order shown.
    QList<OrderTableRowWidget *> rows() const;
    SelectedOrderItemsActions *selectedActions() const { return selectedActions_; }

private:
    void bindShortcuts();
    void onState(const SaleState &previous, const SaleState &current);
    void syncRows();
    void syncBands();
    void onExitShortcut();

    QPointer<AppScope> scope_;
    QPointer<OrderViewFocus> focus_;
    std::function<void()> onClose_;
    QLabel *orderNumber_ = nullptr;
    QLabel *hints_ = nullptr;
    OrderTableHeaderWidget *header_ = nullptr;
    OrderTableInputRowWidget *inputRow_ = nullptr;
    QScrollArea *linesArea_ = nullptr;
    QVBoxLayout *linesLayout_ = nullptr;
    QHash<QString, OrderTableRowWidget *> rowsById_;
    QWidget *bottomBand_ = nullptr;
    QPointer<SelectedOrderItemsActions> selectedActions_;
    GlobalHoldShortcut *grossProfitHold_ = nullptr;
};

} // namespace palvik
