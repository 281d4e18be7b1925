// InfinitePaginationListViewBody: the scrolling lower half of the paginated list view. It shows
// the search state holder's state status by status (the initial text, a working view, the
// marked items alone, or the items header and the paged list) and answers the paged list's
// requests for the next page. Errors show once as a banner and in the list's error views, whose
// retry fetches the failed page again.
#pragma once

#include "core/ui/list/default_paging_controller.h"
#include "core/ui/list/global_list_paged_widget.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "core/ui/list/paged_list_view.h"

#include <QApplication>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>
#include <optional>

namespace palvik {

class GlobalButtonSecondary;

namespace infinite_pagination_view {

// The filter button of the search header and of the no-items view: "Filter", the Ctrl+F hint
// and a count bubble of the active criteria.
GlobalButtonSecondary *filterButton(qint64 activeCount, std::function<void()> onPressed);
// The paged list's own views.
QWidget *loadingIndicator();
QWidget *firstPageError(std::function<void()> onRetry);
QWidget *nextPageError(std::function<void()> onRetry);
// A gap of 36, the text centred and, when given, a gap of 20 and the filter button.
QWidget *noItems(const QString &text, QWidget *filterButton);
// "Load..." in the kit's working view.
QWidget *firstPageSearching();
// The key handler around one item: Arrow Up on the first item runs onArrowUpAtTop.
QWidget *itemFrame(QWidget *item, int index, const std::function<void()> &onArrowUpAtTop);
// A plain scrolling column of the marked items.
QWidget *selectedColumn(const QList<QWidget *> &items, QMargins insets);
void showError(const QString &message);
QString defaultNoItemsText();

} // namespace infinite_pagination_view

template <typename T> struct InfinitePaginationListViewBodyArgs {
    bool fetchFirstPageOnStart = false;
    // Shown while nothing has been searched.
    QString initialText;
    // Default: "No more results".
    std::optional<QString> noItemsText;
    // Default: 2 on every side.
    std::optional<QMargins> insets;
    decltype(InfinitePaginationItemData<T>::itemBuilder) itemBuilder;
    decltype(InfinitePaginationItemData<T>::headerBuilder) headerBuilder;
    std::function<void()> onArrowUpAtTop;
    InfinitePaginationSearchData searchData;
};

template <typename T, typename F, typename C> class InfinitePaginationListViewBody : public QWidget {
public:
    using State = PaginatedSearchState<T, F>;
    using Args = InfinitePaginationListViewBodyArgs<T>;

    InfinitePaginationListViewBody(C *cubit, Args args, QWidget *parent = nullptr)
        : QWidget(parent), cubit_(cubit), args_(std::move(args)),
          insets_(args_.insets.value_or(QMargins(2, 2, 2, 2))) {
        namespace view = infinite_pagination_view;
        stack_ = new QStackedWidget;
        initial_ = new QLabel(args_.initialText);
        initial_->setTextFormat(Qt::PlainText);
        stack_->addWidget(initial_);
        working_ = view::firstPageSearching();
        stack_->addWidget(working_);
        selected_ = new QWidget;
        selectedLayout_ = new QVBoxLayout(selected_);
        selectedLayout_->setContentsMargins(0, 0, 0, 0);
        stack_->addWidget(selected_);

        main_ = new QWidget;
        auto *mainColumn = new QVBoxLayout(main_);
        mainColumn->setContentsMargins(0, 0, 0, 0);
        mainColumn->setSpacing(0);
        headerSlot_ = new QVBoxLayout;
        mainColumn->addLayout(headerSlot_);
        model_ = new PagedListModel(this);
        PagedListBuilders builders{
            .item = [this](int row) { return buildItem(row); },
            .firstPageLoading = [] { return view::loadingIndicator(); },
            .firstPageError = [this] { return view::firstPageError([this] { retry(); }); },
            .noItems = [this] { return buildNoItems(); },
            .nextPageLoading = [] { return view::loadingIndicator(); },
            .nextPageError = [this] { return view::nextPageError([this] { retry(); }); },
        };
        list_ = new PagedListView(model_, std::move(builders), insets_);
        mainColumn->addWidget(new GlobalListPagedWidget(list_), 1);
        stack_->addWidget(main_);

        bridge_ = new DefaultPagingController<T, F, C>(cubit, args_.fetchFirstPageOnStart, stack_,
                                                       [](const QString &m) { view::showError(m); });
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bridge_);

        PagingController<T> *paging = bridge_->controller();
        QObject::connect(list_, &PagedListView::rowBuilt, paging, [paging](int row) { paging->itemBuilt(row); });
        QObject::connect(paging, &PagingControllerBase::nextPageRequested, this, [this] { fetchNextPage(); });
        // After the bridge's listeners, so that the paging state is current.
        listener_ = cubit->listen(this, [this](const State &, const State &) { rebuild(); });
        rebuild();
    }
    ~InfinitePaginationListViewBody() override {
        if (cubit_) cubit_->unlisten(listener_);
    }

