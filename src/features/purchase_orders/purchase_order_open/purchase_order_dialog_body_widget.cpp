// The purchase order dialog's common body, its header line and its general action row.
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_body_widget.h"

#include "app/app_view_registry.h"
#include "core/focus/focus_node.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/box_layouts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_inter_store_connection_info_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "features/purchase_orders/purchase_order_open/features/freight/freight_cost_dialog.h"
#include "features/purchase_orders/purchase_order_open/features/more_menu/purchase_order_more_button.h"
#include "features/purchase_orders/purchase_order_open/features/more_menu/purchase_order_note_button.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_dialog_info_row_widget.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_focus_manager.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_open_cubit_listener.h"
#include "features/purchase_orders/purchase_order_open/purchase_order_status_active/delivery_confirmation_button.h"
#include "features/purchase_orders/reservations/purchase_order_reservations_dialog.h"
#include "l10n/app_localizations.h"
#include "pages/purchase_and_receivement/purchase_order_status_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t lorryIcon = 0xE558;
constexpr char32_t boxIcon = 0xE1A1;

// A slot shows one widget at a time; a new one replaces the old.
void put(QWidget *slot, QWidget *content) {
    QLayout *layout = slot->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    if (content) {
        layout->addWidget(content);
        content->show();
    }
    slot->setVisible(content != nullptr);
}

const ShortcutConfig &detailsShortcut() {
    static const ShortcutConfig config = ShortcutsHelper::custom(Qt::Key_D, true);
    return config;
}

// The hint of the detailed amounts: while a mouse button is down on it they show.
class HoldToShowArea final : public QWidget {
public:
    HoldToShowArea(PurchaseOrderOpenCubit *cubit, QWidget *parent) : QWidget(parent), cubit_(cubit) {
        setObjectName(QStringLiteral("purchaseOrderDetailsHint"));
        zeroMarginRow(this);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        cubit_->onSetShowDetailedAmounts(true);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        cubit_->onSetShowDetailedAmounts(false);
        event->accept();
    }

private:
    PurchaseOrderOpenCubit *cubit_;
};

} // namespace

// --- scroll controller

PurchaseOrderItemsScrollController::PurchaseOrderItemsScrollController(QObject *parent) : QObject(parent) {
    animation_ = new KitAnimation(
        animationMs, [this](double t) { apply(from_ + int((to_ - from_) * t)); }, this);
}

void PurchaseOrderItemsScrollController::attach(QScrollArea *area) {
    if (area == area_) return;
    disconnect(tracking_);
    area_ = area;
    if (!area) return;
    QScrollBar *bar = area->verticalScrollBar();
    tracking_ = connect(bar, &QScrollBar::valueChanged, this, [this](int value) { offset_ = value; });
    // Once the new table is laid out its range is known.
    QPointer<QScrollArea> guard(area);
    QMetaObject::invokeMethod(
        this,
        [this, guard] {
            if (guard && guard == area_ && !animation_->isRunning()) guard->verticalScrollBar()->setValue(offset_);
        },
        Qt::QueuedConnection);
}

void PurchaseOrderItemsScrollController::apply(int offset) {
    offset_ = offset;
    if (area_) area_->verticalScrollBar()->setValue(offset);
}

void PurchaseOrderItemsScrollController::jumpTo(int offset) {
    animation_->stop();
    apply(offset);
}

void PurchaseOrderItemsScrollController::animateTo(int offset) {
    from_ = offset_;
    to_ = offset;
    animation_->start();
}

// --- header

PurchaseOrderDialogHeaderWidget::PurchaseOrderDialogHeaderWidget(PurchaseOrderOpenCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("purchaseOrderDialogHeader"));
    auto *layout = zeroMarginRow(this, 12);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("purchaseOrderHeaderText"));
    layout->addWidget(text_);
    layout->addStretch(1);
    cubit_->listen(this, [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) { refresh(); });
    refresh();
}

void PurchaseOrderDialogHeaderWidget::setShowsPurchaseOrder(bool shows) {
    shows_ = shows;
    refresh();
}

