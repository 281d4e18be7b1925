// The RMA order dialog's body, its title line and its general actions.
#include "features/rma_orders/rma_order_open/rma_order_open_dialog_body_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/service_type_icons.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/box_layouts.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/dialog/global_textarea_dialog.h"
#include "core/ui/global_button_options.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "data/models/enums/products_enum_operations.h"
#include "features/rma_orders/rma_order_open/add_product/rma_order_add_product_button.h"
#include "features/rma_orders/rma_order_open/cubit/rma_order_open_cubit.h"
#include "features/rma_orders/rma_order_open/info_row/rma_order_dialog_info_row_widget.h"
#include "features/rma_orders/rma_order_open/info_row/rma_order_progress_stepper_widget.h"
#include "features/rma_orders/rma_order_open/items_table/rma_order_items_table_widget.h"
#include "features/rma_orders/rma_order_open/rma_status_updated_options/rma_order_change_reason_dialog.h"
#include "features/rma_orders/rma_order_open/send_to_email/send_rma_to_email_dialog.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t rmaEmailIcon = 0xE0BE;
constexpr char32_t rmaDownloadIcon = 0xE2C4;

// Empties a slot; a new content replaces the old.
void rmaClearSlot(QWidget *slot) {
    QLayout *layout = slot->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

QLabel *rmaLabel(const QString &text, QWidget *parent = nullptr) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A text-area dialog titled title with text; the changed text, or none.
QCoro::Task<std::optional<QString>> rmaAskText(QWidget *from, QString title, QString text) {
    GlobalTextareaDialogArgs args;
    args.initialValue = std::move(text);
    const std::optional<TextareaDialogResult> result = co_await GlobalTextareaDialog::open(from, std::move(title), args);
    if (!result || !result->hasChanged) co_return std::nullopt;
    co_return result->text;
}

} // namespace

// --- header

RMAOrderDialogHeaderWidget::RMAOrderDialogHeaderWidget(RMAOrderOpenCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("rmaOrderDialogHeader"));
    auto *layout = zeroMarginRow(this);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("rmaOrderHeaderTitle"));
    title_->setTextFormat(Qt::RichText);
    layout->addWidget(title_);
    layout->addStretch(1);
    cubit_->listen(this, [this](const RMAOrderOpenState &, const RMAOrderOpenState &) { refresh(); });
    refresh();
}

void RMAOrderDialogHeaderWidget::refresh() {
    const AppLocalizations &t = AppLocalizations::current();
    const RMAOrderOpenState &s = cubit_->state();
    RichTextBuilder text;
    text.spans << SimpleRichTextX::normal(t.rmaOrder());
    if (!s.data.data) {
        title_->setText(text.html());
        return;
    }
    const RMAOrder &order = s.rmaOrder();
    text.spans << SimpleRichTextX::semiBold(order.rmaNumber);
    title_->setText(text.html());
    const std::pair<RMAOrderStatusResponseENUM, QString> key{order.status, order.reason};
    if (shown_ == key) return;
    shown_ = key;
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    for (QWidget *old : {status_, reason_}) {
        if (!old) continue;
        layout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    while (layout->count() > 2) delete layout->takeAt(1); // the spacings of the old chips
    const ColorTheme &theme = currentColorTheme();
    GlobalChipArgs chip;
    chip.backgroundColor = theme.secondary;
    chip.foregroundColor = theme.onSecondary;
    chip.child = GlobalChipWidget::textChild(order.status == RMAOrderStatusResponseENUM::unknown
                                                 ? QString()
                                                 : label(order.status));
    status_ = new GlobalChipWidget(std::move(chip), this);
    status_->setObjectName(QStringLiteral("rmaOrderStatusChip"));
    // Shown also for an empty reason.
    reason_ = GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(order.reason), order.reason);
    reason_->setParent(this);
    reason_->setObjectName(QStringLiteral("rmaOrderReasonChip"));
    layout->insertSpacing(1, 16);
    layout->insertWidget(2, status_, 0, Qt::AlignVCenter);
    layout->insertSpacing(3, 8);
    layout->insertWidget(4, reason_, 0, Qt::AlignVCenter);
    status_->show();
    reason_->show();
}

// --- general actions

