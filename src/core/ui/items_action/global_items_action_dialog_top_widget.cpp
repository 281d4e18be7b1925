// The items action header and the shortcut hints under the list.
#include "core/ui/items_action/global_items_action_dialog_top_widget.h"

#include "core/color_theme.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_choice_row.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_editable_note_widget.h"
#include "core/ui/items_action/global_items_action_dialog_focus_manager.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

bool notBlank(const std::optional<QString> &s) { return s && !s->trimmed().isEmpty(); }

// A box in the surface colour holding the label, a blank and the value in semi-bold.
QWidget *valueBox(const QString &label, const QString &value, bool copyable,
                  const QList<QWidget *> &suffixes = {}) {
    auto *box = new QWidget;
    box->setAutoFillBackground(true);
    QPalette p = box->palette();
    p.setColor(QPalette::Window, currentColorTheme().surface);
    box->setPalette(p);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(12, 8, 12, 8);
    RichTextBuilder text{
        .spans = {SimpleRichTextX::normal(label),
                  copyable ? SimpleRichTextX::semiBoldCopyable(value) : SimpleRichTextX::semiBold(value)}};
    row->addWidget(text.build());
    for (QWidget *s : suffixes)
        row->addWidget(s);
    return box;
}

QWidget *hideFinishedTile(const GlobalItemsActionDialogHideFinished &h, GlobalCheckboxListTileWidget **made) {
    const QString count = QString::number(h.count);
    QList<SimpleTextSpanItem> spans;
    const qsizetype at = h.label.indexOf(count);
    if (at < 0) {
        spans << SimpleRichTextX::normal(h.label);
    } else {
        if (at > 0) spans << SimpleRichTextX::normal(h.label.left(at));
        spans << SimpleRichTextX::bold(count);
        if (at + count.size() < h.label.size())
            spans << SimpleRichTextX::normal(h.label.mid(at + count.size()));
    }
    RichTextBuilder title{.spans = spans, .addSpaces = false};
    auto onFocused = h.onFocused;
    auto onToggle = h.onToggle;
    auto *tile = new GlobalCheckboxListTileWidget({.value = h.value,
                                                   .dense = true,
                                                   .onChanged =
                                                       [onFocused, onToggle](bool) {
                                                           if (onFocused) onFocused();
                                                           if (onToggle) onToggle();
                                                       },
                                                   .onFocusChange =
                                                       [onFocused](bool focused) {
                                                           if (focused && onFocused) onFocused();
                                                       },
                                                   .title = title.build()});
    if (h.focusNode) h.focusNode->attach(tile->row());
    KeyRouter::instance().bindAction(tile->row(), {Qt::Key_Down},
                                     [tile] { moveFocusInOrder(tile->row(), true); });
    *made = tile;
    return tile;
}

} // namespace

GlobalItemsActionDialogTopWidget *
GlobalItemsActionDialogTopWidget::saleOrder(const QString &customerName, const QString &orderNumber,
                                            GlobalItemsActionDialogSaleOrderArgs args) {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalItemsActionDialogTopWidget({.numberLabel = t.order(),
                                                 .number = orderNumber,
                                                 .suffixes = args.orderSuffixes,
                                                 .nameLabel = t.customer(),
                                                 .name = customerName,
                                                 .note = args.note,
                                                 .internalNote = args.internalNote,
                                                 .stateChip = args.stateChip,
                                                 .hideFinished = args.hideFinished});
}

GlobalItemsActionDialogHideFinished globalItemsActionDialogHideFinished(const QString &label,
                                                                        GlobalItemsActionDialogCubitCore *cubit,
                                                                        GlobalItemsActionDialogFocusManager *focus) {
    const int finished = cubit->finishedItemsCount();
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    GlobalItemsActionDialogHideFinished hide;
    hide.label = label;
    hide.isVisible = finished >= 1;
    hide.value = cubit->hideFinishedItems();
    hide.count = finished;
    hide.onToggle = [cubit, f] {
        if (f) f->onNoneFocused();
        cubit->onToggleHideAllFinishedItems();
    };
    hide.focusNode = focus ? focus->hideFinishedFocusNode() : nullptr;
    hide.onFocused = [f] {
        if (f) f->onNoneFocused();
    };
    return hide;
}

GlobalItemsActionDialogTopWidget *GlobalItemsActionDialogTopWidget::purchaseOrder(
    std::optional<GlobalItemsActionDialogHideFinished> hideFinished, const QString &purchaseNumber,
    const QString &supplierName, GlobalItemsActionDialogPurchaseOrderArgs args) {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalItemsActionDialogTopWidget({.numberLabel = t.purchase(),
                                                 .number = purchaseNumber,
                                                 .nameLabel = t.supplier(),
                                                 .name = supplierName,
                                                 .referenceLabel = t.supplierOrderReference(),
                                                 .reference = args.reference,
                                                 .information = args.information,
                                                 .hideFinished = hideFinished});
}

