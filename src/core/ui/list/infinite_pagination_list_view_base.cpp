// The list view's rows above and below the list, its focus chain, hints and bindings.
#include "core/ui/list/infinite_pagination_list_view_base.h"

#include "core/ui/list/infinite_pagination_list_view_body.h"
#include "core/ui/list/paged_list_view.h"

#include "core/focus/focus_search.h"
#include "core/shortcuts/global_shortcut_hint_text_widget.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_touch_switch_widget.h"
#include "core/ui/kit_animations.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

void dispose(QWidget *widget) {
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
}

constexpr qint64 toolbarFadeMs = 200;

// Fades widget in, or out and then away.
void fade(QWidget *widget, bool in) {
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(in ? 0 : 1);
    widget->setGraphicsEffect(effect);
    auto *run = new KitAnimation(
        toolbarFadeMs, [effect, in](double t) { effect->setOpacity(in ? t : 1 - t); }, widget);
    QObject::connect(run, &KitAnimation::finished, widget, [widget, run, in] {
        run->deleteLater();
        if (in) widget->setGraphicsEffect(nullptr);
        else dispose(widget);
    });
    run->start();
}

QVBoxLayout *slot(QVBoxLayout *column) {
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    column->addLayout(layout);
    return layout;
}

} // namespace

namespace infinite_pagination_view {
QWidget *markHint() { return GlobalShortcutHintTextWidget::mark(); }
QWidget *markAllHint() { return GlobalShortcutHintTextWidget::markAll(); }
} // namespace infinite_pagination_view

InfinitePaginationListViewBase *InfinitePaginationListViewBase::of(QWidget *widget) {
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *view = qobject_cast<InfinitePaginationListViewBase *>(w)) return view;
    return nullptr;
}

InfinitePaginationListViewBase::InfinitePaginationListViewBase(QWidget *parent) : QWidget(parent) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { onFocusChanged(now); });
}

void InfinitePaginationListViewBase::buildTopRow(const InfinitePaginationSearchData &search, bool autofocus,
                                                 const QString &initialText,
                                                 std::function<void(const QString &)> onChanged,
                                                 std::function<void()> onCleared,
                                                 std::function<void(const QString &)> onSubmitted) {
    compactGap_ = search.compact ? 8 : 20;
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("listTopRow"));
    topRow_ = new QHBoxLayout(row);
    topRow_->setContentsMargins(0, 0, 0, 0);
    topRow_->setSpacing(0);
    filterSlot_ = new QHBoxLayout;
    filterSlot_->setContentsMargins(0, 0, 0, 0);
    filterSlot_->setSpacing(0);
    topRow_->addLayout(filterSlot_);
    if (!search.hideSearchField) {
        searchField_ = new GlobalTextFieldSearchWidget({
            .hintText = search.hintText.value_or(AppLocalizations::current().search()),
            .autofocus = autofocus,
            .onChanged = std::move(onChanged),
            .onSubmitted = std::move(onSubmitted),
            .onClear = std::move(onCleared),
            .leaveOnArrowLeft = true,
            .onArrowLeftAtStart = search.onLeftArrowAtStart,
            .leaveOnArrowRight = true,
        });
        searchField_->setObjectName(QStringLiteral("listSearchField"));
        // Taken from the state once; from here on the field leads and the state follows.
        searchField_->setText(initialText);
        topRow_->addWidget(searchField_, 1);
    } else {
        topRow_->addStretch(1);
    }
    actionsSlot_ = new QHBoxLayout;
    actionsSlot_->setContentsMargins(0, 0, 0, 0);
    actionsSlot_->setSpacing(0);
    topRow_->addLayout(actionsSlot_);
    column_->addWidget(new GlobalKeyboardTraversalWidget(row, {.mode = KeyboardTraversalModeENUM::direction}));
    toolbarSlot_ = slot(column_);
    listHeaderSlot_ = slot(column_);
    foundSlot_ = slot(column_);
    bodySlot_ = slot(column_);
    footerSlot_ = slot(column_);
    hintsSlot_ = slot(column_);
    column_->setStretchFactor(bodySlot_, 1);
}

