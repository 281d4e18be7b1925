// The order's receipts list.
#include "features/orders/order_details_open/order_receipts_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_touch_user_initials_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_details_open/order_receipt_tasks_dialog.h"
#include "features/orders/order_details_open/order_receipts_cubit.h"
#include "features/printer/print_action_functions.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The four columns: voucher, seller, lines, payments.
const ListColumnConfig voucherColumn = columnFlex(1);
const ListColumnConfig sellerColumn = columnFlex(1);
const ListColumnConfig linesColumn = columnFlex(3);
const ListColumnConfig paymentsColumn = columnFlex(2);

QWidget *column(const ListColumnConfig &config, QWidget *child) { return GlobalListItemBodyColumnWidget::of(config, child); }

GlobalDialogArgs listFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().receipts();
    frame.width = OrderReceiptsDialog::dialogWidth;
    frame.child = new QWidget;
    return frame;
}

QWidget *stacked(const QList<QWidget *> &children, const QString &objectName) {
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    for (QWidget *c : children) col->addWidget(c);
    return box;
}

GlobalTouchListItemBodyColumnsWidget *listHeader() {
    const AppLocalizations &t = AppLocalizations::current();
    const TextStyle style = currentTextTheme().bodySmall.withWeight(600);
    return new GlobalTouchListItemBodyColumnsWidget(
        {column(voucherColumn, plainLabel(t.receipt(), style)), column(sellerColumn, plainLabel(t.settledBy(), style)),
         column(linesColumn, plainLabel(t.products(), style)), column(paymentsColumn, plainLabel(t.payments(), style))});
}

// "2x SKU Name", the quantity with its fraction when it has one.
QWidget *lineTexts(const ReceiptResponse &receipt) {
    const TextStyle body = currentTextTheme().bodyMedium;
    QList<QWidget *> lines;
    for (const OrderItem &item : receipt.items) {
        RichTextBuilder text;
        text.style = body;
        text.spans = {SimpleRichTextX::normal(formatDisplayNumber(item.quantityOrderedDisplayableDecimal()) +
                                              QLatin1Char('x')),
                      SimpleRichTextX::semiBold(item.sku), SimpleRichTextX::normal(item.name)};
        lines << text.build();
    }
    return stacked(lines, QStringLiteral("receiptLines"));
}

QWidget *amountLine(const QString &name, qint64 amount, const TextStyle &style) {
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(plainLabel(name, style), 1);
    row->addWidget(plainLabel(toPrice(amount).displayable(), style), 0, Qt::AlignRight);
    return line;
}

// The complete settlements only, then the grand total.
QWidget *paymentLines(const ReceiptResponse &receipt) {
    const TextStyle body = currentTextTheme().bodyMedium;
    QList<QWidget *> lines;
    for (const Settlement &s : receipt.settlements)
        if (s.isComplete()) lines << amountLine(s.settlementName, s.amount, body);
    lines << amountLine(AppLocalizations::current().total(), receipt.grandTotal, body.withWeight(600));
    return stacked(lines, QStringLiteral("receiptPayments"));
}

QWidget *rowBody(const ReceiptResponse &receipt) {
    QLabel *voucher = plainLabel(receipt.voucherNumber, currentTextTheme().bodyMedium);
    voucher->setObjectName(QStringLiteral("receiptVoucher"));
    return new GlobalTouchListItemBodyColumnsWidget(
        {column(voucherColumn, voucher), column(sellerColumn, userChipWithTime(receipt.sellerDisplayName, receipt.settledAt)),
         column(linesColumn, lineTexts(receipt)), column(paymentsColumn, paymentLines(receipt))});
}

} // namespace

OrderReceiptsDialog::OrderReceiptsDialog(OrderReceiptsCubit *cubit, DeviceManager &device, QWidget *parent)
    : GlobalDialog(listFrame(), parent), cubit_(cubit), device_(device), overlay_(this) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    auto *col = new QVBoxLayout(body());
    col->setContentsMargins(0, 0, 0, 0);
    QPointer<OrderReceiptsDialog> self(this);
    cubit_->listen(this, [self](const OrderReceiptsState &previous, const OrderReceiptsState &current) {
        if (self) self->onState(previous, current);
    });
    showReceipts(cubit_->state());
}

OrderReceiptsDialog::~OrderReceiptsDialog() { cubit_->close(); }

QCoro::Task<std::optional<OrderReceiptsDialogResult>> OrderReceiptsDialog::open(QWidget *from, Order order) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *cubit = new OrderReceiptsCubit(std::move(order), scope->repositories().receiptRepository());
    auto *dialog = new OrderReceiptsDialog(cubit, scope->deviceManager());
    co_return co_await GlobalDialog::open<OrderReceiptsDialogResult>(from, dialog, QString::fromLatin1(routeName));
}

bool OrderReceiptsDialog::stillShown() const {
    const Route *r = route();
    return r && r->isPending();
}

