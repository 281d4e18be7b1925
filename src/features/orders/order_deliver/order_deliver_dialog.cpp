// The hand-out dialog, its table and the unallowed lines dialog.
#include "features/orders/order_deliver/order_deliver_dialog.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "auth/auth_cubit.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/dropdowns/warehouse_with_stock_details_dropdown.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/repository/repositories.h"
#include "features/orders/order_deliver/order_deliver_cubit.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace OrderDeliverTableColumns {
ListColumnConfig input() { return columnWidth(70).centered(); }
ListColumnConfig delivered() { return columnWidth(70).centered(); }
ListColumnConfig credited() { return columnWidth(70).centered(); }
ListColumnConfig image() { return columnWidth(70).centered(); }
ListColumnConfig sku() { return columnFlex(2).centeredLeft(); }
ListColumnConfig description() { return columnFlex(4).centeredLeft(); }
ListColumnConfig warehouse() { return columnFlex(4).centeredLeft(); }
ListColumnConfig serialnumber() { return columnFlex(2).centeredLeft(); }
ListColumnConfig price() { return columnFlex(1).centeredRight(); }
} // namespace OrderDeliverTableColumns

namespace {

namespace C = OrderDeliverTableColumns;

constexpr QRgb handedOutGreen = 0xFF089F3F;
constexpr QRgb changedWarehouseRed = 0xFFD5110F;

// Dark on the dialog's light background.
QWidget *headerLabel(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

bool isInside(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

// Pieces: whole numbers without decimals.
QString pieces(qint64 hundredths) { return formatDisplayNumber(parseNumberFromApi(hundredths)); }

QWidget *column(const ListColumnConfig &config, QWidget *child) { return GlobalListItemBodyColumnWidget::of(config, child); }

GlobalTouchListItemBodyColumnsWidget *headerColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    const auto label = [](const QString &text) { return headerLabel(text); };
    return new GlobalTouchListItemBodyColumnsWidget(
        {column(C::input(), label(t.isHandedOver())), column(C::delivered(), label(t.delivered())),
         column(C::credited(), label(t.credited())), column(C::image(), label(t.image())),
         column(C::sku(), label(t.sku())), column(C::description(), label(t.description())),
         column(C::warehouse(), label(t.fromWarehouse())), column(C::serialnumber(), label(t.serialnumber())),
         column(C::price(), label(t.price()))});
}

QWidget *warehouseCell(OrderDeliverCubit *cubit, const OrderDeliverActionItem &line, const OrderDeliverState &state) {
    const TextTheme text = currentTextTheme();
    if (!line.item.isDeliverable()) return new QWidget;
    if (!line.isAllowed()) return plainLabel(line.item.warehouseName, text.bodyMedium);
    auto *cell = new QWidget;
    auto *col = new QVBoxLayout(cell);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    if (line.isWarehouseChanged()) {
        QLabel *own = plainLabel(line.item.warehouseName, text.bodySmall.withColor(QColor::fromRgba(changedWarehouseRed)));
        QFont f = own->font();
        f.setStrikeOut(true);
        own->setFont(f);
        own->setObjectName(QStringLiteral("ownWarehouse"));
        col->addWidget(own);
    }
    WarehouseWithStockDetailsDropdownArgs args;
    args.required = line.isSelected();
    args.variant = DropdownVariant::filled;
    args.items = state.getWarehouseStockDetailsForProduct(line.item.productUid);
    args.selectedWarehouseUid = line.inputDetails.warehouse.warehouseUid;
    args.productUid = line.item.productUid;
    args.productType = line.item.productType;
    args.onChanged = [cubit, uid = line.itemUid()](const std::optional<WarehouseStockDetails> &chosen) {
        if (chosen) cubit->onOrderItemWarehouseChanged(uid, WarehouseInfo::fromWarehouseStockDetails(*chosen));
    };
    auto *dropdown = new WarehouseWithStockDetailsDropdown(std::move(args));
    dropdown->setObjectName(QStringLiteral("warehouseDropdown"));
    col->addWidget(dropdown);
    return cell;
}

QWidget *serialCell(OrderDeliverCubit *cubit, const OrderDeliverActionItem &line) {
    const AppLocalizations &t = AppLocalizations::current();
    if (!line.requiresAdditionalInformation()) return new QWidget;
    const QString serial = line.inputDetails.serialnumber;
    if (serial.isEmpty()) {
        auto *chip = new GlobalChipWidget({.backgroundColor = currentColorTheme().error,
                                           .foregroundColor = QColor(Qt::white),
                                           .child = GlobalChipWidget::textChild(t.required()),
                                           .dense = true});
        chip->setObjectName(QStringLiteral("serialRequired"));
        return chip;
    }
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel *label = plainLabel(serial, currentTextTheme().bodyMedium);
    label->setObjectName(QStringLiteral("serialnumber"));
    row->addWidget(label);
    if (line.isSelected()) {
        auto *edit = new GlobalFieldIconButton(
            {.icon = Icons::editOutline, .onPressed = [cubit, uid = line.itemUid()] {
                 cubit->onItemChanged(uid, OrderItemDeliverUpdate{std::nullopt, QString(), std::nullopt});
             }});
        edit->setObjectName(QStringLiteral("editSerialnumber"));
        row->addWidget(edit);
    }
    row->addStretch(1);
    return cell;
}

} // namespace

OrderDeliverTableHeaderWidget::OrderDeliverTableHeaderWidget(OrderDeliverCubit *cubit,
                                                             GlobalItemsActionDialogFocusManager *focus, QWidget *rows,
                                                             QWidget *parent)
    : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    header_ = new GlobalListHeaderWidget({.showSelectAll = true,
                                          .columns = headerColumns(),
                                          .onSelectAllToggle = [cubit] { cubit->onItemSelectionToggledAll(); },
                                          .allSelected = cubit->state().isAllSelected()});
    col->addWidget(header_);
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    QPointer<QWidget> rowsRef(rows);
    cubit->listen(this, [this, f, rowsRef](const OrderDeliverState &previous, const OrderDeliverState &state) {
        header_->setAllSelected(state.isAllSelected());
        if (previous.isAllSelected() == state.isAllSelected() || !f) return;
        if (state.isAllSelected()) {
            f->selectedActionInitialFocusNode()->requestFocusDelayed(20);
        } else if (!isInside(rowsRef, QApplication::focusWidget())) {
            f->focusFirstItem();
        }
    });
}