    PagedListView *pagedList() const { return list_; }
    PagingController<T> *pagingController() const { return bridge_->controller(); }
    // The view the body shows now.
    QWidget *shownView() const { return stack_->currentWidget(); }
    QWidget *initialView() const { return initial_; }
    QWidget *workingView() const { return working_; }
    QWidget *selectedItemsView() const { return selected_; }
    QWidget *itemsView() const { return main_; }
    QWidget *itemsHeader() const { return header_; }

private:
    void rebuild() {
        if (!cubit_) return;
        const State &s = cubit_->state();
        switch (s.status) {
        case PaginatedSearchStatus::initial:
            stack_->setCurrentWidget(initial_);
            return;
        case PaginatedSearchStatus::firstPageSearching:
            stack_->setCurrentWidget(working_);
            return;
        default:
            break;
        }
        if (s.status == PaginatedSearchStatus::success && s.onlyDisplaySelectedItems) {
            rebuildSelected(s);
            stack_->setCurrentWidget(selected_);
            return;
        }
        shownSelected_.reset();
        const PagingState<T> &paging = bridge_->controller()->state();
        syncRows(s, paging);
        const bool filterShown = args_.searchData.onFilter && filterIsAnyShown(s.filter);
        const qint64 count = filterActiveCount(s.filter);
        const bool filterLookChanged = filterShown != noItemsFilterShown_ || count != noItemsFilterCount_;
        noItemsFilterShown_ = filterShown;
        noItemsFilterCount_ = count;
        model_->setLook(paging.shows(), paging.tail());
        if (filterLookChanged) list_->rebuildWholeView();
        rebuildHeader(s, paging.itemCount() > 0);
        stack_->setCurrentWidget(main_);
    }

    void syncRows(const State &s, const PagingState<T> &paging) {
        QList<T> items = paging.items();
        QList<PagedListModel::Row> rows;
        rows.reserve(items.size());
        QList<quint64> revisions;
        for (qsizetype i = 0; i < items.size(); ++i) {
            const bool same = i < shownItems_.size() && shownItems_.at(i) == items.at(i);
            revisions << (same ? revisions_.at(i) : ++lastRevision_);
            rows << PagedListModel::Row{s.keyOf(items.at(i)), s.isItemSelected(items.at(i)), revisions.last()};
        }
        shownItems_ = std::move(items);
        revisions_ = std::move(revisions);
        model_->setRows(std::move(rows));
    }

    void rebuildHeader(const State &s, bool anyItem) {
        const std::optional<bool> look =
            args_.headerBuilder && anyItem ? std::optional(s.isAllItemsSelected()) : std::nullopt;
        if (header_ && look == headerLook_) return;
        headerLook_ = look;
        if (header_) {
            header_->hide();
            header_->deleteLater();
            header_ = nullptr;
        }
        if (!look) return;
        header_ = args_.headerBuilder(this, *look, [c = cubit_] {
            if (c) c->onAllItemsSelectionToggled();
        });
        if (header_) headerSlot_->addWidget(header_);
    }

