// The credit dialog, its table and the unallowed lines dialog.
#include "features/orders/order_credit/order_credit_dialog.h"

#include "app/app_scope.h"
#include "auth/confirm_password/confirm_password_dialog.h"
#include "core/api_number_helpers.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/dropdowns/reason_dropdown_widget.h"
#include "core/ui/dropdowns/warehouse_access_dropdown_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_form.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/form_validator.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "data/repository/repositories.h"
#include "features/orders/order_credit/order_credit_cubit.h"
#include "features/orders/order_services.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <any>

namespace palvik {

namespace OrderCreditTableColumnConfig {
ListColumnConfig input() { return columnWidth(70).centered(); }
ListColumnConfig price() { return columnFlex(1).centeredRight(); }
ListColumnConfig sku() { return columnFlex(2).centeredLeft(); }
ListColumnConfig serialnumber() { return columnFlex(2).centeredLeft(); }
ListColumnConfig description() { return columnFlex(4).centeredLeft(); }
} // namespace OrderCreditTableColumnConfig

namespace {

namespace CC = OrderCreditTableColumnConfig;

constexpr QRgb creditedGreen = 0xFF089F3F;

QWidget *creditHeaderLabel(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

bool insideOf(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

// Units: whole numbers without decimals.
QString units(qint64 hundredths) { return formatDisplayNumber(parseNumberFromApi(hundredths)); }

QWidget *creditColumn(const ListColumnConfig &config, QWidget *child) {
    return GlobalListItemBodyColumnWidget::of(config, child);
}

GlobalTouchListItemBodyColumnsWidget *creditHeaderColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalTouchListItemBodyColumnsWidget(
        {creditColumn(CC::input(), creditHeaderLabel(t.quantity())),
         creditColumn(CC::input(), creditHeaderLabel(t.credited())),
         creditColumn(CC::input(), creditHeaderLabel(t.deliveredOut())),
         creditColumn(CC::input(), creditHeaderLabel(t.image())), creditColumn(CC::sku(), creditHeaderLabel(t.sku())),
         creditColumn(CC::description(), creditHeaderLabel(t.description())),
         creditColumn(CC::serialnumber(), creditHeaderLabel(t.serialnumber())),
         creditColumn(CC::price(), creditHeaderLabel(t.price()))});
}

QWidget *creditSerialCell(const OrderCreditActionItem &line) {
    if (line.item.isSerialnumberRequiredInCredit() && line.inputDetails.serialnumber.isEmpty()) {
        auto *chip = new GlobalChipWidget({.backgroundColor = currentColorTheme().error,
                                           .foregroundColor = QColor(Qt::white),
                                           .child = GlobalChipWidget::textChild(AppLocalizations::current().required()),
                                           .dense = true});
        chip->setObjectName(QStringLiteral("serialRequired"));
        return chip;
    }
    QLabel *label = plainLabel(line.inputDetails.serialnumber, currentTextTheme().bodyMedium);
    label->setWordWrap(true);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2);
    label->setObjectName(QStringLiteral("serialnumber"));
    return label;
}

QWidget *creditPriceCell(const OrderItem &item) {
    const TextTheme text = currentTextTheme();
    // Cut, not rounded, to whole minor units.
    const qint64 linePrice = item.quantityOrdered * item.itemPrice / 100;
    QLabel *price = plainLabel(Price::fromInt(linePrice).displayable(), text.bodyMedium);
    price->setObjectName(QStringLiteral("linePrice"));
    if (item.totalDiscountAmount == 0) return price;
    QFont f = price->font();
    f.setStrikeOut(true);
    price->setFont(f);
    auto *cell = new QWidget;
    auto *col = new QVBoxLayout(cell);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    const QColor green = QColor::fromRgba(creditedGreen);
    col->addWidget(price, 0, Qt::AlignRight);
    col->addWidget(plainLabel(item.discountPrefix() + u' ' + Price::fromInt(item.totalDiscountAmount).displayable(),
                              text.bodySmall.withColor(green)),
                   0, Qt::AlignRight);
    col->addWidget(plainLabel(Price::fromInt(item.totalPrice).displayable(), text.bodyMedium), 0, Qt::AlignRight);
    return cell;
}

// One entry per credit order already made for the line, under the credited column.
QWidget *alreadyCreditedOrders(QWidget *owner, const OrderItem &item, const QList<Order> &orders) {
    if (orders.isEmpty()) return nullptr;
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("alreadyCreditedOrders"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(70, 0, 0, 4);
    col->setSpacing(2);
    for (const Order &o : orders) {
        auto *entry = new QWidget;
        entry->setObjectName(QStringLiteral("creditedOrder"));
        auto *row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        const std::optional<OrderItem> creditLine = o.getOrderItemCreditLinkedTo(item.orderItemUid);
        QLabel *quantity = plainLabel(units(std::llabs(creditLine ? creditLine->quantityOrdered : 0)), text.bodyMedium);
        quantity->setFixedWidth(70);
        quantity->setAlignment(Qt::AlignCenter);
        row->addWidget(quantity);
        QPointer<QWidget> from(owner);
        auto *number = new GlobalButtonText({.label = o.orderNumber, .onPressed = [from, o] {
                                                 if (!from) return;
                                                 OrderDetailsOpenOptions options;
                                                 options.viewMode = true;
                                                 onOpenOrderDetailsDialog(from, o, options);
                                             }});
        number->setObjectName(QStringLiteral("creditOrderNumber"));
        row->addWidget(number);
        row->addWidget(new GlobalTouchOrderStateChipWidget(o.orderState, o.orderNumber, false, true));
        if (o.isSettled() && o.settledAt) {
            const QString settled = QStringLiteral(" (") + DateTimeX::toUserFacedTime(o.settledAt) + u' ' +
                                    t.outOf().toLower() + u' ' + o.tenantUserDisplayName + u')';
            QLabel *when = plainLabel(settled, text.bodySmall);
            when->setObjectName(QStringLiteral("settledAt"));
            row->addWidget(when);
        }
        row->addStretch(1);
        col->addWidget(entry);
    }
    return box;
}

} // namespace

OrderCreditTableHeaderWidget::OrderCreditTableHeaderWidget(OrderCreditCubit *cubit,
                                                           GlobalItemsActionDialogFocusManager *focus, QWidget *rows,
                                                           QWidget *parent)
    : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    header_ = new GlobalListHeaderWidget({.showSelectAll = true,
                                          .columns = creditHeaderColumns(),
                                          .onSelectAllToggle = [cubit] { cubit->onItemSelectionToggledAll(); },
                                          .allSelected = cubit->state().isAllSelected()});
    col->addWidget(header_);
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    QPointer<QWidget> rowsRef(rows);
    cubit->listen(this, [this, f, rowsRef](const OrderCreditState &previous, const OrderCreditState &state) {
        header_->setAllSelected(state.isAllSelected());
        if (previous.isAllSelected() == state.isAllSelected() || !f) return;
        if (state.isAllSelected()) {
            f->selectedActionInitialFocusNode()->requestFocusDelayed(20);
        } else if (!insideOf(rowsRef, QApplication::focusWidget())) {
            f->focusFirstItem();
        }
    });
}

OrderCreditQuantityInputCell::OrderCreditQuantityInputCell(OrderCreditCubit *cubit, const OrderCreditActionItem &line,
                                                           GlobalItemsActionDialogFocusManager *focus, QWidget *parent)
    : QWidget(parent) {
    const bool negative = line.item.quantityOrdered < 0;
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    GlobalListItemNumberFieldArgs args;
    args.value = line.inputDetails.quantity;
    args.allowDecimal = true;
    args.allowNegative = negative;
    args.forceNegative = negative;
    args.maxAmount = double(std::llabs(line.quantityUnfinished())) / 100.0;
    args.focusNode = focus ? focus->getItemFocusNode(line.itemUid()) : nullptr;
    args.onEnter = [f, this] {
        if (f) f->onFocusNext(this);
    };
    args.onChanged = [cubit, uid = line.itemUid()](qint64 q) { cubit->onItemChanged(uid, OrderItemCreditUpdate{q}); };
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    field_ = new GlobalListItemNumberFieldWidget(std::move(args));
    field_->setObjectName(QStringLiteral("quantity"));
    col->addWidget(field_);
    setFixedHeight(48);
}

OrderCreditTableRowsWidget::OrderCreditTableRowsWidget(OrderCreditCubit *cubit, GlobalItemsActionDialogFocusManager *focus,
                                                       QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    build();
    cubit_->listen(this, [this](const OrderCreditState &previous, const OrderCreditState &state) {
        if (previous.allItems != state.allItems || previous.hideFinishedItems != state.hideFinishedItems ||
            previous.alreadyCreditedOrderItemsOrders != state.alreadyCreditedOrderItemsOrders)
            build();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (focus_ && insideOf(this, old) && !insideOf(this, now)) focus_->onNoneFocused();
    });
}

void OrderCreditTableRowsWidget::build() {
    const OrderCreditState state = cubit_->state();
    QWidget *focused = QApplication::focusWidget();
    QString focusedUid;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
        if (insideOf(it.value(), focused)) focusedUid = it.key();
    auto *col = static_cast<QVBoxLayout *>(layout());
    QHash<QString, QPointer<QWidget>> kept;
    decltype(made_) made;
    int index = 0;
    bool refocus = false;
    for (const OrderCreditActionItem &line : state.visibleItems()) {
        const QString uid = line.itemUid();
        auto shown = std::make_shared<const std::pair<OrderCreditActionItem, QList<Order>>>(
            line, state.getAlreadyCreditedOrdersForOrderItem(line.item));
        QWidget *row = rows_.value(uid);
        const auto before = made_.value(uid);
        if (!row || !before || !(*before == *shown)) {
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
        made.insert(uid, shown);
    }
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it) {
        if (kept.contains(it.key()) || !it.value()) continue;
        col->removeWidget(it.value());
        it.value()->hide();
        it.value()->deleteLater();
    }
    rows_ = std::move(kept);
    made_ = std::move(made);
    if (refocus && focus_) {
        // A row that became done (credited by a submit) takes no focus: the first open row does.
        const std::optional<OrderCreditActionItem> line = state.getItem(focusedUid);
        FocusNode *node = line && !line->isFinished() ? focus_->getItemFocusNode(focusedUid) : nullptr;
        if (node) node->requestFocus();
        else focus_->focusFirstItem();
    }
}

QWidget *OrderCreditTableRowsWidget::makeRow(const OrderCreditActionItem &line, const OrderCreditState &state) {
    const TextTheme text = currentTextTheme();
    const AppLocalizations &t = AppLocalizations::current();
    const QString uid = line.itemUid();
    FocusNode *node = line.isFinished() || !focus_ ? nullptr : focus_->getItemFocusNode(uid);

    QWidget *input = nullptr;
    if (line.isFinished()) {
        input = iconLabel(Icons::checkCircle, 24, QColor::fromRgba(creditedGreen));
        input->setObjectName(QStringLiteral("credited"));
    } else if (line.isAllowed()) {
        input = new OrderCreditQuantityInputCell(cubit_, line, focus_);
    } else {
        auto *info = new GlobalFieldIconButton({.icon = Icons::info, .onPressed = [this, item = line.item] {
                                                    UnallowedCreditItemsDialog::open(this, {item});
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
    QLabel *credited = plainLabel(units(item.quantityCredited) + u' ' + t.outOf().toLower() + u' ' + units(item.quantityOrdered),
                                  text.bodyMedium);
    credited->setObjectName(QStringLiteral("creditedOf"));
    const int imageSize = int(48 * devicePixelRatioF()) - 4;
    auto *cells = new GlobalTouchListItemBodyColumnsWidget(
        {creditColumn(CC::input(), inputBox), creditColumn(CC::input(), credited),
         creditColumn(CC::input(), plainLabel(units(item.quantityDelivered), text.bodyMedium)),
         creditColumn(CC::input(), new GlobalImageWidget(item.coverImage.mainUrl, imageSize)),
         creditColumn(CC::sku(), plainLabel(item.sku, text.bodyMedium)),
         creditColumn(CC::description(), plainLabel(item.name, text.bodyMedium)),
         creditColumn(CC::serialnumber(), creditSerialCell(line)), creditColumn(CC::price(), creditPriceCell(item))});

    QWidget *body = cells;
    if (QWidget *entries = alreadyCreditedOrders(this, item, state.getAlreadyCreditedOrdersForOrderItem(item))) {
        body = new QWidget;
        auto *col = new QVBoxLayout(body);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        col->addWidget(cells);
        col->addWidget(entries);
    }

    auto shared = std::make_shared<OrderCreditActionItem>(line);
    QPointer<GlobalItemsActionDialogFocusManager> f = focus_;
    const auto press = [this, f, uid, selected = line.isSelected()] {
        if (!selected && f) f->onFocusNext(this);
        cubit_->onItemSelectionToggled(uid);
    };
    auto *row = new GlobalItemsActionDialogActionItemWidget(
        {.isSelected = line.isSelected(),
         .isAllowed = line.isAllowed(),
         .isFinished = line.isFinished(),
         .onFocused = [f, shared] { if (f && !shared->isFinished()) f->onItemFocused(shared); },
         .onFocusNext = [f, this] { if (f) f->onFocusNext(this); },
         .onToggle = [this, uid] { cubit_->onItemSelectionToggled(uid); },
         .onTap = line.isAllowed() ? std::function<void()>(press) : std::function<void()>(),
         .child = body});
    row->setObjectName(uid);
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

struct CreditSession {
    QPointer<GlobalItemsActionDialog> dialog;
    OrderCreditCubit *cubit = nullptr;
    bool closing = false;
    // The PIN step of a submit is running: a second submit waits for nothing and asks nothing.
    bool confirming = false;
};

void closeCreditWith(const std::shared_ptr<CreditSession> &session, std::optional<Order> order) {
    if (!session->dialog) return;
    Route *route = session->dialog->route();
    if (!route) return;
    route->pop(order ? std::any(*order) : std::any());
}

QCoro::Task<> onCloseCredit(std::shared_ptr<CreditSession> session) {
    if (session->closing || !session->dialog) co_return;
    if (session->cubit->state().isAnySelected()) {
        session->closing = true;
        const AppLocalizations &t = AppLocalizations::current();
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = t.dialogCloseConfirmationText(t.returnOrExchange().toLower());
        QWidget *from = session->dialog;
        const std::optional<bool> answer =
            co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::close, std::move(args));
        if (!session->dialog) co_return;
        session->closing = false;
        if (answer != true) co_return;
    }
    // A credit order with lines already on it goes to the caller, never left behind unseen; an
    // empty one is removed first.
    session->closing = true;
    auto closing = session->cubit->onClosing();
    const std::optional<Order> left = co_await std::move(closing);
    if (!session->dialog) co_return;
    session->closing = false;
    closeCreditWith(session, left);
}

// Form, PIN, form again, then the credit.
QCoro::Task<> submitCredit(std::shared_ptr<CreditSession> session) {
    if (!session->dialog || session->confirming || session->cubit->isSubmitting()) co_return;
    if (!session->dialog->validate()) co_return;
    session->confirming = true;
    QWidget *from = session->dialog;
    const bool confirmed = co_await onConfirmPassword(from, true);
    session->confirming = false;
    if (!session->dialog || !confirmed || !session->dialog->route()) co_return;
    if (!session->dialog->validate()) co_return;
    session->cubit->onSubmitted();
}

void reactToCredit(const std::shared_ptr<CreditSession> &session, const OrderCreditState &previous,
                   const OrderCreditState &state) {
    GlobalItemsActionDialog *dialog = session->dialog;
    if (!dialog || previous.createCreditOrderState == state.createCreditOrderState) return;
    GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog);
    const auto &s = state.createCreditOrderState;
    if (s.isInProgress()) {
        if (overlay) overlay->show();
    } else if (s.isComplete()) {
        if (overlay) overlay->hide();
        closeCreditWith(session, s.data);
    } else if (s.isError()) {
        if (overlay) overlay->hide();
        const QString text = s.error.value_or(QString());
        GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
    } else if (previous.createCreditOrderState.isInProgress() && overlay) {
        overlay->hide();
    }
}

// The reasons and, where the chosen one asks for it, the reference; it follows the holder,
// so a new reason gives a fresh reference field while the focus is in this section.
class CreditReasonSection final : public QWidget {
public:
    explicit CreditReasonSection(OrderCreditCubit *cubit) : cubit_(cubit) {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        build();
        cubit_->listen(this, [this](const OrderCreditState &previous, const OrderCreditState &state) {
            if (previous.creditReasons != state.creditReasons ||
                previous.requireReasonReference() != state.requireReasonReference() ||
                previous.selectedReturnReason != state.selectedReturnReason)
                build();
        });
    }

private:
    void build() {
        auto *row = static_cast<QHBoxLayout *>(layout());
        while (QLayoutItem *item = row->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        const OrderCreditState &s = cubit_->state();
        const AppLocalizations &t = AppLocalizations::current();
        if (s.creditReasons.isInProgress()) {
            row->addWidget(new GlobalWorkingIndicatorWidget(24));
        } else if (s.creditReasons.isError()) {
            auto *error = new GlobalErrorWidget(
                {.message = t.orderCreditSelectWarehouseAndReasonSectionUnableToGetReasonsError(), .subtitle = s.creditReasons.error});
            error->setObjectName(QStringLiteral("reasonsError"));
            row->addWidget(error);
        } else if (s.creditReasons.data && !s.creditReasons.data->isEmpty()) {
            ReasonDropdownArgs args;
            args.items = *s.creditReasons.data;
            args.reasonType = ReasonTypeENUM::return_;
            // A credit goes without a reason when none is chosen.
            args.isRequired = false;
            if (s.selectedReturnReason) args.selectedReasonCode = s.selectedReturnReason->code;
            args.width = 280;
            args.onChanged = [cubit = cubit_](const std::optional<Reason> &r) { cubit->onReturnReasonChanged(r); };
            auto *reasons = new ReasonDropdownWidget(std::move(args));
            reasons->setObjectName(QStringLiteral("returnReason"));
            row->addWidget(reasons);
        }
        if (s.requireReasonReference()) {
            GlobalTextFieldArgs args;
            args.label = requiredFieldLabel(t.reference(), true);
            args.initialValue = s.reasonReference.value_or(QString());
            args.required = true;
            args.requiredErrorText = t.fieldIsRequired();
            args.onChanged = [cubit = cubit_](const QString &text) { cubit->onReturnReasonReferenceChanged(text); };
            auto *reference = new GlobalTextFieldWidget(std::move(args));
            reference->setObjectName(QStringLiteral("reasonReference"));
            reference->setFixedWidth(280);
            row->addWidget(reference);
        }
    }

    OrderCreditCubit *cubit_;
};

} // namespace

QCoro::Task<std::optional<Order>> OrderCreditDialog::open(QWidget *from, Order order) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    Repositories &repositories = scope->repositories();
    auto session = std::make_shared<CreditSession>();
    auto *cubit = new OrderCreditCubit(repositories.orderRepository(), order.orderUid, repositories.reasonsRepository(),
                                       order.storeUid, repositories.warehouseRepository(), scope->deviceManager());
    session->cubit = cubit;
    const AppLocalizations &t = AppLocalizations::current();

    GlobalItemsActionDialogArgs args;
    args.title = t.returnOrExchange();
    args.onClose = [session] { onCloseCredit(session); };
    args.createFocusManager = [](QWidget *, const GlobalItemsActionDialogFocusManager::Lines &lines) {
        auto *focus = new OrderCreditFocusManager;
        focus->init(lines);
        return static_cast<GlobalItemsActionDialogFocusManager *>(focus);
    };
    args.topBuilder = [session, cubit, number = order.orderNumber,
                       name = order.customerAddress.displayName](QWidget *) -> QWidget * {
        const OrderCreditState &s = cubit->state();
        const int finished = s.finishedItemsCount();
        GlobalItemsActionDialogFocusManager *focus = session->dialog ? session->dialog->focusManager() : nullptr;
        GlobalItemsActionDialogHideFinished hide;
        hide.label = AppLocalizations::current().hideCreditedItemsCount(finished);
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
        auto *rows = new OrderCreditTableRowsWidget(cubit, focus);
        return globalItemsActionDialogTableSection(new OrderCreditTableHeaderWidget(cubit, focus, rows), rows, focus);
    };
    args.selectedActionsBuilder = [cubit](QWidget *, std::function<void()> submit) {
        const AppLocalizations &tt = AppLocalizations::current();
        const OrderCreditState &s = cubit->state();
        WarehouseAccessDropdownArgs w;
        w.items = s.warehouses;
        if (s.selectedWarehouse) w.selectedWarehouseUid = s.selectedWarehouse->warehouseUid;
        w.width = 280;
        w.onChanged = [cubit](const std::optional<WarehouseAccess> &chosen) { cubit->onWarehouseChanged(chosen); };
        auto *warehouse = new WarehouseAccessDropdownWidget(std::move(w));
        warehouse->setObjectName(QStringLiteral("returnWarehouse"));
        // Asked for by a serial number that needs it: say so at once.
        if (s.warehouseMissing) warehouse->validate();
        auto *button = new GlobalButtonPrimary(
            {.label = tt.orderCreditDialogConfirmButton(), .onPressed = submit, .shortcutHint = QStringLiteral("Ctrl+Enter")});
        button->setObjectName(QStringLiteral("orderCreditSubmit"));
        return QList<QWidget *>{warehouse, new CreditReasonSection(cubit), button};
    };
    args.submitSequence = [session](QWidget *) { submitCredit(session); };
    auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
    session->dialog = dialog;
    cubit->listen(dialog, [session](const OrderCreditState &previous, const OrderCreditState &state) {
        reactToCredit(session, previous, state);
    });
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });

    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName));
    if (!route) co_return std::nullopt;
    std::optional<Order> result = co_await RouteHost::awaitResult<Order>(route);
    co_return result;
}

