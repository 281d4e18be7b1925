// The print view of the receipt copy.
#include "features/orders/order_receipt_copy/order_receipt_print_order_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/models/enums/client_enum.h"
#include "data/repository/repositories.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_texts.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

struct PrintTexts {
    QString inProgress;
    QString success;
};

PrintTexts printTexts(OrderPrintTypeENUM type, bool invoiceDocument) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case OrderPrintTypeENUM::receipt:
        if (invoiceDocument) return {t.printingInvoiceText(), t.invoiceWasSentToPrinter()};
        return {t.printingReceiptText(), t.receiptWasSentToPrinter()};
    case OrderPrintTypeENUM::giftcard:
        return {t.printingGiftcardText(), t.giftcardWasSentToPrinter()};
    default:
        break;
    }
    throw AppException(QStringLiteral("UnimplementedError"), QStringLiteral("Unimplemented print type: ") + enumName(type));
}

} // namespace

QWidget *receiptCopySuccessView(const QString &text) {
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("receiptCopySuccess"));
    auto *row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(iconLabel(Icons::checkCircle, 36, currentColorTheme().green));
    QLabel *label = plainLabel(text, currentTextTheme().bodyLarge.withWeight(500));
    label->setObjectName(QStringLiteral("receiptCopySuccessText"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(label, 1);
    return view;
}

void closeRouteOfLater(QWidget *view, Timer &timer) {
    QPointer<QWidget> guard(view);
    timer.start(2000, [guard] {
        if (!guard) return;
        if (Route *route = Route::of(guard)) route->dismiss();
    });
}

OrderReceiptPrintOrderView::OrderReceiptPrintOrderView(OrderReceiptCopyCubit &cubit, OrderPrintTypeENUM type,
                                                       QString printerUid, QWidget *parent)
    : QWidget(parent), cubit_(cubit), type_(type), printerUid_(std::move(printerUid)) {
    setObjectName(QStringLiteral("OrderReceiptPrintOrderView"));
    printTexts(type_, false); // an unknown type fails here, not on the first answer
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<OrderReceiptPrintOrderView> self(this);
    cubit_.listen(this, [self](const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current) {
        if (self) self->onState(previous, current);
    });
    show(cubit_.state());
    print();
}

void OrderReceiptPrintOrderView::print() { startUnawaited(cubit_.onPrintOrder(type_, printerUid_), this); }

void OrderReceiptPrintOrderView::onState(const OrderReceiptCopyState &previous, const OrderReceiptCopyState &current) {
    if (previous.printState.status != current.printState.status) show(current);
    if (current.printState.isComplete() && !previous.printState.isComplete()) closeRouteOfLater(this, closeTimer_);
}

void OrderReceiptPrintOrderView::show(const OrderReceiptCopyState &state) {
    const PrintTexts texts = printTexts(type_, state.isInvoiceDocument());
    if (content_) content_->deleteLater();
    QPointer<OrderReceiptPrintOrderView> self(this);
    if (state.printState.isComplete()) {
        content_ = receiptCopySuccessView(texts.success);
    } else if (state.printState.isError()) {
        GlobalErrorArgs args;
        args.message = AppLocalizations::current().somethingWentWrong();
        args.subtitle = state.printState.error;
        args.showIcon = true;
        args.actions = {{AppLocalizations::current().tryAgain(), [self] {
                             if (self) self->print();
                         }}};
        content_ = new GlobalErrorWidget(std::move(args));
        // Its centred column wraps the texts narrower than the width it is asked about.
        content_->setMinimumHeight(content_->sizeHint().height());
    } else {
        content_ = new GlobalWorkingWidget(texts.inProgress);
    }
    layout()->addWidget(content_);
    if (Route *r = Route::of(this)) r->relayout();
    updateGeometry();
    if (state.printState.isError()) {
        QMetaObject::invokeMethod(
            this, [self] { if (self && self->content_) focusFirstInside(self->content_); }, Qt::QueuedConnection);
    }
}

QString OrderReceiptPrintOrderView::routeName() { return QStringLiteral("OrderReceiptPrintOrderView"); }

QCoro::Task<> OrderReceiptPrintOrderView::openAsDialog(QWidget *from, Order order, QString printerUid,
                                                       OrderPrintTypeENUM type, std::optional<QString> receiptUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    const bool scoped = !isBlankReceiptUid(receiptUid);
    const QString title = printDialogTitle(order, type, scoped);
    Repositories &repositories = scope->repositories();
    auto *cubit = new OrderReceiptCopyCubit(repositories.customerRepository(), std::move(order),
                                            repositories.orderRepository(), repositories.receiptRepository(),
                                            std::move(receiptUid), std::nullopt, scope->deviceManager());
    auto *view = new OrderReceiptPrintOrderView(*cubit, type, std::move(printerUid));
    return openReceiptCopyViewAsDialog(
        from, title, view, cubit, [](const OrderReceiptCopyState &s) { return s.printState.isInProgress(); },
        routeName());
}

QCoro::Task<> openReceiptCopyViewAsDialog(QWidget *from, QString title, QWidget *view, OrderReceiptCopyCubit *cubit,
                                          std::function<bool(const OrderReceiptCopyState &)> busy, QString routeName) {
    cubit->setParent(view);
    QObject::connect(view, &QObject::destroyed, cubit, [cubit] { cubit->close(); });
    QPointer<QWidget> guard(view);
    GlobalDialogArgs args;
    args.title = std::move(title);
    args.child = view;
    args.onClose = [guard, cubit, busy = std::move(busy)] {
        if (!guard || busy(cubit->state())) return;
        if (Route *r = Route::of(guard)) r->dismiss();
    };
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)), std::move(routeName));
}

} // namespace palvik