    void rebuildSelected(const State &s) {
        if (shownSelected_ && *shownSelected_ == s.selectedItems) return;
        shownSelected_ = s.selectedItems;
        // The focus stays at its place in the column when the column is made anew.
        int focused = -1;
        for (int i = 0; i < selectedFrames_.size(); ++i) {
            QWidget *frame = selectedFrames_.at(i);
            if (frame && frame->isAncestorOf(QApplication::focusWidget())) focused = i;
        }
        if (selectedColumn_) {
            selectedColumn_->hide();
            selectedColumn_->deleteLater();
        }
        QList<QWidget *> items;
        selectedFrames_.clear();
        for (qsizetype i = 0; i < s.selectedItems.size(); ++i) {
            items << infinite_pagination_view::itemFrame(
                args_.itemBuilder(this, builderData(s, s.selectedItems.at(i), int(i))), int(i), args_.onArrowUpAtTop);
            selectedFrames_ << items.last();
        }
        selectedColumn_ = infinite_pagination_view::selectedColumn(items, insets_);
        selectedLayout_->addWidget(selectedColumn_);
        selectedColumn_->show();
        if (focused >= 0 && !items.isEmpty())
            if (QWidget *stop = firstFocusStopIn(items.at(std::min<qsizetype>(focused, items.size() - 1))))
                stop->setFocus(Qt::OtherFocusReason);
    }

    InfinitePaginationItemBuilderData<T> builderData(const State &s, const T &item, int index) const {
        return {item, index, s.isItemSelected(item), [c = cubit_] {
                    if (c) c->onRefreshResults();
                }};
    }

    QWidget *buildItem(int row) {
        const State &s = cubit_->state();
        return infinite_pagination_view::itemFrame(args_.itemBuilder(this, builderData(s, shownItems_.at(row), row)),
                                                   row, args_.onArrowUpAtTop);
    }

    QWidget *buildNoItems() {
        QWidget *button = nullptr;
        if (noItemsFilterShown_)
            button = infinite_pagination_view::filterButton(noItemsFilterCount_, [this] {
                if (args_.searchData.onFilter) args_.searchData.onFilter(this);
            });
        return infinite_pagination_view::noItems(
            args_.noItemsText.value_or(infinite_pagination_view::defaultNoItemsText()), button);
    }

    // The paged list asks; the state decides.
    void fetchNextPage() {
        if (!cubit_) return;
        const qint64 next = cubit_->state().result.nextPageKey;
        if (cubit_->state().canSearchNextResultsPage(next)) cubit_->onFetchPage(next);
    }

    // Both error views fetch the page that failed.
    void retry() {
        if (!cubit_) return;
        const State &s = cubit_->state();
        if (s.status == PaginatedSearchStatus::nextPageError) cubit_->onFetchPage(s.pageNumber);
        else cubit_->onFetchFirstPage();
    }

    QPointer<C> cubit_;
    Args args_;
    QMargins insets_;
    QStackedWidget *stack_;
    QLabel *initial_;
    QWidget *working_;
    QWidget *selected_;
    QVBoxLayout *selectedLayout_;
    QPointer<QWidget> selectedColumn_;
    QList<QPointer<QWidget>> selectedFrames_;
    std::optional<QList<T>> shownSelected_;
    QWidget *main_;
    QVBoxLayout *headerSlot_;
    QPointer<QWidget> header_;
    std::optional<bool> headerLook_;
    PagedListModel *model_;
    PagedListView *list_;
    DefaultPagingController<T, F, C> *bridge_;
    QList<T> shownItems_;
    QList<quint64> revisions_;
    quint64 lastRevision_ = 0;
    bool noItemsFilterShown_ = false;
    qint64 noItemsFilterCount_ = 0;
    int listener_ = 0;
};

} // namespace palvik
