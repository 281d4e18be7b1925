// The delivery dialog.
#include "features/deliveries/delivery_open/delivery_open_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/dialog/global_textarea_multiple_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/keys/key_router.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_pdf_viewer/pdf_print_service.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/list/global_list_item.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_services.h"
#include "features/deliveries/delivery_open/delivery_open_dialog_header_widget.h"
#include "features/deliveries/update_deliveries/change_delivery_date_dialog.h"
#include "features/deliveries/update_deliveries/change_delivery_provider_method_dialog.h"
#include "features/deliveries/update_deliveries/change_delivery_state_dialog.h"
#include "features/deliveries/update_deliveries/update_deliveries_cubit.h"
#include "features/orders/order_services.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t lorrySymbol = 0xE558;

GlobalDialogArgs dialogArgs(DeliveryOpenCubit *cubit, std::function<void()> onClose) {
    GlobalDialogArgs args;
    args.header = new DeliveryOpenDialogHeaderWidget(cubit);
    // The dialog fills the space there is.
    args.fullWidth = true;
    args.expanded = true;
    args.onClose = std::move(onClose);
    args.child = new QWidget;
    return args;
}

QVBoxLayout *slot(QVBoxLayout *into) {
    auto *box = new QVBoxLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    into->addLayout(box);
    return box;
}

// The notes take Arrow Up themselves, so that it goes nowhere above them.
QWidget *swallowingArrowUp(QWidget *child) {
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowUpPressedDown = [] { return KeyResult::handled; };
    return new GlobalKeyboardHandlerWidget(child, keys);
}

} // namespace

DeliveryOpenDialog::DeliveryOpenDialog(QString deliveryUid, QString orderUid, QString storeUid,
                                       UpdateDeliveriesCubit *updates, Repositories &repositories, QWidget *parent)
    : GlobalDialog(dialogArgs(cubit_ = new DeliveryOpenCubit(deliveryUid, orderUid, storeUid,
                                                             repositories.deliveryRepository(),
                                                             repositories.orderRepository(),
                                                             repositories.storeRepository()),
                              [this] {
                                  if (!route()) return;
                                  const DeliveryOpenState &s = cubit_->state();
                                  if (s.data.isComplete()) route()->pop(s.delivery());
                                  else route()->dismiss();
                              }),
                   parent),
      updates_(updates), overlay_(this) {
    setObjectName(QStringLiteral("DeliveryOpenDialog"));
    cubit_->setParent(this);
    if (updates_) {
        // The page's holder serves its own subtree: the change dialogs are opened from there.
        updatesContext_ = qobject_cast<QWidget *>(updates_->parent());
    } else {
        updates_ = new UpdateDeliveriesCubit(repositories.deliveryRepository(), repositories.orderRepository(), this);
        updatesContext_ = this;
    }
    column_ = new QVBoxLayout(body());
    column_->setContentsMargins(0, 0, 0, 0);
    cubit_->listen(this, [this](const DeliveryOpenState &previous, const DeliveryOpenState &s) { onState(previous, s); });
    rebuildBody(cubit_->state());
}

QWidget *DeliveryOpenDialog::updatesContext() const { return updatesContext_ ? updatesContext_.data() : nullptr; }

void DeliveryOpenDialog::onState(const DeliveryOpenState &previous, const DeliveryOpenState &s) {
    rebuildBody(s);
    react(previous, s);
}

void DeliveryOpenDialog::rebuildBody(const DeliveryOpenState &s) {
    if (bodyLook_ != s.data.status) {
        bodyLook_ = s.data.status;
        if (content_) content_->deleteLater();
        changeAddress_ = changeMethod_ = changeTimes_ = options_ = changeStatus_ = nullptr;
        lines_.clear();
        notesLook_.reset();
        actionsLook_.reset();
        linesLook_.reset();
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        const AppLocalizations &t = AppLocalizations::current();
        if (s.data.isError()) {
            QPointer<DeliveryOpenCubit> c = cubit_;
            GlobalErrorArgs error;
            error.message = t.somethingWentWrong();
            error.subtitle = s.data.error;
            error.actions << GlobalErrorActionItem{t.retry(), [c] {
                                                       if (c) c->onInit();
                                                   }};
            layout->addWidget(new GlobalErrorWidget(std::move(error)), 1);
        } else if (!s.data.isComplete()) {
            layout->addWidget(new GlobalWorkingIndicatorWidget(), 1, Qt::AlignCenter);
        } else {
            layout->addWidget(new DeliveryOpenDialogHeaderInfoRowWidget(cubit_));
            notesSlot_ = slot(layout);
            actionsSlot_ = slot(layout);
            linesSlot_ = slot(layout);
            layout->setStretchFactor(linesSlot_, 1);
        }
        content_ = content;
        column_->addWidget(content, 1);
    }
    if (!s.data.isComplete()) return;
    rebuildNotes(s);
    rebuildActions(s);
    rebuildLines(s);
}

