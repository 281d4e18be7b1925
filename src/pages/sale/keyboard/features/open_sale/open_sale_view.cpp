// The keyboard sale's open order view and its order shortcuts.
#include "pages/sale/keyboard/features/open_sale/open_sale_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_vat_free_chip_widget.h"
#include "data/repository/repositories.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/park_or_confirm_order.h"
#include "features/sale/widgets/selected_order_items_actions.h"
#include "features/service/service_case_services.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/customer/customer_section_widget.h"
#include "pages/sale/keyboard/features/open_sale/order_note_section_widget.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "pages/sale/keyboard/features/open_sale/settlement_section_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_header_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_input_row_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_row_widget.h"
#include "pages/sale/keyboard/features/order_table/order_table_rows_widget.h"
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"
#include "shortcuts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>

namespace palvik {

namespace {

// Pointer presses and releases on a hint chip, handed to its action.
class HintPointer final : public QObject {
public:
    HintPointer(QWidget *hint, std::function<void(bool)> onPressed) : QObject(hint), onPressed_(std::move(onPressed)) {
        hint->setCursor(Qt::PointingHandCursor);
        hint->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton) return false;
            onPressed_(event->type() == QEvent::MouseButtonPress);
            return true;
        }
        return false;
    }

private:
    std::function<void(bool)> onPressed_;
};

} // namespace

void OpenSaleView::onClick(QWidget *hint, std::function<void()> action) {
    new HintPointer(hint, [action = std::move(action)](bool pressed) {
        if (!pressed) action();
    });
}

void OpenSaleView::onPressAndRelease(QWidget *hint, std::function<void(bool)> action) {
    new HintPointer(hint, std::move(action));
}

