// The select products dialog: its lines, the select-all toggle and the quantity rules.
#include "features/products/select_products/select_products_dialog.h"

#include "core/focus/focus_search.h"
#include "core/keys/key_router.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_overlay_entry.h"
#include "core/ui/list/global_list_item_number_field_widget.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int quantityWidth = 120;

QLabel *cellText(const QString &text) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
    return label;
}

} // namespace

ProductQuantitySelectListTile::ProductQuantitySelectListTile(ProductQuantitySelectListTileArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("productQuantitySelectListTile"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    GlobalListItemNumberFieldArgs field;
    field.value = args_.line.quantity;
    field.allowDecimal = true;
    field.onChanged = [this](qint64 value) {
        if (args_.onQuantityChanged) args_.onQuantityChanged(value);
    };
    field.onEnter = [this] {
        if (args_.onQuantitySubmitted) args_.onQuantitySubmitted();
    };
    quantity_ = new GlobalListItemNumberFieldWidget(std::move(field), this);
    quantity_->setFixedWidth(quantityWidth);
    row->addWidget(quantity_);
    row->addWidget(cellText(args_.line.productName), 2);
    row->addWidget(cellText(args_.line.sku), 1);
    GlobalCheckboxArgs box;
    box.value = args_.isSelected;
    box.onChanged = [this](bool) {
        if (args_.onSelectionToggled) args_.onSelectionToggled();
    };
    box_ = new GlobalCheckboxWidget(std::move(box), this);
    row->addWidget(box_);
    // The marking key toggles the line from anywhere on it.
    const ShortcutConfig &mark = ShortcutsHelper::defined().mark;
    new GlobalCallbackShortcuts(this, {{mark.activator(), [this] {
                                            if (args_.onSelectionToggled) args_.onSelectionToggled();
                                        }}});
}

void ProductQuantitySelectListTile::setSelected(bool selected) {
    args_.isSelected = selected;
    box_->setValue(selected);
}

QCoro::Task<std::optional<QList<ProductQuantityDetails>>> SelectProductsDialog::open(QWidget *from,
                                                                                    QList<ProductQuantityDetails> lines) {
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().choose();
    args.width = width;
    args.child = new SelectProductsDialog(std::move(lines));
    co_return co_await GlobalDialog::open<QList<ProductQuantityDetails>>(from, new GlobalDialog(std::move(args)),
                                                                          QStringLiteral("SelectProductsDialog"));
}

SelectProductsDialog::SelectProductsDialog(QList<ProductQuantityDetails> lines, QWidget *parent)
    : QWidget(parent), lines_(std::move(lines)) {
    setObjectName(QStringLiteral("selectProductsDialog"));
    const AppLocalizations &t = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 0, 8, 0);
    auto *quantityTitle = new QLabel(t.quantity());
    quantityTitle->setFixedWidth(quantityWidth);
    headerRow->addWidget(quantityTitle);
    headerRow->addWidget(new QLabel(t.name()), 2);
    headerRow->addWidget(new QLabel(t.sku()), 1);
    selectAll_ = new GlobalCheckboxWidget({.onChanged = [this](bool) { onProductSelectionAllToggled(); }, .value = allSelected()});
    headerRow->addWidget(selectAll_);
    column->addWidget(header);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget;
    auto *listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    for (int i = 0; i < lines_.size(); ++i) {
        auto *tile = new ProductQuantitySelectListTile({.isFirst = i == 0,
                                                        .line = lines_.at(i),
                                                        .isSelected = false,
                                                        .onSelectionToggled = [this, i] { toggle(i); },
                                                        .onQuantityChanged = [this, i](qint64 q) { onQuantityChanged(i, q); },
                                                        .onQuantitySubmitted = [this, i] { onQuantitySubmitted(i); }},
                                                       list);
        listColumn->addWidget(tile);
        tiles_ << tile;
    }
    listColumn->addStretch(1);
    scroll->setWidget(list);
    scroll->setMaximumHeight(listMaxHeight);
    scroll->setMinimumHeight(qMin(listMaxHeight, list->sizeHint().height()));
    column->addWidget(scroll);
    // Enter moves the focus down by hand, which a scroll area does not follow by itself.
    connect(qApp, &QApplication::focusChanged, scroll, [scroll, list](QWidget *, QWidget *now) {
        if (!now || !list->isAncestorOf(now)) return;
        QWidget *tile = now;
        while (tile->parentWidget() && tile->parentWidget() != list) tile = tile->parentWidget();
        scroll->ensureWidgetVisible(tile, 0, 0);
    });

    hints_ = new QWidget;
    auto *hintRow = new QHBoxLayout(hints_);
    hintRow->setContentsMargins(8, 0, 8, 0);
    hintRow->addWidget(GlobalShortcutHintTextWidget::mark());
    hintRow->addWidget(GlobalShortcutHintTextWidget::markAll());
    hintRow->addStretch(1);
    column->addWidget(hints_);

    confirm_ = GlobalButtonPrimary::submit([this] { submit(); });
    confirm_->installEventFilter(this);
    column->addWidget(confirm_, 0, Qt::AlignRight);

    new GlobalFormShortcuts(this, {.submit = [this] { submit(); }, .selectAll = [this] { onProductSelectionAllToggled(); }});
    refresh();
}