void DeliveryOpenDialog::rebuildNotes(const DeliveryOpenState &s) {
    const std::pair<QString, QString> look{s.order().note, s.order().internalNote};
    if (notesLook_ == look) return;
    notesLook_ = look;
    if (notes_) notes_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    QPointer<DeliveryOpenDialog> self(this);
    const auto edit = [self] {
        if (self) startUnawaited(self->onEditNotes(), self);
    };
    if (!look.first.isEmpty()) {
        auto *note = new GlobalEditableNoteWidget({.note = look.first, .onEdit = edit, .title = t.visible()});
        note->setObjectName(QStringLiteral("deliveryOrderNote"));
        layout->addWidget(swallowingArrowUp(note));
    }
    if (!look.second.isEmpty()) {
        auto *note = new GlobalEditableNoteWidget(
            {.note = look.second, .isInternal = true, .onEdit = edit, .title = t.internalNeuter()});
        note->setObjectName(QStringLiteral("deliveryOrderInternalNote"));
        layout->addWidget(swallowingArrowUp(note));
    }
    notes_ = box;
    notesSlot_->addWidget(box);
}

QList<std::pair<QString, bool>> DeliveryOpenDialog::optionEntries() const {
    QList<std::pair<QString, bool>> out;
    if (auto *o = qobject_cast<GlobalButtonOptions *>(options_.data()))
        for (const GlobalButtonOptionsItem &item : o->items()) out.append({item.label, !item.disabled});
    return out;
}