GeneralRMAOrderActionsWidget::GeneralRMAOrderActionsWidget(RMAOrderOpenCubit *cubit, FocusNode *mainAction,
                                                           std::function<void()> onContinue, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("generalRmaOrderActions"));
    const AppLocalizations &t = AppLocalizations::current();
    const RMAOrderOpenState &s = cubit_->state();
    const RMAOrder &order = s.rmaOrder();
    auto *layout = zeroMarginRow(this);
    QPointer<GeneralRMAOrderActionsWidget> self(this);
    QWidget *first = nullptr;
    if (order.note.isEmpty()) {
        note_ = new GlobalButtonSecondary(
            {.label = t.addNote(), .onPressed = [self] { if (self) self->editNote(); }, .icon = Icons::editOutline});
        note_->setObjectName(QStringLiteral("rmaOrderNoteButton"));
        layout->addWidget(note_);
        layout->addSpacing(16);
        first = note_;
    }
    editReason_ = new GlobalButtonSecondary({.label = t.editReason(),
                                             .onPressed = [self] { if (self) self->openReason(); },
                                             .icon = Icons::editOutline});
    editReason_->setObjectName(QStringLiteral("rmaOrderEditReasonButton"));
    layout->addWidget(editReason_);
    if (!first) first = editReason_;
    sendToEmail_ = new GlobalButtonSecondary({.label = t.sendToEmail(),
                                              .onPressed = [self] { if (self) self->openEmail(); },
                                              .icon = rmaEmailIcon});
    sendToEmail_->setObjectName(QStringLiteral("rmaOrderSendToEmailButton"));
    layout->addWidget(sendToEmail_);
    print_ = new GlobalButtonSecondary({.label = t.print(),
                                        .onPressed = [self] { if (self && self->cubit_) self->cubit_->onPrintRMAOrder(); },
                                        .icon = Icons::print});
    print_->setObjectName(QStringLiteral("rmaOrderPrintButton"));
    download_ = new GlobalButtonSecondary(
        {.label = t.downloadPdf(),
         .onPressed = [self] { if (self && self->cubit_) self->cubit_->onDownloadRMAOrder(); },
         .icon = rmaDownloadIcon});
    download_->setObjectName(QStringLiteral("rmaOrderDownloadButton"));
    layout->addWidget(print_);
    layout->addWidget(download_);
    layout->addSpacing(16);
    QList<GlobalButtonOptionsItem> more;
    more << GlobalButtonOptionsItem::edit(t.rmaOrderDialogEditOurReferenceButtonLabel(),
                                          [self] { if (self) self->editReference(true); });
    more << GlobalButtonOptionsItem::edit(t.rmaOrderDialogEditSupplierReferenceButtonLabel(),
                                          [self] { if (self) self->editReference(false); });
    more << GlobalButtonOptionsItem::delete_([self] { if (self) self->deleteOrder(); }, !s.canEditProducts());
    more_ = new GlobalButtonOptions({.items = more});
    more_->setObjectName(QStringLiteral("rmaOrderMoreButton"));
    layout->addWidget(more_);
    layout->addStretch(1);
    continue_ = GlobalButtonPrimary::submit(
        [onContinue] {
            if (onContinue) onContinue();
        },
        {.disabled = !s.canContinue()}, t.continuee());
    continue_->setObjectName(QStringLiteral("rmaOrderContinueButton"));
    layout->addWidget(continue_);
    if (mainAction && order.status != RMAOrderStatusResponseENUM::new_) mainAction->attach(first);
}

QCoro::Task<> GeneralRMAOrderActionsWidget::editNote() {
    QPointer<GeneralRMAOrderActionsWidget> self(this);
    const std::optional<QString> text = co_await rmaAskText(this, AppLocalizations::current().note(), QString());
    if (!self || !cubit_ || !text || !cubit_->state().data.data) co_return;
    co_await cubit_->onNoteChanged(*text);
}

QCoro::Task<> GeneralRMAOrderActionsWidget::openReason() {
    if (cubit_) co_await RMAOrderChangeReasonDialog::open(this, cubit_);
}

QCoro::Task<> GeneralRMAOrderActionsWidget::openEmail() {
    if (cubit_ && cubit_->state().data.data) co_await SendRMAToEmailDialog::openForSupplier(this, cubit_->state().data.value());
}