GlobalItemsActionDialogTopWidget::GlobalItemsActionDialogTopWidget(Parts parts) {
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);
    if (notBlank(parts.note))
        column->addWidget(
            new GlobalEditableNoteWidget({.note = *parts.note, .isInternal = false, .title = t.visible()}));
    if (notBlank(parts.internalNote))
        column->addWidget(new GlobalEditableNoteWidget(
            {.note = *parts.internalNote, .isInternal = true, .title = t.internalNeuter()}));
    if (parts.information) {
        QLabel *text = plainLabel(*parts.information);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: #001B9F;"));
        column->addWidget(new GlobalContentBoxWidget({.color = QColor::fromRgba(0xFFE5E9FC), .child = text}));
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    const QString space = QStringLiteral(" ");
    row->addWidget(valueBox(parts.numberLabel + space, parts.number, true, parts.suffixes));
    boxTexts_ << parts.numberLabel + space + parts.number;
    if (!parts.name.trimmed().isEmpty()) {
        row->addWidget(valueBox(parts.nameLabel + space, parts.name, false));
        boxTexts_ << parts.nameLabel + space + parts.name;
    }
    if (parts.referenceLabel && notBlank(parts.reference)) {
        row->addWidget(valueBox(*parts.referenceLabel + space, *parts.reference, false));
        boxTexts_ << *parts.referenceLabel + space + *parts.reference;
    }
    row->addStretch(1);
    if (parts.stateChip) row->addWidget(parts.stateChip);
    if (parts.hideFinished && parts.hideFinished->isVisible)
        row->addWidget(hideFinishedTile(*parts.hideFinished, &hideBox_));
    column->addLayout(row);
}

QStringList GlobalItemsActionDialogTopWidget::boxTexts() const { return boxTexts_; }

GlobalItemsActionDialogSelectionShortcutHintsWidget::GlobalItemsActionDialogSelectionShortcutHintsWidget(
    const GlobalItemsActionLine *item, QWidget *parent)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(16);
    if (item && item->isAllowed()) {
        row->addWidget(GlobalShortcutHintTextWidget::mark());
        for (const GlobalItemsActionShortcutHint &h : item->additionalShortcutHints())
            row->addWidget(GlobalShortcutHintTextWidget::custom(h.binding, h.description));
    }
    row->addWidget(GlobalShortcutHintTextWidget::markAll());
    row->addStretch(1);
}

QStringList GlobalItemsActionDialogSelectionShortcutHintsWidget::hintTexts() const {
    QStringList out;
    for (auto *h : findChildren<GlobalShortcutHintTextWidget *>())
        out << h->text();
    return out;
}

QWidget *globalItemsActionDialogTableSection(QWidget *header, QWidget *rows, GlobalItemsActionDialogFocusManager *focus) {
    auto *table = new QWidget;
    auto *col = new QVBoxLayout(table);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(header);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *innerColumn = new QVBoxLayout(inner);
    innerColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->setSpacing(0);
    innerColumn->addWidget(rows);
    innerColumn->addSpacing(12);
    auto *hintsHost = new QWidget;
    auto *hintsColumn = new QVBoxLayout(hintsHost);
    hintsColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->addWidget(hintsHost);
    innerColumn->addStretch(1);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);
    QPointer<GlobalItemsActionDialogFocusManager> f(focus);
    const auto rebuildHints = [hintsColumn, f] {
        while (QLayoutItem *item = hintsColumn->takeAt(0)) {
            if (QWidget *w = item->widget()) w->deleteLater();
            delete item;
        }
        hintsColumn->addWidget(new GlobalItemsActionDialogSelectionShortcutHintsWidget(f ? f->focusedItem().item.get() : nullptr));
    };
    // A window that is hidden or being torn down loses its focus too: a new child is not
    // parented into it then, but after the current event, when it may be gone already.
    const auto onChanged = [hintsHost, rebuildHints] {
        if (QWidget *w = hintsHost->window(); w->isVisible() && !w->isHidden())
            rebuildHints();
        else
            QMetaObject::invokeMethod(hintsHost, rebuildHints, Qt::QueuedConnection);
    };
    if (focus) QObject::connect(focus, &GlobalItemsActionDialogFocusManager::changed, hintsHost, onChanged);
    rebuildHints();
    return table;
}

} // namespace palvik
