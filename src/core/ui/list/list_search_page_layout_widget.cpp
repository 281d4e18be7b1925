// The list search page: its frame, what the list area shows by the holder's status, the table
// keys, and where the focus goes after loads and around dialogs.
#include "core/ui/list/list_search_page_layout_widget.h"

#include "core/app_sizes.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/focus/exclude_focus_widget.h"
#include "core/focus/focus_node.h"
#include "core/focus/focus_search.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_data_empty_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_search_results_pager_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/global_widget_size_callback.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/route_host.h"
#include "core/ui/table/global_table_header_widget.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace palvik {

namespace {
constexpr int gap = 20;
constexpr int refocusDelayMs = 20;
} // namespace

qint64 ListSearchPageLayoutBase::pageSizeFor(std::optional<double> rowHeight, double height) {
    const double h = rowHeight.value_or(48 * AppSizesScaler::instance().scale());
    if (h <= 0) return 1;
    // One row less than fits; a list area lower than two rows still shows one.
    return std::max<qint64>(1, qint64(std::floor(height / h)) - 1);
}

ListSearchPageLayoutBase::ListSearchPageLayoutBase(Config config, QWidget *parent)
    : QWidget(parent), config_(std::move(config)) {
    const ListSearchPageLayoutSearchOptions &search = config_.searchOptions;
    if (search.showSearch) {
        autofocusFirstRow_ = false;
        autoFocusItem_ = ListSearchPageLayoutAutoFocus::search;
    } else {
        autofocusFirstRow_ = config_.autofocusFirstRow;
        autoFocusItem_ = ListSearchPageLayoutAutoFocus::tableRow;
    }
    // The table area's watch comes before any node's own, so that a row that gains the focus
    // is recorded after the area's steps.
    connect(qApp, &QApplication::focusChanged, this, &ListSearchPageLayoutBase::onFocusChanged);
    ownsSearchNode_ = !search.focusNode;
    searchNode_ = search.focusNode ? search.focusNode : new FocusNode(this);
    firstRowNode_ = config_.firstRowFocusNode ? config_.firstRowFocusNode : new FocusNode(this);
    emptyActionNode_ = new FocusNode(this);

    // Fixed at creation: a create action given later binds nothing.
    if (config_.hasCreate)
        new GlobalCallbackShortcuts(
            this, ShortcutsHelper::createBindings({ShortcutsHelper::defined().create.bind([this] { openCreate(); })}));
    buildFrame();
}

ListSearchPageLayoutBase::~ListSearchPageLayoutBase() {
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    // Nodes of the caller stay theirs; they only forget the widgets of this layout.
    if (!ownsSearchNode_ && searchNode_ && searchField_) searchNode_->detach(searchField_->focusNode());
}

void ListSearchPageLayoutBase::buildFrame() {
    const ListSearchPageLayoutSearchOptions &search = config_.searchOptions;
    if (config_.backgroundColor) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, *config_.backgroundColor);
        setPalette(p);
    }
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    content_ = new QWidget;
    auto *column = new QVBoxLayout(content_);
    column->setContentsMargins(config_.padding);
    column->setSpacing(0);
    outer->addWidget(new ExcludeFocusListener([this](const ExcludeFocusState &state) { onExclusion(state); }, content_));

    if (search.showSearch || config_.hasCreate) {
        topRow_ = new QWidget;
        auto *row = new QHBoxLayout(topRow_);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        if (config_.filterButton) {
            row->addWidget(config_.filterButton);
            row->addSpacing(gap);
        }
        searchField_ = new GlobalTextFieldSearchWidget({
            .hintText = search.hintText,
            .autofocus = search.showSearch && autoFocusItem_ == ListSearchPageLayoutAutoFocus::search,
            .onSubmitted =
                [this](const QString &text) {
                    if (config_.searchOptions.onSubmitted) config_.searchOptions.onSubmitted(text);
                    else moveFocusInOrder(searchField_->focusNode());
                },
            .leaveOnArrowLeft = config_.filterButton != nullptr,
            .leaveOnArrowRight = config_.hasCreate,
        });
        searchNode_->attach(searchField_->focusNode());
        // Nothing is searched while typing; Arrow Down goes to the first row, Arrow Up out
        // of the layout only when asked for.
        auto *keys = new GlobalKeyboardHandlerWidget(
            searchField_, {.onArrowUpPressedDown =
                               [this] {
                                   if (!config_.searchOptions.arrowUpLeavesField) return KeyResult::ignored;
                                   moveFocusInDirection(searchField_->focusNode(), FocusDirection::up);
                                   return KeyResult::handled;
                               },
                           .onArrowDownPressedDown =
                               [this] {
                                   moveFocusInDirection(searchField_->focusNode(), FocusDirection::down);
                                   return KeyResult::handled;
                               }});
        if (!search.showSearch) searchField_->focusNode()->setFocusPolicy(Qt::NoFocus);
        row->addWidget(new GlobalVisibilityWidget(search.showSearch, keys), 1);
        if (config_.hasCreate) {
            row->addSpacing(gap);
            createButton_ = GlobalButtonPrimary::withShortcutHint(AppLocalizations::current().createNew(),
                                                                  [this] { openCreate(); },
                                                                  ShortcutsHelper::defined().create);
            row->addWidget(createButton_);
        }
        column->addWidget(topRow_);
        column->addSpacing(gap);
    }
    if (config_.header) column->addWidget(config_.header);

    listArea_ = new QWidget;
    auto *area = new QVBoxLayout(listArea_);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    // Every new size is offered; the holder takes only the first.
    column->addWidget(new GlobalWidgetSizeCallback(
                          [this](QSize size) {
                              reportedHeight_ = size.height();
                              if (attached_) holderSetPageSize(pageSizeFor(config_.rowHeight, size.height()));
                          },
                          listArea_),
                      1);
}