QCoro::Task<> GeneralRMAOrderActionsWidget::editReference(bool ours) {
    QPointer<GeneralRMAOrderActionsWidget> self(this);
    if (!cubit_ || !cubit_->state().data.data) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    const RMAOrder &order = cubit_->state().rmaOrder();
    const QString uid = order.rmaOrderUid;
    const std::optional<QString> text = co_await rmaAskText(
        this, ours ? t.rmaOrderDialogEditOurReferenceButtonLabel() : t.rmaOrderDialogEditSupplierReferenceButtonLabel(),
        ours ? order.ourReference : order.supplierReference);
    if (!self || !cubit_ || !text || !cubit_->state().data.data || cubit_->state().rmaOrder().rmaOrderUid != uid)
        co_return;
    if (ours) co_await cubit_->onOurReferenceChanged(*text);
    else co_await cubit_->onSupplierReferenceChanged(*text);
}

QCoro::Task<> GeneralRMAOrderActionsWidget::deleteOrder() {
    QPointer<GeneralRMAOrderActionsWidget> self(this);
    if (!cubit_ || !cubit_->state().data.data) co_return;
    const AppLocalizations &t = AppLocalizations::current();
    RichTextBuilder text;
    text.spans << SimpleRichTextX::normal(t.rmaOrderDeleteConfirmDialogText())
               << SimpleRichTextX::semiBold(cubit_->state().rmaOrder().rmaNumber);
    auto *content = new QLabel(text.html());
    content->setObjectName(QStringLiteral("rmaOrderDeleteText"));
    content->setTextFormat(Qt::RichText);
    content->setWordWrap(true);
    GlobalConfirmDialogOpenArgs args;
    args.title = t.rmaOrder();
    args.bodyContent = content;
    const std::optional<bool> yes = co_await GlobalConfirmDialog::open(this, GlobalConfirmDialogType::delete_, args);
    if (!self || !cubit_ || yes != true || !cubit_->state().canEditProducts()) co_return;
    co_await cubit_->onDeleteRMAOrder();
}

// --- body

RMAOrderOpenDialogBodyWidget::RMAOrderOpenDialogBodyWidget(RMAOrderOpenCubit *cubit, WarehouseRepository &warehouses,
                                                           std::function<void()> onClose,
                                                           std::function<void()> onContinue, QWidget *parent)
    : QWidget(parent), cubit_(cubit), onClose_(std::move(onClose)), onContinue_(std::move(onContinue)),
      mainAction_(new FocusNode(this)) {
    setObjectName(QStringLiteral("rmaOrderOpenDialogBody"));
    auto *layout = zeroMarginColumn(this);
    const auto slot = [&](const char *name) {
        auto *w = new QWidget(this);
        w->setObjectName(QString::fromLatin1(name));
        zeroMarginColumn(w);
        layout->addWidget(w);
        return w;
    };
    statusSlot_ = slot("rmaOrderStatusSlot");
    infoSlot_ = slot("rmaOrderInfoSlot");
    noteSlot_ = slot("rmaOrderNoteSlot");
    layout->addSpacing(20);
    actionSlot_ = slot("rmaOrderActionSlot");
    layout->addSpacing(20);
    table_ = new RMAOrderItemsTableWidget(*cubit_, warehouses, mainAction_, this);
    layout->addWidget(table_, 1);
    info_ = new RMAOrderDialogInfoRowWidget(cubit_);
    infoSlot_->layout()->addWidget(info_);
    new GlobalCallbackShortcuts(this, {ShortcutsHelper::defined().submit.bind([this] { if (onContinue_) onContinue_(); }),
                                       ShortcutsHelper::defined().submitNumpad.bind([this] {
                                           if (onContinue_) onContinue_();
                                       })});
    cubit_->listen(this, [this](const RMAOrderOpenState &, const RMAOrderOpenState &) { refresh(); });
    refresh();
}

