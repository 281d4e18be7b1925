// The change-delivery dialog's tiles and the sections that list them.
#include "features/sale/change_delivery/change_delivery_tiles.h"

#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/theme/theme_widgets.h"
#include "core/time_source.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_list_tile_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_item_body_order_delivery.h"
#include "core/ui/rich_text_builder.h"
#include "features/delivery/order_delivery_list_tile_widget.h"
#include "features/orders/order_delivery/order_delivery_cubit.h"
#include "features/orders/order_delivery/order_delivery_form_widget.h"
#include "features/orders/order_delivery_options_lookup/order_delivery_options_lookup_dialog.h"
#include "features/sale/change_delivery/change_delivery_tasks.h"
#include "features/sale/change_delivery/order_item_change_delivery_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t radioChecked = 0xE837;
constexpr char32_t radioUnchecked = 0xE836;
constexpr char32_t chevronDown = 0xE5CF;

QVBoxLayout *columnOf(QWidget *box, int spacing = 8, QMargins margins = {}) {
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

// A box with the theme's thin border and corners of radius 6.
QWidget *bordered(const QString &name, int padding) {
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 6px; }")
                           .arg(name, currentColorTheme().enabledBorder.name()));
    columnOf(box, 8, QMargins(padding, padding, padding, padding));
    return box;
}

QLabel *boldTitle(const QString &text) {
    QLabel *label = plainLabel(text, currentTextTheme().bodyLarge.withWeight(700));
    label->setObjectName(QStringLiteral("tileTitle"));
    return label;
}

// The radio, a gap and the title; a clickable tile unless selected.
QWidget *tileHeader(bool selected, const QString &title, std::function<void()> onTap) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new ChangeDeliveryTileRadioWidget(selected));
    layout->addWidget(boldTitle(title), 1);
    if (selected) {
        row->setContentsMargins(12, 12, 12, 4);
        return row;
    }
    GlobalListTileArgs args;
    args.titleWidget = row;
    args.onTap = std::move(onTap);
    auto *tile = new GlobalListTileWidget(args);
    tile->setObjectName(QStringLiteral("tileHeader"));
    return tile;
}

OrderDeliveryCubit *holderOf(OrderItemChangeDeliveryCubit *dialog, const QString &key) {
    return dialog ? dynamic_cast<OrderDeliveryCubit *>(dialog->tileCubit(key)) : nullptr;
}

QString dateLabel(const QString &key) {
    const AppLocalizations &t = AppLocalizations::current();
    return key == newPickupTileKey ? t.changeDeliveryNewPickupDate() : t.changeDeliveryAgreedPickupDate();
}

QString dateText(const std::optional<DateTime> &date) {
    return date ? DateTimeX::toUserFacedTime(*date, {.excludeTime = true, .includeDate = true}) : QString();
}

} // namespace

// --- small parts --------------------------------------------------------------------------------

