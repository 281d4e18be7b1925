// ExchangeNotePrintDialog.
#include "features/sale/features/exchange_note/exchange_note_print_dialog.h"

#include "app/app_scope.h"
#include "app/device_manager.h"
#include "core/app_paging.h"
#include "core/app_sizes.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/text_theme.h"
#include "core/time_source.h"
#include "core/ui/global_date_form_field_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "features/orders/order_receipt_copy/order_receipt_copy_cubit.h"
#include "features/sale/features/exchange_note/exchange_note_print_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs exchangeNoteArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().printActionExchangeNote();
    args.width = 800;
    args.contentPadding = QMargins();
    args.child = new QWidget;
    return args;
}

// The print column, the item code and the name.
GlobalTouchListItemBodyColumnsWidget *rowColumns(QWidget *print, QWidget *sku, QWidget *name) {
    const int printWidth = int(AppSizes::scaled(70));
    return new GlobalTouchListItemBodyColumnsWidget(
        {GlobalListItemBodyColumnWidget::of(columnWidth(printWidth).centered(), print),
         GlobalListItemBodyColumnWidget::of(columnFlex(2).centeredLeft(), sku),
         GlobalListItemBodyColumnWidget::of(columnFlex(3).centeredLeft(), name)});
}

bool isInside(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

} // namespace

QList<OrderItem> ExchangeNotePrintDialog::listedItems(const Order &order, const std::optional<QString> &receiptUid) {
    if (isBlankReceiptUid(receiptUid)) return order.items;
    QList<OrderItem> items;
    for (const OrderItem &item : order.items)
        if (item.orderReceiptUid == *receiptUid) items << item;
    return items;
}

ExchangeNotePrintDialog::ExchangeNotePrintDialog(ExchangeNotePrintCubit *cubit, const Order &order, QString printerUid,
                                                 DateTime defaultValidUntil, std::optional<QString> receiptUid,
                                                 QWidget *parent)
    : GlobalDialog(exchangeNoteArgs(), parent), cubit_(cubit), printerUid_(std::move(printerUid)) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const DateTime now = TimeSource::current().now();
    firstDay_ = calendarDate(now);
    lastDay_ = calendarDate(now.addSeconds(maxValidSeconds));

    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(500);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);

    QPointer<ExchangeNotePrintDialog> self(this);
    GlobalDateFormFieldArgs dateArgs;
    dateArgs.label = t.validTo();
    dateArgs.invalidFormatText = t.invalidDate();
    dateArgs.outOfRangeText = t.invalidDate();
    dateArgs.firstDate = now;
    dateArgs.lastDate = now.addSeconds(maxValidSeconds);
    dateArgs.initialDate = defaultValidUntil;
    dateArgs.onDateChanged = [self](const std::optional<DateTime> &date) {
        if (!self || !date) return;
        const QDate day = calendarDate(date->toLocal());
        if (day < self->firstDay_ || day > self->lastDay_) return;
        self->cubit_->onDateChanged(*date);
    };
    date_ = new GlobalDateFormFieldWidget(std::move(dateArgs));
    date_->setFixedWidth(300);
    auto *dateRow = new QWidget;
    auto *dateLayout = new QHBoxLayout(dateRow);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(date_);
    dateLayout->addStretch(1);
    column->addWidget(new GlobalKeyboardTraversalWidget(dateRow));
    column->addSpacing(16);

    const auto headerLabel = [&](const QString &label) { return plainLabel(label, text.bodySmall.withWeight(600)); };
    auto *header = rowColumns(new QWidget, headerLabel(t.sku()), headerLabel(t.name()));
    header->setMinimumHeight(36);
    column->addWidget(header);

    const QList<OrderItem> items = listedItems(order, receiptUid);
    for (const OrderItem &item : items) {
        const QString uid = item.orderItemUid;
        GlobalPrintButtonCellArgs printArgs;
        printArgs.autofocus = buttons_.isEmpty();
        printArgs.onPrint = [self, uid] {
            if (self) self->print(uid);
        };
        auto *button = new GlobalPrintButtonCellWidget(std::move(printArgs));
        button->setObjectName(QStringLiteral("exchangeNotePrint_") + uid);
        buttons_ << button;
        uids_ << uid;
        auto *row = rowColumns(button, plainLabel(item.sku, text.bodyMedium), plainLabel(item.name, text.bodyMedium));
        row->setMinimumHeight(int(AppSizes::tableItemHeight()));
        column->addWidget(row);
    }
    column->addStretch(1);
    scroll->setWidget(inner);
    outer->addWidget(scroll);

    cubit_->listen(this, [this](const ExchangeNotePrintState &previous, const ExchangeNotePrintState &state) {
        follow(previous, state);
    });
}

// The date field follows the application's focus changes: take the focus off it while it is
// whole, so that it is not told of the change its own destruction makes.
ExchangeNotePrintDialog::~ExchangeNotePrintDialog() {
    if (isInside(date_, QApplication::focusWidget())) setFocus();
    cubit_->close();
}

void ExchangeNotePrintDialog::print(const QString &orderItemUid) {
    // An invalid date shows its error and prints nothing.
    if (!date_->field()->validate()) return;
    startUnawaited(cubit_->onPrintExchangeNote(orderItemUid, printerUid_), this);
}

void ExchangeNotePrintDialog::follow(const ExchangeNotePrintState &previous, const ExchangeNotePrintState &state) {
    if (previous.printExchangeNoteState == state.printExchangeNoteState) return;
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setWorking(state.printExchangeNoteState.isInProgressWithSubject(uids_[i]));
    const AppLocalizations &t = AppLocalizations::current();
    if (state.printExchangeNoteState.isComplete()) {
        GlobalBanner::showSuccessBanner(t.exchangeNoteWasSentToPrinter());
    } else if (state.printExchangeNoteState.isError()) {
        const QString error = state.printExchangeNoteState.error.value_or(QString());
        GlobalBanner::showErrorBanner(error.isEmpty() ? t.somethingWentWrong() : error);
    }
}

QCoro::Task<> ExchangeNotePrintDialog::open(QWidget *from, Order order, QString printerUid,
                                            std::optional<QString> receiptUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    const DeviceInfo &device = scope->deviceManager().deviceInfo();
    const DateTime defaultDate =
        ExchangeNotePrintCubit::defaultValidUntil(TimeSource::current().now(), device.storeInfo.exchangenoteValidDays);
    ExchangeNotePrintCubitArgs args;
    args.orderUid = order.orderUid;
    args.storeUid = order.storeUid;
    args.receiptUid = isBlankReceiptUid(receiptUid) ? std::nullopt : receiptUid;
    args.tenantUid = UserManager::instance().user().tenantUid;
    args.defaultValidUntil = defaultDate;
    Repositories &repositories = scope->repositories();
    auto *cubit = new ExchangeNotePrintCubit(std::move(args), repositories.orderRepository(),
                                             repositories.receiptRepository());
    auto *dialog = new ExchangeNotePrintDialog(cubit, order, std::move(printerUid), defaultDate, std::move(receiptUid));
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
