// The delivery options lookup dialog: date range, service chips, options and offers, submit.
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/focus_node.h"
#include "core/keys/key_router.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "data/repository/order_repository.h"
#include "data/repository/repositories.h"
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_cubit.h"
#include "features/products/product_services.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "shortcuts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs lookupFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().orderDeliveryOptionsLookupDialogTitle();
    frame.width = 960;
    frame.child = new QWidget;
    return frame;
}

QLabel *header(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

void openProductInfo(QWidget *from, const QString &productUid) {
    startUnawaited(ProductServices::get().openProductInfoDialog(from, productUid), from);
}

} // namespace

OrderDeliveryOptionsLookupDialog::OrderDeliveryOptionsLookupDialog(OrderDeliveryOptionsLookupCubit *cubit,
                                                                   QString warehouseName, QWidget *parent)
    : GlobalDialog(lookupFrame(), parent), cubit_(cubit), warehouseName_(std::move(warehouseName)) {
    setObjectName(QString::fromLatin1(routeName));
    cubit_->setParent(this);
    firstDeliveryOptionFocusNode_ = new FocusNode(this);
    QPointer<OrderDeliveryOptionsLookupDialog> self(this);

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    GlobalDateRangeFieldArgs range;
    range.value = cubit_->state().lookupDateRange;
    range.items = deliveryOptionsLookupDates<DateRangeIntervalTypeENUM>();
    range.isRequired = true;
    range.autofocus = true;
    range.onChanged = [self](const std::optional<DateRange> &value) {
        if (self) self->cubit_->onDateRangeChanged(value);
    };
    // Out of the custom dates, on to the first delivery method.
    range.onNext = [self] {
        if (self && self->firstDeliveryOptionFocusNode_->widget()) self->firstDeliveryOptionFocusNode_->requestFocus();
    };
    dateRange_ = new GlobalDateRangeFieldWidget(std::move(range));
    dateRange_->setObjectName(QStringLiteral("lookupDateRange"));
    column->addWidget(dateRange_);

    auto *content = new QWidget;
    content_ = new QVBoxLayout(content);
    content_->setContentsMargins(0, 0, 0, 0);
    content_->setSpacing(16);
    auto *scroll = new GlobalSingleChildScrollViewWidget(content);
    scroll->setMinimumHeight(420);
    column->addWidget(scroll, 1);

    submit_ = GlobalButtonPrimary::submit([self] {
        if (self) self->submit();
    }, {.fixedWidth = 280, .disabled = true});
    submit_->setObjectName(QStringLiteral("lookupSubmit"));
    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    footer->addWidget(submit_);
    column->addLayout(footer);

    for (const ShortcutConfig &binding : {ShortcutsHelper::defined().submit, ShortcutsHelper::defined().submitNumpad})
        KeyRouter::instance().bindAction(this, binding.activator(), [self] {
            if (self) self->submit();
        });

    cubit_->listen(this, [self](const OrderDeliveryOptionsLookupState &previous, const OrderDeliveryOptionsLookupState &state) {
        if (self) self->onState(previous, state);
    });
    rebuild();
}

OrderDeliveryOptionsLookupDialog::~OrderDeliveryOptionsLookupDialog() { cubit_->close(); }

void OrderDeliveryOptionsLookupDialog::onState(const OrderDeliveryOptionsLookupState &previous,
                                               const OrderDeliveryOptionsLookupState &state) {
    if (previous.lookupDateRange != state.lookupDateRange && dateRange_->value() != state.lookupDateRange)
        dateRange_->setValue(state.lookupDateRange);
    // Each failure is told once, when the lookup turns to it.
    const AppLocalizations &t = AppLocalizations::current();
    for (const auto &[before, now] :
         {std::pair{previous.productsWithServices.isError(), state.productsWithServices.isError() ? state.productsWithServices.error : std::nullopt},
          std::pair{previous.deliveryOptions.isError(), state.deliveryOptions.isError() ? state.deliveryOptions.error : std::nullopt}}) {
        if (!before && now) GlobalBanner::showErrorBanner(now->isEmpty() ? t.somethingWentWrong() : *now);
    }
    if (previous.productsWithServices != state.productsWithServices || previous.deliveryOptions != state.deliveryOptions ||
        previous.selectedServiceProducts != state.selectedServiceProducts ||
        previous.selectedDeliveryOption != state.selectedDeliveryOption ||
        previous.selectedDeliveryOptionAddress != state.selectedDeliveryOptionAddress ||
        previous.selectedDeliveryOptionPickupPoint != state.selectedDeliveryOptionPickupPoint ||
        previous.selectedDeliveryOptionParcel != state.selectedDeliveryOptionParcel)
        rebuild();
    else
        submit_->setButtonDisabled(!state.selectionResult() || state.hasErrors());
}

