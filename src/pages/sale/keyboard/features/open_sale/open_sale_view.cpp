// The keyboard sale's open order view and its order shortcuts.
#include "pages/sale/keyboard/features/open_sale/open_sale_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "data/repository/repositories.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/park_or_confirm_order.h"
#include "features/sale/widgets/selected_order_items_actions.h"
#include "features/service/service_case_services.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "pages/sale/keyboard/features/order_table/order_table_header_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_input_row_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_row_widget.h"
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

namespace palvik {

OpenSaleView::OpenSaleView(AppScope &scope, OrderViewFocus &focus, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), scope_(&scope), focus_(&focus), onClose_(std::move(onClose)) {
    SaleCubit &sale = scope.saleCubit();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    orderNumber_ = new QLabel;
    orderNumber_->setTextFormat(Qt::PlainText);
    orderNumber_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(orderNumber_);
    layout->addLayout(top);

    hints_ = new QLabel;
    hints_->setTextFormat(Qt::PlainText);
    hints_->setAlignment(Qt::AlignRight);
    layout->addWidget(hints_);

    header_ = new OrderTableHeaderWidget(sale);
    layout->addWidget(header_);
    inputRow_ = new OrderTableInputRowWidget(sale, scope.repositories().productRepository(), focus);
    layout->addWidget(inputRow_);

    linesArea_ = new QScrollArea;
    linesArea_->setWidgetResizable(true);
    linesArea_->setFrameShape(QFrame::NoFrame);
    auto *lines = new QWidget;
    linesLayout_ = new QVBoxLayout(lines);
    linesLayout_->setContentsMargins(0, 0, 0, 0);
    linesLayout_->setSpacing(0);
    linesLayout_->addStretch(1);
    linesArea_->setWidget(lines);
    layout->addWidget(linesArea_, 1);
    focus.orderItemsScrollArea = linesArea_;

    bottomBand_ = new QWidget;
    auto *bottom = new QHBoxLayout(bottomBand_);
    bottom->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bottomBand_);

    bindShortcuts();
    sale.listen(this, [this](const SaleState &previous, const SaleState &current) { onState(previous, current); });
    syncRows();
    syncBands();
}

QList<OrderTableRowWidget *> OpenSaleView::rows() const {
    QList<OrderTableRowWidget *> out;
    for (int i = 0; i < linesLayout_->count(); ++i)
        if (auto *row = qobject_cast<OrderTableRowWidget *>(linesLayout_->itemAt(i)->widget())) out << row;
    return out;
}

void OpenSaleView::onState(const SaleState &previous, const SaleState &current) {
    syncRows();
    syncBands();
    if (current.hasSelectedAllOrderLinesSince(previous) && current.isAnySelectedOrderItemActionEnabled()) {
        // After the next frame, when the bar is in place.
        QPointer<OpenSaleView> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible() && self->focus_) self->focus_->focusSelectedOrderItemsActions();
        });
    }
}

void OpenSaleView::syncRows() {
    if (!scope_) return;
    const SaleState &state = scope_->saleCubit().state();
    const QList<OrderLine> lines = state.getOrderLines();
    QHash<QString, OrderTableRowWidget *> kept;
    for (int i = 0; i < lines.size(); ++i) {
        const QString id = lines[i].uniqueId();
        OrderTableRowWidget *row = rowsById_.take(id);
        if (row) row->update(lines[i], state.displayGrossProfit);
        else row = new OrderTableRowWidget(*scope_, lines[i], state.displayGrossProfit);
        // Moved only when it is not already in its place.
        if (linesLayout_->indexOf(row) != i) {
            linesLayout_->removeWidget(row);
            linesLayout_->insertWidget(i, row);
        }
        kept.insert(id, row);
    }
    for (OrderTableRowWidget *gone : std::as_const(rowsById_)) {
        linesLayout_->removeWidget(gone);
        gone->deleteLater();
        gone->hide();
    }
    rowsById_ = std::move(kept);
    linesArea_->setVisible(!lines.isEmpty());
}