void PurchaseOrderDialogHeaderWidget::refresh() {
    const AppLocalizations &t = AppLocalizations::current();
    const std::optional<PurchaseOrder> &po = cubit_->state().purchaseOrder.data;
    RichTextBuilder text;
    text.spans << SimpleRichTextX::normal(t.purchaseOrder());
    std::optional<PurchaseOrderStatusENUM> status;
    if (shows_ && po) {
        text.spans << SimpleRichTextX::semiBold(po->purchaseNumber) << SimpleRichTextX::normal(QStringLiteral("|"))
                   << SimpleRichTextX::normal(t.store()) << SimpleRichTextX::semiBold(po->storeName);
        status = po->status;
    }
    const QString html = text.html();
    if (html != shownText_) {
        shownText_ = html;
        text_->setTextFormat(Qt::RichText);
        text_->setText(html);
    }
    if (status != shownStatus_) {
        shownStatus_ = status;
        if (chip_) {
            chip_->hide();
            chip_->deleteLater();
            chip_ = nullptr;
        }
        if (status) {
            chip_ = PurchaseOrderStatusChip::create(*status, this);
            static_cast<QHBoxLayout *>(layout())->insertWidget(1, chip_, 0, Qt::AlignVCenter);
            chip_->show();
        }
    }
}

// --- general actions

GeneralPurchaseOrderActionsWidget::GeneralPurchaseOrderActionsWidget(PurchaseOrderOpenCubit *cubit,
                                                                     GeneralPurchaseOrderActionsArgs args,
                                                                     QWidget *parent)
    : QWidget(parent), cubit_(cubit), args_(std::move(args)) {
    setObjectName(QStringLiteral("generalPurchaseOrderActions"));
    auto *layout = zeroMarginRow(this, 12);
    const auto slot = [&](const char *name) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        zeroMarginRow(w);
        w->hide();
        layout->addWidget(w);
        return w;
    };
    noteSlot_ = slot("noteButtonSlot");
    freightSlot_ = slot("freightButtonSlot");
    confirmationSlot_ = slot("deliveryConfirmationSlot");
    reservationsSlot_ = slot("reservationsButtonSlot");
    moreSlot_ = slot("moreButtonSlot");
    layout->addStretch(1);
    primarySlot_ = slot("primaryActionSlot");
    put(noteSlot_, new PurchaseOrderNoteButton(cubit_));
    put(moreSlot_, new PurchaseOrderMoreButton(cubit_));
    put(confirmationSlot_, new DeliveryConfirmationButton(cubit_));
    confirmationSlot_->hide();
    cubit_->listen(this, [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) { refresh(); });
    refresh();
}

void GeneralPurchaseOrderActionsWidget::refresh() {
    const AppLocalizations &t = AppLocalizations::current();
    const PurchaseOrderOpenState &s = cubit_->state();
    if (!s.purchaseOrder.data) return;
    const PurchaseOrder &po = *s.purchaseOrder.data;
    bool changed = false;

    const bool canFreight = s.canEditFreightCost();
    const bool noFreight = po.freight < 1;
    if (shown_.freight != canFreight || (canFreight && shown_.freightEmpty != noFreight)) {
        shown_.freight = canFreight;
        shown_.freightEmpty = noFreight;
        GlobalButtonSecondary *button = nullptr;
        if (canFreight) {
            QPointer<GeneralPurchaseOrderActionsWidget> self(this);
            button = new GlobalButtonSecondary({.label = noFreight ? t.addFreightCost() : t.editFreightCost(),
                                                .onPressed = [self] { if (self) self->openFreightCost(); },
                                                .icon = lorryIcon});
            button->setObjectName(QStringLiteral("purchaseOrderFreightButton"));
        }
        freight_ = button;
        put(freightSlot_, button);
        changed = true;
    }

    // The delivery confirmation button keeps its own face; the slot shows while it is offered.
    const bool confirmation = s.canShowConfirmReceivement() && DeliveryConfirmationButton::isShownFor(s);
    if (shown_.confirmation != confirmation) {
        shown_.confirmation = confirmation;
        confirmationSlot_->setVisible(confirmation);
        changed = true;
    }

    const std::optional<qint64> reservations = po.hasReservations() ? std::optional<qint64>(po.reservationsCount())
                                                                   : std::nullopt;
    if (shown_.reservations != reservations) {
        shown_.reservations = reservations;
        GlobalButtonSecondary *button = nullptr;
        if (reservations) {
            QPointer<GeneralPurchaseOrderActionsWidget> self(this);
            button = new GlobalButtonSecondary(
                {.label = t.reservations() + QStringLiteral(" (") + QString::number(*reservations) + QLatin1Char(')'),
                 .onPressed = [self] { if (self) self->openReservations(); },
                 .icon = boxIcon});
            button->setObjectName(QStringLiteral("purchaseOrderReservationsButton"));
        }
        reservations_ = button;
        put(reservationsSlot_, button);
        changed = true;
    }

    const PurchaseOrderPrimaryActionENUM primary = s.primaryAction();
    if (shown_.primary != primary) {
        shown_.primary = primary;
        GlobalButtonPrimary *button = nullptr;
        if (primary != PurchaseOrderPrimaryActionENUM::none) {
            const QString label = primary == PurchaseOrderPrimaryActionENUM::continue_ ? t.continuee() : t.receive();
            std::function<void()> onPressed = args_.onPrimaryActionPressed;
            button = GlobalButtonPrimary::submit(
                [onPressed] {
                    if (onPressed) onPressed();
                },
                {}, label);
            button->setObjectName(QStringLiteral("purchaseOrderPrimaryAction"));
            if (args_.primaryActionFocusNode) args_.primaryActionFocusNode->attach(button);
        } else if (args_.primaryActionFocusNode) {
            args_.primaryActionFocusNode->attach(nullptr);
        }
        primary_ = button;
        put(primarySlot_, button);
        changed = true;
    }
    if (changed) attachNoteNode();
}