void OrderReceiptsDialog::onState(const OrderReceiptsState &previous, const OrderReceiptsState &current) {
    // A print's outcome alone leaves the list (and the focus in it) as it is.
    if (current.receipts != previous.receipts) showReceipts(current);
    const AsyncState<> &print = current.printReceiptState;
    overlay_.set(print.isInProgress());
    const AppLocalizations &t = AppLocalizations::current();
    if (print.isError())
        GlobalBanner::showErrorBanner(print.error && !print.error->isEmpty() ? *print.error : t.somethingWentWrong());
    else if (print.isComplete())
        GlobalBanner::showSuccessBanner(t.receiptWasSentToPrinter());
}

std::vector<GlobalListItemAction> OrderReceiptsDialog::getActions(const std::optional<ReceiptResponse> &receipt) {
    QPointer<OrderReceiptsDialog> self(this);
    const bool noPrinter = printersForAction(device_.deviceInfo(), AvailablePrintActionENUM::receipt).isEmpty();
    std::vector<GlobalListItemAction> actions;
    actions.push_back(GlobalListItemAction::print(
        [self, receipt] {
            if (self && receipt) startUnawaited(self->printReceipt(*receipt), self);
        },
        noPrinter));
    if (receipt && receipt->orderReceiptState == OrderReceiptStateENUM::failed) {
        GlobalListItemAction errors;
        errors.label = AppLocalizations::current().showErrors();
        errors.key = QStringLiteral("receiptShowErrors");
        const ReceiptResponse failed = *receipt;
        errors.onPressed = [self, failed] {
            if (self) startUnawaited(self->showErrors(failed), self);
        };
        actions.push_back(std::move(errors));
    }
    return actions;
}

void OrderReceiptsDialog::showReceipts(const OrderReceiptsState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    rows_.clear();
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    QPointer<OrderReceiptsDialog> self(this);
    const auto &receipts = state.receipts;
    if (receipts.isError()) {
        content_ = GlobalErrorWidget::retry(
            [self] {
                if (self) startUnawaited(self->cubit_->onInit(), self);
            },
            t.somethingWentWrong(), receipts.error);
        content_->setObjectName(QStringLiteral("orderReceiptsError"));
    } else if (!receipts.isComplete()) {
        content_ = new GlobalWorkingIndicatorWidget(50);
        content_->setObjectName(QStringLiteral("orderReceiptsWorking"));
    } else {
        content_ = new QWidget;
        content_->setObjectName(QStringLiteral("orderReceiptsList"));
        auto *col = new QVBoxLayout(content_);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        // The header keeps the room of the widest row actions: those of a failed receipt.
        std::optional<ReceiptResponse> widest;
        for (const ReceiptResponse &r : receipts.value())
            if (r.orderReceiptState == OrderReceiptStateENUM::failed) {
                widest = r;
                break;
            }
        col->addWidget(new GlobalListHeaderWidget({.columns = listHeader(), .actions = getActions(widest)}));
        auto *list = new QWidget;
        auto *listColumn = new QVBoxLayout(list);
        listColumn->setContentsMargins(0, 0, 0, 0);
        listColumn->setSpacing(4);
        for (const ReceiptResponse &receipt : receipts.value()) {
            GlobalListItemArgs row;
            row.child = rowBody(receipt);
            // A focus stop for the row's keys; pressing it does nothing.
            row.onTap = [] {};
            row.actions = getActions(receipt);
            auto *shown = new GlobalListItem(std::move(row));
            shown->setObjectName(receipt.orderReceiptUid);
            listColumn->addWidget(shown);
            rows_ << shown;
        }
        listColumn->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(list);
        const int headerHeight = col->itemAt(0)->widget()->sizeHint().height();
        const int room = maxBodyHeight - headerHeight;
        scroll->setMaximumHeight(room);
        scroll->setMinimumHeight(qMin(room, list->sizeHint().height()));
        col->addWidget(scroll);
    }
    body()->layout()->addWidget(content_);
    if (Route *r = route()) r->relayout();
    QPointer<QWidget> first = rows_.isEmpty() ? nullptr : rows_.first();
    QPointer<QWidget> shownContent = content_;
    QMetaObject::invokeMethod(
        this,
        [self, first, shownContent] {
            if (!self) return;
            if (first) first->setFocus(Qt::OtherFocusReason);
            else if (shownContent && !focusFirstInside(shownContent)) self->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> OrderReceiptsDialog::printReceipt(ReceiptResponse receipt) {
    QPointer<OrderReceiptsDialog> self(this);
    // A print runs at a time; the overlay shows meanwhile.
    if (cubit_->state().printReceiptState.isInProgress()) co_return;
    auto choice = onSelectPrinterForAction(this, AvailablePrintActionENUM::receipt);
    const std::optional<QString> printer = co_await std::move(choice);
    if (!self || !self->stillShown() || !printer) co_return;
    auto print = self->cubit_->onPrintReceipt(std::move(receipt), *printer);
    co_await std::move(print);
}

QCoro::Task<> OrderReceiptsDialog::showErrors(ReceiptResponse receipt) {
    QPointer<OrderReceiptsDialog> self(this);
    auto tasks = OrderReceiptTasksDialog::open(this, std::move(receipt));
    const std::optional<OrderReceiptTasksDialogResult> done = co_await std::move(tasks);
    if (!self || !self->stillShown() || !done || !done->complete) co_return;
    self->route()->pop(std::any(OrderReceiptsDialogResult{}));
}

} // namespace palvik
