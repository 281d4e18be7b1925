// The change-delivery dialog's sections.
#include "features/sale/change_delivery/change_delivery_sections.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_search.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/theme/theme_widgets.h"
#include "core/time_source.h"
#include "core/ui/empty_layout.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_list_tile_warehouse_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/purchase_orders/purchase_order_items_for_product_result.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/change_delivery.h"
#include "features/sale/ui_functions/customer_actions.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

QString dateText(const DateTime &date) {
    return DateTimeX::toUserFacedTime(date, {.excludeTime = true, .includeDate = true});
}

template <typename T>
QString asyncKey(const AsyncData<T> &data) {
    return QString::number(int(data.status)) + u'|' + data.error.value_or(QString());
}

QWidget *errorView(const QString &error, std::function<void()> onRetry) {
    return GlobalErrorWidget::retry(std::move(onRetry), AppLocalizations::current().somethingWentWrong(), error);
}

QVBoxLayout *column(QWidget *box, int spacing = 8) {
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QString DeliverOutOptionX::label(DeliverOutOption option, bool isReturn) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (option) {
    case DeliverOutOption::deliverOutNow:
        return isReturn ? t.changeDeliveryAtRefund() : t.changeDeliveryAtPayment();
    case DeliverOutOption::pickedUpLater:
        return isReturn ? t.deliveryOptionReceiveLater() : t.pickUpLater();
    case DeliverOutOption::deliverToAddress:
        return t.orderItemDeliveryOptionDeliverToAddress();
    }
    return {};
}

QString ItemSourceX::label(ItemSource source) {
    const AppLocalizations &t = AppLocalizations::current();
    return source == ItemSource::warehouse ? t.warehouse() : t.orderItemDeliverySourcePurchase();
}

QString deliveryNotAllowedText(const OrderItem &line) {
    const AppLocalizations &t = AppLocalizations::current();
    if (line.allowDeliveryFromDate && line.allowDeliveryFromDate->isAfter(TimeSource::current().nowUtc()))
        return t.productAllowDeliveryDateDialogContent(dateText(*line.allowDeliveryFromDate));
    return t.productAllowDeliveryDialogContent();
}

// A busy bar of the given height while something loads.
QWidget *changeDeliveryLoadingIndicator(int height) {
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("changeDeliveryLoading"));
    box->setFixedHeight(height);
    auto *row = new QHBoxLayout(box);
    auto *bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(120, 4);
    row->addWidget(bar, 0, Qt::AlignCenter);
    return box;
}

QWidget *changeDeliveryHeading(const QString &text) {
    const TextTheme theme = currentTextTheme();
    QLabel *label = plainLabel(text, theme.titleMedium.withWeight(600));
    label->setObjectName(QStringLiteral("changeDeliveryHeading"));
    return label;
}

QWidget *changeDeliveryInfoBox(const QString &text, const QString &objectName) {
    const ColorTheme &colors = currentColorTheme();
    auto *box = new QWidget;
    box->setObjectName(objectName.isEmpty() ? QStringLiteral("changeDeliveryInfoBox") : objectName);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 6px; }")
                           .arg(box->objectName(), colors.infoBackground.name()));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    auto *icon = new QLabel;
    setIcon(icon, Icons::infoOutline, 20, colors.infoDark);
    row->addWidget(icon, 0, Qt::AlignTop);
    QLabel *label = plainLabel(text, currentTextTheme().bodyMedium.withColor(colors.infoDark));
    label->setObjectName(QStringLiteral("changeDeliveryInfoText"));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    return box;
}

// --- the section frame --------------------------------------------------------------------

ChangeDeliverySection::ChangeDeliverySection(OrderItemChangeDeliveryCubit &cubit, QWidget *parent)
    : QWidget(parent), cubit_(&cubit) {
    layout_ = column(this, 0);
}

void ChangeDeliverySection::refresh(const OrderItemChangeDeliveryState &state) {
    const bool shown = isShownFor(state);
    setVisible(shown);
    if (!shown) {
        // Built again when it shows next, from the state then.
        if (content_) {
            content_->hide();
            content_->deleteLater();
        }
        key_.reset();
        return;
    }
    const QString key = keyOf(state);
    if (key_ && *key_ == key) return;
    key_ = key;
    replaceRebuiltContent(layout_, content_, [&] { return build(state); });
    afterBuild();
}