// The row's first shown button (the note button) takes the note's node.
void GeneralPurchaseOrderActionsWidget::attachNoteNode() {
    if (!args_.noteFocusNode) return;
    QWidget *first = nullptr;
    for (QWidget *slot : {noteSlot_, freightSlot_, confirmationSlot_, reservationsSlot_, moreSlot_, primarySlot_}) {
        if (slot->isHidden() || slot->layout()->count() == 0) continue;
        first = slot->layout()->itemAt(0)->widget();
        if (first) break;
    }
    args_.noteFocusNode->attach(first);
}

QCoro::Task<> GeneralPurchaseOrderActionsWidget::openReservations() {
    if (!cubit_->state().purchaseOrder.data) co_return;
    PurchaseOrder po = *cubit_->state().purchaseOrder.data;
    const QString uid = po.purchaseOrderUid;
    QPointer<GeneralPurchaseOrderActionsWidget> self(this);
    std::optional<PurchaseOrder> read = co_await PurchaseOrderReservationsDialog::open(this, std::move(po));
    // The reservations dialog reads the order as its actions change it; the dialog takes that
    // reading, unless this row went with its body or the dialog now holds another order.
    if (!self || !read || !self->cubit_->state().purchaseOrder.data ||
        self->cubit_->state().purchaseOrder.data->purchaseOrderUid != uid)
        co_return;
    co_await self->cubit_->onRefreshPurchaseOrder(std::move(read));
}

QCoro::Task<> GeneralPurchaseOrderActionsWidget::openFreightCost() {
    co_await FreightCostDialog::open(this, cubit_);
}

// --- body

PurchaseOrderDialogBodyWidget::PurchaseOrderDialogBodyWidget(PurchaseOrderOpenCubit *cubit,
                                                             PurchaseOrderFocusManager *focus,
                                                             PurchaseOrderDialogBodyArgs args, QWidget *parent)
    : QWidget(parent), cubit_(cubit), focus_(focus), args_(std::move(args)),
      scroll_(new PurchaseOrderItemsScrollController(this)), primaryActionFocusNode_(new FocusNode(this)) {
    auto *content = new QWidget;
    auto *layout = zeroMarginColumn(content, 16);

    infoSlot_ = new QWidget(content);
    infoSlot_->setObjectName(QStringLiteral("purchaseOrderInfoSlot"));
    zeroMarginColumn(infoSlot_);
    infoSlot_->hide();
    layout->addWidget(infoSlot_);

    // The action row: the body's own buttons, then the general ones filling the rest.
    auto *buttons = new QWidget;
    auto *buttonsLayout = zeroMarginRow(buttons, 12);
    if (args_.actionsBuilder)
        for (QWidget *w : args_.actionsBuilder(this, mainActionFocusNode())) buttonsLayout->addWidget(w);
    general_ = new GeneralPurchaseOrderActionsWidget(
        cubit_, {.onPrimaryActionPressed = args_.onPrimaryActionPressed,
                 .noteFocusNode = args_.actionsBuilder ? nullptr : mainActionFocusNode(),
                 .primaryActionFocusNode = primaryActionFocusNode_});
    buttonsLayout->addWidget(general_, 1);
    GlobalKeyboardTraversalConfig traversal;
    traversal.handleArrowDown = false;
    traversal.handleArrowUp = false;
    traversal.handleArrowLeft = true;
    traversal.handleArrowRight = true;
    auto *traversing = new GlobalKeyboardTraversalWidget(buttons, traversal);
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowDownPressedDown = [this] {
        if (!cubit_->state().purchaseOrder.data || cubit_->state().items().isEmpty()) return KeyResult::handled;
        onItemsFocused();
        return KeyResult::handled;
    };
    actionRow_ = new GlobalKeyboardHandlerWidget(traversing, keys, content);
    actionRow_->setObjectName(QStringLiteral("purchaseOrderActionRow"));
    layout->addWidget(actionRow_);

    hintBox_ = new HoldToShowArea(cubit_, content);
    auto *hintRow = new QWidget(content);
    auto *hintLayout = zeroMarginRow(hintRow);
    hintLayout->addStretch(1);
    hintLayout->addWidget(hintBox_);
    layout->addWidget(hintRow);

    interStoreSlot_ = new QWidget(content);
    zeroMarginRow(interStoreSlot_);
    interStoreSlot_->hide();
    layout->addWidget(interStoreSlot_);

    itemsScope_ = new QWidget(content);
    itemsScope_->setObjectName(QStringLiteral("purchaseOrderItemsScope"));
    zeroMarginColumn(itemsScope_);
    layout->addWidget(itemsScope_, 1);

    listener_ = new PurchaseOrderOpenCubitListener(cubit_, scroll_, content, this);
    zeroMarginColumn(this)->addWidget(listener_);

    new GlobalCallbackShortcuts(this, {detailsShortcut().bind([this] { cubit_->onToggleShowDetailedAmounts(); }),
                                       ShortcutsHelper::defined().submit.bind([this] { onSubmitted(); }),
                                       ShortcutsHelper::defined().submitNumpad.bind([this] { onSubmitted(); })});

    listenId_ = cubit_->listen(this, [this](const PurchaseOrderOpenState &, const PurchaseOrderOpenState &) {
        refreshInfo();
        refreshHint();
        rebuildItems();
    });
    refreshInfo();
    refreshHint();
    rebuildItems();
}