void DeliveryOpenDialog::rebuildActions(const DeliveryOpenState &s) {
    const bool pickup = s.delivery().storePickup.has_value();
    const auto look = std::make_tuple(s.delivery().deliveryState, pickup, s.dynamicOptions(), s.canEditDeliveryStatus());
    if (actionsLook_ == look) return;
    actionsLook_ = look;
    if (actions_) actions_->deleteLater();
    const AppLocalizations &t = AppLocalizations::current();
    const bool delivered = s.delivery().deliveryState == DeliveryStateENUM::delivered;
    const bool locked = delivered || s.dynamicOptions();
    QPointer<DeliveryOpenDialog> self(this);
    const auto run = [self](QCoro::Task<> (DeliveryOpenDialog::*action)()) {
        return [self, action] {
            if (self) startUnawaited((self->*action)(), self);
        };
    };

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    if (!pickup) {
        changeAddress_ = new GlobalButtonSecondary({.label = t.deliveryChangeDeliveryAddressButtonLabel(),
                                                    .onPressed = run(&DeliveryOpenDialog::onChangeAddress),
                                                    .icon = Icons::editOutline,
                                                    .autofocus = !delivered && !locked,
                                                    .disabled = locked});
        changeAddress_->setObjectName(QStringLiteral("deliveryChangeAddress"));
        layout->addWidget(changeAddress_);
        changeMethod_ = new GlobalButtonSecondary({.label = t.deliveryChangeDeliveryMethodButtonLabel(),
                                                   .onPressed = run(&DeliveryOpenDialog::onChangeMethod),
                                                   .icon = lorrySymbol,
                                                   .disabled = locked});
        changeMethod_->setObjectName(QStringLiteral("deliveryChangeMethod"));
        layout->addWidget(changeMethod_);
    }
    changeTimes_ = new GlobalButtonSecondary({.label = t.deliveryChangeTimesButtonLabel(),
                                              .onPressed = run(&DeliveryOpenDialog::onChangeTimes),
                                              .icon = Icons::calendarToday,
                                              .autofocus = pickup && !locked,
                                              .disabled = locked});
    changeTimes_->setObjectName(QStringLiteral("deliveryChangeTimes"));
    layout->addWidget(changeTimes_);

    QPointer<DeliveryOpenCubit> c = cubit_;
    GlobalButtonOptionsArgs more;
    GlobalButtonOptionsItem notes = GlobalButtonOptionsItem::edit(t.order() + u'-' + t.note().toLower(),
                                                                  run(&DeliveryOpenDialog::onEditNotes));
    GlobalButtonOptionsItem print{t.deliveryPrintPackingListButtonLabel(), [c] {
                                      if (c) c->onDownloadDeliveryPackingList();
                                  }};
    print.icon = Icons::print;
    GlobalButtonOptionsItem tracking =
        GlobalButtonOptionsItem::edit(t.trackingNumber(), run(&DeliveryOpenDialog::onEditTrackingNumber));
    GlobalButtonOptionsItem show{t.showOrderButton(), run(&DeliveryOpenDialog::onShowOrder)};
    show.icon = Icons::info;
    GlobalButtonOptionsItem remove{t.deliveryDeleteButtonLabel(), run(&DeliveryOpenDialog::onDelete), true, locked,
                                   Icons::deleteOutline};
    more.items = {notes, print, tracking, show, remove};
    more.icon = Icons::moreVertical;
    more.direction = PopoverDirection::top;
    more.disabled = delivered;
    options_ = new GlobalButtonOptions(std::move(more));
    options_->setObjectName(QStringLiteral("deliveryOptions"));
    layout->addWidget(options_);
    layout->addStretch(1);
    changeStatus_ = new GlobalButtonPrimary({.label = t.deliveryChangeStatusButtonLabel(),
                                             .onPressed = run(&DeliveryOpenDialog::onChangeStatus),
                                             .icon = Icons::editOutline,
                                             .disabled = !s.canEditDeliveryStatus()});
    changeStatus_->setObjectName(QStringLiteral("deliveryChangeStatus"));
    layout->addWidget(changeStatus_);

    GlobalKeyboardTraversalConfig keys;
    keys.handleArrowLeft = true;
    keys.handleArrowRight = true;
    auto *traversal = new GlobalKeyboardTraversalWidget(row, keys);
    actions_ = traversal;
    actionsSlot_->addWidget(traversal);
}

void DeliveryOpenDialog::rebuildLines(const DeliveryOpenState &s) {
    auto look = std::make_pair(s.orderItems(), s.freightOrderItem());
    if (linesLook_ == look) return;
    linesLook_ = look;
    if (linesList_) linesList_->deleteLater();
    lines_.clear();
    const bool delivered = s.delivery().deliveryState == DeliveryStateENUM::delivered;
    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    bool first = true;
    for (const OrderItem &line : look.first) {
        const bool freight = look.second && look.second->orderItemUid == line.orderItemUid;
        GlobalListItemArgs row;
        row.child = new DeliveryListItemBody(line);
        // A focus stop that does nothing when pressed; the freight line is none.
        if (!freight) row.onTap = [] {};
        row.autofocus = delivered && first && !freight;
        auto *item = new GlobalListItem(std::move(row));
        item->setObjectName(QStringLiteral("deliveryLine"));
        item->setProperty("orderItemUid", line.orderItemUid);
        if (freight) {
            auto *half = new QGraphicsOpacityEffect(item);
            half->setOpacity(0.5);
            item->setGraphicsEffect(half);
            item->setFocusPolicy(Qt::NoFocus);
        }
        if (!freight) first = false;
        lines_ << item;
        layout->addWidget(item);
    }
    layout->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list);
    GlobalKeyboardTraversalConfig keys;
    auto *traversal = new GlobalKeyboardTraversalWidget(scroll, keys);
    linesList_ = traversal;
    linesSlot_->addWidget(traversal);
    if (delivered && !lines_.isEmpty() && isVisible()) {
        for (const QPointer<GlobalListItem> &row : lines_)
            if (row && row->focusPolicy() != Qt::NoFocus) {
                row->setFocus(Qt::OtherFocusReason);
                break;
            }
    }
}