// --- delivery options -----------------------------------------------------------------------

DeliverOutOptionsSectionWidget::DeliverOutOptionsSectionWidget(OrderItemChangeDeliveryCubit &cubit,
                                                               std::function<QWidget *()> itemSourceFocus,
                                                               QWidget *parent)
    : ChangeDeliverySection(cubit, parent), itemSourceFocus_(std::move(itemSourceFocus)) {
    setObjectName(QStringLiteral("DeliverOutOptionsSectionWidget"));
}

QString DeliverOutOptionsSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    QString key = QString::number(int(state.deliverOutOption)) + u'|' + QString::number(state.isDeliverOutOptionChosen) +
                  u'|' + QString::number(state.isReturn()) + u'|';
    for (DeliverOutOption o : state.deliverOutOptions()) key += QString::number(int(o));
    if (const auto line = state.itemNotAllowedToDeliverOutNow()) key += u'|' + line->orderItemUid;
    return key;
}

QWidget *DeliverOutOptionsSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    QVBoxLayout *layout = column(box);
    const bool isReturn = state.isReturn();
    layout->addWidget(changeDeliveryHeading(isReturn ? t.receivement() : t.extradition()));
    QList<RadioButtonOption<DeliverOutOption>> options;
    for (DeliverOutOption o : state.deliverOutOptions()) {
        RadioButtonOption<DeliverOutOption> option;
        option.value = o;
        option.label = DeliverOutOptionX::label(o, isReturn);
        options << option;
    }
    GlobalSegmentedRadioButtonsWidget<DeliverOutOption>::Config config;
    // The selected option has the focus when the dialog opens.
    config.autofocus = !built_;
    built_ = true;
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    auto *buttons = new GlobalSegmentedRadioButtonsWidget<DeliverOutOption>(
        options,
        state.isDeliverOutOptionChosen ? std::optional<DeliverOutOption>(state.deliverOutOption) : std::nullopt,
        [cubit](DeliverOutOption o) {
            if (cubit) cubit->onDeliverOutOptionChanged(o);
        },
        config);
    buttons->setObjectName(QStringLiteral("deliverOutOptions"));
    QPointer<DeliverOutOptionsSectionWidget> self(this);
    new GlobalCallbackShortcuts(buttons, {{KeyCombination(Qt::Key_Down), [self] {
                                               if (self) self->onArrowDown(QApplication::focusWidget());
                                           }},
                                          {KeyCombination(Qt::Key_Up), [] {
                                               QWidget *from = QApplication::focusWidget();
                                               if (from && !moveFocusInDirection(from, FocusDirection::up))
                                                   moveFocusInOrder(from, false);
                                           }}});
    layout->addWidget(buttons);
    if (!state.isDeliverOutOptionChosen)
        layout->addWidget(changeDeliveryInfoBox(t.changeDeliveryItemsDiffer(), QStringLiteral("changeDeliveryItemsDiffer")));
    if (const auto line = state.itemNotAllowedToDeliverOutNow()) {
        QString text = deliveryNotAllowedText(*line);
        if (state.orderItems.size() > 1) text = line->name + QStringLiteral(": ") + text;
        layout->addWidget(changeDeliveryInfoBox(text, QStringLiteral("changeDeliveryNotAllowedNow")));
    }
    return box;
}

void DeliverOutOptionsSectionWidget::onArrowDown(QWidget *from) {
    if (!from) return;
    if (cubit_ && cubit_->state().showItemSource() && itemSourceFocus_) {
        if (QWidget *target = itemSourceFocus_()) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!moveFocusInDirection(from, FocusDirection::down)) moveFocusInOrder(from, true);
}

// --- item source ------------------------------------------------------------------------------

ItemSourceSectionWidget::ItemSourceSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent)
    : ChangeDeliverySection(cubit, parent) {
    setObjectName(QStringLiteral("ItemSourceSectionWidget"));
}

QString ItemSourceSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    return QString::number(int(state.itemSource));
}

