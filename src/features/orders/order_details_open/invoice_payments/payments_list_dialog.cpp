// The payments list of an invoice settlement.
#include "features/orders/order_details_open/invoice_payments/payments_list_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/day_boundaries.h"
#include "core/app_exception.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_button_icon.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_details_open/invoice_payments/payments_list_cubit.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs listFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().invoicePayments();
    frame.width = PaymentsListDialog::dialogWidth;
    frame.child = new QWidget;
    return frame;
}

// Widths of the fixed columns; 0 is a flexible one.
constexpr int columnWidths[] = {140, 180, 180, 0, 0, 80};

QWidget *tableRow(const QList<QWidget *> &cells) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    for (int i = 0; i < cells.size(); ++i) {
        QWidget *cell = cells[i] ? cells[i] : new QWidget;
        if (columnWidths[i] > 0) {
            cell->setFixedWidth(columnWidths[i]);
            layout->addWidget(cell, 0);
        } else {
            cell->setMinimumWidth(0);
            layout->addWidget(cell, 1);
        }
    }
    return row;
}

// The paid date is a day written as UTC midnight (the wall clock read as UTC): its UTC date is the
// day meant, whatever the machine's zone.
DateTime paidDay(const DateTime &paidAt) { return localMidnight(calendarDate(paidAt.toUtc())); }

QLabel *cell(const QString &text, const TextStyle &style, const QString &objectName = {}) {
    QLabel *label = plainLabel(text, style);
    if (!objectName.isEmpty()) label->setObjectName(objectName);
    return label;
}

} // namespace

PaymentsListDialog::PaymentsListDialog(OrderRepository &orderRepository, DeviceManager &device, Order order,
                                       Settlement settlement, QWidget *parent)
    : GlobalDialog(listFrame(), parent) {
    setObjectName(QString::fromLatin1(routeName));
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    cubit_ = new PaymentsListCubit(std::move(order), std::move(settlement), orderRepository, device, this);
    QPointer<PaymentsListDialog> self(this);
    cubit_->listen(this, [self](const PaymentsListState &, const PaymentsListState &current) {
        if (self) self->show(current);
    });
    show(cubit_->state());
}

PaymentsListDialog::~PaymentsListDialog() { cubit_->close(); }

void PaymentsListDialog::show(const PaymentsListState &state) {
    if (current_) current_->deleteLater();
    rows_.clear();
    QPointer<PaymentsListDialog> self(this);
    if (state.payments.isError()) {
        current_ = GlobalErrorWidget::retry(
            [self] {
                if (self) startUnawaited(self->cubit_->onInit(), self);
            },
            AppLocalizations::current().somethingWentWrong(), state.payments.error);
        current_->setObjectName(QStringLiteral("paymentsListError"));
    } else if (state.payments.isComplete()) {
        current_ = buildTable(state);
    } else {
        current_ = new GlobalWorkingIndicatorWidget(50);
        current_->setObjectName(QStringLiteral("paymentsListWorking"));
    }
    column_->addWidget(current_);
    if (Route *r = route()) r->relayout();
    updateGeometry();
}

QWidget *PaymentsListDialog::buildTable(const PaymentsListState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle body = currentTextTheme().bodyMedium;
    const TextStyle header = body.withWeight(600);
    auto *table = new QWidget;
    table->setObjectName(QStringLiteral("paymentsListTable"));
    auto *layout = new QVBoxLayout(table);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tableRow({cell(t.amount(), header), cell(t.datePaid(), header), cell(t.dateRegistered(), header),
                                cell(t.registeredBy(), header), cell(t.externalReference(), header), nullptr}));
    layout->addWidget(new GlobalHDividerWidget);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QPointer<PaymentsListDialog> self(this);
    for (const SettlementPayment &p : state.payments.value()) {
        QWidget *print = nullptr;
        if (p.hasReceipt()) {
            const QString receiptUid = p.orderReceiptUid;
            auto *button = new GlobalButtonIcon({.icon = Icons::print, .onPressed = [self, receiptUid] {
                if (self) startUnawaited(self->printReceipt(receiptUid), self);
            }});
            button->setObjectName(QStringLiteral("paymentPrint"));
            print = button;
        }
        QWidget *row = tableRow({cell(toPrice(p.amount).displayable(), body, QStringLiteral("paymentAmount")),
                                 cell(formatDate(paidDay(p.paidAt)), body, QStringLiteral("paymentPaidAt")),
                                 cell(formatDateTime(p.createdAt), body, QStringLiteral("paymentCreatedAt")),
                                 cell(p.createdBy, body, QStringLiteral("paymentCreatedBy")),
                                 cell(p.externalReference, body, QStringLiteral("paymentExternalReference")), print});
        row->setObjectName(QStringLiteral("paymentRow"));
        rows_ << row;
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    return table;
}

QCoro::Task<> PaymentsListDialog::printReceipt(QString receiptUid) {
    const Order order = cubit_->state().order;
    std::optional<QString> scoped = receiptUid;
    std::optional<Customer> noCustomer;
    co_await OrderReceiptCopyDialog::open(this, noCustomer, order, OrderEmailTypeENUM::receipt, scoped);
}

QCoro::Task<> PaymentsListDialog::open(QWidget *from, Order order, Settlement settlement) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new PaymentsListDialog(scope->repositories().orderRepository(), scope->deviceManager(),
                                          std::move(order), std::move(settlement));
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