OrderDeliverQuantityInputCell::OrderDeliverQuantityInputCell(OrderDeliverCubit *cubit,
                                                             const OrderDeliverActionItem &line,
                                                             GlobalItemsActionDialogFocusManager *focus,
                                                             QWidget *parent)
    : QWidget(parent), cubit_(cubit), uid_(line.itemUid()) {
    const bool isReturn = line.item.quantityOrdered < 0;
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    GlobalListItemNumberFieldArgs args;
    args.value = line.inputDetails.quantity;
    args.allowDecimal = true;
    args.allowNegative = isReturn;
    args.forceNegative = isReturn;
    args.maxAmount = double(std::llabs(line.item.quantityReserved)) / 100.0;
    args.focusNode = focus ? focus->getItemFocusNode(uid_) : nullptr;
    args.onEnter = [f, this] {
        if (f) f->onFocusNext(this);
    };
    args.onChanged = [this](qint64 q) { onChanged(q); };
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    field_ = new GlobalListItemNumberFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("quantity"));
    col->addWidget(field_);
    setFixedHeight(48);
}

void OrderDeliverQuantityInputCell::onChanged(qint64 quantity) {
    QPointer<OrderDeliverQuantityInputCell> self(this);
    const auto apply = [self, quantity] {
        if (self) self->cubit_->onItemChanged(self->uid_, OrderItemDeliverUpdate{quantity, std::nullopt, std::nullopt});
    };
    const std::optional<OrderDeliverActionItem> line = cubit_->state().getItem(uid_);
    if (line && line->shouldWaitForMoreDigits(quantity)) {
        debouncer_.run(apply);
        return;
    }
    debouncer_.cancel();
    apply();
}