void DeliveryOpenDialog::react(const DeliveryOpenState &previous, const DeliveryOpenState &s) {
    const AppLocalizations &t = AppLocalizations::current();
    const bool busy = s.updateDeliveryAddressState.isInProgress() || s.updateDeliveryStateState.isInProgress() ||
                      s.downloadDeliveryPackingListState.isInProgress() || s.deleteDeliveryState.isInProgress() ||
                      s.updateOrderNoteState.isInProgress() || s.updateTrackingNumberState.isInProgress();
    overlay_.set(busy);
    const auto failed = [&](const auto &before, const auto &now) {
        if (now.isError() && !before.isError()) {
            const QString text = now.error.value_or(QString());
            GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
        }
        return now.isComplete() && !before.isComplete();
    };
    if (failed(previous.updateDeliveryAddressState, s.updateDeliveryAddressState))
        GlobalBanner::showSuccessBanner(t.deliveryAddressWasUpdatedSuccessText());
    if (failed(previous.updateOrderNoteState, s.updateOrderNoteState))
        GlobalBanner::showSuccessBanner(t.noteWasUpdatedSuccessBannerText());
    failed(previous.updateTrackingNumberState, s.updateTrackingNumberState);
    if (failed(previous.updateDeliveryStateState, s.updateDeliveryStateState) && s.data.isComplete()) {
        GlobalBanner::showSuccessBanner(t.deliveryChangedStatusSuccessText(label(s.delivery().deliveryState)));
        if (s.delivery().deliveryState == DeliveryStateENUM::delivered && route()) route()->dismiss();
    }
    if (failed(previous.deleteDeliveryState, s.deleteDeliveryState)) {
        GlobalBanner::showSuccessBanner(t.deliveryWasDeletedSuccessText());
        if (route()) route()->dismiss();
    }
    if (failed(previous.downloadDeliveryPackingListState, s.downloadDeliveryPackingListState) &&
        s.downloadDeliveryPackingListState.data && s.data.isComplete())
        startUnawaited(printPackingList(*s.downloadDeliveryPackingListState.data, s.order().orderNumber), this);
}

QCoro::Task<> DeliveryOpenDialog::printPackingList(Base64EncodedFile file, QString orderNumber) {
    QPointer<DeliveryOpenDialog> self(this);
    const QString jobName = AppLocalizations::current().packingList() + u' ' + orderNumber;
    const QByteArray pdf = QByteArray::fromBase64(file.content.toLatin1());
    const bool printed = co_await PdfPrintService::current().printPdf(this, pdf, jobName);
    if (self && printed)
        GlobalBanner::showSuccessBanner(AppLocalizations::current().deliveryPackingListSentToPrinterSuccessText());
}

QCoro::Task<> DeliveryOpenDialog::onChangeAddress() {
    if (!cubit_->state().data.isComplete()) co_return;
    QPointer<DeliveryOpenDialog> self(this);
    const AddressFormData initial = AddressFormData::fromDeliveryAddress(cubit_->state().delivery().shipping.deliveryAddress);
    const std::optional<AddressFormData> edited = co_await CustomerServices::current()->openAddressFormDialog(this, initial);
    if (!self || !edited) co_return;
    co_await cubit_->onDeliveryAddressChanged(*edited);
}

QCoro::Task<> DeliveryOpenDialog::onChangeMethod() {
    QWidget *context = updatesContext();
    if (!cubit_->state().data.isComplete() || !context) co_return;
    QPointer<DeliveryOpenDialog> self(this);
    const QList<DeliveryDataUpdate> one{cubit_->state().data.data->toDeliveryDataUpdate()};
    const std::optional<DeliveryProviderWithMethod> initial = cubit_->state().deliveryProviderWithMethod();
    const std::optional<DeliveryProviderWithMethod> chosen =
        co_await ChangeDeliveryProviderMethodDialog::open(context, one, initial);
    if (!self || !chosen) co_return;
    co_await cubit_->onRefreshDelivery();
}

QCoro::Task<> DeliveryOpenDialog::onChangeTimes() {
    QWidget *context = updatesContext();
    if (!cubit_->state().data.isComplete() || !context) co_return;
    QPointer<DeliveryOpenDialog> self(this);
    const OrderDelivery &d = cubit_->state().delivery();
    const std::optional<DateTime> initial = d.storePickup ? d.storePickup->agreedPickupDate : d.shipping.agreedDeliveryDate;
    const QList<DeliveryDataUpdate> one{cubit_->state().data.data->toDeliveryDataUpdate()};
    const std::optional<ChangeDeliveryDateResult> changed = co_await ChangeDeliveryDateDialog::open(context, one, initial);
    if (!self || !changed) co_return;
    co_await cubit_->onRefreshDelivery();
}

