// The more menu of the purchase order dialog.
#include "features/purchase_orders/purchase_order_open/features/more_menu/purchase_order_more_button.h"

#include "core/ui/box_layouts.h"
#include "core/ui/rich_text_builder.h"
#include "features/notifications/notification_search/notification_search_filter.h"
#include "features/notifications/notification_search/notification_search_view.h"
#include "features/products/label_print/product_label_print_dialog.h"
#include "features/products/select_products/select_products_dialog.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/addresses/purchase_order_address_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/discount/discount_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/send_to_email/purchase_order_send_to_email_dialog.h"
#include "features/purchase_orders/purchase_order_open/models/purchase_order_general_form_data.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/change_reserve_after_date_dialog.h"
#include "features/rma_orders/create_rma_order/create_rma_order_dialog.h"
#include "features/rma_orders/rma_order_open/rma_order_open_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

// Icon font code points of the entries.
constexpr char32_t percentIcon = 0xEB58;
constexpr char32_t emailIcon = 0xE0BE;
constexpr char32_t downloadIcon = 0xE2C4;
constexpr char32_t outboxIcon = 0xEF5F;
constexpr char32_t locationIcon = 0xE0C8;
constexpr char32_t eventBusyIcon = 0xE615;
constexpr char32_t returnIcon = 0xE31B;
constexpr char32_t archiveIcon = 0xE149;
constexpr char32_t lorryIcon = 0xE558;
constexpr char32_t unarchiveIcon = 0xE169;

QLabel *richLine(const RichTextBuilder &text, const char *name) {
    auto *label = new QLabel(text.html());
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}

// "<verb> purchase order <number>", a gap, then the warning.
QWidget *statusStepBody(const QString &verb, const QString &purchaseNumber, const QString &warning) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *body = new QWidget;
    auto *column = zeroMarginColumn(body);
    RichTextBuilder text;
    text.spans << SimpleRichTextX::normal(verb) << SimpleRichTextX::normal(t.purchaseOrder().toLower())
               << SimpleRichTextX::semiBold(purchaseNumber);
    column->addWidget(richLine(text, "purchaseOrderConfirmText"));
    column->addSpacing(20);
    auto *warningLabel = new QLabel(warning);
    warningLabel->setObjectName(QStringLiteral("purchaseOrderConfirmWarning"));
    warningLabel->setTextFormat(Qt::PlainText);
    warningLabel->setWordWrap(true);
    column->addWidget(warningLabel);
    return body;
}

} // namespace

PurchaseOrderMoreButton::PurchaseOrderMoreButton(PurchaseOrderOpenCubit *cubit, QWidget *parent)
    : GlobalButtonOptions({.direction = PopoverDirection::right}, parent), cubit_(cubit) {
    setObjectName(QStringLiteral("purchaseOrderMoreButton"));
    cubit_->listen(this,
                   [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) { refresh(); });
    refresh();
}

void PurchaseOrderMoreButton::refresh() {
    // The row shows the button only with a purchase order; the rules need one.
    if (!cubit_->state().purchaseOrder.data) return;
    setItems(entries(cubit_->state()));
}