QWidget *ItemSourceSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    QVBoxLayout *layout = column(box);
    layout->addWidget(changeDeliveryHeading(t.from()));
    QList<RadioButtonOption<ItemSource>> options;
    for (ItemSource source : {ItemSource::warehouse, ItemSource::purchase}) {
        RadioButtonOption<ItemSource> option;
        option.value = source;
        option.label = ItemSourceX::label(source);
        options << option;
    }
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    QPointer<ItemSourceSectionWidget> self(this);
    auto *buttons = new GlobalSegmentedRadioButtonsWidget<ItemSource>(
        options, state.itemSource, [cubit, self](ItemSource source) {
            if (!cubit || !self) return;
            if (source == ItemSource::warehouse)
                cubit->onItemSourceChanged(ItemSource::warehouse);
            else
                startUnawaited(onSelectPurchase(self, *cubit), self);
        });
    buttons->setObjectName(QStringLiteral("itemSourceOptions"));
    warehouseButton_ = buttons->segments().value(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(buttons, 2);
    row->addStretch(1);
    layout->addLayout(row);
    return box;
}

QCoro::Task<> ItemSourceSectionWidget::onSelectPurchase(QWidget *from, OrderItemChangeDeliveryCubit &cubit) {
    QPointer<OrderItemChangeDeliveryCubit> holder(&cubit);
    QPointer<QWidget> screen(from);
    const QList<OrderItem> stock = cubit.state().purchasableOrderItems();
    const QList<OrderItem> other = cubit.state().notPurchasableOrderItems();
    std::function<QCoro::Task<>()> addCustomer = [screen]() -> QCoro::Task<> {
        if (screen) co_await onAddCustomer(screen);
    };
    const std::optional<PurchaseOrderItemsForProductResult> answer =
        co_await onSelectPurchaseOrderItemForOrderItems(from, other, stock, addCustomer);
    if (!answer || !holder || !screen) co_return;
    const std::optional<OrderItemPurchaseSelection> selection =
        OrderItemPurchaseSelection::fromPurchaseOrderItemsForProductResult(*answer);
    if (!selection) co_return;
    QHash<QString, OrderItemPurchaseSelection> byItem;
    if (stock.size() >= 2)
        byItem = OrderItemPurchaseSelection::byItemFromPurchaseOrderItemsForProductResult(*answer, stock);
    holder->onPurchaseSelected(*selection, byItem);
}

// --- purchase -----------------------------------------------------------------------------------

QString PurchaseOrderSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    QString key;
    if (const auto &s = state.purchaseSelection)
        key = QString::number(int(s->kind)) + u'|' + s->purchaseOrderItemUid + u'|' + s->purchaseOrderNumber + u'|' +
              s->sellerStoreUid;
    if (const auto forecast = state.estimatedDateToStoreForecast())
        key += u'|' + (forecast->confirmedDate ? dateText(*forecast->confirmedDate) : QString());
    return key;
}

