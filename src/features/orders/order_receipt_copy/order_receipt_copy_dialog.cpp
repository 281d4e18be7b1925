// The receipt copy dialog.
#include "features/orders/order_receipt_copy/order_receipt_copy_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/device/device_info.h"
#include "data/models/enums/screens_enums.h"
#include "data/repository/repositories.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_texts.h"
#include "features/orders/order_receipt_copy/order_receipt_print_order_view.h"
#include "features/orders/order_receipt_copy/order_receipt_send_receipt_to_email_view.h"
#include "features/printer/print_action_functions.h"
#include "features/sale/start_unawaited.h"
#include "features/till/till_services.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t downloadIcon = 0xE2C4;
constexpr char32_t emailIcon = 0xE0BE;

GlobalButtonSecondary *entry(const QString &objectName, const QString &label, char32_t icon, bool autofocus,
                             bool disabled, std::function<void()> onPressed) {
    GlobalButtonArgs args;
    args.label = label;
    args.icon = icon;
    args.autofocus = autofocus;
    args.disabled = disabled;
    args.leftAligned = true;
    args.expandWidth = true;
    args.onPressed = std::move(onPressed);
    auto *button = new GlobalButtonSecondary(std::move(args));
    button->setObjectName(objectName);
    return button;
}

} // namespace

GlobalDialogArgs OrderReceiptCopyDialog::frame(QWidget *content) {
    GlobalDialogArgs args;
    args.title = QString();
    args.child = content;
    return args;
}

OrderReceiptCopyDialog::OrderReceiptCopyDialog(Repositories &repositories, DeviceManager &device,
                                               std::optional<Customer> customer, Order order, OrderEmailTypeENUM type,
                                               std::optional<QString> receiptUid, QWidget *parent)
    : GlobalDialog(frame(new QWidget), parent), content_(args().child), device_(device),
      customer_(std::move(customer)), type_(type), scopedToReceipt_(!isBlankReceiptUid(receiptUid)) {
    setObjectName(QStringLiteral("OrderReceiptCopyDialog"));
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(0, 0, 0, 0);
    std::optional<QString> email = initialCustomerEmailFromOrderAndType(order, type);
    cubit_ = new OrderReceiptCopyCubit(repositories.customerRepository(), std::move(order),
                                       repositories.orderRepository(), repositories.receiptRepository(),
                                       std::move(receiptUid), std::move(email), device, this);
    QPointer<OrderReceiptCopyDialog> self(this);
    cubit_->listen(this, [self](const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current) {
        if (self) self->onState(previous, current);
    });
    showContent();
    onState(cubit_->state(), cubit_->state());
}

OrderReceiptCopyDialog::~OrderReceiptCopyDialog() { cubit_->close(); }

QString OrderReceiptCopyDialog::routeName() { return QStringLiteral("OrderReceiptCopyDialog"); }

QString OrderReceiptCopyDialog::title() const {
    auto *label = headerBar() ? headerBar()->findChild<QLabel *>(QStringLiteral("dialogTitle")) : nullptr;
    return label ? label->text() : QString();
}

QString OrderReceiptCopyDialog::dialogTitle(const OrderReceiptCopyState &state) const {
    const AppLocalizations &t = AppLocalizations::current();
    if (state.sendState.isError()) return t.sendingToEmailErrorText();
    const bool receiptExists = scopedToReceipt_ || state.order.isSettled();
    if (!receiptExists) return t.print() + QStringLiteral(" (A4)");
    switch (action_) {
    case Action::sendReceipt:
    case Action::sendGiftcards:
        return sendReceiptDialogTitle(state.order, type_, scopedToReceipt_);
    case Action::printReceipt:
        return printDialogTitle(state.order, OrderPrintTypeENUM::receipt, scopedToReceipt_);
    case Action::printGiftcard:
        return printDialogTitle(state.order, OrderPrintTypeENUM::giftcard, scopedToReceipt_);
    case Action::none:
        break;
    }
    return t.printOrDownload();
}

bool OrderReceiptCopyDialog::canSendReceipt() const {
    if (scopedToReceipt_ || !cubit_->state().order.hasInvoiceSettlement()) return true;
    return !device_.deviceInfo().isManualSendingOfInvoiceDisabled(customer_ ? &*customer_ : nullptr);
}

void OrderReceiptCopyDialog::onState(const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current) {
    if (auto *label = headerBar() ? headerBar()->findChild<QLabel *>(QStringLiteral("dialogTitle")) : nullptr)
        label->setText(dialogTitle(current));
    const AppLocalizations &t = AppLocalizations::current();
    // Only a change of the PDF work moves the overlay: a hide at any other time would end
    // someone else's.
    const auto pdfBusy = [](const OrderReceiptCopyState &s) {
        return s.downloadPdfState.isInProgress() || s.printAsPdfState.isInProgress();
    };
    if (pdfBusy(previous) != pdfBusy(current)) {
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
            pdfBusy(current) ? overlay->show() : overlay->hide();
    }
    const auto errorBanner = [&](const std::optional<QString> &error) {
        const QString text = error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
    };
    if (current.downloadPdfState.isError() && !previous.downloadPdfState.isError())
        errorBanner(current.downloadPdfState.error);
    if (current.downloadPdfState.isComplete() && !previous.downloadPdfState.isComplete())
        GlobalBanner::showSuccessBanner(t.fileWasDownloaded(current.downloadPdfState.data.value_or(QString())));
    if (current.printAsPdfState.isError() && !previous.printAsPdfState.isError())
        errorBanner(current.printAsPdfState.error);
}

