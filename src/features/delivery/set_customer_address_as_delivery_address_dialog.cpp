// The dialog that writes the customer's address on the sale's deliveries.
#include "features/delivery/set_customer_address_as_delivery_address_dialog.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "features/delivery/order_delivery_list_tile_widget.h"
#include "features/sale/sale_services.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs dialogArgs() {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().setCustomerAddressAsDeliveryAddressDialogTitle();
    args.child = new QWidget;
    return args;
}

QColor selectionColor() { return currentColorTheme().isClassic() ? QColor(0xFF089F3F) : QColor(0xFFDAF1E2); }

} // namespace

SetCustomerAddressAsDeliveryAddressDialog::SetCustomerAddressAsDeliveryAddressDialog(
    SaleServices &sale, OrderAddress customerAddress, QList<OrderDeliveryWithDetails> deliveries, QWidget *parent)
    : GlobalDialog(dialogArgs(), parent), sale_(sale), deliveries_(std::move(deliveries)) {
    setObjectName(QStringLiteral("SetCustomerAddressAsDeliveryAddressDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    for (const OrderDeliveryWithDetails &d : std::as_const(deliveries_))
        selected_ << d.delivery.deliveryUid;
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QLabel *subtitle = plainLabel(t.setCustomerAddressAsDeliveryAddressDialogSubtitle(), text.bodyLarge);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    RichTextBuilder address;
    address.style = text.bodyLarge;
    address.spans = {SimpleRichTextX::normal(t.address() + u':'),
                     SimpleRichTextX::bold(customerAddress.displayAddress())};
    column->addWidget(address.build());

    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    QPointer self(this);
    for (const OrderDeliveryWithDetails &d : std::as_const(deliveries_)) {
        const QString uid = d.delivery.deliveryUid;
        GlobalListItemArgs row;
        row.child = new OrderDeliveryListTileBodyWidget(d, true);
        row.selectable = true;
        row.selected = true;
        row.selectedColor = selectionColor();
        const auto toggle = [self, uid] {
            if (self) self->toggle(uid);
        };
        row.onTap = toggle;
        row.onSelectionToggle = toggle;
        auto *item = new GlobalListItem(row);
        rows_ << item;
        rows->addWidget(item);
    }
    rows->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    scroll->setMaximumHeight(300);
    column->addWidget(scroll);

    GlobalButtonArgs update;
    update.label = t.update();
    update.expandWidth = true;
    update.autofocus = true;
    update.onPressed = [self] {
        if (self) self->onUpdate();
    };
    update_ = new GlobalButtonPrimary(update);
    column->addWidget(update_);
    GlobalButtonArgs cancel;
    cancel.label = t.cancel();
    cancel.expandWidth = true;
    cancel.destructive = true;
    cancel.onPressed = [self] {
        if (self) self->requestClose();
    };
    cancel_ = new GlobalButtonSecondary(cancel);
    column->addWidget(cancel_);

    sale_.saleStateHolder().listen(this, [this](const SaleState &previous, const SaleState &current) {
        onSaleState(previous, current);
    });
}

SetCustomerAddressAsDeliveryAddressDialog::~SetCustomerAddressAsDeliveryAddressDialog() {
    if (overlayShown_)
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

QCoro::Task<> SetCustomerAddressAsDeliveryAddressDialog::open(QWidget *from, OrderAddress customerAddress,
                                                              QList<OrderDeliveryWithDetails> deliveries) {
    SaleServices *sale = SaleServices::current();
    if (!sale) co_return;
    auto *dialog = new SetCustomerAddressAsDeliveryAddressDialog(*sale, std::move(customerAddress), std::move(deliveries));
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("SetCustomerAddressAsDeliveryAddressDialog"));
}

void SetCustomerAddressAsDeliveryAddressDialog::toggle(const QString &deliveryUid) {
    if (selected_.contains(deliveryUid))
        selected_.removeAll(deliveryUid);
    else
        selected_ << deliveryUid;
    for (qsizetype i = 0; i < rows_.size(); ++i)
        rows_[i]->setSelected(selected_.contains(deliveries_[i].delivery.deliveryUid));
    update_->setButtonDisabled(selected_.isEmpty());
}

void SetCustomerAddressAsDeliveryAddressDialog::onUpdate() {
    if (selected_.isEmpty() || sale_.saleState().setCustomerAddressAsDeliveryAddressState.isInProgress()) return;
    // The write is the sale's: it outlives the dialog and reports through its state.
    startUnawaited(sale_.onSetCustomerAddressAsDeliveryAddress(selected_));
}

void SetCustomerAddressAsDeliveryAddressDialog::onSaleState(const SaleState &previous, const SaleState &current) {
    const AsyncState<> &was = previous.setCustomerAddressAsDeliveryAddressState;
    const AsyncState<> &now = current.setCustomerAddressAsDeliveryAddressState;
    if (was == now) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this);
    if (now.isInProgress() && !overlayShown_) {
        if (overlay) overlay->show();
        overlayShown_ = true;
    } else if (!now.isInProgress() && overlayShown_) {
        if (overlay) overlay->hide();
        overlayShown_ = false;
    }
    const AppLocalizations &t = AppLocalizations::current();
    if (now.isError()) GlobalBanner::showErrorBanner(now.error.value_or(t.somethingWentWrong()));
    if (now.isComplete()) {
        GlobalBanner::showSuccessBanner(t.setCustomerAddressAsDeliveryAddressDialogDeliveryAddressUpdatedBannerText());
        QPointer self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->route()) self->route()->pop(true);
        });
    }
}

} // namespace palvik