QWidget *PurchaseOrderSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const TextTheme text = currentTextTheme();
    auto *box = new QWidget;
    QVBoxLayout *layout = column(box);
    layout->addWidget(changeDeliveryHeading(t.purchase()));
    auto *plain = new QWidget;
    plain->setObjectName(QStringLiteral("purchaseSelectionBox"));
    auto *row = new QHBoxLayout(plain);
    row->setContentsMargins(0, 0, 0, 0);
    auto *description = new QWidget;
    description->setObjectName(QStringLiteral("purchaseDescription"));
    QVBoxLayout *lines = column(description, 4);
    const auto secondary = [&](const QString &s) {
        QLabel *label = plainLabel(s, text.bodyMedium.withColor(colors.secondaryText));
        label->setObjectName(QStringLiteral("purchaseText"));
        lines->addWidget(label);
    };
    if (const auto &s = state.purchaseSelection) {
        switch (s->kind) {
        case OrderItemPurchaseSelectionKind::purchaseOrder: {
            auto *grid = new QGridLayout;
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setHorizontalSpacing(16);
            int r = 0;
            const auto add = [&](const QString &label, const QString &value) {
                if (value.isEmpty()) return;
                grid->addWidget(plainLabel(label, text.bodyMedium.withColor(colors.secondaryText)), r, 0);
                QLabel *v = plainLabel(value, text.bodyMedium);
                v->setObjectName(QStringLiteral("purchaseValue"));
                grid->addWidget(v, r, 1);
                ++r;
            };
            add(t.purchaseOrder(), s->purchaseOrderNumber);
            if (!s->externalId.isEmpty()) add(t.externalId(), s->externalId);
            if (s->isInterStore()) add(t.changeDeliveryPurchaseStoreLabel(), s->sellerStoreName);
            const std::optional<SalesReservationReceivement> &rec = s->receivement;
            if (rec && (rec->receivedAt || rec->expectedArrival) && rec->expectedDispatch)
                add(t.orderItemReceivementExpectedDispatchLabel(), dateText(*rec->expectedDispatch));
            if (rec && rec->receivedAt)
                add(t.orderItemReceivementArrivedLabel(), dateText(*rec->receivedAt));
            else if (rec && rec->expectedArrival)
                add(t.orderItemReceivementExpectedArrivalLabel(), dateText(*rec->expectedArrival));
            else if (rec && rec->expectedDispatch)
                add(t.orderItemReceivementExpectedDispatchLabel(), dateText(*rec->expectedDispatch));
            else if (s->expectedDeliveryDate)
                add(t.orderItemPurchaseOrderExpectedDeliveryDateLabel(), dateText(*s->expectedDeliveryDate));
            grid->setColumnStretch(1, 1);
            lines->addLayout(grid);
            break;
        }
        case OrderItemPurchaseSelectionKind::request: {
            secondary(t.createPurchaseRequest());
            if (const auto forecast = state.estimatedDateToStoreForecast(); forecast && forecast->confirmedDate) {
                auto *estimate = new QWidget;
                estimate->setObjectName(QStringLiteral("estimatedDateToStore"));
                estimate->setAttribute(Qt::WA_StyledBackground);
                estimate->setStyleSheet(QStringLiteral("#estimatedDateToStore { background: %1; border-radius: 4px; }")
                                            .arg(colors.infoBackground.name()));
                auto *er = new QHBoxLayout(estimate);
                er->setContentsMargins(8, 4, 8, 4);
                RichTextBuilder rich;
                rich.style = text.bodyMedium.withColor(colors.blue);
                rich.spans = {SimpleRichTextX::normal(t.estimatedDateToStore() + u' '),
                              SimpleRichTextX::bold(dateText(*forecast->confirmedDate))};
                er->addWidget(rich.build());
                lines->addWidget(estimate);
            }
            break;
        }
        case OrderItemPurchaseSelectionKind::createPurchaseOrder:
            secondary(t.customerReservationsPurchaseOrderCreateButtonLabel());
            break;
        case OrderItemPurchaseSelectionKind::addToExistingPurchaseOrder:
            secondary(t.customerReservationsAddToExistingPurchaseOrderButtonLabel());
            break;
        }
    }
    row->addWidget(description, 1);
    GlobalButtonArgs change;
    change.label = t.changeDeliveryChangePurchaseButtonLabel();
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    QPointer<PurchaseOrderSectionWidget> self(this);
    change.onPressed = [cubit, self] {
        if (cubit && self) startUnawaited(ItemSourceSectionWidget::onSelectPurchase(self, *cubit), self);
    };
    auto *button = new GlobalButtonSecondary(change);
    button->setObjectName(QStringLiteral("changePurchase"));
    row->addWidget(button, 0, Qt::AlignTop);
    layout->addWidget(plain);
    return box;
}

// --- warehouses ---------------------------------------------------------------------------------

QString WarehouseSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    QString key = asyncKey(state.warehouseStockDetails) + u'|' + state.warehouseUid + u'|' +
                  QString::number(state.showWarehouseStock()) + u'|' + QString::number(int(state.deliverOutOption)) +
                  u'|' + QString::number(state.noWarehousesHaveStock());
    if (state.warehouseStockDetails.data)
        for (const WarehouseStockDetails &w : *state.warehouseStockDetails.data)
            key += u'|' + w.warehouseUid + u':' + QString::number(w.quantityStock) + u':' +
                   QString::number(w.quantityReserved);
    return key;
}