OpenSaleView::OpenSaleView(AppScope &scope, OrderViewFocus &focus, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), scope_(&scope), focus_(&focus), onClose_(std::move(onClose)) {
    SaleCubit &sale = scope.saleCubit();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // Top band: customer, notes, markers, and the order's identity on the right.
    auto *top = new QHBoxLayout;
    top->setAlignment(Qt::AlignTop);
    customerSection_ = new QWidget;
    customerSection_->setObjectName(QStringLiteral("customerSection"));
    new QVBoxLayout(customerSection_);
    customerSection_->layout()->setContentsMargins(0, 0, 0, 0);
    customerSection_->layout()->addWidget(new CustomerSectionWidget(scope, focus));
    top->addWidget(customerSection_, 0, Qt::AlignTop);
    auto *notes = new QWidget;
    notes->setMaximumWidth(550);
    notesLayout_ = new QVBoxLayout(notes);
    notesLayout_->setContentsMargins(0, 0, 0, 0);
    notesSection_ = new QWidget;
    notesSection_->setObjectName(QStringLiteral("orderNotesSection"));
    new QVBoxLayout(notesSection_);
    notesSection_->layout()->setContentsMargins(0, 0, 0, 0);
    orderNotes_ = new OrderNoteSectionWidget(sale, notesSection_);
    notesSection_->layout()->addWidget(orderNotes_);
    notesLayout_->addWidget(notesSection_);
    top->addWidget(notes, 0, Qt::AlignTop);
    const AppLocalizations &t = AppLocalizations::current();
    returnChip_ = new GlobalChipWidget({.backgroundColor = QColor(0xFFD32F2F), .foregroundColor = QColor(Qt::white),
                                        .child = GlobalChipWidget::textChild(t.returnn())});
    top->addWidget(returnChip_, 0, Qt::AlignTop);
    vatFreeHint_ = GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(Qt::Key_T, true), t.changeToVatFreeSale());
    onClick(vatFreeHint_, [this] { startUnawaited(openVatFreeConfirmDialog(this), this); });
    top->addWidget(vatFreeHint_, 0, Qt::AlignTop);
    vatFreeHost_ = new QWidget;
    new QHBoxLayout(vatFreeHost_);
    vatFreeHost_->layout()->setContentsMargins(0, 0, 0, 0);
    top->addWidget(vatFreeHost_, 0, Qt::AlignTop);
    top->addStretch(1);
    auto *identity = new QVBoxLayout;
    orderNumber_ = new QLabel;
    orderNumber_->setTextFormat(Qt::PlainText);
    orderNumber_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont semiBold = orderNumber_->font();
    semiBold.setWeight(QFont::DemiBold);
    orderNumber_->setFont(semiBold);
    identity->addWidget(new GlobalChipWidget({.backgroundColor = currentColorTheme().backgroundHighlight,
                                              .foregroundColor = currentColorTheme().mainText,
                                              .child = orderNumber_}),
                        0, Qt::AlignRight);
    serviceCasesHost_ = new QWidget;
    new QVBoxLayout(serviceCasesHost_);
    serviceCasesHost_->layout()->setContentsMargins(0, 0, 0, 0);
    identity->addWidget(serviceCasesHost_, 0, Qt::AlignRight);
    top->addLayout(identity);
    layout->addLayout(top);

    hints_ = new QWidget;
    auto *hints = new QHBoxLayout(hints_);
    hints->setContentsMargins(0, 0, 0, 0);
    hints->addStretch(1);
    auto *browse = GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(Qt::Key_B, true), t.browse());
    onClick(browse, [this] { startUnawaited(openProductGroupBrowserDialog(this), this); });
    hints->addWidget(browse);
    QPointer<SaleCubit> held(&sale);
    markAllHint_ = GlobalShortcutHintTextWidget::markAll();
    onClick(markAllHint_, [held] {
        if (held) held->onAllOrderItemsSelectionToggled();
    });
    hints->addWidget(markAllHint_);
    detailsHint_ = new QWidget;
    new QHBoxLayout(detailsHint_);
    detailsHint_->layout()->setContentsMargins(0, 0, 0, 0);
    // Shown while the pointer is held on it, as while the keys are held.
    onPressAndRelease(detailsHint_, [held](bool pressed) {
        if (held) held->onSetDisplayGrossProfit(pressed);
    });
    hints->addWidget(detailsHint_);
    layout->addWidget(hints_);

    header_ = new OrderTableHeaderWidget(sale);
    layout->addWidget(header_);
    inputRow_ = new OrderTableInputRowWidget(sale, scope.repositories().productRepository(), focus);
    layout->addWidget(inputRow_);

    linesArea_ = new QScrollArea;
    linesArea_->setWidgetResizable(true);
    linesArea_->setFrameShape(QFrame::NoFrame);
    rowsWidget_ = new OrderTableRowsWidget(scope, focus);
    linesArea_->setWidget(rowsWidget_);
    layout->addWidget(linesArea_, 1);
    focus.orderItemsScrollArea = linesArea_;

    // Takes the free height while the order has no lines.
    layout->addStretch(0);
    bottomBand_ = new QWidget;
    auto *bottom = new QHBoxLayout(bottomBand_);
    bottom->setContentsMargins(0, 0, 0, 0);
    // Right-aligned: the bar for selected lines takes the free width when it shows.
    bottom->addStretch(1);
    settlement_ = new SettlementSectionWidget(sale, bottomBand_);
    bottom->addWidget(settlement_, 0, Qt::AlignBottom);
    layout->addWidget(bottomBand_);

    bindShortcuts();
    sale.listen(this, [this](const SaleState &previous, const SaleState &current) { onState(previous, current); });
    syncRows();
    syncBands();
}

QList<OrderTableRowWidget *> OpenSaleView::rows() const { return rowsWidget_->rows(); }

void OpenSaleView::onState(const SaleState &previous, const SaleState &current) {
    // Most states change nothing the rows show; a long order is not walked for them.
    if (current.order.data != previous.order.data || current.deliveries.data != previous.deliveries.data ||
        current.displayGrossProfit != previous.displayGrossProfit ||
        current.selectedOrderItemUids != previous.selectedOrderItemUids)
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
    rowsWidget_->setLines(lines, state.displayGrossProfit);
    linesArea_->setVisible(!lines.isEmpty());
}

