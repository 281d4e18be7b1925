// OpenSaleView: the keyboard sale's open order: its identity, the shortcut hints, the order
// table (header, product input row, one row per line, updated in place), the order's notes, and
// at the bottom the bar for the selected lines and the settlement, with the order shortcuts bound
// around it.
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
class OrderTableRowsWidget;
class OrderNoteSectionWidget;
class OrderViewFocus;
struct SaleState;
class SettlementSectionWidget;
class SelectedOrderItemsActions;

class OpenSaleView final : public QWidget {
    Q_OBJECT
public:
    // onClose closes the dialog the view is in.
    OpenSaleView(AppScope &scope, OrderViewFocus &focus, std::function<void()> onClose, QWidget *parent = nullptr);

    QLabel *orderNumberLabel() const { return orderNumber_; }
    // Filled by the customer section and the order notes section.
    QWidget *customerSection() const { return customerSection_; }
    QWidget *notesSection() const { return notesSection_; }
    OrderNoteSectionWidget *orderNotes() const { return orderNotes_; }
    // Shown while the order has lines.
    SettlementSectionWidget *settlement() const { return settlement_; }
    QWidget *hintRow() const { return hints_; }
    QWidget *returnChip() const { return returnChip_; }
    QWidget *vatFreeHint() const { return vatFreeHint_; }
    QWidget *vatFreeChip() const { return vatFreeChip_; }
    QWidget *serviceCases() const { return serviceCases_; }
    OrderTableHeaderWidget *header() const { return header_; }
    OrderTableInputRowWidget *inputRow() const { return inputRow_; }
    QScrollArea *linesArea() const { return linesArea_; }
    // The rows in the order shown.
    QList<OrderTableRowWidget *> rows() const;
    OrderTableRowsWidget *rowsWidget() const { return rowsWidget_; }
    SelectedOrderItemsActions *selectedActions() const { return selectedActions_; }

private:
    void bindShortcuts();
    void onState(const SaleState &previous, const SaleState &current);
    void syncRows();
    void syncBands();
    void syncHints(const SaleState &state);
    void syncMarkers(const SaleState &state);
    // A click (a press and its release) on a hint runs action; the other gets both.
    static void onClick(QWidget *hint, std::function<void()> action);
    static void onPressAndRelease(QWidget *hint, std::function<void(bool pressed)> action);
    void onExitShortcut();

    QPointer<AppScope> scope_;
    QPointer<OrderViewFocus> focus_;
    std::function<void()> onClose_;
    QLabel *orderNumber_ = nullptr;
    QWidget *hints_ = nullptr;
    QWidget *markAllHint_ = nullptr;
    QWidget *detailsHint_ = nullptr;
    bool detailsShown_ = false;
    QWidget *customerSection_ = nullptr;
    QVBoxLayout *notesLayout_ = nullptr;
    QWidget *notesSection_ = nullptr;
    OrderNoteSectionWidget *orderNotes_ = nullptr;
    SettlementSectionWidget *settlement_ = nullptr;
    QPointer<QWidget> customerNote_;
    QString customerNoteShown_;
    QWidget *returnChip_ = nullptr;
    QWidget *vatFreeHint_ = nullptr;
    QWidget *vatFreeHost_ = nullptr;
    QPointer<QWidget> vatFreeChip_;
    int vatFreeShown_ = 0;
    QWidget *serviceCasesHost_ = nullptr;
    QPointer<QWidget> serviceCases_;
    QString serviceCasesShown_;
    OrderTableHeaderWidget *header_ = nullptr;
    OrderTableInputRowWidget *inputRow_ = nullptr;
    QScrollArea *linesArea_ = nullptr;
    OrderTableRowsWidget *rowsWidget_ = nullptr;
    QWidget *bottomBand_ = nullptr;
    QPointer<SelectedOrderItemsActions> selectedActions_;
    GlobalHoldShortcut *grossProfitHold_ = nullptr;
};

} // namespace palvik