void OrderDeliveryOptionsLookupDialog::rebuild() {
    // The focused row is found again by its place after the rebuild.
    int focusedOption = -1, focusedOffer = -1;
    QWidget *focused = QApplication::focusWidget();
    for (int i = 0; focused && i < optionRows_.size(); ++i)
        if (optionRows_[i] == focused || optionRows_[i]->isAncestorOf(focused)) focusedOption = i;
    for (int i = 0; focused && i < offerRows_.size(); ++i)
        if (offerRows_[i] == focused || offerRows_[i]->isAncestorOf(focused)) focusedOffer = i;

    serviceRows_.clear();
    optionRows_.clear();
    offerRows_.clear();
    statusText_.clear();
    if (area_) {
        area_->hide();
        area_->deleteLater();
    }
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (QWidget *services = buildServices()) column->addWidget(services);
    column->addWidget(buildOptions());
    column->addStretch(1);
    content_->addWidget(area);
    area_ = area;

    const OrderDeliveryOptionsLookupState &state = cubit_->state();
    submit_->setButtonDisabled(!state.selectionResult() || state.hasErrors());
    if (focusedOffer >= 0 && !offerRows_.isEmpty())
        offerRows_[std::min<int>(focusedOffer, offerRows_.size() - 1)]->setFocus(Qt::OtherFocusReason);
    else if (focusedOption >= 0 && !optionRows_.isEmpty())
        optionRows_[std::min<int>(focusedOption, optionRows_.size() - 1)]->setFocus(Qt::OtherFocusReason);
}

QWidget *OrderDeliveryOptionsLookupDialog::buildServices() {
    const OrderDeliveryOptionsLookupState &state = cubit_->state();
    const QList<OrderItem> lines = state.orderItemsWithAvailableServices();
    if (lines.isEmpty()) return nullptr;
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(header(AppLocalizations::current().orderDeliveryOptionsLookupDialogServicesHeader()));
    QPointer<OrderDeliveryOptionsLookupDialog> self(this);
    for (const OrderItem &line : lines) {
        const std::optional<OrderDeliveryServiceProduct> services = state.serviceProductForOrderItem(line);
        if (!services) continue;
        GlobalListItemBodyOrderDeliveryProductServicesArgs args;
        args.selected = serviceProductsForOrderItem(state.selectedServiceProducts, line.orderItemUid);
        args.onToggle = [self](const ServiceProduct &service) {
            if (self) startUnawaited(onServicePressed(self, self->cubit_, service), self);
        };
        args.onProductInfo = [self](const QString &productUid) {
            if (self) openProductInfo(self, productUid);
        };
        auto *row = new GlobalListItemBodyOrderDeliveryProductServices(*services, line, std::move(args));
        serviceRows_ << row;
        column->addWidget(row);
    }
    return section;
}

