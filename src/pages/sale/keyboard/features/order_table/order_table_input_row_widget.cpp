// The product input row of the keyboard sale's order table.
#include "pages/sale/keyboard/features/order_table/order_table_input_row_widget.h"

#include "core/focus/focus_search.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/string_x.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/search/global_type_ahead_search_field_widget.h"
#include "core/ui/table/global_editable_table_cell_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_product_to_order.h"
#include "features/sale/ui_functions/open_product_search_dialog.h"
#include "l10n/app_localizations.h"
#include "pages/sale/keyboard/features/open_sale/order_view_focus.h"
#include "pages/sale/keyboard/features/order_table/order_table_dimensions.h"
#include "pages/sale/keyboard/ui_functions/keyboard_sale_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace palvik {

OrderTableInputRowWidget::OrderTableInputRowWidget(SaleCubit &sale, ProductRepository &products,
                                                   OrderViewFocus &focus, QWidget *parent)
    : QWidget(parent), sale_(&sale), focus_(&focus) {
    const OrderTableDimensions d = OrderTableDimensions::current();
    const AppLocalizations &t = AppLocalizations::current();

    GlobalEditableTableCellArgs q;
    q.value = QString::number(quantity_);
    q.alignment = Qt::AlignRight | Qt::AlignVCenter;
    q.textAlign = Qt::AlignRight;
    q.keyboardType = KeyboardType::number;
    q.inputFormatters = {NumberInputFormatter{.allowDecimal = true}};
    q.validator = [](const QString &text) { return FormValidator::ensureQuantity(text, false); };
    q.onChanged = [this](const QString &text) {
        const QString plain = StringX::trimAll(text);
        possiblyMistypedEanNumber_ = StringX::isEanNumberFormat(plain) ? std::optional(plain) : std::nullopt;
    };
    q.onCommit = [this](const QString &text) { onQuantityCommitted(text); };
    q.afterCommit = [this] { startUnawaited(afterQuantityCommitted(), this); };
    quantityCell_ = new GlobalEditableTableCellWidget(std::move(q));

    completeHint_ = GlobalShortcutHintTextWidget::custom(ShortcutsHelper::custom(Qt::Key_Return, false, true),
                                                         t.complete());
    GlobalTypeAheadSearchFieldStoreProductArgs p;
    p.squareBorder = true;
    p.openSearchOnEmptySubmit = true;
    p.shortcutHint = completeHint_;
    p.onQuantityChanged = [this](int quantity) { setQuantity(quantity); };
    p.onProductSelected = [this](const StoreProduct &product, std::shared_ptr<const StoreProductSearchFilter> filter) {
        startUnawaited(onAddProductToOrder(this, std::move(filter), product, quantity_), this);
    };
    productField_ = new GlobalTypeAheadSearchFieldStoreProductWidget(products, std::move(p));
    QLineEdit *edit = productField_->field()->lineEdit();
    focus.productSearch->attach(edit);
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this] { updateCompleteHint(); });

    KeyRouter &keys = KeyRouter::instance();
    // Shift+Enter completes the sale from an empty field; otherwise it is swallowed.
    keys.bind(edit, KeyCombination(Qt::Key_Return, Qt::ShiftModifier), [this, edit] {
        if (sale_ && sale_->state().hasOpenOrder() && edit->text().isEmpty()) startUnawaited(onOpenExitModal(this), this);
        return KeyResult::handled;
    });

    auto *filler = new QWidget;
    filler->setAutoFillBackground(true);
    GlobalTableRowArgs r;
    r.canRequestFocus = false;
    r.cells = {
        GlobalTableCell::ofWidth(d.select, new QWidget),
        GlobalTableCell::ofWidth(d.remove, new QWidget),
        GlobalTableCell::ofWidth(d.quantity, quantityCell_),
        GlobalTableCell::ofWidth(d.image, new QWidget),
        GlobalTableCell::ofFlex(OrderTableDimensions::descriptionFlex, productField_),
        GlobalTableCell::ofFlex(OrderTableDimensions::skuFlex + OrderTableDimensions::priceFlex +
                                    OrderTableDimensions::discountFlex + OrderTableDimensions::itemFlowFlex +
                                    OrderTableDimensions::totalFlex,
                                filler),
    };
    row_ = new GlobalTableRowWidget(std::move(r), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row_);

    // The row's own keys, after the field's and the cell's and never with Ctrl.
    keys.setKeyHandler(this, [this](QKeyEvent *e) {
        if (e->type() != QEvent::KeyPress || (e->modifiers() & Qt::ControlModifier)) return KeyResult::ignored;
        QWidget *from = QApplication::focusWidget();
        if (!from) return KeyResult::ignored;
        switch (e->key()) {
        case Qt::Key_Left:
            return moveFocusInDirection(from, FocusDirection::left) ? KeyResult::handled : KeyResult::ignored;
        case Qt::Key_Right:
            return moveFocusInDirection(from, FocusDirection::right) ? KeyResult::handled : KeyResult::ignored;
        case Qt::Key_Up:
            if (!focus_ || !sale_) return KeyResult::ignored;
            (sale_->state().hasCustomerAny() ? focus_->activeCustomer : focus_->customerSearch)->requestFocus();
            return KeyResult::handled;
        case Qt::Key_Down:
            moveFocusInDirection(from, FocusDirection::down);
            return KeyResult::handled;
        default:
            return KeyResult::ignored;
        }
    });

    sale.listen(this, [this](const SaleState &previous, const SaleState &current) {
        if (current.productAddState.isComplete() && !(previous.productAddState == current.productAddState)) {
            setQuantity(1);
            productField_->field()->setText(QString());
        }
        if (previous.hasOrderLines() != current.hasOrderLines()) updateCompleteHint();
    });
    updateCompleteHint();
}

void OrderTableInputRowWidget::setQuantity(int quantity) {
    quantity_ = quantity;
    quantityCell_->setValue(QString::number(quantity));
}

void OrderTableInputRowWidget::onQuantityCommitted(const QString &text) {
    bool ok = false;
    const int whole = StringX::trimAll(text).toInt(&ok);
    // A fraction is no row quantity: the old one stays.
    if (!ok) return;
    focus_->productSearch->requestFocus();
    setQuantity(whole);
}

QCoro::Task<> OrderTableInputRowWidget::afterQuantityCommitted() {
    QPointer self(this);
    const std::optional<QString> ean = std::exchange(possiblyMistypedEanNumber_, std::nullopt);
    if (!ean) {
        focus_->productSearch->requestFocus();
        co_return;
    }
    const bool searched = co_await onMistypedEanNumberEntered(this, AppLocalizations::current().quantity(), *ean);
    if (!self || !focus_) co_return;
    if (searched) focus_->productSearch->requestFocus();
    else quantityCell_->cellFocusNode()->requestFocus();
}

void OrderTableInputRowWidget::updateCompleteHint() {
    const QLineEdit *edit = productField_->field()->lineEdit();
    const bool show = sale_ && edit->hasFocus() && edit->text().isEmpty() && sale_->state().hasOrderLines();
    completeHint_->setVisible(show);
}

bool OrderTableInputRowWidget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) updateCompleteHint();
    return QWidget::eventFilter(watched, event);
}

} // namespace palvik