QWidget *WarehouseSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    const auto &details = state.warehouseStockDetails;
    if (details.isError())
        return errorView(details.error.value_or(QString()), [cubit] {
            if (cubit) startUnawaited(cubit->onLoadWarehouses());
        });
    if (!details.isComplete()) return changeDeliveryLoadingIndicator();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("warehouseSection"));
    QVBoxLayout *layout = column(box);
    if (state.deliverOutOption == DeliverOutOption::deliverOutNow && !state.isReturn() && state.noWarehousesHaveStock())
        layout->addWidget(changeDeliveryInfoBox(t.selectWarehouseDialogNoWarehousesWithStockHelperText(),
                                                QStringLiteral("noWarehousesWithStock")));
    const auto addRows = [&](const QList<WarehouseStockDetails> &warehouses) {
        int index = 0;
        for (const WarehouseStockDetails &w : warehouses) {
            GlobalListTileWarehouseArgs args;
            args.warehouse = w;
            args.index = index++;
            args.selectedWarehouseUid = state.warehouseUid;
            args.showStockQuantity = state.showWarehouseStock();
            const QString uid = w.warehouseUid;
            args.onTap = [cubit, uid] {
                if (cubit) cubit->onWarehouseChanged(uid);
            };
            auto *row = new GlobalListTileWarehouseWidget(args);
            row->setObjectName(QStringLiteral("warehouse:") + uid);
            layout->addWidget(row);
        }
    };
    addRows(state.warehouseStockDetailsOrderStore());
    const QList<WarehouseStockDetails> others = state.warehouseStockDetailsOtherStores();
    if (!others.isEmpty()) {
        layout->addWidget(changeDeliveryHeading(t.otherLocations()));
        addRows(others);
    }
    return box;
}

// --- serial numbers -----------------------------------------------------------------------------

QString SerialnumberSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    QString key;
    for (const OrderItem &line : state.orderItems)
        if (state.showSerialnumberField(line)) key += line.orderItemUid + u'|';
    return key;
}

QWidget *SerialnumberSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    QList<OrderItem> lines;
    for (const OrderItem &line : state.orderItems)
        if (state.showSerialnumberField(line)) lines << line;
    if (lines.isEmpty()) return nullptr;
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    QVBoxLayout *layout = column(box);
    layout->addWidget(changeDeliveryHeading(t.serialnumber()));
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    for (const OrderItem &line : lines) {
        const QString uid = line.orderItemUid;
        GlobalTextFieldArgs args;
        args.label = line.name;
        args.hint = t.serialnumberInputHintText();
        args.initialValue = state.serialnumberOf(line);
        if (state.serialnumberErrors.contains(uid)) args.errorText = state.serialnumberErrors.value(uid);
        args.working = state.serialnumberChecksInProgress.contains(uid);
        args.leaveOnArrowDown = true;
        args.leaveOnArrowUp = true;
        args.onChanged = [cubit, uid](const QString &text) {
            if (cubit) cubit->onSerialnumberChanged(uid, text);
        };
        args.onSubmitted = [cubit, uid](const QString &) {
            if (cubit) startUnawaited(cubit->onSerialnumberValidated(uid));
        };
        args.onFocusChanged = [cubit, uid](bool focused) {
            if (!focused && cubit) startUnawaited(cubit->onSerialnumberValidated(uid));
        };
        auto *field = new GlobalTextFieldWidget(args);
        field->setObjectName(QStringLiteral("serialnumber:") + uid);
        layout->addWidget(field);
        // The error and the check follow the state without building the field again.
        QPointer<GlobalTextFieldWidget> guard(field);
        cubit_->listen(field, [guard, uid](const OrderItemChangeDeliveryState &, const OrderItemChangeDeliveryState &s) {
            if (!guard) return;
            guard->setErrorText(s.serialnumberErrors.contains(uid) ? std::optional<QString>(s.serialnumberErrors.value(uid))
                                                                   : std::nullopt);
            guard->setWorking(s.serialnumberChecksInProgress.contains(uid));
        });
    }
    return box;
}

// --- shared data failure ------------------------------------------------------------------------

bool SharedDataErrorSectionWidget::isShownFor(const OrderItemChangeDeliveryState &state) const {
    const bool pickupShown = state.isDeliverOutOptionChosen && state.deliverOutOption == DeliverOutOption::pickedUpLater;
    return state.deliverOutOption != DeliverOutOption::deliverToAddress && state.sharedData.isError() && !pickupShown;
}

QString SharedDataErrorSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    return asyncKey(state.sharedData);
}

QWidget *SharedDataErrorSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    return errorView(state.sharedData.error.value_or(QString()), [cubit] {
        if (cubit) startUnawaited(cubit->onLoadSharedData());
    });
}

} // namespace palvik