void ListSearchPageLayoutBase::attached() {
    attached_ = true;
    const Snapshot state = snapshot();
    if (searchField_ && ownsSearchNode_) searchField_->setText(state.query);
    showList(state);
    if (reportedHeight_) holderSetPageSize(pageSizeFor(config_.rowHeight, *reportedHeight_));
}

bool ListSearchPageLayoutBase::event(QEvent *event) {
    if (event->type() == QEvent::ParentChange && !attached_) tryAttach();
    return QWidget::event(event);
}

void ListSearchPageLayoutBase::stateChanged(const Snapshot &previous, const Snapshot &current, bool listChanged) {
    if (listChanged) showList(current);

    const bool started = previous.status != AsyncStatus::inProgress && current.status == AsyncStatus::inProgress;
    const bool loaded = previous.status == AsyncStatus::inProgress && current.status == AsyncStatus::complete &&
                        current.itemCount > 0;
    if (started) {
        if (autofocusFirstRow_) autoFocusItem_ = ListSearchPageLayoutAutoFocus::tableRow;
        focusedRow_.reset();
    }
    if (loaded && current.pageNumber == 1) {
        // With the search field shown the first load leaves the focus there; every later one
        // moves it to the first row.
        if (autofocusFirstRow_) firstRowNode_->requestFocusDelayed(refocusDelayMs);
        else autofocusFirstRow_ = true;
    } else if (loaded) {
        autofocusFirstRow_ = true;
        firstRowNode_->requestFocusDelayed(refocusDelayMs);
    }
    if (previous.query != current.query && current.query.isEmpty() && searchField_) searchField_->setText(QString());

    if (current.status == AsyncStatus::complete && current.itemCount == 0) {
        if (emptyRefocus_) emptyActionNode_->requestFocusDelayed(refocusDelayMs);
        else if (!current.query.isEmpty() && searchField_ && config_.searchOptions.showSearch) searchNode_->requestFocus();
    }
    if (current.status != AsyncStatus::inProgress) emptyRefocus_ = false;
    if (current.status == AsyncStatus::error && config_.bannerOnError)
        GlobalBanner::showErrorBanner(current.error && !current.error->isEmpty()
                                          ? *current.error
                                          : AppLocalizations::current().somethingWentWrong());
}