void OpenSaleView::syncBands() {
    if (!scope_) return;
    const SaleState &state = scope_->saleCubit().state();
    const AppLocalizations &t = AppLocalizations::current();
    orderNumber_->setText(state.orderTypeLabel() + QStringLiteral(" #") +
                          (state.order.data ? state.order.data->orderNumber : QStringLiteral("---")));
    QStringList hints{ShortcutsHelper::custom(Qt::Key_B, true).label() + QStringLiteral("  ") + t.browse()};
    bool selectable = false;
    for (const OrderLine &line : state.getOrderLines()) selectable = selectable || line.isSelectable();
    if (selectable) hints << ShortcutsHelper::defined().markAll.label() + QStringLiteral("  ") + t.markAll();
    hints << ShortcutsHelper::custom(Qt::Key_D, true).label() + QStringLiteral("  ") +
                 (state.displayGrossProfit ? t.hideDetails() : t.showDetails());
    hints_->setText(hints.join(QStringLiteral("    ")));

    if (state.isAnyOrderItemSelected() && !selectedActions_) {
        selectedActions_ =
            new SelectedOrderItemsActions(scope_->saleCubit(), focus_->selectedOrderItemsActions, []() -> QCoro::Task<> {
                co_return;
            });
        bottomBand_->layout()->addWidget(selectedActions_);
        // Up from the bar goes back to the lines when one is on screen.
        KeyRouter::instance().bind(selectedActions_, KeyCombination(Qt::Key_Up), [this] {
            return focus_ && focus_->onFocusLastVisibleOrderLine && focus_->onFocusLastVisibleOrderLine()
                       ? KeyResult::handled
                       : KeyResult::ignored;
        });
    } else if (!state.isAnyOrderItemSelected() && selectedActions_) {
        selectedActions_->hide();
        selectedActions_->deleteLater();
        selectedActions_ = nullptr;
    }
}

void OpenSaleView::onExitShortcut() {
    if (!scope_) return;
    SaleCubit &sale = scope_->saleCubit();
    if (sale.state().isAnyOrderItemSelected()) sale.onUnselectAllOrderItems();
    else if (!sale.state().order.data) {
        if (onClose_) onClose_();
    } else startUnawaited(onOpenExitModal(this), this);
}

void OpenSaleView::bindShortcuts() {
    KeyRouter &keys = KeyRouter::instance();
    QPointer<OpenSaleView> self(this);
    // Off while the loading overlay shows.
    const auto idle = [self] { return self && !GlobalLoadingOverlayWidget::isBlocking(self); };
    const auto bind = [&](KeyCombination combination, std::function<void()> action,
                          std::function<bool()> when = {}) {
        keys.bindAction(this, combination, std::move(action),
                        {.enabled = [idle, when] { return idle() && (!when || when()); }});
    };
    SaleCubit *sale = &scope_->saleCubit();
    bind(KeyCombination(Qt::Key_Escape), [this] { onExitShortcut(); });
    bind(KeyCombination(Qt::Key_N, Qt::ControlModifier), [this] {
        if (focus_) focus_->focusProducts();
    });
    bind(KeyCombination(Qt::Key_K, Qt::ControlModifier), [this, sale] {
        if (!focus_) return;
        const SaleState &s = sale->state();
        (s.selectedCustomer || s.hasGuestCustomer() ? focus_->activeCustomer : focus_->customerSearch)->requestFocus();
    });
    bind(KeyCombination(Qt::Key_B, Qt::ControlModifier),
         [this] { startUnawaited(openProductGroupBrowserDialog(this), this); });
    bind(
        KeyCombination(Qt::Key_J, Qt::ControlModifier),
        [this, sale] {
            const QList<OrderItem> items = sale->state().order.data ? sale->state().order.data->items : QList<OrderItem>{};
            startUnawaited(ServiceCaseServices::current()->onOpenServiceOrderSaleLineCase(this, items), this);
        },
        [sale] {
            return sale->state().deviceInfo.data && sale->state().deviceInfo.data->tenantHasServiceExtension();
        });
    bind(KeyCombination(Qt::Key_A, Qt::ControlModifier), [sale] { sale->onAllOrderItemsSelectionToggled(); });
    bind(KeyCombination(Qt::Key_X, Qt::ControlModifier), [this] { startUnawaited(onDeleteOrderDialog(this), this); });
    bind(KeyCombination(Qt::Key_P, Qt::ControlModifier), [this] { startUnawaited(onParkOrConfirmOrder(this), this); },
         [sale] { return sale->state().canPark(); });
    // The view's own: not switched off by the overlay, and only before an order exists.
    keys.bindAction(
        this, KeyCombination(Qt::Key_T, Qt::ControlModifier),
        [this, sale] {
            if (sale->state().createNextAsVatFree) sale->onCreateNextVatFreeToggled();
            else startUnawaited(openVatFreeConfirmDialog(this), this);
        },
        {.enabled = [sale] { return !sale->state().hasOpenOrder(); }});
    // Held Ctrl+D shows the gross profit, wherever the focus is.
    grossProfitHold_ = new GlobalHoldShortcut(
        ShortcutsHelper::custom(Qt::Key_D, true),
        [sale](bool held) {
            if (sale) sale->onSetDisplayGrossProfit(held);
        },
        this);
}

} // namespace palvik