void InfinitePaginationListViewBase::setFilterButton(bool shown, qint64 activeCount, std::function<void()> onPressed) {
    const std::pair<bool, qint64> look{shown, activeCount};
    if (filterLook_ == look) return;
    filterLook_ = look;
    const bool hadFocus = filterButton_ && filterButton_->hasFocus();
    while (QLayoutItem *item = filterSlot_->takeAt(0)) {
        dispose(item->widget());
        delete item;
    }
    filterButton_ = nullptr;
    if (!shown) return;
    filterButton_ = infinite_pagination_view::filterButton(activeCount, std::move(onPressed));
    filterSlot_->addWidget(filterButton_);
    filterSlot_->addSpacing(compactGap_);
    filterButton_->show();
    if (hadFocus) filterButton_->setFocus(Qt::OtherFocusReason);
}

void InfinitePaginationListViewBase::setActions(const QList<QWidget *> &actions) {
    int focused = -1;
    for (int i = 0; i < actions_.size(); ++i) {
        QWidget *a = actions_.at(i);
        if (a && (a->hasFocus() || a->isAncestorOf(QApplication::focusWidget()))) focused = i;
    }
    while (QLayoutItem *item = actionsSlot_->takeAt(0)) {
        dispose(item->widget());
        delete item;
    }
    actions_.clear();
    if (!actions.isEmpty()) actionsSlot_->addSpacing(20);
    for (QWidget *a : actions) {
        actionsSlot_->addWidget(a);
        a->show();
        actions_ << a;
    }
    if (focused >= 0 && focused < actions_.size())
        if (QWidget *stop = firstFocusStopIn(actions_.at(focused))) stop->setFocus(Qt::OtherFocusReason);
}