void SelectProductsDialog::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (focusedOnce_ || tiles_.isEmpty()) return;
    focusedOnce_ = true;
    // After the route has placed its own first focus.
    QMetaObject::invokeMethod(this, [first = QPointer<QWidget>(tiles_.first()->quantityField()->input())] {
        if (first) first->setFocus(Qt::OtherFocusReason);
    }, Qt::QueuedConnection);
}

bool SelectProductsDialog::eventFilter(QObject *watched, QEvent *event) {
    // The hints make room while the footer has the focus.
    if (watched == confirm_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        hints_->setVisible(event->type() == QEvent::FocusOut);
    return QWidget::eventFilter(watched, event);
}

QList<ProductQuantityDetails> SelectProductsDialog::selectedLines() const {
    QList<ProductQuantityDetails> out;
    for (int i = 0; i < lines_.size(); ++i)
        if (selected_.contains(i)) out << lines_.at(i);
    return out;
}

void SelectProductsDialog::toggle(int index) {
    if (!selected_.remove(index)) selected_.insert(index);
    refresh();
}

void SelectProductsDialog::onProductSelectionAllToggled() {
    if (allSelected()) {
        selected_.clear();
    } else {
        for (int i = 0; i < lines_.size(); ++i) selected_.insert(i);
        QPointer<GlobalButtonPrimary> confirm(confirm_);
        focusTimer_.start(20, [confirm] {
            if (confirm) confirm->setFocus(Qt::OtherFocusReason);
        });
    }
    refresh();
}

void SelectProductsDialog::onQuantityChanged(int index, qint64 quantity) {
    if (index < 0 || index >= lines_.size() || lines_.at(index).quantity == quantity) return;
    lines_[index] = lines_.at(index).copyWith(quantity);
    if (quantity != 0) selected_.insert(index);
    else selected_.remove(index);
    refresh();
}

void SelectProductsDialog::onQuantitySubmitted(int index) {
    if (index < 0 || index >= lines_.size()) return;
    if (!selected_.contains(index) && lines_.at(index).quantity > 0) {
        selected_.insert(index);
        refresh();
    }
    // Down to the next line's quantity, after the last to Confirm.
    QWidget *next = index + 1 < tiles_.size() ? tiles_.at(index + 1)->quantityField()->input() : nullptr;
    if (next) next->setFocus(Qt::TabFocusReason);
    else if (QWidget *focused = QApplication::focusWidget()) moveFocusInOrder(focused, true);
}

void SelectProductsDialog::submit() {
    if (!canSubmit()) return;
    if (Route *r = Route::of(this)) r->pop(selectedLines());
}

void SelectProductsDialog::refresh() {
    for (int i = 0; i < tiles_.size(); ++i) tiles_.at(i)->setSelected(selected_.contains(i));
    selectAll_->setValue(allSelected());
    confirm_->setButtonDisabled(!canSubmit());
}

} // namespace palvik