ChangeDeliveryTileRadioWidget::ChangeDeliveryTileRadioWidget(bool selected, QWidget *parent)
    : QWidget(parent), selected_(selected) {
    setObjectName(QStringLiteral("ChangeDeliveryTileRadioWidget"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel;
    const ColorTheme &colors = currentColorTheme();
    setIcon(icon, selected ? radioChecked : radioUnchecked, 22, selected ? colors.primary : colors.secondaryText);
    layout->addWidget(icon);
}

ChangeDeliveryInfoLineWidget::ChangeDeliveryInfoLineWidget(const QString &text, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChangeDeliveryInfoLineWidget"));
    const QColor blue = currentColorTheme().blue;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(6);
    auto *icon = new QLabel;
    setIcon(icon, Icons::infoOutline, 16, blue);
    row->addWidget(icon, 0, Qt::AlignTop);
    label_ = plainLabel(text, currentTextTheme().bodyMedium.withColor(blue));
    label_->setWordWrap(true);
    row->addWidget(label_, 1);
}

QString ChangeDeliveryInfoLineWidget::text() const { return label_->text(); }

ChangeDeliveryItemMarkChipWidget::ChangeDeliveryItemMarkChipWidget(const QString &text, ChangeDeliveryItemMarkType type,
                                                                   QWidget *parent)
    : QWidget(parent), type_(type) {
    setObjectName(QStringLiteral("ChangeDeliveryItemMarkChipWidget"));
    const ColorTheme &colors = currentColorTheme();
    // By the declared order of the mark types: green, red, amber.
    QColor background, foreground;
    switch (int(type)) {
    case 0:
        background = colors.isClassic() ? colors.green : QColor(0xFFDAF1E2);
        foreground = colors.isClassic() ? colors.white : colors.greenDark;
        break;
    case 1:
        background = colors.errorBackground;
        foreground = colors.errorDark;
        break;
    default:
        background = colors.warningBackground;
        foreground = colors.warningDark;
        break;
    }
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ChangeDeliveryItemMarkChipWidget { background: %1; border-radius: 8px; }")
                      .arg(background.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    label_ = plainLabel(text, currentTextTheme().labelSmall.withColor(foreground));
    row->addWidget(label_);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QString ChangeDeliveryItemMarkChipWidget::text() const { return label_->text(); }

ChangeDeliveryItemsCaretWidget::ChangeDeliveryItemsCaretWidget(OrderDeliveryCubit &tile, QWidget *parent)
    : QWidget(parent), tile_(&tile) {
    setObjectName(QStringLiteral("ChangeDeliveryItemsCaretWidget"));
    layout_ = columnOf(this, 0);
    tile.listen(this, [this](const OrderDeliveryState &, const OrderDeliveryState &s) { rebuild(s); });
    rebuild(tile.state());
}

void ChangeDeliveryItemsCaretWidget::rebuild(const OrderDeliveryState &state) {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    button_ = nullptr;
    const QList<OrderItem> after = state.itemsAfterChange();
    const QList<OrderItem> leaving = state.move.leavingItems;
    if (after.isEmpty() && leaving.isEmpty()) return;
    const AppLocalizations &t = AppLocalizations::current();
    auto *box = new QWidget;
    QVBoxLayout *layout = columnOf(box, 2);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    GlobalButtonTextArgs args;
    args.label = t.changeDeliveryItemCount(int(after.size()));
    args.icon = expanded_ ? chevronDown : Icons::chevronRight;
    QPointer<ChangeDeliveryItemsCaretWidget> self(this);
    args.onPressed = [self] {
        if (!self || !self->tile_) return;
        self->expanded_ = !self->expanded_;
        const OrderDeliveryState s = self->tile_->state();
        QTimer::singleShot(0, self, [self, s] {
            if (self) self->rebuild(s);
        });
    };
    auto *button = new GlobalButtonText(args);
    button->setObjectName(QStringLiteral("itemsCaretButton"));
    button_ = button;
    rowLayout->addWidget(button);
    rowLayout->addStretch();
    layout->addWidget(row);
    if (expanded_) {
        QList<std::pair<OrderItem, bool>> listed;
        for (const OrderItem &line : after) listed << std::pair{line, false};
        for (const OrderItem &line : leaving) listed << std::pair{line, true};
        QList<QString> changed;
        for (const OrderItem &line : state.itemsWithChangedWarehouse()) changed << line.orderItemUid;
        for (const auto &[line, leaves] : listed) {
            auto *itemRow = new QWidget;
            itemRow->setObjectName(QStringLiteral("caretLine:") + line.orderItemUid);
            auto *itemLayout = new QHBoxLayout(itemRow);
            itemLayout->setContentsMargins(0, 2, 0, 2);
            itemLayout->addWidget(new GlobalListItemBodyOrderItemBasic(line, 40), 1);
            const bool joins = std::any_of(state.move.joiningItems.cbegin(), state.move.joiningItems.cend(),
                                           [&](const OrderItem &j) { return j.orderItemUid == line.orderItemUid; });
            if (leaves)
                itemLayout->addWidget(new ChangeDeliveryItemMarkChipWidget(t.changeDeliveryItemLeaves(),
                                                                           ChangeDeliveryItemMarkType::leaves));
            else if (joins)
                itemLayout->addWidget(
                    new ChangeDeliveryItemMarkChipWidget(t.changeDeliveryItemJoins(), ChangeDeliveryItemMarkType::joins));
            else if (changed.contains(line.orderItemUid))
                itemLayout->addWidget(new ChangeDeliveryItemMarkChipWidget(t.changeDeliveryItemWarehouseChanges(),
                                                                           ChangeDeliveryItemMarkType::changes));
            layout->addWidget(itemRow);
        }
    }
    content_ = box;
    layout_->addWidget(box);
}

// --- the tile frame -----------------------------------------------------------------------------

ChangeDeliveryTileBase::ChangeDeliveryTileBase(OrderItemChangeDeliveryCubit &dialog, QString key, bool selected,
                                               std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), dialog_(&dialog), key_(std::move(key)), selected_(selected), onTap_(std::move(onTap)),
      tile_(holderOf(&dialog, key_)) {
    layout_ = columnOf(this, 0);
    // Lent to what is inside (the form and the caret find it above them); given back on the way out.
    if (tile_ && !tile_->parent()) tile_->setParent(this);
}

ChangeDeliveryTileBase::~ChangeDeliveryTileBase() {
    if (tile_ && tile_->parent() == this) tile_->setParent(nullptr);
}

void ChangeDeliveryTileBase::followTile() {
    if (!tile_) return;
    QPointer<ChangeDeliveryTileBase> self(this);
    tile_->listen(this, [self](const OrderDeliveryState &, const OrderDeliveryState &) {
        if (self) self->rebuildContent();
    });
}

void ChangeDeliveryTileBase::rebuildContent() {
    if (!tile_) return;
    if (content_) {
        content_->hide();
        layout_->removeWidget(content_);
        content_->deleteLater();
    }
    content_ = buildContent(tile_->state());
    if (content_) layout_->addWidget(content_);
}

// --- delivery tile ------------------------------------------------------------------------------

DeliveryTileWidget::DeliveryTileWidget(OrderItemChangeDeliveryCubit &dialog, QString key, bool selected,
                                       std::function<void()> onTap, QWidget *parent)
    : ChangeDeliveryTileBase(dialog, std::move(key), selected, std::move(onTap), parent) {
    setObjectName(QStringLiteral("deliveryTile:") + key_);
    if (!tile_) return;
    focus_ = new OrderDeliveryFocusManager(this);
    if (!selected_) followTile();
    rebuildContent();
}

void DeliveryTileWidget::focusInside() {
    if (focus_ && focus_->node()) {
        focus_->node()->requestFocus();
        return;
    }
    const QList<QWidget *> stops = focusStops(this);
    if (!stops.isEmpty()) stops.first()->setFocus(Qt::OtherFocusReason);
}

QWidget *DeliveryTileWidget::buildContent(const OrderDeliveryState &state) {
    const QString label = dialog_ ? dialog_->state().deliveryLabel(key_) : QString();
    QPointer<DeliveryTileWidget> self(this);
    const auto find = [self] {
        if (self) startUnawaited(self->onFindDeliveryOption(), self);
    };
    if (selected_) {
        QWidget *box = bordered(QStringLiteral("selectedDeliveryTile"), 0);
        box->layout()->addWidget(tileHeader(true, label, {}));
        auto *inner = new QWidget;
        QVBoxLayout *column = columnOf(inner, 8, QMargins(16, 0, 16, 16));
        if (!key_.isEmpty()) column->addWidget(new ChangeDeliveryItemsCaretWidget(*tile_));
        column->addWidget(new OrderDeliveryFormWidget(find, this));
        box->layout()->addWidget(inner);
        return box;
    }
    if (!state.existingDelivery) return tileHeader(false, AppLocalizations::current().newDelivery(), onTap_);
    OrderDeliveryListTileArgs args;
    args.delivery = *state.existingDelivery;
    if (onTap_) {
        args.selected = false;
        args.onTap = [self](const OrderDeliveryWithDetails &) {
            if (self && self->onTap_) self->onTap_();
        };
    }
    args.title = label;
    args.itemsCaret = new ChangeDeliveryItemsCaretWidget(*tile_);
    // The notes hold buttons of their own, so they sit under the clickable row, not inside it.
    auto *box = new QWidget;
    QVBoxLayout *column = columnOf(box, 4);
    column->addWidget(new OrderDeliveryListTileWidget(args));
    if (QWidget *n = notes(state)) {
        n->setContentsMargins(16, 0, 16, 8);
        column->addWidget(n);
    }
    return box;
}

QWidget *DeliveryTileWidget::notes(const OrderDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const bool leavesWithLookup =
        !state.move.leavingItems.isEmpty() && !state.willBeDeleted() && state.useDeliveryOptionsLookup();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("tileNotes"));
    QVBoxLayout *column = columnOf(box, 4);
    QPointer<OrderDeliveryCubit> tile = tile_;
    const auto toggle = [tile] {
        if (tile) tile->onMarkedForDeletionToggled();
    };
    if (!state.existingDelivery || state.itemsOnDelivery().isEmpty()) {
        column->addWidget(new ChangeDeliveryInfoLineWidget(t.changeDeliveryEmptyDelivery()));
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        GlobalButtonArgs button;
        button.onPressed = toggle;
        if (state.markedForDeletion) {
            rowLayout->addWidget(
                new ChangeDeliveryItemMarkChipWidget(t.changeDeliveryMarkedForDeletion(), ChangeDeliveryItemMarkType::leaves));
            rowLayout->addStretch();
            button.label = t.cancel();
            auto *cancel = new GlobalButtonSecondary(button);
            cancel->setObjectName(QStringLiteral("cancelDeletion"));
            rowLayout->addWidget(cancel);
        } else {
            button.label = t.changeDeliveryDeleteDelivery();
            button.icon = Icons::deleteOutline;
            button.destructive = true;
            auto *remove = new GlobalButtonSecondary(button);
            remove->setObjectName(QStringLiteral("deleteDelivery"));
            rowLayout->addWidget(remove);
            rowLayout->addStretch();
        }
        column->addWidget(row);
    } else if (state.willBeDeleted()) {
        column->addWidget(new ChangeDeliveryInfoLineWidget(t.changeDeliveryLastItemDeletesDelivery()));
    } else if (leavesWithLookup) {
        QList<QString> names;
        for (const OrderItem &line : state.move.leavingItems) names << line.name;
        column->addWidget(new ChangeDeliveryInfoLineWidget(t.changeDeliveryItemLeavesFindAgain(changeDeliveryItemsLabel(names))));
        QPointer<DeliveryTileWidget> self(this);
        auto *lookup = new OrderDeliveryOptionsLookupWidget(*tile_, [self] {
            if (self) startUnawaited(self->onFindDeliveryOption(), self);
        });
        lookup->setObjectName(QStringLiteral("tileLookup"));
        // A button would hand the focus back on Arrow Left; here the key does nothing.
        new GlobalCallbackShortcuts(lookup, {{KeyCombination(Qt::Key_Left), [] {}}});
        column->addWidget(lookup);
    } else {
        delete box;
        return nullptr;
    }
    return box;
}

QCoro::Task<> DeliveryTileWidget::onFindDeliveryOption() {
    if (!tile_ || !dialog_) co_return;
    QPointer<DeliveryTileWidget> self(this);
    const OrderDeliveryState state = tile_->state();
    if (!state.formData.address || state.selectedItemsIsMixOfCentralAndNotCentralWarehouse()) co_return;
    QString warehouseName;
    const QList<QString> uids = state.selectedWarehouseUids().values();
    if (uids.size() == 1 && dialog_->state().sharedData.data)
        for (const WarehouseAccess &w : dialog_->state().sharedData.data->warehouses)
            if (w.warehouseUid == uids.first()) warehouseName = w.warehouseName;
    if (warehouseName.isEmpty() && state.warehouseInfo()) warehouseName = state.warehouseInfo()->warehouseName;
    if (warehouseName.isEmpty()) warehouseName = AppLocalizations::current().warehouse();
    const std::optional<OrderDeliveryOptionsLookupResult> choice = co_await OrderDeliveryOptionsLookupDialog::open(
        this, state.formData.selectedServiceProducts, state.lookupWarehouseUid(), state.itemsAfterChange(),
        state.sharedData.order.orderUid, state.formData.address->postalCode, warehouseName);
    if (!self || !self->tile_ || !choice) co_return;
    self->tile_->onOrderDeliveryOptionsLookupResultChanged(*choice);
}

// --- pickup tile --------------------------------------------------------------------------------

StorePickupTileWidget::StorePickupTileWidget(OrderItemChangeDeliveryCubit &dialog, QString key, bool selected,
                                             std::function<void()> onTap, QWidget *parent)
    : ChangeDeliveryTileBase(dialog, std::move(key), selected, std::move(onTap), parent) {
    setObjectName(QStringLiteral("pickupTile:") + key_);
    if (!tile_) return;
    // A selected tile keeps its date field while the cashier types.
    if (!selected_) followTile();
    rebuildContent();
}

void StorePickupTileWidget::focusInside() {
    if (!dateField_) return;
    const QList<QWidget *> stops = focusStops(dateField_);
    if (!stops.isEmpty()) stops.first()->setFocus(Qt::OtherFocusReason);
}

QWidget *StorePickupTileWidget::body(const OrderDeliveryState &state, QWidget *radio, QWidget *content) {
    auto *box = new QWidget;
    QVBoxLayout *column = columnOf(box, 4);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    if (radio) row->addWidget(radio, 0, Qt::AlignVCenter);
    row->addWidget(content, 1);
    column->addLayout(row);
    if (!isNewTileKey(key_)) column->addWidget(new ChangeDeliveryItemsCaretWidget(*tile_));
    if (state.willBeDeleted())
        column->addWidget(new ChangeDeliveryInfoLineWidget(AppLocalizations::current().changeDeliveryLastItemDeletesPickup()));
    return box;
}

QWidget *StorePickupTileWidget::buildContent(const OrderDeliveryState &state) {
    const AppLocalizations &t = AppLocalizations::current();
    const QString label = dialog_ ? dialog_->state().deliveryLabel(key_) : QString();
    if (selected_) {
        QWidget *box = bordered(QStringLiteral("selectedPickupTile"), 16);
        GlobalDateFieldArgs date;
        date.label = dateLabel(key_);
        date.initialDate = state.formData.agreedPickupDate;
        const DateTime today = TimeSource::current().nowUtc();
        date.firstDate = today;
        if (state.existingDelivery && state.existingDelivery->delivery.storePickup)
            date.lastDate = state.existingDelivery->delivery.storePickup->agreedPickupLastDate(today);
        QPointer<OrderDeliveryCubit> tile = tile_;
        date.onChanged = [tile](const std::optional<DateTime> &value) {
            if (tile) tile->onAgreedPickupDateChanged(value);
        };
        auto *field = new GlobalDateFieldWidget(date);
        field->setObjectName(QStringLiteral("pickupDate"));
        // Up and down leave the field for the dialog's controls above and below it; with none
        // there the focus stays (the parts beside each other are reached by left and right).
        const auto leave = [](FocusDirection direction) {
            return [direction] {
                if (QWidget *from = QApplication::focusWidget()) moveFocusInDirection(from, direction);
            };
        };
        new GlobalCallbackShortcuts(field, {{KeyCombination(Qt::Key_Down), leave(FocusDirection::down)},
                                            {KeyCombination(Qt::Key_Up), leave(FocusDirection::up)}});
        dateField_ = field;
        box->layout()->addWidget(body(state, new ChangeDeliveryTileRadioWidget(true), field));
        return box;
    }
    if (!onTap_) {
        GlobalListTileArgs args;
        args.titleWidget = body(state, nullptr, boldTitle(label));
        auto *tile = new GlobalListTileWidget(args);
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setObjectName(QStringLiteral("readOnlyPickup"));
        return tile;
    }
    GlobalTextFieldArgs text;
    text.label = dateLabel(key_);
    text.hint = t.changeDeliverySetPickupDate();
    text.initialValue = dateText(state.formData.agreedPickupDate);
    text.readOnly = true;
    auto *field = new GlobalTextFieldWidget(text);
    field->setFocusPolicy(Qt::NoFocus);
    for (QWidget *w : field->findChildren<QWidget *>()) w->setFocusPolicy(Qt::NoFocus);
    field->setAttribute(Qt::WA_TransparentForMouseEvents);
    GlobalListTileArgs args;
    args.titleWidget = body(state, new ChangeDeliveryTileRadioWidget(false), field);
    args.onTap = onTap_;
    return new GlobalListTileWidget(args);
}

NoAgreedPickupTile::NoAgreedPickupTile(bool selected, std::function<void()> onTap, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("noAgreedPickupTile"));
    QVBoxLayout *layout = columnOf(this, 0);
    if (selected) {
        QWidget *box = bordered(QStringLiteral("selectedNoAgreedPickup"), 16);
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new ChangeDeliveryTileRadioWidget(true));
        row->addWidget(boldTitle(AppLocalizations::current().changeDeliveryNoAgreedPickup()), 1);
        static_cast<QVBoxLayout *>(box->layout())->addLayout(row);
        layout->addWidget(box);
    } else {
        layout->addWidget(tileHeader(false, AppLocalizations::current().changeDeliveryNoAgreedPickup(), std::move(onTap)));
    }
}

// --- the sections -------------------------------------------------------------------------------

std::function<void()> ChangeDeliveryTilesSection::selecting(std::function<void(OrderItemChangeDeliveryCubit &)> select,
                                                            QString key) {
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    QPointer<ChangeDeliveryTilesSection> self(this);
    return [cubit, self, select = std::move(select), key] {
        if (!cubit || !self) return;
        select(*cubit);
        // After the section built the tile again as selected.
        QTimer::singleShot(0, self, [self, key] {
            if (!self) return;
            for (ChangeDeliveryTileBase *tile : self->findChildren<ChangeDeliveryTileBase *>())
                if (tile->key() == key && tile->isSelected() && tile->isVisible()) tile->focusInside();
        });
    };
}

QString ChangeDeliveryTilesSection::tilesKey(const OrderItemChangeDeliveryState &state, const QList<QString> &keys) const {
    QString out = QString::number(int(state.sharedData.status)) + u'|' + state.selectedTileKey().value_or(QStringLiteral("-")) +
                  u'|' + QString::number(state.isPickupChosen);
    for (const QString &key : keys)
        out += u'|' + key + u'@' + QString::number(quintptr(cubit_ ? cubit_->tileCubit(key) : nullptr), 16);
    return out;
}

namespace {

QWidget *loadingOrError(const OrderItemChangeDeliveryState &state, QPointer<OrderItemChangeDeliveryCubit> cubit) {
    if (state.sharedData.isError())
        return GlobalErrorWidget::retry(
            [cubit] {
                if (cubit) startUnawaited(cubit->onLoadSharedData());
            },
            AppLocalizations::current().somethingWentWrong(), state.sharedData.error.value_or(QString()));
    if (!state.sharedData.isComplete()) return changeDeliveryLoadingIndicator();
    return nullptr;
}

QList<QString> leavingPickupKeys(const OrderItemChangeDeliveryState &state) {
    QList<QString> out;
    for (const QString &key : state.leavingTileKeys()) {
        const OrderDeliveryTileSnapshot tile = state.tileStates.value(key);
        if (tile && tile->isPickup()) out << key;
    }
    return out;
}

} // namespace

DeliverToAddressSectionWidget::DeliverToAddressSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent)
    : ChangeDeliveryTilesSection(cubit, parent) {
    setObjectName(QStringLiteral("DeliverToAddressSectionWidget"));
}