void OpenSaleView::syncBands() {
    if (!scope_) return;
    const SaleState &state = scope_->saleCubit().state();
    orderNumber_->setText(state.orderTypeLabel() + QStringLiteral(" #") +
                          (state.order.data ? state.order.data->orderNumber : QStringLiteral("---")));
    syncHints(state);
    syncMarkers(state);

    if (state.isAnyOrderItemSelected() && !selectedActions_) {
        selectedActions_ =
            new SelectedOrderItemsActions(scope_->saleCubit(), focus_->selectedOrderItemsActions, []() -> QCoro::Task<> {
                co_return;
            });
        auto *bottom = static_cast<QHBoxLayout *>(bottomBand_->layout());
        bottom->insertWidget(0, selectedActions_, 1);
        bottom->setStretch(1, 0);
        // Up from the bar goes back to the lines when one is on screen.
        KeyRouter::instance().bind(selectedActions_, KeyCombination(Qt::Key_Up), [this] {
            return focus_ && focus_->onFocusLastVisibleOrderLine && focus_->onFocusLastVisibleOrderLine()
                       ? KeyResult::handled
                       : KeyResult::ignored;
        });
    } else if (!state.isAnyOrderItemSelected() && selectedActions_) {
        selectedActions_->hide();
        bottomBand_->layout()->removeWidget(selectedActions_);
        static_cast<QHBoxLayout *>(bottomBand_->layout())->setStretch(0, 1);
        selectedActions_->deleteLater();
        selectedActions_ = nullptr;
    }
    settlement_->setVisible(state.canPark());
}

void OpenSaleView::syncHints(const SaleState &state) {
    // Every line that is not shown with an owner can be selected.
    markAllHint_->setVisible(state.hasOrderLines());
    if (detailsShown_ == state.displayGrossProfit && detailsHint_->layout()->count() > 0) return;
    detailsShown_ = state.displayGrossProfit;
    while (QLayoutItem *item = detailsHint_->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AppLocalizations &t = AppLocalizations::current();
    auto *details = GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(Qt::Key_D, true),
                                                         state.displayGrossProfit ? t.hideDetails() : t.showDetails());
    // The presses go to the host, which outlives this chip.
    details->setAttribute(Qt::WA_TransparentForMouseEvents);
    detailsHint_->layout()->addWidget(details);
}

void OpenSaleView::syncMarkers(const SaleState &state) {
    const bool open = state.hasOpenOrder();
    returnChip_->setVisible(state.returnMode);
    vatFreeHint_->setVisible(!open && !state.createNextAsVatFree);
    // The chip, with its close button only while no order is open.
    const int vatFree = state.createNextAsVatFree || (state.order.data && state.order.data->vatFree) ? (open ? 1 : 2) : 0;
    if (vatFree != vatFreeShown_) {
        vatFreeShown_ = vatFree;
        if (vatFreeChip_) vatFreeChip_->deleteLater();
        vatFreeChip_ = nullptr;
        if (vatFree) {
            QPointer<SaleCubit> sale(&scope_->saleCubit());
            vatFreeChip_ = new GlobalVatFreeChipWidget(
                [sale] {
                    if (sale && !sale->state().hasOpenOrder()) sale->onCreateNextVatFreeToggled();
                },
                vatFree == 2);
            vatFreeHost_->layout()->addWidget(vatFreeChip_);
        }
    }

    // The customer's internal note, read-only.
    const QString customerNote = state.selectedCustomer ? state.selectedCustomer->internalNote : QString();
    if (customerNote != customerNoteShown_) {
        customerNoteShown_ = customerNote;
        if (customerNote_) customerNote_->deleteLater();
        customerNote_ = nullptr;
        if (!customerNote.isEmpty()) {
            customerNote_ = new GlobalEditableNoteWidget(
                {.note = customerNote, .isInternal = true, .title = AppLocalizations::current().customerNote()});
            customerNote_->setFixedWidth(550);
            notesLayout_->insertWidget(0, customerNote_);
        }
    }

    // The service cases of the order's lines, rebuilt per order.
    const bool withCases = open && state.deviceInfo.data && state.deviceInfo.data->tenantHasServiceExtension() &&
                           !serviceOrderSaleLineCases(state.order.data->items).isEmpty();
    const QString casesOf = withCases ? state.order.data->orderUid : QString();
    if (casesOf != serviceCasesShown_) {
        serviceCasesShown_ = casesOf;
        if (serviceCases_) serviceCases_->deleteLater();
        serviceCases_ = nullptr;
        if (withCases) {
            auto *hint = GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(Qt::Key_J, true));
            serviceCases_ = ServiceCaseServices::current()->createServiceOrderSaleCasesWidget(
                serviceCasesHost_, casesOf, Qt::Vertical, hint);
            if (serviceCases_) serviceCasesHost_->layout()->addWidget(serviceCases_);
        }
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
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        bind(KeyCombination(enter, Qt::ControlModifier), [this] {
            startUnawaited([](QWidget *from) -> QCoro::Task<> { co_await onOpenPaymentDialog(from); }(this), this);
        });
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