QCoro::Task<> UnallowedCreditItemsDialog::open(QWidget *from, QList<OrderItem> items) {
    const AppLocalizations &t = AppLocalizations::current();
    const TextTheme text = currentTextTheme();
    const auto columns = [](QList<QWidget *> cells) {
        return new GlobalTouchListItemBodyColumnsWidget({creditColumn(columnFlex(2), cells[0]),
                                                         creditColumn(columnFlex(4), cells[1]),
                                                         creditColumn(columnFlex(3), cells[2])});
    };
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new GlobalListHeaderWidget({.columns = columns({creditHeaderLabel(t.sku()), creditHeaderLabel(t.description()),
                                                                   creditHeaderLabel(t.canBeCredited())})}));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(500);
    auto *inner = new QWidget;
    auto *rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const OrderItem &item : items) {
        QLabel *no = plainLabel(t.no(), text.bodyMedium);
        no->setObjectName(QStringLiteral("canBeCredited"));
        auto *line = columns({plainLabel(item.sku, text.bodyMedium), plainLabel(item.name, text.bodyMedium), no});
        line->setMinimumHeight(48);
        rows->addWidget(line);
    }
    rows->addStretch(1);
    scroll->setWidget(inner);
    col->addWidget(scroll);
    GlobalDialogArgs args;
    args.title = t.canNotBeCredited();
    args.dialogType = GlobalDialogType::info;
    args.width = 700;
    args.child = body;
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(args)), QString::fromLatin1(routeName));
}

} // namespace palvik