QString DeliverToAddressSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    QList<QString> keys;
    if (state.sharedData.data)
        for (const OrderDeliveryWithDetails &d : state.sharedData.data->shippingDeliveries) keys << d.delivery.deliveryUid;
    keys << newDeliveryTileKey << leavingPickupKeys(state);
    return tilesKey(state, keys);
}

QWidget *DeliverToAddressSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    auto *box = new QWidget;
    QVBoxLayout *column = columnOf(box, 8);
    column->addWidget(changeDeliveryHeading(AppLocalizations::current().delivery()));
    if (QWidget *w = loadingOrError(state, cubit_)) {
        column->addWidget(w);
        return box;
    }
    const std::optional<QString> selected = state.selectedTileKey();
    for (const OrderDeliveryWithDetails &d : state.sharedData.data->shippingDeliveries) {
        const QString uid = d.delivery.deliveryUid;
        column->addWidget(new DeliveryTileWidget(*cubit_, uid, selected == uid,
                                                 selecting([uid](auto &c) { c.onDeliverySelected(uid); }, uid)));
    }
    column->addWidget(new DeliveryTileWidget(*cubit_, newDeliveryTileKey, selected == newDeliveryTileKey,
                                             selecting([](auto &c) { c.onCreateNewDeliverySelected(); }, newDeliveryTileKey)));
    for (const QString &key : leavingPickupKeys(state)) column->addWidget(new StorePickupTileWidget(*cubit_, key, false, {}));
    return box;
}