QCoro::Task<> DeliveryOpenDialog::onEditNotes() {
    if (!cubit_->state().data.isComplete()) co_return;
    QPointer<DeliveryOpenDialog> self(this);
    const AppLocalizations &t = AppLocalizations::current();
    const Order &order = cubit_->state().order();
    QList<TextareaMultipleDialogTab> tabs{{t.visible(), order.note}, {t.internalNeuter(), order.internalNote, true}};
    const QString title = t.note();
    const std::optional<QList<TextareaMultipleDialogResult>> results =
        co_await GlobalTextareaMultipleDialog::open(this, title, tabs);
    if (!self || !results || results->size() != 2) co_return;
    std::optional<QString> note, internalNote;
    if ((*results)[0].hasChanged) note = (*results)[0].text;
    if ((*results)[1].hasChanged) internalNote = (*results)[1].text;
    if (!note && !internalNote) co_return;
    co_await cubit_->onOrderNoteUpdated(internalNote, note);
}

QCoro::Task<> DeliveryOpenDialog::onEditTrackingNumber() {
    if (!cubit_->state().data.isComplete()) co_return;
    QPointer<DeliveryOpenDialog> self(this);
    const QString current = cubit_->state().delivery().shipping.trackingNumber;
    GlobalTextareaDialogArgs args;
    args.initialValue = current;
    args.singleLine = true;
    const QString title = AppLocalizations::current().trackingNumber();
    const std::optional<TextareaDialogResult> result = co_await GlobalTextareaDialog::open(this, title, args);
    if (!self || !result || !result->hasChanged) co_return;
    const QString text = result->text.trimmed();
    if (text == current) co_return;
    co_await cubit_->onTrackingNumberUpdated(text);
}

QCoro::Task<> DeliveryOpenDialog::onShowOrder() {
    if (!cubit_->state().data.isComplete()) co_return;
    co_await onOpenOrderDetailsDialog(this, cubit_->state().order());
}

QCoro::Task<> DeliveryOpenDialog::onDelete() {
    QPointer<DeliveryOpenDialog> self(this);
    GlobalConfirmDialogOpenArgs args;
    args.title = AppLocalizations::current().deliveryDeleteButtonLabel();
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    if (!self || yes != true) co_return;
    co_await cubit_->onDeliveryDeleted();
}

QCoro::Task<> DeliveryOpenDialog::onChangeStatus() {
    if (!cubit_->state().data.isComplete()) co_return;
    QPointer<DeliveryOpenDialog> self(this);
    const DeliveryStateENUM current = cubit_->state().delivery().deliveryState;
    const std::optional<DeliveryStateENUM> chosen = co_await ChangeDeliveryStateDialog::open(this, current);
    if (!self || !chosen || !cubit_->state().data.isComplete()) co_return;
    if (*chosen != DeliveryStateENUM::delivered || cubit_->state().delivery().isItemsDelivered()) {
        co_await cubit_->onChangeDeliveryState(*chosen);
        co_return;
    }
    // Lines are left to hand out: the hand-out marks the delivery delivered itself.
    const Order order = cubit_->state().order();
    const QString deliveryUid = cubit_->state().delivery().deliveryUid;
    const std::optional<Order> after = co_await OrderServices::get().openOrderDeliverDialog(this, order, deliveryUid);
    if (!self || !after || after->deliveryState != OrderDeliveryStateENUM::complete) co_return;
    GlobalBanner::showSuccessBanner(
        AppLocalizations::current().deliveryChangedStatusSuccessText(label(DeliveryStateENUM::delivered)));
    if (route()) route()->dismiss();
}

QCoro::Task<std::optional<OrderDelivery>> DeliveryOpenDialog::open(QWidget *from, QString deliveryUid, QString orderUid,
                                                                   QString storeUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    auto *dialog = new DeliveryOpenDialog(std::move(deliveryUid), std::move(orderUid), std::move(storeUid),
                                          findAbove<UpdateDeliveriesCubit>(from), scope->repositories());
    Route *route = GlobalDialog::push(from, dialog, QStringLiteral("DeliveryOpenDialog"), false);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<OrderDelivery>(route);
}

} // namespace palvik