QList<GlobalButtonOptionsItem> PurchaseOrderMoreButton::entries(const PurchaseOrderOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrder &po = s.purchaseOrder.value();
    QPointer<PurchaseOrderMoreButton> self(this);
    // An entry's action, started on this button while it is there.
    const auto run = [self](QCoro::Task<> (PurchaseOrderMoreButton::*action)()) {
        return [self, action] {
            if (self) startUnawaited((self.data()->*action)(), self);
        };
    };
    // A holder operation on the state as it is when the entry is pressed.
    const auto call = [self](QCoro::Task<> (PurchaseOrderOpenCubit::*operation)()) {
        return [self, operation] {
            if (self && self->cubit_->state().purchaseOrder.data)
                startUnawaited((self->cubit_->*operation)(), self);
        };
    };
    const bool notComplete = s.purchaseOrderIsNotComplete();
    QList<GlobalButtonOptionsItem> out;
    if (notComplete)
        out << GlobalButtonOptionsItem{t.discount(),
                                       [self] {
                                           if (self)
                                               startUnawaited(DiscountDialog::open(self, self->cubit_), self);
                                       },
                                       false, false, percentIcon};
    out << GlobalButtonOptionsItem{t.sendToEmail(), run(&PurchaseOrderMoreButton::openEmail), false, false,
                                   emailIcon};
    out << GlobalButtonOptionsItem{t.printPdf(), call(&PurchaseOrderOpenCubit::onPrintOrderAsPdf), false,
                                   false, Icons::print};
    out << GlobalButtonOptionsItem{t.downloadPdf(), call(&PurchaseOrderOpenCubit::onDownloadOrderAsPdf),
                                   false, false, downloadIcon};
    out << GlobalButtonOptionsItem{t.messageHistory(), run(&PurchaseOrderMoreButton::openMessageHistory),
                                   false, false, outboxIcon};
    out << GlobalButtonOptionsItem{t.addresses(),
                                   [self] {
                                       if (self)
                                           startUnawaited(
                                               PurchaseOrderAddressDialog::open(self, self->cubit_), self);
                                   },
                                   false, false, locationIcon};
    if (notComplete)
        out << GlobalButtonOptionsItem{t.purchaseOrderReservationsAllowedAfterButton(),
                                       run(&PurchaseOrderMoreButton::changeReserveAfter), false,
                                       po.hasReservations(), eventBusyIcon};
    if (s.canPrintProductLabels())
        out << GlobalButtonOptionsItem{t.printLabels(), run(&PurchaseOrderMoreButton::openLabelPrint), false,
                                       false, Icons::print};
    if (s.canCreateRMA())
        out << GlobalButtonOptionsItem{t.createRmaButtonLabel(), run(&PurchaseOrderMoreButton::createRma),
                                       false, false, returnIcon};
    if (s.canCompletePurchaseOrder())
        out << GlobalButtonOptionsItem{t.complete(), run(&PurchaseOrderMoreButton::complete), false, false,
                                       Icons::check};
    if (s.canArchivePurchaseOrder())
        out << GlobalButtonOptionsItem{t.archive(), run(&PurchaseOrderMoreButton::archive), false, false,
                                       archiveIcon};
    if (s.canSetPurchaseOrderToInTransit())
        out << GlobalButtonOptionsItem{t.setTo(t.purchaseOrderStatusInTransit()),
                                       call(&PurchaseOrderOpenCubit::onSetToInTransit), false, false,
                                       lorryIcon};
    if (s.canSetPurchaseOrderToPartiallyReceived())
        out << GlobalButtonOptionsItem{t.setTo(t.purchaseOrderStatusPartiallyReceived()),
                                       call(&PurchaseOrderOpenCubit::onSetToPartiallyReceived), false, false,
                                       unarchiveIcon};
    out << GlobalButtonOptionsItem{t.deletePurchaseOrder(), run(&PurchaseOrderMoreButton::deleteOrder), true,
                                   !s.canDeletePurchaseOrder(), Icons::deleteOutline};
    return out;
}

QCoro::Task<> PurchaseOrderMoreButton::openEmail() {
    const PurchaseOrderOpenState &s = cubit_->state();
    if (!s.purchaseOrder.data || !s.supplier.data) co_return;
    // Named first: g++ 12 destroys temporaries of a co_await expression twice.
    std::optional<QString> email;
    if (!s.supplier.data->email.isEmpty()) email = s.supplier.data->email;
    PurchaseOrder po = *s.purchaseOrder.data;
    co_await PurchaseOrderSendToEmailDialog::open(this, std::move(email), std::move(po));
}

QCoro::Task<> PurchaseOrderMoreButton::openMessageHistory() {
    const std::optional<PurchaseOrder> &po = cubit_->state().purchaseOrder.data;
    if (!po) co_return;
    QString title = AppLocalizations::current().purchaseOrderMessageHistoryDialogTitle(po->purchaseNumber);
    NotificationSearchFilter filter = NotificationSearchFilter::purchaseOrder(po->purchaseOrderUid);
    co_await openNotificationSearchDialog(this, std::move(title), std::move(filter));
}

QCoro::Task<> PurchaseOrderMoreButton::changeReserveAfter() {
    const std::optional<PurchaseOrder> &po = cubit_->state().purchaseOrder.data;
    if (!po || po->hasReservations()) co_return;
    const QString uid = po->purchaseOrderUid;
    QPointer<PurchaseOrderMoreButton> self(this);
    std::optional<DateTime> current = po->reserveAfter;
    const std::optional<DateTime> date =
        co_await ChangeReserveAfterDateDialog::open(this, std::move(current));
    if (!self || !date) co_return;
    const std::optional<PurchaseOrder> &now = self->cubit_->state().purchaseOrder.data;
    if (!now || now->purchaseOrderUid != uid) co_return;
    PurchaseOrderGeneralFormData form;
    form.reserveAfter = *date;
    co_await self->cubit_->onGeneralDataUpdated(std::move(form));
}

