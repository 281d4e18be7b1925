// The create offer dialog: a working indicator until the order is read, then the read-only
// order beside the expiration date and sharing form, with its footer and keys.
#include "features/sale/features/offer/create_offer_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/app_view_registry.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/day_boundaries.h"
#include "core/form_validator.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_dialog_footer_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_form.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/orders/global_order_customer_section_widget.h"
#include "core/ui/orders/global_order_deviations_section_widget.h"
#include "core/ui/orders/global_order_info_section_widget.h"
#include "core/ui/orders/global_order_items_sections_widget.h"
#include "core/ui/orders/global_order_notes_section_widget.h"
#include "core/ui/orders/global_order_totals_row_widget.h"
#include "data/repository/repositories.h"
#include "features/sale/features/offer/create_offer_cubit.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs createOfferFrame(QSize size) {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().createOffer();
    frame.width = size.width();
    frame.height = size.height();
    frame.contentPadding = QMargins(20, 20, 20, 0);
    frame.child = new QWidget;
    return frame;
}

// The creation, then the changed order handed to the sale: it runs on after a success has
// closed the dialog, and after a failed e-mail the sale still learns of the offer.
QCoro::Task<> createOfferAndHandOn(QPointer<CreateOfferCubit> cubit, QPointer<SaleCubit> sale) {
    if (!cubit) co_return;
    auto create = cubit->onCreateOfferSubmitted();
    std::optional<Order> order = co_await std::move(create);
    if (!order || !sale || !sale->state().getIsThisOrderOpen(order->orderUid)) co_return;
    auto update = sale->onUpdateOrder(std::move(*order));
    co_await std::move(update);
}

} // namespace

CreateOfferDialog::CreateOfferDialog(CreateOfferCubit *cubit, SaleCubit &sale, QSize size, QWidget *parent)
    : GlobalDialog(createOfferFrame(size), parent), cubit_(cubit), sale_(&sale) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    indicator_ = new GlobalWorkingIndicatorWidget;
    column_->addWidget(indicator_, 1);

    QPointer<CreateOfferCubit> c(cubit_);
    new GlobalHoldShortcut(ShortcutsHelper::defined().showContributionMargin,
                           [c](bool held) {
                               if (c) c->onSetShowGrossProfit(held);
                           },
                           this);
    QPointer<CreateOfferDialog> self(this);
    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });
    cubit_->listen(this, [self](const CreateOfferState &previous, const CreateOfferState &current) {
        if (self) self->onStateChanged(previous, current);
    });
    if (cubit_->state().order.isComplete()) buildContent();
}

// The date field follows the application's focus changes: take the focus off it while it is
// whole, so that it is not told of the change its own destruction makes.
CreateOfferDialog::~CreateOfferDialog() {
    if (date_ && date_->isAncestorOf(QApplication::focusWidget())) setFocus();
    cubit_->close();
}

GlobalButtonBody *CreateOfferDialog::confirmButton() const { return footer_ ? footer_->mainButton() : nullptr; }
GlobalButtonBody *CreateOfferDialog::cancelButton() const { return footer_ ? footer_->secondaryButton() : nullptr; }

void CreateOfferDialog::onStateChanged(const CreateOfferState &previous, const CreateOfferState &current) {
    if (!form_ && current.order.isComplete()) {
        buildContent();
    } else if (form_ && (previous.order != current.order || previous.deliveries != current.deliveries ||
                         previous.stockInfo != current.stockInfo ||
                         previous.showGrossProfit != current.showGrossProfit ||
                         previous.showSellerName != current.showSellerName)) {
        rebuildOrderView();
    }
    if (form_ && previous.sendOfferToRecipient != current.sendOfferToRecipient) syncForm();

    const AsyncState<QString> &was = previous.createOfferState;
    const AsyncState<QString> &now = current.createOfferState;
    if (was.status == now.status) return;
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) {
        if (now.isInProgress()) overlay->show();
        else if (was.isInProgress()) overlay->hide();
    }
    if (now.isComplete()) {
        GlobalBanner::showSuccessBanner(now.data.value_or(QString()));
        if (Route *r = route(); r && r->isPending()) r->pop(true);
    } else if (now.isError()) {
        const QString text = now.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    }
}