PurchaseOrderDialogBodyWidget::~PurchaseOrderDialogBodyWidget() { retire(); }

FocusNode *PurchaseOrderDialogBodyWidget::mainActionFocusNode() const {
    return focus_ ? focus_->mainActionFocusNode() : nullptr;
}

void PurchaseOrderDialogBodyWidget::retire() {
    if (retired_) return;
    retired_ = true;
    cubit_->unlisten(listenId_);
    if (listener_) listener_->stop();
}

void PurchaseOrderDialogBodyWidget::refreshInfo() {
    const PurchaseOrderOpenState &s = cubit_->state();
    if (!s.purchaseOrder.data || !s.supplier.data) return;
    // The row is read-only: rebuilt with the state it shows.
    put(infoSlot_, new PurchaseOrderDialogInfoRowWidget(s));
    infoShown_ = true;
    const std::optional<InterStoreSalesOrder> &link = s.purchaseOrder.data->interStoreSalesOrder;
    if (link && interStoreSlot_->layout()->count() == 0)
        put(interStoreSlot_, new GlobalInterStoreConnectionInfoWidget(GlobalInterStoreConnectionInfoShownOnENUM::salesOrder,
                                                                      link->orderNumber, link->storeName));
    else if (!link && interStoreSlot_->layout()->count() > 0)
        put(interStoreSlot_, nullptr);
}

void PurchaseOrderDialogBodyWidget::refreshHint() {
    const bool on = cubit_->state().showDetailedAmounts;
    if (shownDetails_ == on) return;
    shownDetails_ = on;
    const AppLocalizations &t = AppLocalizations::current();
    hint_ = GlobalShortcutHintTextWidget::custom(detailsShortcut(), on ? t.hideDetails() : t.showDetails());
    hint_->setObjectName(QStringLiteral("purchaseOrderDetailsHintText"));
    // The press belongs to the area around it.
    hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    put(hintBox_, hint_);
    hintBox_->show();
}

void PurchaseOrderDialogBodyWidget::rebuildItems() {
    const PurchaseOrderOpenState &s = cubit_->state();
    if (!s.purchaseOrder.data || !args_.itemsBuilder) return;
    QList<PurchaseOrderItem> items = s.items();
    if (itemsView_ && items == shownItems_) return;
    shownItems_ = items;
    QWidget *view = args_.itemsBuilder(this, listKey_, shownItems_, scroll_, mainActionFocusNode(), primaryActionFocusNode_);
    // A builder that keeps its view (it follows the lines itself) answers the one shown.
    if (view == itemsView_) return;
    itemsView_ = view;
    put(itemsScope_, view);
    itemsScope_->show();
}

void PurchaseOrderDialogBodyWidget::onItemsFocused() {
    scroll_->jumpTo(0);
    ++listKey_;
    // A new key: the table is built afresh.
    itemsView_ = nullptr;
    rebuildItems();
    scroll_->jumpTo(0);
    focusFirstInside(itemsScope_);
}

void PurchaseOrderDialogBodyWidget::onSubmitted() {
    if (args_.onPrimaryActionPressed) args_.onPrimaryActionPressed();
}

} // namespace palvik