QCoro::Task<> PurchaseOrderMoreButton::openLabelPrint() {
    if (!cubit_->state().canPrintProductLabels()) co_return;
    std::optional<QList<LabelPrintProduct>> products = cubit_->state().getLabelPrintDataFromItems();
    co_await ProductLabelPrintDialog::open(this, std::move(products));
}

QCoro::Task<> PurchaseOrderMoreButton::createRma() {
    const std::optional<PurchaseOrder> &po = cubit_->state().purchaseOrder.data;
    if (!po || !cubit_->state().canCreateRMA()) co_return;
    PurchaseOrder order = *po;
    QPointer<PurchaseOrderMoreButton> self(this);
    QList<ProductQuantityDetails> received = order.getReceivedProductQuantityDetails();
    std::optional<QList<ProductQuantityDetails>> products =
        co_await SelectProductsDialog::open(this, std::move(received));
    if (!self || !products) co_return;
    CreateRmaOrderDialogArgs args;
    args.purchaseOrder = std::move(order);
    args.products = std::move(*products);
    const std::optional<RMAOrder> created = co_await openCreateRMAOrderDialog(self, std::move(args));
    if (!self || !created) co_return;
    QString rmaOrderUid = created->rmaOrderUid;
    co_await RmaOrderOpenDialog::open(self, std::move(rmaOrderUid));
}

QCoro::Task<bool> PurchaseOrderMoreButton::confirmed(GlobalConfirmDialogType type, QWidget *body,
                                                     bool (PurchaseOrderOpenState::*stillAllowed)() const) {
    const QString uid = cubit_->state().purchaseOrder.value().purchaseOrderUid;
    GlobalConfirmDialogOpenArgs args;
    args.title = GlobalConfirmDialogTypeX::confirmLabel(type);
    args.bodyContent = body;
    QPointer<PurchaseOrderMoreButton> self(this);
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, type, std::move(args));
    if (!self || yes != true) co_return false;
    const PurchaseOrderOpenState &now = self->cubit_->state();
    co_return now.purchaseOrder.data && now.purchaseOrder.data->purchaseOrderUid == uid &&
        (now.*stillAllowed)();
}

QCoro::Task<> PurchaseOrderMoreButton::complete() {
    if (!cubit_->state().canCompletePurchaseOrder()) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    QWidget *body = statusStepBody(t.complete(), cubit_->state().purchaseOrder.value().purchaseNumber,
                                   t.purchaseOrderCompleteConfirmationDialogWarningText());
    QPointer<PurchaseOrderMoreButton> self(this);
    const bool yes = co_await confirmed(GlobalConfirmDialogType::complete, body,
                                        &PurchaseOrderOpenState::canCompletePurchaseOrder);
    if (self && yes) co_await self->cubit_->onSetAsReceived(false);
}

QCoro::Task<> PurchaseOrderMoreButton::archive() {
    if (!cubit_->state().purchaseOrder.data || !cubit_->state().canArchivePurchaseOrder()) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    QWidget *body = statusStepBody(t.archive(), cubit_->state().purchaseOrder.value().purchaseNumber,
                                   t.purchaseOrderArchiveConfirmationDialogWarningText());
    QPointer<PurchaseOrderMoreButton> self(this);
    const bool yes = co_await confirmed(GlobalConfirmDialogType::archive, body,
                                        &PurchaseOrderOpenState::canArchivePurchaseOrder);
    if (self && yes) co_await self->cubit_->onArchive();
}

QCoro::Task<> PurchaseOrderMoreButton::deleteOrder() {
    if (!cubit_->state().canDeletePurchaseOrder()) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    RichTextBuilder text;
    text.spans << SimpleRichTextX::normal(t.purchaseOrderDeleteConfirmDialogText())
               << SimpleRichTextX::semiBold(cubit_->state().purchaseOrder.value().purchaseNumber);
    QPointer<PurchaseOrderMoreButton> self(this);
    QWidget *body = richLine(text, "purchaseOrderConfirmText");
    const bool yes = co_await confirmed(GlobalConfirmDialogType::delete_, body,
                                        &PurchaseOrderOpenState::canDeletePurchaseOrder);
    if (self && yes) co_await self->cubit_->onDelete();
}

} // namespace palvik
