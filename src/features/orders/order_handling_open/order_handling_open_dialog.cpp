// The order handling dialog, its table and sections, and the shipping labels dialog.
#include "features/orders/order_handling_open/order_handling_open_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "app/device_manager.h"
#include "core/app_exception.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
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
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_field_icon_button.h"
#include "core/ui/global_image_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/global_phone_number_input_widget.h"
#include "core/ui/global_popover.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_touch_order_state_chip_widget.h"
#include "core/ui/items_action/global_items_action_dialog.h"
#include "core/ui/items_action/global_items_action_dialog_action_item_widget.h"
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/models/device/device_info.h"
#include "data/repository/repositories.h"
#include "features/notifications/notification_services.h"
#include "features/orders/order_handling_open/order_handling_open_cubit.h"
#include "features/orders/order_services.h"
#include "features/printer/future_printer_dropdown_widget.h"
#include "features/printer/global_print_action_button.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <any>
#include <cstdlib>

namespace palvik {

namespace OrderHandlingOpenTableColumnConfig {
ListColumnConfig input() { return columnWidth(70).centered(); }
ListColumnConfig image() { return columnWidth(70).centered(); }
ListColumnConfig item() { return columnFlex(4).centeredLeft(); }
ListColumnConfig warehouse() { return columnFlex(4).centeredLeft(); }
ListColumnConfig serialnumber() { return columnFlex(2).centeredLeft(); }
ListColumnConfig price() { return columnFlex(1).centeredRight(); }
} // namespace OrderHandlingOpenTableColumnConfig

namespace {

namespace C = OrderHandlingOpenTableColumnConfig;

constexpr QRgb finishedGreen = 0xFF089F3F;
constexpr QRgb changedWarehouseRed = 0xFFD5110F;
constexpr QRgb noteBrown = 0xFF8F6600;
constexpr QRgb requiredBackground = 0xFFF7E8D3;
constexpr char32_t noteIcon = 0xE26C;

bool isInside(const QWidget *area, const QWidget *w) { return area && w && (w == area || area->isAncestorOf(w)); }

QWidget *column(const ListColumnConfig &config, QWidget *child) { return GlobalListItemBodyColumnWidget::of(config, child); }

QWidget *headerLabel(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

GlobalTouchListItemBodyColumnsWidget *headerColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalTouchListItemBodyColumnsWidget(
        {column(C::input(), headerLabel(t.quantity())), column(C::image(), headerLabel(t.image())),
         column(C::item(), headerLabel(t.item())), column(C::warehouse(), headerLabel(t.fromWarehouse())),
         column(C::serialnumber(), headerLabel(t.serialnumber())), column(C::price(), headerLabel(t.price()))});
}

std::optional<HandlingStateENUM> handlingStateOf(const OrderHandlingOpenState &s) {
    const std::optional<OrderHandling> h = s.orderHandling();
    if (!h) return std::nullopt;
    return h->state;
}

QWidget *itemCell(const OrderItem &item) {
    const TextTheme text = currentTextTheme();
    auto *cell = new QWidget;
    auto *col = new QVBoxLayout(cell);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    QLabel *name = plainLabel(item.name, text.bodyMedium);
    name->setWordWrap(true);
    name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
    col->addWidget(name);
    QLabel *sku = plainLabel(item.sku, text.bodySmall.withColor(currentColorTheme().secondaryText));
    sku->setObjectName(QStringLiteral("sku"));
    col->addWidget(sku);
    if (!item.note.isEmpty()) {
        auto *noteRow = new QWidget;
        auto *row = new QHBoxLayout(noteRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        const QColor brown = QColor::fromRgba(noteBrown);
        row->addWidget(iconLabel(noteIcon, 16, brown));
        QLabel *note = plainLabel(item.note, text.bodySmall.withColor(brown));
        note->setObjectName(QStringLiteral("note"));
        note->setText(note->fontMetrics().elidedText(item.note, Qt::ElideRight, 260));
        row->addWidget(note, 1);
        col->addWidget(noteRow);
    }
    return cell;
}

QWidget *warehouseCell(OrderHandlingOpenCubit *cubit, const OrderHandlingOpenActionItem &line,
                       const OrderHandlingOpenState &state) {
    const TextTheme text = currentTextTheme();
    if (!line.item.isDeliverable()) return new QWidget;
    if (!line.isAllowed() || !line.isSelected()) {
        QLabel *own = plainLabel(line.item.warehouseName, text.bodyMedium);
        own->setObjectName(QStringLiteral("warehouseName"));
        return own;
    }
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

QWidget *textChip(const QString &text, QColor foreground, QColor background, const QString &name) {
    auto *chip = new GlobalChipWidget({.backgroundColor = background,
                                       .foregroundColor = foreground,
                                       .child = GlobalChipWidget::textChild(text),
                                       .dense = true});
    chip->setObjectName(name);
    return chip;
}

QWidget *serialCell(OrderHandlingOpenCubit *cubit, const OrderHandlingOpenActionItem &line) {
    const AppLocalizations &t = AppLocalizations::current();
    if (!line.item.isSerialnumberRequiredInDelivery()) return new QWidget;
    const QString serial = line.inputDetails.serialnumber;
    if (line.isFromCentralWarehouse()) {
        if (!serial.isEmpty()) return plainLabel(serial, currentTextTheme().bodyMedium);
        return textChip(t.orderHandlingOpenSerialnumberAtCentralWarehouse(), currentColorTheme().mainText,
                        currentColorTheme().backgroundLight, QStringLiteral("serialAtCentralWarehouse"));
    }
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    if (serial.isEmpty()) {
        row->addWidget(textChip(t.required(), QColor::fromRgba(noteBrown), QColor::fromRgba(requiredBackground),
                                QStringLiteral("serialRequired")));
    } else {
        QLabel *label = plainLabel(serial, currentTextTheme().bodyMedium);
        label->setObjectName(QStringLiteral("serialnumber"));
        row->addWidget(label);
    }
    if (line.isSelected()) {
        auto *edit = new GlobalFieldIconButton(
            {.icon = Icons::editOutline, .onPressed = [cubit, uid = line.itemUid()] {
                 cubit->onItemChanged(uid, OrderItemHandlingOpenUpdate{std::nullopt, QString(), std::nullopt});
             }});
        edit->setObjectName(QStringLiteral("editSerialnumber"));
        row->addWidget(edit);
    }
    row->addStretch(1);
    return cell;
}

} // namespace

OrderHandlingOpenTableHeaderWidget::OrderHandlingOpenTableHeaderWidget(OrderHandlingOpenCubit *cubit,
                                                                       GlobalItemsActionDialogFocusManager *focus,
                                                                       QWidget *rows, QWidget *parent)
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
    cubit->listen(this, [this, f, rowsRef](const OrderHandlingOpenState &previous, const OrderHandlingOpenState &state) {
        header_->setAllSelected(state.isAllSelected());
        if (previous.isAllSelected() == state.isAllSelected() || !f) return;
        if (state.isAllSelected()) {
            f->selectedActionInitialFocusNode()->requestFocusDelayed(20);
        } else if (!isInside(rowsRef, QApplication::focusWidget())) {
            f->focusFirstItem();
        }
    });
}

OrderHandlingOpenTableRowsWidget::OrderHandlingOpenTableRowsWidget(OrderHandlingOpenCubit *cubit,
                                                                   GlobalItemsActionDialogFocusManager *focus,
                                                                   QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addStretch(1);
    build(true);
    cubit_->listen(this, [this](const OrderHandlingOpenState &previous, const OrderHandlingOpenState &state) {
        const bool all = previous.warehouseStockDetails != state.warehouseStockDetails;
        if (all || previous.allItems != state.allItems) build(all);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (focus_ && isInside(this, old) && !isInside(this, now)) focus_->onNoneFocused();
    });
}

void OrderHandlingOpenTableRowsWidget::build(bool all) {
    const OrderHandlingOpenState state = cubit_->state();
    QWidget *focused = QApplication::focusWidget();
    QString focusedUid;
    for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
        if (isInside(it.value(), focused)) focusedUid = it.key();
    auto *col = static_cast<QVBoxLayout *>(layout());
    QHash<QString, QPointer<QWidget>> kept;
    QHash<QString, std::shared_ptr<const OrderHandlingOpenActionItem>> made;
    int index = 0;
    bool refocus = false;
    for (const OrderHandlingOpenActionItem &line : state.visibleItems()) {
        const QString uid = line.itemUid();
        QWidget *row = rows_.value(uid);
        const auto before = made_.value(uid);
        if (all || !row || !before || !(*before == line)) {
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
        made.insert(uid, std::make_shared<const OrderHandlingOpenActionItem>(line));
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

QWidget *OrderHandlingOpenTableRowsWidget::makeRow(const OrderHandlingOpenActionItem &line,
                                                    const OrderHandlingOpenState &state) {
    const TextTheme text = currentTextTheme();
    const QString uid = line.itemUid();
    QPointer<GlobalItemsActionDialogFocusManager> f = focus_;

    QWidget *input = nullptr;
    if (line.isFinished()) {
        input = iconLabel(Icons::checkCircle, 24, QColor::fromRgba(finishedGreen));
        input->setObjectName(QStringLiteral("finished"));
    } else {
        // Read-only: what the line takes, shown as its quantity.
        const bool isReturn = line.item.quantityOrdered < 0;
        GlobalListItemNumberFieldArgs args;
        args.value = line.item.quantityReserved + line.item.quantityDelivered;
        args.allowDecimal = true;
        args.allowNegative = isReturn;
        args.forceNegative = isReturn;
        args.readOnly = true;
        args.focusNode = focus_ ? focus_->getItemFocusNode(uid) : nullptr;
        args.onEnter = [f, this] {
            if (f) f->onFocusNext(this);
        };
        args.onChanged = [](qint64) {};
        auto *field = new GlobalListItemNumberFieldWidget(std::move(args));
        field->setObjectName(QStringLiteral("quantity"));
        input = field;
    }
    auto *inputBox = new QWidget;
    auto *inputColumn = new QVBoxLayout(inputBox);
    inputColumn->setContentsMargins(0, 0, 0, 0);
    inputColumn->addWidget(input, 0, Qt::AlignCenter);
    inputBox->setFixedHeight(48);

    const OrderItem &item = line.item;
    auto *cells = new GlobalTouchListItemBodyColumnsWidget(
        {column(C::input(), inputBox), column(C::image(), new GlobalImageWidget(item.coverImage.mainUrl, 44)),
         column(C::item(), itemCell(item)), column(C::warehouse(), warehouseCell(cubit_, line, state)),
         column(C::serialnumber(), serialCell(cubit_, line)),
         column(C::price(), plainLabel(Price::fromInt(item.itemPrice).displayable(), text.bodyMedium))});

    auto shared = std::make_shared<OrderHandlingOpenActionItem>(line);
    const bool enabled = handlingStateOf(state) != HandlingStateENUM::complete;
    auto *row = new GlobalItemsActionDialogActionItemWidget(
        {.isSelected = line.inputDetails.handled,
         .isAllowed = enabled,
         .isFinished = line.isFinished(),
         .onFocused = [f, shared] { if (f) f->onItemFocused(shared); },
         .onFocusNext = [f, this] { if (f) f->onFocusNext(this); },
         .onToggle = [this, uid] { cubit_->onItemSelectionToggled(uid); },
         .onTap = enabled ? std::function<void()>([this, uid] { cubit_->onItemSelectionToggled(uid); })
                          : std::function<void()>(),
         .child = cells});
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

OrderHandlingOpenSelectedActionsWidget::Shape OrderHandlingOpenSelectedActionsWidget::shapeOf(
    const OrderHandlingOpenCubit &cubit) {
    const OrderHandlingOpenState &s = cubit.state();
    Shape shape;
    shape.allSelected = s.isAllSelected();
    if (!shape.allSelected) return shape;
    shape.shippingLabel = !s.notCreatedProfraktDeliveries().isEmpty();
    shape.pickupNote = cubit.shouldPrintPickupLabels();
    shape.pickupNoteTicked = s.submissionOptions.printPickupNote;
    shape.message = s.hasCompleteTemplate();
    shape.sms = s.submissionOptions.sendSMS;
    shape.email = s.submissionOptions.sendEmail;
    return shape;
}

OrderHandlingOpenSelectedActionsWidget::OrderHandlingOpenSelectedActionsWidget(OrderHandlingOpenCubit *cubit,
                                                                               std::function<void()> submit,
                                                                               QWidget *parent)
    : QWidget(parent), cubit_(cubit), submit_(std::move(submit)) {
    setObjectName(QStringLiteral("orderHandlingCompletion"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    shape_ = shapeOf(*cubit_);
    rebuild();
    cubit_->listen(this, [this](const OrderHandlingOpenState &, const OrderHandlingOpenState &state) {
        const Shape now = shapeOf(*cubit_);
        if (!(now == shape_)) {
            shape_ = now;
            rebuild();
            return;
        }
        if (state.updateCustomerMessage && message_) message_->setText(*state.updateCustomerMessage);
    });
}

void OrderHandlingOpenSelectedActionsWidget::rebuild() {
    const AppLocalizations &t = AppLocalizations::current();
    const OrderHandlingOpenState &s = cubit_->state();
    const SubmissionOptions &o = s.submissionOptions;
    // The control that had the focus gets it again by its name.
    QString focusedName;
    QWidget *focused = QApplication::focusWidget();
    for (QWidget *w = focused; w && w != this; w = w->parentWidget())
        if (!w->objectName().isEmpty() && isInside(content_, w)) {
            focusedName = w->objectName();
            break;
        }
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    setFocusProxy(nullptr);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("completionBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#completionBox { background: white; border-radius: 8px; }"));
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(12);
    content_ = new GlobalKeyboardTraversalWidget(box);
    layout()->addWidget(content_);

    if (!shape_.allSelected) {
        QLabel *hint = plainLabel(t.orderHandlingOpenOnlySomeMarkedMessage(), currentTextTheme().bodyMedium);
        hint->setObjectName(QStringLiteral("onlySomeMarked"));
        col->addWidget(hint, 0, Qt::AlignHCenter);
        return;
    }
    OrderHandlingOpenCubit *cubit = cubit_;
    const auto checkbox = [&](const QString &label, bool value, std::function<void()> toggle, const QString &name) {
        auto *b = new GlobalCheckboxWidget({.onChanged = [toggle](bool) { toggle(); }, .value = value, .label = label});
        b->setObjectName(name);
        return b;
    };
    const auto row = [&](QWidget *first, QWidget *second) {
        auto *w = new QWidget;
        auto *r = new QHBoxLayout(w);
        r->setContentsMargins(0, 0, 0, 0);
        r->setSpacing(16);
        r->addWidget(first);
        if (second) r->addWidget(second, 1);
        else r->addStretch(1);
        col->addWidget(w);
    };
    if (shape_.shippingLabel)
        row(checkbox(t.printShippingLabel(), o.createProfraktShippingLabel,
                     [cubit] { cubit->onCreateProfraktShippingLabelsToggled(); }, QStringLiteral("printShippingLabelBox")),
            nullptr);
    if (shape_.pickupNote) {
        QWidget *printer = nullptr;
        if (o.printPickupNote) {
            FuturePrinterDropdownArgs args;
            args.action = AvailablePrintActionENUM::pickupLabel;
            args.printerType = PrinterTypeENUM::label;
            args.selectedPrinter = o.pickupNotePrinter;
            args.onChanged = [cubit](const BasicPrinter &p) { cubit->onPickupPrinterChanged(p); };
            printer = new FuturePrinterDropdownWidget(cubit->device().deviceInfo(), std::move(args));
        }
        row(checkbox(t.printPickupNote(), o.printPickupNote, [cubit] { cubit->onPrintPickupLabelsToggled(); },
                     QStringLiteral("printPickupNoteBox")),
            printer);
    }
    if (shape_.message) {
        GlobalPhoneNumberInputWidget *phone = nullptr;
        if (o.sendSMS) {
            GlobalPhoneNumberInputArgs args;
            args.phoneNumber = o.customerMobile;
            args.label = t.telephoneNumber();
            args.required = true;
            args.onChanged = [cubit](const QString &number) { cubit->onCustomerMobileChanged(number); };
            phone = new GlobalPhoneNumberInputWidget(std::move(args));
            phone->setObjectName(QStringLiteral("customerMobile"));
        }
        row(checkbox(t.sendSms(), o.sendSMS, [cubit] { cubit->onSendSMSToggled(); }, QStringLiteral("sendSmsBox")), phone);
        GlobalTextFieldWidget *email = nullptr;
        if (o.sendEmail) {
            GlobalTextFieldArgs args;
            args.initialValue = o.customerEmail;
            args.label = t.emailAddress();
            args.required = true;
            args.onChanged = [cubit](const QString &text) { cubit->onCustomerEmailChanged(text); };
            email = new GlobalTextFieldWidget(std::move(args));
            email->setObjectName(QStringLiteral("customerEmail"));
        }
        auto *emailBox = checkbox(t.sendEmail(), o.sendEmail, [cubit] { cubit->onSendEmailToggled(); },
                                  QStringLiteral("sendEmailBox"));
        emailBox_ = emailBox;
        row(emailBox, email);
        QPointer<GlobalCheckboxWidget> toEmail(emailBox);
        if (phone && phone->lineEdit())
            KeyRouter::instance().bindAction(phone->lineEdit(), {Qt::Key_Down}, [toEmail] {
                if (toEmail) toEmail->setFocus(Qt::OtherFocusReason);
            });

        GlobalTextFieldArgs args;
        args.initialValue = o.customerMessage;
        args.minLines = 5;
        args.maxLines = 10;
        const bool on = o.sendSMS || o.sendEmail;
        args.enabled = on;
        args.required = on;
        args.onChanged = [cubit](const QString &text) { cubit->onCustomerMessageChanged(text); };
        message_ = new GlobalTextFieldWidget(std::move(args));
        message_->setObjectName(QStringLiteral("customerMessage"));
        col->addWidget(message_);
        if (QPlainTextEdit *area = message_->textEdit())
            KeyRouter::instance().bind(area, {Qt::Key_Up}, [area, toEmail] {
                if (!toEmail || area->textCursor().block().blockNumber() != 0) return KeyResult::ignored;
                toEmail->setFocus(Qt::OtherFocusReason);
                return KeyResult::handled;
            });
    }
    auto *complete = new GlobalButtonPrimary({.label = t.complete(), .onPressed = submit_, .fixedWidth = 280});
    complete->setObjectName(QStringLiteral("orderHandlingComplete"));
    col->addWidget(complete, 0, Qt::AlignHCenter);
    complete_ = complete;
    setFocusProxy(complete);
    if (!focusedName.isEmpty())
        if (QWidget *again = content_->findChild<QWidget *>(focusedName)) again->setFocus(Qt::OtherFocusReason);
}

OrderHandlingOpenDialogRightSideSectionWidget::OrderHandlingOpenDialogRightSideSectionWidget(
    OrderHandlingOpenCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    const AppLocalizations &t = AppLocalizations::current();
    const OrderHandlingOpenState &s = cubit->state();
    const DeviceInfo device = cubit->device().deviceInfo();
    const std::optional<HandlingStateENUM> state = handlingStateOf(s);
    const bool complete = state == HandlingStateENUM::complete;
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(16, 0, 0, 0);
    col->setSpacing(12);
    const auto button = [&](const QString &label, std::function<void()> onPressed, const QString &name) {
        auto *b = new GlobalButtonSecondary({.label = label, .onPressed = std::move(onPressed), .expandWidth = true});
        b->setObjectName(name);
        col->addWidget(b);
        return b;
    };
    const auto setState = [cubit](HandlingStateENUM to) { return [cubit, to] { cubit->onUpdateOrderHandlingStatus(to); }; };
    if (state == HandlingStateENUM::notStarted || state == HandlingStateENUM::onHold || complete)
        button(t.orderHandlingOpenSetToInProgress(), setState(HandlingStateENUM::inProgress), QStringLiteral("setToInProgress"));
    if (state == HandlingStateENUM::notStarted || state == HandlingStateENUM::inProgress)
        button(t.orderHandlingOpenSetToOnHold(), setState(HandlingStateENUM::onHold), QStringLiteral("setToOnHold"));
    if (state == HandlingStateENUM::inProgress)
        button(t.orderHandlingOpenSetToNew(), setState(HandlingStateENUM::notStarted), QStringLiteral("setToNew"));
    col->addWidget(new GlobalHDividerWidget);
    button(t.showOrderButton(), [this] { onShowOrder(); }, QStringLiteral("showOrder"));
    // The popover is placed above the button itself.
    auto anchor = std::make_shared<QPointer<QWidget>>();
    *anchor = button(t.sendSms(), [this, anchor] { onSendSms(*anchor); }, QStringLiteral("sendSms"));

    const auto print = [&](AvailablePrintActionENUM action, const QString &label, PrinterTypeENUM type,
                           std::function<void(const QString &)> onPrint, bool disabled, const QString &name) {
        GlobalPrintActionButtonArgs p;
        p.action = action;
        p.label = label;
        p.printerType = type;
        p.onPrint = std::move(onPrint);
        p.icon = Icons::print;
        p.disabled = disabled;
        p.leftAligned = true;
        p.expandWidth = true;
        p.moreOptions = true;
        auto *b = new GlobalPrintActionButton(device, std::move(p));
        b->setObjectName(name);
        col->addWidget(b);
    };
    if (device.hasPickNotePrinter() && !complete)
        print(AvailablePrintActionENUM::pickNote, t.printPickNote(), PrinterTypeENUM::receipt,
              [cubit](const QString &uid) { cubit->onPrintPickNote(uid); }, false, QStringLiteral("printPickNote"));
    if (device.hasShortageNotePrinter() && !complete)
        print(AvailablePrintActionENUM::shortageNote, t.printShortageNote(), PrinterTypeENUM::receipt,
              [cubit](const QString &uid) { cubit->onPrintShortageNote(uid); }, s.unSelectedItems().empty(),
              QStringLiteral("printShortageNote"));
    if (device.hasPickupLabelPrinter() && (complete || !cubit->shouldPrintPickupLabels()))
        print(AvailablePrintActionENUM::pickupLabel, t.printPickupNote(), PrinterTypeENUM::label,
              [cubit](const QString &uid) { cubit->onPrintPickupNote(uid); }, false, QStringLiteral("printPickupNote"));
    if (complete && !s.allProfraktDeliveries().isEmpty())
        button(t.printShippingLabel(), [this] { onPrintShippingLabel(); }, QStringLiteral("printShippingLabel"));
    col->addStretch(1);
}

QCoro::Task<> OrderHandlingOpenDialogRightSideSectionWidget::onSendSms(QPointer<QWidget> anchor) {
    if (!anchor) co_return;
    const Order order = cubit_->state().order.data.value_or(Order{});
    if (!cubit_->device().deviceInfo().tenantHasSMSExtension()) {
        const QString text = AppLocalizations::current().smsExtensionNotConfigured();
        co_await GlobalPopover::show<bool>(
            anchor,
            [text](QWidget *) {
                QLabel *label = plainLabel(text);
                label->setAlignment(Qt::AlignCenter);
                label->setObjectName(QStringLiteral("smsExtensionNotConfigured"));
                return label;
            },
            PopoverDirection::top);
        co_return;
    }
    CreateSmsNotificationArgs sms;
    sms.orderUid = order.orderUid;
    if (!order.customerUid.isEmpty()) sms.customerUid = order.customerUid;
    sms.recipientMobileNumber = order.customerAddress.mobile;
    sms.recipientName = order.customerAddress.displayName;
    QWidget *from = anchor;
    co_await NotificationServices::current()->openCreateSmsNotificationDialog(from, std::move(sms));
}

QCoro::Task<> OrderHandlingOpenDialogRightSideSectionWidget::onShowOrder() {
    const std::optional<Order> order = cubit_->state().order.data;
    if (!order) co_return;
    co_await onOpenOrderDetailsDialog(this, *order);
}

QCoro::Task<> OrderHandlingOpenDialogRightSideSectionWidget::onPrintShippingLabel() {
    const QList<OrderDelivery> deliveries = cubit_->state().allProfraktDeliveries();
    co_await PrintProfraktShippingLabelsDialog::open(this, cubit_, deliveries);
}

namespace {

struct HandlingSession {
    QPointer<GlobalItemsActionDialog> dialog;
    OrderHandlingOpenCubit *cubit = nullptr;
    bool closing = false;
};

void closeWith(const std::shared_ptr<HandlingSession> &session, std::optional<Order> order) {
    if (!session->dialog) return;
    Route *route = session->dialog->route();
    if (!route) return;
    route->pop(order ? std::any(*order) : std::any());
}

QCoro::Task<> onClose(std::shared_ptr<HandlingSession> session) {
    if (session->closing || !session->dialog) co_return;
    session->closing = true;
    if (session->cubit->isAnySelected()) {
        const AppLocalizations &t = AppLocalizations::current();
        GlobalConfirmDialogOpenArgs args;
        args.bodyText = t.dialogCloseConfirmationText(t.orderHandling().toLower());
        QWidget *from = session->dialog;
        const std::optional<bool> answer =
            co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::close, std::move(args));
        if (!session->dialog) co_return;
        session->closing = false;
        if (answer != true) co_return;
    }
    session->closing = false;
    const AsyncData<Order> order = session->cubit->state().order;
    closeWith(session, order.data);
}

void showOverlay(QWidget *dialog, bool on) {
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(dialog)) on ? overlay->show() : overlay->hide();
}

void showFailure(const std::optional<QString> &error) {
    const QString text = error.value_or(QString());
    GlobalBanner::showErrorBanner(text.isEmpty() ? AppLocalizations::current().somethingWentWrong() : text);
}

// In progress covers the dialog; any end uncovers it, an error with its banner.
void reactTo(QWidget *dialog, const AsyncState<> &s) {
    if (s.isIdle()) return;
    showOverlay(dialog, s.isInProgress());
    if (s.isError()) showFailure(s.error);
}

void react(const std::shared_ptr<HandlingSession> &session, const OrderHandlingOpenState &previous,
           const OrderHandlingOpenState &state) {
    GlobalItemsActionDialog *dialog = session->dialog;
    if (!dialog) return;
    if (state.handlingSubmissionState.isComplete()) {
        showOverlay(dialog, false);
        GlobalBanner::showSuccessBanner(AppLocalizations::current().orderHandlingOpenCompleteSucessBanner());
        closeWith(session, state.order.data);
        return;
    }
    reactTo(dialog, state.handlingSubmissionState);
    reactTo(dialog, state.updateOrderHandlingStatusState);
    if (previous.printPickupNoteState != state.printPickupNoteState) reactTo(dialog, state.printPickupNoteState);
    if (previous.printPickNoteState != state.printPickNoteState) reactTo(dialog, state.printPickNoteState);
    if (previous.printShortageNoteState != state.printShortageNoteState) reactTo(dialog, state.printShortageNoteState);
}

} // namespace

QCoro::Task<std::optional<Order>> OrderHandlingOpenDialog::open(QWidget *from, Handling handling, Order order) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    QString orderHandlingUid;
    for (const OrderHandling &h : order.orderhandlings)
        if (h.handlingUid == handling.handlingUid) {
            orderHandlingUid = h.orderHandlingUid;
            break;
        }
    // Nothing to work through on an order without this handling.
    if (orderHandlingUid.isEmpty()) co_return std::nullopt;
    Repositories &r = scope->repositories();
    auto session = std::make_shared<HandlingSession>();
    const QString title = handling.name;
    auto *cubit = new OrderHandlingOpenCubit(r.deliveryRepository(), std::move(handling), r.notificationRepository(),
                                             r.orderHandlingRepository(), orderHandlingUid, r.orderRepository(),
                                             order.orderUid, r.stockRepository(), order.storeUid,
                                             r.templateRepository(), scope->deviceManager());
    session->cubit = cubit;

    GlobalItemsActionDialogArgs args;
    args.title = title;
    args.onClose = [session] { onClose(session); };
    args.createFocusManager = [](QWidget *, const GlobalItemsActionDialogFocusManager::Lines &lines) {
        auto *focus = new OrderHandlingOpenFocusManager;
        focus->init(lines);
        return static_cast<GlobalItemsActionDialogFocusManager *>(focus);
    };
    args.topBuilder = [cubit](QWidget *) -> QWidget * {
        const OrderHandlingOpenState &s = cubit->state();
        const Order o = s.order.data.value_or(Order{});
        GlobalItemsActionDialogSaleOrderArgs top;
        if (!o.note.isEmpty()) top.note = o.note;
        if (!o.internalNote.isEmpty()) top.internalNote = o.internalNote;
        top.orderSuffixes << new GlobalTouchOrderSettleStateChipWidget(o.settleState, o.unpaidInvoiceSettlement().has_value())
                          << new GlobalTouchOrderDeliveryStateChipWidget(o.deliveryState);
        if (const std::optional<HandlingStateENUM> state = handlingStateOf(s)) {
            top.stateChip = new GlobalTouchOrderHandlingStateChipWidget(*state, true);
            top.stateChip->setObjectName(QStringLiteral("handlingStateChip"));
        }
        return GlobalItemsActionDialogTopWidget::saleOrder(o.customerAddress.displayName, o.orderNumber, std::move(top));
    };
    args.childBuilder = [cubit](QWidget *, GlobalItemsActionDialogFocusManager *focus) -> QWidget * {
        auto *rows = new OrderHandlingOpenTableRowsWidget(cubit, focus);
        return globalItemsActionDialogTableSection(new OrderHandlingOpenTableHeaderWidget(cubit, focus, rows), rows, focus);
    };
    args.selectedActionsBuilder = [cubit](QWidget *, std::function<void()> submit) {
        return QList<QWidget *>{new OrderHandlingOpenSelectedActionsWidget(cubit, std::move(submit))};
    };
    args.rightSideSectionBuilder = [cubit](QWidget *, std::function<void()>) -> QWidget * {
        return new OrderHandlingOpenDialogRightSideSectionWidget(cubit);
    };
    args.validateSubmit = [cubit](QWidget *) { return cubit->state().isAllSelected(); };
    auto *dialog = new GlobalItemsActionDialog(cubit, std::move(args));
    session->dialog = dialog;
    cubit->listen(dialog, [session](const OrderHandlingOpenState &previous, const OrderHandlingOpenState &state) {
        react(session, previous, state);
    });
    QObject::connect(dialog, &QObject::destroyed, cubit, [cubit] { cubit->close(); });

    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return std::nullopt;
    std::optional<Order> result = co_await RouteHost::awaitResult<Order>(route);
    co_return result;
}

QCoro::Task<> PrintProfraktShippingLabelsDialog::open(QWidget *from, OrderHandlingOpenCubit *cubit,
                                                      QList<OrderDelivery> deliveries) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(16);
    QPointer<OrderHandlingOpenCubit> holder(cubit);
    QWidget *first = nullptr;
    for (const OrderDelivery &d : deliveries) {
        const std::optional<QString> method = cubit->state().getDeliveryProviderWithMethodLabel(d.shipping.deliveryProviderMethodUid);
        QLabel *text = plainLabel(d.getDisplayInfo(method), currentTextTheme().bodyMedium);
        text->setObjectName(QStringLiteral("deliveryInfo"));
        GlobalListItemArgs row;
        row.child = text;
        GlobalListItemAction print = GlobalListItemAction::print([holder, uid = d.deliveryUid] {
            if (holder) holder->onPrintProfraktShippingLabels(uid);
        });
        print.key = QStringLiteral("print-") + d.deliveryUid;
        row.actions.push_back(std::move(print));
        auto *item = new GlobalListItem(std::move(row));
        item->setObjectName(d.deliveryUid);
        col->addWidget(item);
        if (!first) first = item;
    }
    GlobalDialogArgs args;
    args.title = t.printShippingLabel();
    args.dialogType = GlobalDialogType::regular;
    args.width = 640;
    args.child = body;
    auto *dialog = new GlobalDialog(std::move(args));
    QPointer<GlobalDialog> shown(dialog);
    cubit->listen(dialog, [shown](const OrderHandlingOpenState &previous, const OrderHandlingOpenState &state) {
        if (!shown || previous.printProfraktShippingLabelState == state.printProfraktShippingLabelState) return;
        const AsyncState<> &s = state.printProfraktShippingLabelState;
        showOverlay(shown, s.isInProgress());
        if (s.isError()) showFailure(s.error);
    });
    if (first)
        if (QWidget *button = first->findChild<QWidget *>(QStringLiteral("print-") + first->objectName()))
            button->setFocus(Qt::OtherFocusReason);
    co_await GlobalDialog::open<bool>(from, dialog, QString::fromLatin1(routeName));
}

} // namespace palvik