void ListSearchPageLayoutBase::clearList() {
    // The layout holds the focus of a row that goes until the next rows ask for it, so that
    // the window keeps a focus and nothing outside the layout takes it meanwhile.
    if (QWidget *focused = QApplication::focusWidget(); body_ && focused && body_->isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    body_ = nullptr;
    tableArea_ = nullptr;
    errorView_ = nullptr;
    emptyView_ = nullptr;
    working_ = nullptr;
    pager_ = nullptr;
    rows_.clear();
}

void ListSearchPageLayoutBase::showList(const Snapshot &state) {
    clearList();
    switch (state.status) {
    case AsyncStatus::idle:
    case AsyncStatus::inProgress:
        body_ = working_ = new GlobalWorkingIndicatorWidget(50, Qt::AlignCenter);
        break;
    case AsyncStatus::error:
        body_ = errorView_ = GlobalErrorWidget::retry([this] { holderRefreshCurrentPage(); },
                                                      AppLocalizations::current().somethingWentWrong(), state.error);
        break;
    case AsyncStatus::complete:
        if (state.itemCount > 0) buildTable(state);
        else buildEmpty(state);
        break;
    }
    listArea_->layout()->addWidget(body_);
    // Shown now, not when the layout gets round to it, so that focus requests made for the
    // new rows or views meet visible widgets.
    body_->show();
}

void ListSearchPageLayoutBase::buildTable(const Snapshot &state) {
    body_ = tableArea_ = new QWidget;
    // The area only watches the focus of its rows; it never takes it.
    tableArea_->setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(tableArea_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *rowsColumn = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rowsColumn);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    for (int i = 0; i < state.itemCount; ++i) {
        GlobalTableRowArgs args;
        args.autofocus = autofocusFirstRow_ && i == 0 && autoFocusItem_ == ListSearchPageLayoutAutoFocus::tableRow;
        args.focusNode = i == 0 ? firstRowNode_ : nullptr;
        args.onTap = [this, i] { activateRow(i); };
        args.height = rowHeightFor(i);
        args.cells = cellsFor(i, false);
        args.layerLink = std::make_shared<LayerLink>();
        args.keypressArgs = keypressArgsFor(args.layerLink, i, false);
        args.onFocusChange = [this, i](bool hasFocus) {
            if (hasFocus) focusedRow_ = i;
            refreshRow(i);
        };
        auto *row = new GlobalTableRowWidget(std::move(args));
        rowsLayout->addWidget(row);
        rows_ << row;
    }
    rowsLayout->addStretch(1);

    auto *scroll = new GlobalSingleChildScrollViewWidget(rowsColumn);
    auto *keys = new GlobalKeyboardHandlerWidget(
        scroll, {.onArrowLeftPressedDown =
                     [this] {
                         holderFetchPreviousPage();
                         return KeyResult::handled;
                     },
                 .onArrowRightPressedDown =
                     [this] {
                         holderFetchNextPage();
                         return KeyResult::handled;
                     },
                 .onArrowUpPressedDown = [this] { return onRowsArrowUp(); },
                 .onArrowDownPressedDown = [this] { return onRowsArrowDown(); }});
    column->addWidget(keys, 1);

    pager_ = new GlobalSearchResultsPagerWidget({.pageNumber = state.pageNumber,
                                                 .totalPageCount = state.totalPageCount,
                                                 .prevPageNumber = state.prevPageNumber,
                                                 .nextPageNumber = state.nextPageNumber,
                                                 .onPrevious = [this] { holderFetchPreviousPage(); },
                                                 .onNext = [this] { holderFetchNextPage(); }});
    // A single page draws no pager, but its space stays.
    QSizePolicy policy = pager_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    pager_->setSizePolicy(policy);
    // In the column first: shown without a parent it would be a window of its own.
    column->addWidget(pager_);
    pager_->setVisible(state.hasMultipleResultPages);
}

void ListSearchPageLayoutBase::buildEmpty(const Snapshot &state) {
    const AppLocalizations &l10n = AppLocalizations::current();
    const std::optional<ListSearchPageLayoutEmptyState> given = emptyState();
    GlobalDataEmptyArgs args;
    args.title = given && given->title ? *given->title : config_.emptyTitle.value_or(l10n.noneFound());
    args.icon = given ? given->icon : config_.emptyIcon;
    if (given) args.subtitle = given->text;
    if (given && given->buttonLabel && given->onButtonPressed)
        args.actions << DataEmptyAction{.label = *given->buttonLabel, .onPressed = given->onButtonPressed};
    if (config_.searchOptions.showSearch && !state.query.isEmpty())
        args.actions << DataEmptyAction{.label = l10n.resetSearch(), .onPressed = [this] { holderResetSearch(); }};

    emptyView_ = new GlobalDataEmptyWidget(std::move(args));
    emptyView_->setFixedWidth(given || config_.emptyTitle ? 480 : 300);
    body_ = new QWidget;
    auto *centre = new QVBoxLayout(body_);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(emptyView_, 0, Qt::AlignHCenter | Qt::AlignTop);
    centre->addStretch(1);
    if (config_.hasEmptyStateBuilder && !emptyView_->buttons().isEmpty())
        emptyActionNode_->attach(emptyView_->buttons().first());
    focusEmptyActionWhenFree();
}

void ListSearchPageLayoutBase::focusEmptyActionWhenFree() {
    if (!emptyView_ || emptyView_->buttons().isEmpty()) return;
    // The first action takes the focus by itself only when nothing else in its scope has it.
    QPointer<GlobalButtonBody> first = emptyView_->buttons().first();
    QPointer<ListSearchPageLayoutBase> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, first] {
            if (!self || !first || !first->isVisible()) return;
            QWidget *scope = Route::of(self) ? static_cast<QWidget *>(Route::of(self)) : self->window();
            QWidget *focused = QApplication::focusWidget();
            if (!focused || !scope->isAncestorOf(focused)) first->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void ListSearchPageLayoutBase::refreshRow(int index) {
    if (index < 0 || index >= rows_.size()) return;
    // Not while the window is hidden or going away (its focus leaves as it closes, also from
    // its destructor): new cells would join a window that is taking its children down. The
    // focus comes back with the window, and the row is refreshed then.
    if (window()->isHidden()) return;
    GlobalTableRowWidget *row = rows_[index];
    const bool hasFocus = row->rowHasFocus();
    row->setCells(cellsFor(index, hasFocus));
    row->setKeypressArgs(keypressArgsFor(row->layerLink(), index, hasFocus));
}

void ListSearchPageLayoutBase::onFocusChanged(QWidget *old, QWidget *now) {
    if (!tableArea_) return;
    const bool was = old && tableArea_->isAncestorOf(old);
    const bool is = now && tableArea_->isAncestorOf(now);
    if (was == is) return;
    if (!is || rememberedRow_) {
        rememberedRow_ = focusedRow_;
        focusedRow_.reset();
    }
    // The row that took the focus in this same change is the focused one, whichever of the
    // two watches heard it first.
    if (is)
        for (int i = 0; i < rows_.size(); ++i)
            if (rows_[i] == now || rows_[i]->isAncestorOf(now)) focusedRow_ = i;
}

void ListSearchPageLayoutBase::onExclusion(const ExcludeFocusState &state) {
    if (state.excludeFocus == excluded_) return;
    excluded_ = state.excludeFocus;
    if (excluded_) {
        rememberList();
        return;
    }
    const Snapshot current = snapshot();
    const bool differs = listDiffersFromRemembered();
    if (current.status == AsyncStatus::complete && current.itemCount == 0) {
        if (differs) emptyActionNode_->requestFocusDelayed(refocusDelayMs);
    } else if (differs) {
        firstRowNode_->requestFocusDelayed(refocusDelayMs);
    } else if (rememberedRow_ && *rememberedRow_ < rows_.size() && !QApplication::focusWidget()) {
        // The page gave the focus up when it was excluded; the row that had it gets it back.
        rows_[*rememberedRow_]->setFocus(Qt::OtherFocusReason);
    }
    emptyRefocus_ = config_.hasEmptyStateBuilder && current.status == AsyncStatus::inProgress;
}

KeyResult ListSearchPageLayoutBase::onRowsArrowDown() {
    if (!focusedRow_) return KeyResult::ignored;
    if (*focusedRow_ == rows_.size() - 1) {
        holderFetchNextPage();
        return KeyResult::handled;
    }
    focusRow(*focusedRow_ + 1);
    return KeyResult::handled;
}

KeyResult ListSearchPageLayoutBase::onRowsArrowUp() {
    if (focusedRow_ == 0 && config_.searchOptions.showSearch && searchField_) {
        searchNode_->requestFocus();
        return KeyResult::handled;
    }
    if (focusedRow_ && *focusedRow_ > 0) {
        focusRow(*focusedRow_ - 1);
        return KeyResult::handled;
    }
    QWidget *focused = QApplication::focusWidget();
    return focused && moveFocusInDirection(focused, FocusDirection::up) ? KeyResult::handled : KeyResult::ignored;
}

void ListSearchPageLayoutBase::focusRow(int index) {
    if (index >= 0 && index < rows_.size()) rows_[index]->setFocus(Qt::OtherFocusReason);
}

void ListSearchPageLayoutBase::runModal(std::function<ListSearchPageLayoutModalTask()> open) {
    // Not awaited: the keys go on being handled while the dialog is open.
    [](QPointer<ListSearchPageLayoutBase> self, std::function<ListSearchPageLayoutModalTask()> open) -> QCoro::Task<> {
        const std::optional<ListSearchPageLayoutModalResult> result = co_await open();
        if (self && result && result->refreshList) self->holderRefreshCurrentPage();
    }(QPointer<ListSearchPageLayoutBase>(this), std::move(open));
}

} // namespace palvik