void RMAOrderOpenDialogBodyWidget::refresh() {
    if (!cubit_ || !cubit_->state().data.data) return;
    const RMAOrderOpenState &s = cubit_->state();
    const RMAOrder &order = s.rmaOrder();
    const Key key{order.status, order.note, s.canContinue()};
    if (shown_ == key) return;
    const bool statusChanged = !shown_ || shown_->status != key.status;
    const bool noteChanged = !shown_ || shown_->note != key.note;
    const bool hadFocus = actionSlot_->isAncestorOf(QApplication::focusWidget());
    shown_ = key;

    if (statusChanged) {
        rmaClearSlot(statusSlot_);
        declined_ = stepper_ = nullptr;
        if (order.status == RMAOrderStatusResponseENUM::declinedBySupplier) {
            auto *box = new QWidget;
            box->setObjectName(QStringLiteral("rmaOrderDeclinedBox"));
            box->setAutoFillBackground(true);
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, QColor(0xFFF8DDD7u));
            palette.setColor(QPalette::WindowText, QColor(0xFFC20A0Au));
            box->setPalette(palette);
            auto *boxLayout = zeroMarginColumn(box);
            boxLayout->setContentsMargins(0, 20, 0, 20);
            QLabel *text = rmaLabel(AppLocalizations::current().rmaOrderDeclinedBySupplierStatusLabel(), box);
            text->setAlignment(Qt::AlignCenter);
            boxLayout->addWidget(text);
            statusSlot_->layout()->addWidget(box);
            static_cast<QVBoxLayout *>(statusSlot_->layout())->addSpacing(16);
            declined_ = box;
        } else {
            stepper_ = new RMAOrderProgressStepperWidget(order.status);
            statusSlot_->layout()->addWidget(stepper_);
            static_cast<QVBoxLayout *>(statusSlot_->layout())->addSpacing(4);
        }
    }

    if (noteChanged) {
        rmaClearSlot(noteSlot_);
        note_ = nullptr;
        if (!order.note.isEmpty()) {
            static_cast<QVBoxLayout *>(noteSlot_->layout())->addSpacing(16);
            QPointer<RMAOrderOpenDialogBodyWidget> self(this);
            note_ = new GlobalEditableNoteWidget({.note = order.note, .onEdit = [self] { if (self) self->editNote(); }});
            note_->setObjectName(QStringLiteral("rmaOrderNoteBox"));
            noteSlot_->layout()->addWidget(note_);
        }
    }
    rebuildActions();
    if (hadFocus || !shown_ || statusChanged) focusMainAction();
}

void RMAOrderOpenDialogBodyWidget::rebuildActions() {
    rmaClearSlot(actionSlot_);
    addProduct_ = nullptr;
    mainAction_->attach(nullptr);
    const RMAOrderOpenState &s = cubit_->state();
    auto *buttons = new QWidget;
    auto *row = zeroMarginRow(buttons);
    if (s.canEditProducts()) {
        auto *add = new RMAOrderAddProductButton(*cubit_, mainAction_, buttons);
        addProduct_ = add;
        row->addWidget(add);
        row->addSpacing(16);
    }
    actions_ = new GeneralRMAOrderActionsWidget(cubit_, mainAction_, onContinue_, buttons);
    row->addWidget(actions_, 1);
    GlobalKeyboardTraversalConfig traversal;
    traversal.handleArrowDown = false;
    traversal.handleArrowUp = false;
    traversal.handleArrowLeft = true;
    traversal.handleArrowRight = true;
    auto *traversing = new GlobalKeyboardTraversalWidget(buttons, traversal);
    GlobalKeyboardHandlerConfig keys;
    QPointer<RMAOrderOpenDialogBodyWidget> self(this);
    keys.onArrowUpPressedDown = [self] {
        if (self && self->note_ && self->note_->editButton()) self->note_->editButton()->setFocus(Qt::OtherFocusReason);
        return KeyResult::handled;
    };
    keys.onArrowDownPressedDown = [self] {
        if (!self || !self->cubit_ || self->cubit_->state().rmaOrder().items.isEmpty()) return KeyResult::handled;
        self->table_->scrollArea()->verticalScrollBar()->setValue(0);
        focusFirstInside(self->table_->scrollArea());
        return KeyResult::handled;
    };
    auto *handler = new GlobalKeyboardHandlerWidget(traversing, keys);
    handler->setObjectName(QStringLiteral("rmaOrderActionRow"));
    actionSlot_->layout()->addWidget(handler);
}

void RMAOrderOpenDialogBodyWidget::focusMainAction() {
    if (mainAction_->widget() && mainAction_->widget()->isVisible()) mainAction_->requestFocus();
    else if (isVisible()) focusFirstInside(actionSlot_);
}

QCoro::Task<> RMAOrderOpenDialogBodyWidget::editNote() {
    QPointer<RMAOrderOpenDialogBodyWidget> self(this);
    if (!cubit_ || !cubit_->state().data.data) co_return;
    const QString uid = cubit_->state().rmaOrder().rmaOrderUid;
    const std::optional<QString> text =
        co_await rmaAskText(this, AppLocalizations::current().note(), cubit_->state().rmaOrder().note);
    if (!self || !cubit_ || !text || !cubit_->state().data.data || cubit_->state().rmaOrder().rmaOrderUid != uid)
        co_return;
    co_await cubit_->onNoteChanged(*text);
}

} // namespace palvik