void InfinitePaginationListViewBase::setToolbar(std::function<QList<QWidget *>()> actions, qint64 markedCount,
                                                bool onlyMarked, std::function<void()> onToggle, bool force) {
    const std::tuple<qint64, bool, bool> look{markedCount, onlyMarked, bool(actions)};
    if (toolbarLook_ == look && !force) return;
    toolbarLook_ = look;
    const bool hadFocus = toolbar_ && toolbar_->isAncestorOf(QApplication::focusWidget());
    const bool appears = !toolbar_;
    // The toolbar comes and goes with a fade; a new count only replaces it.
    if (toolbar_ && !actions) fade(toolbar_, false);
    else dispose(toolbar_);
    toolbar_ = nullptr;
    if (!actions) return;
    toolbar_ = new QWidget;
    toolbar_->setObjectName(QStringLiteral("selectionToolbar"));
    auto *row = new QHBoxLayout(toolbar_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (QWidget *a : actions()) {
        row->addWidget(a);
        row->addSpacing(16);
    }
    row->addSpacing(20);
    QLabel *label = RichTextBuilder{.spans = {SimpleRichTextX::normal(AppLocalizations::current().showMarked()),
                                              SimpleRichTextX::semiBold(QStringLiteral("(%1)").arg(markedCount))}}
                        .build();
    label->setObjectName(QStringLiteral("showMarkedLabel"));
    label->setWordWrap(false);
    auto *toggle = new GlobalTouchSwitchWidget(
        {.onChanged = [onToggle = std::move(onToggle)](bool) { onToggle(); }, .value = onlyMarked, .label = label});
    toggle->setObjectName(QStringLiteral("showMarkedSwitch"));
    row->addWidget(toggle);
    row->addStretch();
    toolbarSlot_->addWidget(toolbar_);
    toolbar_->show();
    if (appears) fade(toolbar_, true);
    if (hadFocus)
        if (QWidget *stop = firstFocusStopIn(toolbar_)) stop->setFocus(Qt::OtherFocusReason);
}

void InfinitePaginationListViewBase::setListHeader(QWidget *header, std::function<void()> onArrowUp) {
    if (!header) return;
    GlobalKeyboardHandlerConfig config;
    config.onArrowUpPressedDown = [onArrowUp = std::move(onArrowUp)] {
        onArrowUp();
        return KeyResult::handled;
    };
    listHeader_ = new GlobalKeyboardHandlerWidget(header, std::move(config));
    listHeader_->setObjectName(QStringLiteral("listHeader"));
    listHeaderSlot_->addWidget(listHeader_);
}

void InfinitePaginationListViewBase::setFoundLine(const std::optional<QString> &itemsLabel, qint64 totalCount) {
    if (!itemsLabel || foundTotal_ == totalCount) return;
    foundTotal_ = totalCount;
    if (foundLine_) dispose(foundLine_);
    foundLine_ = RichTextBuilder{.spans = {SimpleRichTextX::normal(AppLocalizations::current().found()),
                                           SimpleRichTextX::semiBold(QString::number(totalCount)),
                                           SimpleRichTextX::normal(*itemsLabel)}}
                     .build();
    foundLine_->setObjectName(QStringLiteral("foundLine"));
    foundLine_->setWordWrap(false);
    foundSlot_->addWidget(foundLine_);
}

void InfinitePaginationListViewBase::setBody(QWidget *body) {
    bodyWidget_ = body;
    bodySlot_->addWidget(body, 1);
}

void InfinitePaginationListViewBase::setFooter(QWidget *footer) {
    if (footer) footerSlot_->addWidget(footer);
}

void InfinitePaginationListViewBase::setHintsFactory(std::function<QList<QWidget *>()> hints) {
    hintsFactory_ = std::move(hints);
    refreshHints();
}

void InfinitePaginationListViewBase::setBindings(ShortcutBindings bindings) {
    // A binding of the old set may be running now.
    if (bindings_) bindings_->deleteLater();
    bindings_ = new GlobalCallbackShortcuts(this, std::move(bindings));
}

void InfinitePaginationListViewBase::focusAboveListHeader(bool toolbarTakesFocus, bool searchFieldHidden) {
    if (toolbarTakesFocus && toolbar_) {
        if (QWidget *stop = firstFocusStopIn(toolbar_)) {
            stop->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (searchFieldHidden || !searchField_) {
        moveFocusInDirection(QApplication::focusWidget(), FocusDirection::up);
        return;
    }
    searchField_->focusNode()->setFocus(Qt::OtherFocusReason);
}

void InfinitePaginationListViewBase::focusAboveFirstItem(bool toolbarTakesFocus, bool searchFieldHidden) {
    if (listHeader_) {
        if (QWidget *stop = firstFocusStopIn(listHeader_)) {
            stop->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    focusAboveListHeader(toolbarTakesFocus, searchFieldHidden);
}

InfinitePaginationListViewBase::~InfinitePaginationListViewBase() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void InfinitePaginationListViewBase::onFocusChanged(QWidget *now) {
    const bool inside = bodyWidget_ && now && bodyWidget_->isAncestorOf(now);
    if (inside == focusInsideList_) return;
    focusInsideList_ = inside;
    refreshHints();
}

void InfinitePaginationListViewBase::refreshHints() {
    dispose(hints_);
    hints_ = nullptr;
    if (!focusInsideList_ || !hintsFactory_) return;
    QList<QWidget *> chips = hintsFactory_();
    if (chips.isEmpty()) return;
    hints_ = new QWidget;
    hints_->setObjectName(QStringLiteral("itemHints"));
    auto *row = new QHBoxLayout(hints_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (auto it = chips.crbegin(); it != chips.crend(); ++it) row->addWidget(*it);
    row->addStretch();
    hintsSlot_->addWidget(hints_);
}

} // namespace palvik