StorePickupSectionWidget::StorePickupSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent)
    : ChangeDeliveryTilesSection(cubit, parent) {
    setObjectName(QStringLiteral("StorePickupSectionWidget"));
}

QString StorePickupSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    QList<QString> keys;
    for (const OrderDeliveryWithDetails &p : state.pickups()) keys << p.delivery.deliveryUid;
    keys << newPickupTileKey;
    return tilesKey(state, keys);
}

QWidget *StorePickupSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    auto *box = new QWidget;
    QVBoxLayout *column = columnOf(box, 8);
    column->addWidget(changeDeliveryHeading(AppLocalizations::current().changeDeliveryPickup()));
    if (QWidget *w = loadingOrError(state, cubit_)) {
        column->addWidget(w);
        return box;
    }
    const std::optional<QString> selected = state.selectedTileKey();
    for (const OrderDeliveryWithDetails &p : state.pickups()) {
        const QString uid = p.delivery.deliveryUid;
        column->addWidget(new StorePickupTileWidget(*cubit_, uid, selected == uid,
                                                    selecting([uid](auto &c) { c.onPickupSelected(uid); }, uid)));
    }
    QPointer<OrderItemChangeDeliveryCubit> cubit = cubit_;
    column->addWidget(new NoAgreedPickupTile(state.isPickupChosen && !selected, [cubit] {
        if (cubit) cubit->onNoAgreedPickupSelected();
    }));
    column->addWidget(new StorePickupTileWidget(*cubit_, newPickupTileKey, selected == newPickupTileKey,
                                                selecting([](auto &c) { c.onNewPickupSelected(); }, newPickupTileKey)));
    return box;
}

LeavingDeliveriesSectionWidget::LeavingDeliveriesSectionWidget(OrderItemChangeDeliveryCubit &cubit, QWidget *parent)
    : ChangeDeliveryTilesSection(cubit, parent) {
    setObjectName(QStringLiteral("LeavingDeliveriesSectionWidget"));
}

QString LeavingDeliveriesSectionWidget::keyOf(const OrderItemChangeDeliveryState &state) const {
    return tilesKey(state, state.leavingTileKeys());
}

QWidget *LeavingDeliveriesSectionWidget::build(const OrderItemChangeDeliveryState &state) {
    auto *box = new QWidget;
    QVBoxLayout *column = columnOf(box, 8);
    column->addWidget(changeDeliveryHeading(AppLocalizations::current().changeDeliveryLeavingDeliveriesHeading()));
    for (const QString &key : state.leavingTileKeys()) {
        const OrderDeliveryTileSnapshot tile = state.tileStates.value(key);
        if (tile && tile->isPickup())
            column->addWidget(new StorePickupTileWidget(*cubit_, key, false, {}));
        else
            column->addWidget(new DeliveryTileWidget(*cubit_, key, false, {}));
    }
    return box;
}

} // namespace palvik