QWidget *OrderDeliveryOptionsLookupDialog::buildOptions() {
    const OrderDeliveryOptionsLookupState &state = cubit_->state();
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderDeliveryOptionsLookupDialog> self(this);
    auto *area = new QWidget;
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    if (state.deliveryOptions.isIdle() || state.deliveryOptions.isInProgress()) {
        statusText_ = t.orderDeliveryOptionsLookupDialogLoadingText(warehouseName_);
        column->addWidget(new GlobalWorkingWidget(statusText_));
        return area;
    }
    if (state.deliveryOptions.isError()) {
        const QString error = state.deliveryOptions.error.value_or(QString());
        statusText_ = error.isEmpty() ? t.somethingWentWrong() : error;
        column->addWidget(new GlobalInfoWidget(GlobalInfoWidgetTypeENUM::error, statusText_));
        return area;
    }
    const OrderDeliveryOptions &options = state.deliveryOptions.value();
    const std::optional<OrderDeliveryServiceListResponse> &services = state.productsWithServices.data;
    QStringList errors = options.errors;
    QStringList information = options.information;
    if (services) {
        errors << services->errors;
        information << services->information;
    }
    if (!errors.isEmpty()) column->addWidget(new GlobalInfoMessagesBoxWidget(errors, GlobalInfoMessagesBoxTypeENUM::error));
    if (!information.isEmpty())
        column->addWidget(new GlobalInfoMessagesBoxWidget(information, GlobalInfoMessagesBoxTypeENUM::info));
    if (options.hasNoOptionsOrMessages() && services && services->hasNoMessages()) {
        statusText_ = t.orderDeliveryOptionsLookupDialogNoResultsText();
        column->addWidget(new GlobalInfoWidget(GlobalInfoWidgetTypeENUM::info, statusText_));
        return area;
    }
    if (options.deliveryOptions.isEmpty()) return area;

    auto *columns = new QHBoxLayout;
    columns->setSpacing(24);
    auto *left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(header(t.orderDeliveryOptionsLookupDialogDeliveryMethodsHeader()));
    const std::optional<QString> chosenUid =
        state.selectedDeliveryOption ? std::optional<QString>(state.selectedDeliveryOption->freightProductUid) : std::nullopt;
    for (const OrderDeliveryOption &option : options.deliveryOptions) {
        const QString freightUid = option.freightProductUid;
        auto info = [self, freightUid] {
            if (self) openProductInfo(self, freightUid);
        };
        GlobalListItemArgs args;
        args.child = new GlobalListItemBodyOrderDeliveryOption(option, chosenUid, info);
        args.onTap = [self, option] {
            if (self) self->cubit_->onSelectedDeliveryOptionChanged(option);
        };
        if (optionRows_.isEmpty()) args.focusNode = firstDeliveryOptionFocusNode_;
        auto *row = new GlobalListItem(std::move(args));
        KeyRouter::instance().bindAction(row, {Qt::Key_I, Qt::ControlModifier}, info);
        optionRows_ << row;
        left->addWidget(row);
    }
    left->addStretch(1);
    columns->addLayout(left, 1);

    const std::optional<OrderDeliveryOption> &chosen = state.selectedDeliveryOption;
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    if (chosen && chosen->hasDeliveryOptions()) {
        right->addWidget(header(t.orderDeliveryOptionsLookupDialogDeliveryMethodOptionsHeader()));
        auto addOffer = [&](QWidget *body, std::function<void()> onTap) {
            GlobalListItemArgs args;
            args.child = body;
            args.onTap = std::move(onTap);
            auto *row = new GlobalListItem(std::move(args));
            offerRows_ << row;
            right->addWidget(row);
        };
        if (!chosen->addressDelivery.isEmpty()) {
            for (const DeliveryOptionAddress &offer : chosen->addressDelivery)
                addOffer(new GlobalListItemBodyOrderDeliveryOptionAddress(offer, state.selectedDeliveryOptionAddress), [self, offer] {
                    if (self) self->cubit_->onSelectedDeliveryOptionAddressChanged(offer);
                });
        } else if (!chosen->pickupDelivery.isEmpty()) {
            for (const DeliveryOptionPickupPoint &offer : chosen->pickupDelivery)
                addOffer(new GlobalListItemBodyOrderDeliveryOptionPickupPoint(offer, state.selectedDeliveryOptionPickupPoint),
                         [self, offer] {
                             if (self) self->cubit_->onSelectedDeliveryOptionPickupPointChanged(offer);
                         });
        } else {
            for (const DeliveryOptionParcel &offer : chosen->parcelDelivery)
                addOffer(new GlobalListItemBodyOrderDeliveryOptionParcel(offer, state.selectedDeliveryOptionParcel), [self, offer] {
                    if (self) self->cubit_->onSelectedDeliveryOptionParcelChanged(offer);
                });
        }
    }
    right->addStretch(1);
    columns->addLayout(right, 1);
    column->addLayout(columns);
    return area;
}

void OrderDeliveryOptionsLookupDialog::submit() {
    const OrderDeliveryOptionsLookupState &state = cubit_->state();
    if (state.hasErrors()) return;
    const std::optional<OrderDeliveryOptionsLookupResult> result = state.selectionResult();
    if (!result) return;
    if (Route *r = route(); r && r->isPending()) r->pop(*result);
}

QCoro::Task<std::optional<OrderDeliveryOptionsLookupResult>>
OrderDeliveryOptionsLookupDialog::open(QWidget *from, QList<ServiceProduct> selectedServiceProducts,
                                       std::optional<QString> warehouseUid, QList<OrderItem> orderItems, QString orderUid,
                                       QString postalCode, QString warehouseName) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    OrderDeliveryOptionsLookupArgs args{std::move(selectedServiceProducts), std::move(warehouseUid), std::move(orderItems),
                                        std::move(orderUid), std::move(postalCode)};
    auto *cubit = new OrderDeliveryOptionsLookupCubit(std::move(args), scope->repositories().orderRepository(),
                                                      scope->deviceManager());
    auto *dialog = new OrderDeliveryOptionsLookupDialog(cubit, std::move(warehouseName));
    auto opened = GlobalDialog::open<OrderDeliveryOptionsLookupResult>(from, dialog, QString::fromLatin1(routeName));
    co_return co_await std::move(opened);
}

} // namespace palvik