OrderDeliverTableRowsWidget::OrderDeliverTableRowsWidget(OrderDeliverCubit *cubit,
                                                         GlobalItemsActionDialogFocusManager *focus, QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    build();
    cubit_->listen(this, [this](const OrderDeliverState &previous, const OrderDeliverState &state) {
        if (previous.allItems != state.allItems || previous.hideFinishedItems != state.hideFinishedItems) build();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (focus_ && isInside(this, old) && !isInside(this, now)) focus_->onNoneFocused();
    });
}

void OrderDeliverTableRowsWidget::build() {
    const OrderDeliverState state = cubit_->state();
    QWidget *focused = QApplication::focusWidget();
    QString focusedUid;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
        if (isInside(it.value(), focused)) focusedUid = it.key();
    auto *col = static_cast<QVBoxLayout *>(layout());
    QHash<QString, QPointer<QWidget>> kept;
    QHash<QString, std::shared_ptr<const OrderDeliverActionItem>> made;
    int index = 0;
    bool refocus = false;
    for (const OrderDeliverActionItem &line : state.visibleItems()) {
        const QString uid = line.itemUid();
        QWidget *row = rows_.value(uid);
        const auto before = made_.value(uid);
        if (!row || !before || !(*before == line)) {
            if (row) {
                if (uid == focusedUid) refocus = true;
                col->removeWidget(row);
                row->hide();
                row->deleteLater();
            }
            row = makeRow(line, state);
        }
        col->removeWidget(row);
        col->insertWidget(index++, row);
        row->show();
        kept.insert(uid, row);
        made.insert(uid, std::make_shared<const OrderDeliverActionItem>(line));
    }
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
        if (kept.contains(it.key()) || !it.value()) continue;
        col->removeWidget(it.value());
        it.value()->hide();
        it.value()->deleteLater();
    }
    rows_ = std::move(kept);
    made_ = std::move(made);
    if (refocus && focus_)
        if (FocusNode *node = focus_->getItemFocusNode(focusedUid)) node->requestFocus();
}