void CreateOfferDialog::buildContent() {
    const AppLocalizations &t = AppLocalizations::current();
    const CreateOfferState &s = cubit_->state();
    QPointer<CreateOfferDialog> self(this);
    QPointer<CreateOfferCubit> c(cubit_);
    if (indicator_) {
        column_->removeWidget(indicator_);
        indicator_->hide();
        indicator_->deleteLater();
        indicator_ = nullptr;
    }
    auto *halves = new QHBoxLayout;
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    column_->addLayout(halves, 1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("createOfferOrderView"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    orderView_ = new QWidget;
    orderLayout_ = new QVBoxLayout(orderView_);
    orderLayout_->setContentsMargins(0, 0, 20, 20);
    orderLayout_->setSpacing(16);
    scroll->setWidget(orderView_);
    halves->addWidget(scroll, 1);
    halves->addWidget(new GlobalVDividerWidget);

    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("createOfferForm"));
    auto *form = new QVBoxLayout(form_);
    form->setContentsMargins(20, 0, 0, 20);
    form->setSpacing(16);

    GlobalDateFieldArgs date;
    date.label = t.setExpirationDateForOffer();
    date.initialDate = s.offerExpirationDate;
    date.firstDate = TimeSource::current().nowUtc();
    date.isRequired = true;
    date.autofocus = true;
    date.onChanged = [c](const std::optional<DateTime> &chosen) {
        if (c && chosen) c->onExpirationDateChanged(*chosen);
    };
    date_ = new GlobalDateFieldWidget(std::move(date));
    form->addWidget(date_);

    auto *question = new QLabel(t.doYouWantToShareTheOffer());
    question->setTextFormat(Qt::PlainText);
    question->setWordWrap(true);
    form->addWidget(question);

    GlobalCheckboxArgs send;
    send.label = t.sendOfferToEmail();
    send.value = s.sendOfferToRecipient;
    send.onChanged = [self](bool) {
        if (!self || !self->cubit_) return;
        self->cubit_->onToggleSendOfferToRecipient();
        // Now sending: on to the address.
        if (self && self->cubit_->state().sendOfferToRecipient && self->email_) self->email_->focusNode()->setFocus();
    };
    send_ = new GlobalCheckboxWidget(std::move(send));
    form->addWidget(send_, 0, Qt::AlignLeft);

    GlobalTextFieldArgs email;
    email.label = t.emailAddress();
    email.initialValue = s.recipientEmail;
    email.validator = [](const QString &text) { return FormValidator::ensureValidEmail(text); };
    email.onChanged = [self](const QString &text) {
        if (!self || !self->cubit_) return;
        self->email_->setErrorText(std::nullopt);
        self->cubit_->onRecipientEmailChanged(text);
    };
    email.onSubmitted = [self](const QString &) {
        if (self && self->confirmButton()) self->confirmButton()->setFocus();
    };
    email_ = new GlobalTextFieldWidget(std::move(email));
    // Hidden while not sending, but it keeps its place.
    QSizePolicy keepPlace = email_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    email_->setSizePolicy(keepPlace);
    form->addWidget(email_);
    form->addStretch();
    halves->addWidget(form_, 1);

    GlobalDialogFooterButtonArgs confirm;
    confirm.label = t.confirm();
    confirm.onPressed = [self] {
        if (self) self->submit();
    };
    GlobalDialogFooterButtonArgs cancel;
    cancel.label = t.cancel();
    cancel.onPressed = [self] {
        if (self) self->requestClose();
    };
    footer_ = new GlobalDialogFooterWidget(std::move(confirm), std::move(cancel));
    column_->addWidget(footer_);

    // Arrow Down on the check box: to the address while sending, else to the confirm button;
    // Arrow Up in the footer the way back.
    KeyRouter::instance().bindAction(send_, KeyCombination(Qt::Key_Down), [self] {
        if (!self) return;
        if (self->cubit_->state().sendOfferToRecipient) self->email_->focusNode()->setFocus();
        else if (self->confirmButton()) self->confirmButton()->setFocus();
    });
    KeyRouter::instance().bindAction(footer_, KeyCombination(Qt::Key_Up), [self] {
        if (!self) return;
        if (self->cubit_->state().sendOfferToRecipient) self->email_->focusNode()->setFocus();
        else self->send_->setFocus();
    });

    rebuildOrderView();
    syncForm();
    date_->dayFocusNode()->setFocus();
}

void CreateOfferDialog::syncForm() {
    const bool sending = cubit_->state().sendOfferToRecipient;
    send_->setValue(sending);
    email_->setVisible(sending);
    if (!sending) email_->setErrorText(std::nullopt);
}

void CreateOfferDialog::rebuildOrderView() {
    while (QLayoutItem *item = orderLayout_->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const CreateOfferState &s = cubit_->state();
    if (!s.order.isComplete()) return;
    const Order &order = s.order.value();
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<CreateOfferCubit> c(cubit_);

    if (order.hasDeviations()) orderLayout_->addWidget(new GlobalOrderDeviationsSectionWidget(order));
    orderLayout_->addWidget(new GlobalOrderInfoSectionWidget(
        order, {GlobalOrderInfoRow::orderNumber, GlobalOrderInfoRow::total, GlobalOrderInfoRow::seller,
                GlobalOrderInfoRow::created}));
    orderLayout_->addWidget(
        new GlobalOrderCustomerSectionWidget(order.customerUid, order.customerAddress, order.customerContact));
    orderLayout_->addWidget(new GlobalOrderNotesSectionWidget(order.note, order.internalNote, {}));

    GlobalOrderTotalsRowArgs totals;
    totals.values = GlobalOrderTotalsValues::fromOrder(order);
    totals.showGrossProfit = s.showGrossProfit;
    totals.onShowGrossProfit = [c](bool show) {
        if (c) c->onSetShowGrossProfit(show);
    };
    totals.onShowSellerName = [c](bool show) {
        if (c) c->onSetShowSellerName(show);
    };
    orderLayout_->addWidget(new GlobalSectionWidget(t.totals(), new GlobalOrderTotalsRowWidget(std::move(totals))));

    GlobalOrderItemsSectionsArgs items;
    items.order = order;
    items.lines = order.items;
    items.groupingMode = OrderItemGroupingMode::open;
    items.deliveries = s.deliveries;
    items.stockInfo = s.stockInfo;
    items.showGrossProfit = s.showGrossProfit;
    items.showSellerName = s.showSellerName;
    orderLayout_->addWidget(new GlobalOrderItemsSectionsWidget(std::move(items)));
    orderLayout_->addStretch();
}

void CreateOfferDialog::submit() {
    if (!form_ || cubit_->state().createOfferState.isInProgress()) return;
    if (!GlobalForm::validate(form_)) return;
    // The address is required only while the offer is to be sent.
    if (cubit_->state().sendOfferToRecipient && email_->text().isEmpty()) {
        email_->setErrorText(FormValidator::ensureNotEmpty(email_->text()));
        return;
    }
    startUnawaited(createOfferAndHandOn(cubit_, sale_), this);
}

QCoro::Task<> createOfferDialog(QWidget *from, QString orderUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope || orderUid.isEmpty()) co_return;
    const DateTime defaultExpirationDate = DateTimeX::daysInFuture(TimeSource::current().now(), 14);
    Repositories &repositories = scope->repositories();
    auto *cubit = new CreateOfferCubit(offerOrderKeyFor(from, orderUid), defaultExpirationDate,
                                       repositories.orderRepository(), repositories.deliveryRepository(),
                                       repositories.stockRepository());
    const QSize window = from->window()->size();
    auto *dialog = new CreateOfferDialog(cubit, scope->saleCubit(),
                                         QSize(window.width() * 7 / 10, window.height() * 8 / 10 - 80));
    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(CreateOfferDialog::routeName), false);
    if (!route) co_return;
    co_await RouteHost::awaitResult<bool>(route);
}

void CreateOfferDialog::registerView() {
    AppViewRegistry::instance().registerDialog(QString::fromLatin1(routeName),
                                               [](QWidget *from, QVariantMap args) -> QCoro::Task<> {
        const QString orderUid = args.value(QStringLiteral("orderUid")).toString();
        co_await createOfferDialog(from, orderUid);
    });
}

} // namespace palvik