void OrderReceiptCopyDialog::choose(Action action, std::optional<QString> printerUid) {
    action_ = action;
    printerUid_ = std::move(printerUid);
    showContent();
    onState(cubit_->state(), cubit_->state());
}

void OrderReceiptCopyDialog::showContent() {
    if (current_) current_->deleteLater();
    switch (action_) {
    case Action::sendReceipt:
        current_ = new OrderReceiptSendReceiptToEmailView(*cubit_, OrderEmailTypeENUM::receipt);
        break;
    case Action::sendGiftcards:
        current_ = new OrderReceiptSendReceiptToEmailView(*cubit_, OrderEmailTypeENUM::giftcard);
        break;
    case Action::printReceipt:
        current_ = new OrderReceiptPrintOrderView(*cubit_, OrderPrintTypeENUM::receipt, printerUid_.value_or(QString()));
        break;
    case Action::printGiftcard:
        current_ = new OrderReceiptPrintOrderView(*cubit_, OrderPrintTypeENUM::giftcard, printerUid_.value_or(QString()));
        break;
    case Action::none:
        current_ = buildActionList();
        break;
    }
    column_->addWidget(current_);
    if (Route *r = route()) r->relayout();
    updateGeometry();
    if (action_ != Action::none) {
        QPointer<OrderReceiptCopyDialog> self(this);
        QMetaObject::invokeMethod(
            this, [self] { if (self && self->current_) focusFirstInside(self->current_); }, Qt::QueuedConnection);
    }
}

QWidget *OrderReceiptCopyDialog::buildActionList() {
    const AppLocalizations &t = AppLocalizations::current();
    const OrderReceiptCopyState &state = cubit_->state();
    const bool receiptExists = scopedToReceipt_ || state.order.isSettled();
    QPointer<OrderReceiptCopyDialog> self(this);
    QList<QWidget *> entries;
    if (type_ == OrderEmailTypeENUM::receipt) {
        const bool printReceiptEnabled = state.showPrintReceiptButton();
        if (receiptExists) {
            auto *row = new QWidget;
            row->setObjectName(QStringLiteral("receiptCopyPrintReceiptRow"));
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(12);
            layout->addWidget(entry(QStringLiteral("receiptCopyPrintReceipt"),
                                    t.print() + QStringLiteral(" (") + t.receipt() + u')', Icons::print,
                                    printReceiptEnabled, !printReceiptEnabled,
                                    [self] {
                                        if (self) startUnawaited(self->choosePrinter(Action::printReceipt), self);
                                    }),
                              1);
            std::optional<QString> hint;
            if (!state.deviceHasReceiptPrinter)
                hint = t.noPrintersSupportingAction(label(AvailablePrintActionENUM::receipt));
            else if (!scopedToReceipt_ && state.order.hasInvoiceSettlement())
                hint = t.invoiceIsPrintedAsA4();
            if (hint) {
                QLabel *note = plainLabel(*hint, currentTextTheme().bodySmall);
                note->setObjectName(QStringLiteral("receiptCopyPrintReceiptHint"));
                note->setWordWrap(true);
                note->setMaximumWidth(200);
                layout->addWidget(note);
            }
            entries << row;
        }
        entries << entry(QStringLiteral("receiptCopyPrintA4"), t.print() + QStringLiteral(" (A4)"), Icons::print,
                         !receiptExists || !printReceiptEnabled, false, [self] {
                             if (self) startUnawaited(self->cubit_->onPrintOrderAsPdf(self), self);
                         });
        entries << entry(QStringLiteral("receiptCopyDownloadA4"), t.download() + QStringLiteral(" (A4)"), downloadIcon,
                         false, false, [self] {
                             if (self) startUnawaited(self->cubit_->onDownloadOrderAsPdf(self), self);
                         });
        if (canSendReceipt())
            entries << entry(QStringLiteral("receiptCopySendReceipt"), t.sendToEmail(), emailIcon, false, false, [self] {
                if (self) self->choose(Action::sendReceipt);
            });
    } else if (type_ == OrderEmailTypeENUM::giftcard) {
        if (state.showSendGiftcardButton())
            entries << entry(QStringLiteral("receiptCopySendGiftcards"), t.sendToEmail(), emailIcon, true, false, [self] {
                if (self) self->choose(Action::sendGiftcards);
            });
        if (state.showPrintGiftcardButton())
            entries << entry(QStringLiteral("receiptCopyPrintGiftcard"), t.print(), Icons::print, false, false, [self] {
                if (self) startUnawaited(self->choosePrinter(Action::printGiftcard), self);
            });
    }
    auto *list = new GlobalKeyboardTraversalListWidget(
        entries, {.gap = 12, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    list->setObjectName(QStringLiteral("receiptCopyActions"));
    return list;
}

QCoro::Task<> OrderReceiptCopyDialog::choosePrinter(Action action) {
    QPointer<OrderReceiptCopyDialog> self(this);
    const AvailablePrintActionENUM printAction =
        action == Action::printReceipt ? AvailablePrintActionENUM::receipt : AvailablePrintActionENUM::giftcardBarcode;
    TillServices *till = TillServices::current();
    const std::optional<QString> printerUid = co_await till->onSelectPrinterForAction(this, printAction);
    if (!self || !printerUid || self->action_ != Action::none) co_return;
    self->choose(action, printerUid);
}

QCoro::Task<> OrderReceiptCopyDialog::open(QWidget *from, std::optional<Customer> customer, Order order,
                                           OrderEmailTypeENUM type, std::optional<QString> receiptUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new OrderReceiptCopyDialog(scope->repositories(), scope->deviceManager(), std::move(customer),
                                              std::move(order), type, std::move(receiptUid));
    co_await GlobalDialog::open<bool>(from, dialog, routeName());
}

} // namespace palvik