QWidget *OrderDeliverTableRowsWidget::makeRow(const OrderDeliverActionItem &line, const OrderDeliverState &state) {
    const TextTheme text = currentTextTheme();
    const AppLocalizations &t = AppLocalizations::current();
    const QString uid = line.itemUid();
    FocusNode *node = line.isFinished() || !focus_ ? nullptr : focus_->getItemFocusNode(uid);

    QWidget *input = nullptr;
    if (line.isFinished()) {
        input = iconLabel(Icons::checkCircle, 24, QColor::fromRgba(handedOutGreen));
        input->setObjectName(QStringLiteral("handedOut"));
    } else if (line.isAllowed()) {
        input = new OrderDeliverQuantityInputCell(cubit_, line, focus_);
    } else {
        auto *info = new GlobalFieldIconButton({.icon = Icons::info, .onPressed = [this, item = line.item] {
                                                    UnallowedDeliverItemsDialog::open(this, {item});
                                                }});
        info->setObjectName(QStringLiteral("unallowedInfo"));
        if (node) node->attach(info);
        input = info;
    }
    auto *inputBox = new QWidget;
    auto *inputColumn = new QVBoxLayout(inputBox);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    inputColumn->addWidget(input, 0, Qt::AlignCenter);
    inputBox->setFixedHeight(48);

    const OrderItem &item = line.item;
    const QString deliveredText =
        pieces(item.quantityDelivered) + u' ' + t.outOf().toLower() + u' ' + pieces(item.quantityDelivered + item.quantityReserved);
    QLabel *delivered = plainLabel(deliveredText, text.bodyMedium);
    delivered->setObjectName(QStringLiteral("deliveredOf"));
    auto *cells = new GlobalTouchListItemBodyColumnsWidget(
        {column(C::input(), inputBox), column(C::delivered(), delivered),
         column(C::credited(), plainLabel(pieces(item.quantityCredited), text.bodyMedium)),
         column(C::image(), new GlobalImageWidget(item.coverImage.mainUrl, 44)),
         column(C::sku(), plainLabel(item.sku, text.bodyMedium)),
         column(C::description(), plainLabel(item.name, text.bodyMedium)),
         column(C::warehouse(), warehouseCell(cubit_, line, state)), column(C::serialnumber(), serialCell(cubit_, line)),
         column(C::price(), plainLabel(Price::fromInt(item.itemPrice).displayable(), text.bodyMedium))});

    auto shared = std::make_shared<OrderDeliverActionItem>(line);
    QPointer<GlobalItemsActionDialogFocusManager> f = focus_;
    const auto press = [this, f, uid, selected = line.isSelected()] {
        if (!selected && f) f->onFocusNext(this);
        cubit_->onItemSelectionToggled(uid);
    };
    auto *row = new GlobalItemsActionDialogActionItemWidget(
        {.isSelected = line.isSelected(),
         .isAllowed = line.isAllowed(),
         .isFinished = line.isFinished(),
         .onFocused = [f, shared] { if (f) f->onItemFocused(shared); },
         .onFocusNext = [f, this] { if (f) f->onFocusNext(this); },
         .onToggle = [this, uid] { cubit_->onItemSelectionToggled(uid); },
         .onTap = line.isAllowed() ? std::function<void()>(press) : std::function<void()>(),
         .child = cells});
    row->setObjectName(uid);
    // Up to the element above; Down on as marking does.
    KeyRouter &keys = KeyRouter::instance();
    keys.bind(row, {Qt::Key_Up}, [] {
        QWidget *from = QApplication::focusWidget();
        return from && moveFocusInDirection(from, FocusDirection::up) ? KeyResult::handled : KeyResult::ignored;
    });
    keys.bindAction(row, {Qt::Key_Down}, [f, this] {
        if (f) f->onFocusNext(this);
    });
    return row;
}

namespace {

struct DeliverSession {
    QPointer<GlobalItemsActionDialog> dialog;
    OrderDeliverCubit *cubit = nullptr;
    bool handedOut = false;
    std::optional<Order> handedOutOrder;
    bool closing = false;
};

void closeWith(const std::shared_ptr<DeliverSession> &session, std::optional<Order> order) {
    if (!session->dialog) return;
    Route *route = session->dialog->route();
    if (!route) return;
    route->pop(order ? std::any(*order) : std::any());
}

QCoro::Task<> onClose(std::shared_ptr<DeliverSession> session) {
    if (session->closing || !session->dialog) co_return;
    session->closing = true;
    if (session->cubit->isAnySelected()) {
        const AppLocalizations &t = AppLocalizations::current();
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = t.dialogCloseConfirmationText(t.extradition().toLower());
        QWidget *from = session->dialog;
        const std::optional<bool> answer = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::close, std::move(args));
        if (!session->dialog) co_return;
        session->closing = false;
        if (answer != true) co_return;
    }
    session->closing = false;
    const AsyncData<Order> order = session->cubit->state().order;
    closeWith(session, order.data);
}

// The overlay while a write runs; each outcome once, as it arrives.
void react(const std::shared_ptr<DeliverSession> &session, const OrderDeliverState &previous,
           const OrderDeliverState &state) {
    GlobalItemsActionDialog *dialog = session->dialog;
    if (!dialog) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog);
    const AppLocalizations &t = AppLocalizations::current();
    const auto failed = [&](const std::optional<QString> &error) {
        if (overlay) overlay->hide();
        const QString text = error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? t.somethingWentWrong() : text);
    };
    if (previous.deliverySubmissionState != state.deliverySubmissionState) {
        const auto &s = state.deliverySubmissionState;
        if (s.isInProgress()) {
            if (overlay) overlay->show();
        } else if (s.isComplete()) {
            if (overlay) overlay->hide();
            GlobalBanner::showSuccessBanner(t.orderHandlingOrderDeliverySubmissionSuccessfulText(int(s.data.value_or(0))));
            session->handedOut = true;
            session->handedOutOrder = state.order.data;
            closeWith(session, state.order.data);
            return;
        } else if (s.isError()) {
            failed(s.error);
        } else if (previous.deliverySubmissionState.isInProgress() && overlay) {
            overlay->hide();
        }
    }
    if (previous.saveWarehouseChangesState != state.saveWarehouseChangesState) {
        const auto &s = state.saveWarehouseChangesState;
        if (s.isInProgress()) {
            if (overlay) overlay->show();
        } else if (s.isComplete()) {
            if (overlay) overlay->hide();
            GlobalBanner::showSuccessBanner(t.orderHandlingOrderDeliveryWarehouseChangesSavedText());
            closeWith(session, state.order.data);
        } else if (s.isError()) {
            failed(s.error);
        }
    }
}

// Outside the coroutine: g++ 12 cannot take a braced list inside one.
QVariantMap offerArgs(const Order &order) {
    return {{QStringLiteral("orderUid"), order.orderUid}, {QStringLiteral("storeUid"), order.storeUid}};
}

} // namespace

QCoro::Task<std::optional<Order>> OrderDeliverDialog::open(QWidget *from, Order order,
                                                           std::optional<QString> deliveryUid) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    QPointer<QWidget> caller(from);
    Repositories &repositories = scope->repositories();
    auto session = std::make_shared<DeliverSession>();
    auto *cubit = new OrderDeliverCubit(std::move(deliveryUid), repositories.orderRepository(), order.orderUid,
                                        repositories.stockRepository(), order.storeUid, scope->deviceManager());
    session->cubit = cubit;
    const AppLocalizations &t = AppLocalizations::current();

    GlobalItemsActionDialogArgs args;
    args.title = t.extradition();
    args.onClose = [session] { onClose(session); };
    args.createFocusManager = [](QWidget *, const GlobalItemsActionDialogFocusManager::Lines &lines) {
        auto *focus = new OrderDeliverFocusManager;
        focus->init(lines);
        return static_cast<GlobalItemsActionDialogFocusManager *>(focus);
    };
    args.topBuilder = [session, cubit, number = order.orderNumber,
                       name = order.customerAddress.displayName](QWidget *) -> QWidget * {
        const OrderDeliverState &s = cubit->state();
        const int finished = s.finishedItemsCount();
        GlobalItemsActionDialogFocusManager *focus = session->dialog ? session->dialog->focusManager() : nullptr;
        GlobalItemsActionDialogHideFinished hide;
        hide.label = AppLocalizations::current().hideDeliveredItemsCount(finished);
        hide.isVisible = finished >= 1;
        hide.value = s.hideFinishedItems;
        hide.count = finished;
        QPointer<GlobalItemsActionDialogFocusManager> f(focus);
        hide.onToggle = [cubit, f] {
            if (f) f->onNoneFocused();
            cubit->onToggleHideAllFinishedItems();
        };
        hide.focusNode = focus ? focus->hideFinishedFocusNode() : nullptr;
        hide.onFocused = [f] {
            if (f) f->onNoneFocused();
        };
        return GlobalItemsActionDialogTopWidget::saleOrder(name, number, {.hideFinished = hide});
    };
    args.childBuilder = [cubit](QWidget *, GlobalItemsActionDialogFocusManager *focus) -> QWidget * {
        auto *rows = new OrderDeliverTableRowsWidget(cubit, focus);
        return globalItemsActionDialogTableSection(new OrderDeliverTableHeaderWidget(cubit, focus, rows), rows, focus);
    };
    args.selectedActionsBuilder = [cubit](QWidget *, std::function<void()> submit) {
        const AppLocalizations &tt = AppLocalizations::current();
        const OrderDeliverState &s = cubit->state();
        QWidget *button = nullptr;
        if (!s.isAnySelected() && s.isAnyWarehouseChanged()) {
            button = new GlobalButtonPrimary(
                {.label = tt.save(), .onPressed = [cubit] { cubit->onSaveWarehouseChanges(); }, .fixedWidth = 280});
            button->setObjectName(QStringLiteral("orderDeliverSave"));
        } else {
            button = new GlobalButtonPrimary({.label = tt.deliver(), .onPressed = submit, .fixedWidth = 280});
            button->setObjectName(QStringLiteral("orderDeliverSubmit"));
        }
        return QList<QWidget *>{button};
    };
    auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
    session->dialog = dialog;
    cubit->listen(dialog, [session](const OrderDeliverState &previous, const OrderDeliverState &state) {
        react(session, previous, state);
    });
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });

    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName));
    if (!route) co_return std::nullopt;
    std::optional<Order> result = co_await RouteHost::awaitResult<Order>(route);
    // Service cases of the order may be handed out too; the service area registers the offer,
    // which shows nothing when no case can be handed out (and no placeholder stands in for it).
    const QString offer = QString::fromLatin1(offerServiceOrderHandOutName);
    if (session->handedOut && caller && AppViewRegistry::instance().hasDialog(offer)) {
        const Order handedOut = session->handedOutOrder.value_or(order);
        co_await AppViewRegistry::instance().openDialog(caller, offer, AppLocalizations::current().extradition(),
                                                        offerArgs(handedOut));
    }
    co_return result;
}

QString UnallowedDeliverItemsDialog::canBeDeliveredText(const OrderItem &item) {
    const AppLocalizations &t = AppLocalizations::current();
    if (item.hasReceipt() && item.allowDelivery != AllowDeliveryENUM::no && item.allowDeliveryFromDate)
        return t.fromAndIncluding() + u' ' + DateTimeX::toUserFacedTime(item.allowDeliveryFromDate, true);
    return t.no();
}

QCoro::Task<> UnallowedDeliverItemsDialog::open(QWidget *from, QList<OrderItem> items) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const auto columns = [](QList<QWidget *> cells) {
        return new GlobalTouchListItemBodyColumnsWidget(
            {column(columnFlex(2), cells[0]), column(columnFlex(4), cells[1]), column(columnFlex(2), cells[2]),
             column(columnFlex(3), cells[3])});
    };
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new GlobalListHeaderWidget(
        {.columns = columns({headerLabel(t.sku()), headerLabel(t.description()),
                             headerLabel(t.paid()), headerLabel(t.canBeDelivered())})}));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(500);
    auto *inner = new QWidget;
    auto *rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const OrderItem &item : items) {
        const bool datePart = item.hasReceipt() && item.allowDelivery != AllowDeliveryENUM::no && item.allowDeliveryFromDate;
        QWidget *when = nullptr;
        if (datePart) {
            auto *w = new QWidget;
            auto *row = new QHBoxLayout(w);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(4);
            row->addWidget(plainLabel(t.fromAndIncluding(), text.bodyMedium));
            row->addWidget(plainLabel(DateTimeX::toUserFacedTime(item.allowDeliveryFromDate, true), text.bodyMedium.withWeight(600)));
            row->addStretch(1);
            when = w;
        } else {
            when = plainLabel(t.no(), text.bodyMedium);
        }
        when->setObjectName(QStringLiteral("canBeDelivered"));
        QLabel *paid = plainLabel(item.hasReceipt() ? t.yes() : t.no(), text.bodyMedium);
        paid->setObjectName(QStringLiteral("paid"));
        auto *line = columns({plainLabel(item.sku, text.bodyMedium), plainLabel(item.name, text.bodyMedium), paid, when});
        line->setMinimumHeight(48);
        rows->addWidget(line);
    }
    rows->addStretch(1);
    scroll->setWidget(inner);
    col->addWidget(scroll);
    GlobalDialogArgs args;
    args.title = t.canNotBeDelivered();
    args.dialogType = GlobalDialogType::info;
    args.width = 700;
    args.child = body;
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)), QString::fromLatin1(routeName));
}

} // namespace palvik
