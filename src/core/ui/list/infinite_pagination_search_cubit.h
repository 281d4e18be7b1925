// InfinitePaginationSearchCubit<T, R, F>: the state holder behind every scrolling, searchable
// and filterable list. It owns the search text, the filter, the sort, the pages loaded so far
// and the marked items; it debounces typing and filter changes, numbers every typed search as a
// run, aborts the request of a search that a newer one replaced (on the wire, through the
// run's AbortTrigger) and merges pages. Subclasses read one page in fetchQuery().
//
// Three things keep the order of events on the one event loop: run ids (only the latest run may
// emit), the request context number (a fetch that started before an invalidation may not emit)
// and the abort trigger (at most one request in flight).
#pragma once

#include "core/cubit.h"
#include "core/date_time.h"
#include "core/debouncer.h"
#include "core/pagination_search_cubit.h"
#include "core/time_source.h"
#include "core/ui/list/filter_value.h"
#include "data/models/enums/screens_enums.h"
#include "http/abort_trigger.h"
#include "http/http_exceptions.h"
#include "l10n/exception_message.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <utility>

namespace palvik {

enum class PaginatedSearchStatus { initial, firstPageSearching, nextPageSearching, success, firstPageError, nextPageError };

// The search text in force: lower case, trimmed.
QString cleanInfinitePaginationSearchInput(const QString &text);
// One character after cleaning: too short to search.
bool isInfinitePaginationSearchBelowMinimumLength(const QString &text);

template <typename T> struct PaginatedSearchResult {
    QList<T> items;    // the page that arrived last
    QList<T> allItems; // every item loaded so far, page 1 first
    bool isLastPage = false;
    qint64 nextPageKey = 1;
    qint64 totalCount = 0;

    static PaginatedSearchResult empty() { return {}; }
    bool operator==(const PaginatedSearchResult &) const = default;
};

template <typename T, typename F> struct PaginatedSearchState {
    using ItemKey = std::function<QString(const T &)>;
    using ItemEquality = std::function<bool(const T &, const T &)>;

    PaginatedSearchStatus status = PaginatedSearchStatus::initial;
    QString errorMessage;
    PaginatedSearchResult<T> result;
    F filter{};
    F initialFilter{};
    QString searchText;
    qint64 pageSize = 30;
    qint64 pageNumber = 1;
    qint64 firstPageKey = 1;
    bool hasChanged = false;
    std::optional<QString> sortBy;
    std::optional<SortDirectionENUM> sortDirection;
    QList<T> selectedItems;
    qint64 totalCount = 0;
    bool onlyDisplaySelectedItems = false;
    // Compared by identity: a state and its copies share them.
    std::shared_ptr<const ItemEquality> itemEquality;
    std::shared_ptr<const ItemKey> itemKey;

    static PaginatedSearchState initial(F filter, std::shared_ptr<const ItemKey> itemKey,
                                        std::shared_ptr<const ItemEquality> itemEquality, QString searchText,
                                        std::optional<QString> sortBy, std::optional<SortDirectionENUM> sortDirection) {
        PaginatedSearchState s;
        s.initialFilter = filter;
        s.filter = std::move(filter);
        s.itemKey = std::move(itemKey);
        s.itemEquality = std::move(itemEquality);
        s.searchText = std::move(searchText);
        s.sortBy = std::move(sortBy);
        s.sortDirection = sortDirection;
        return s;
    }

    bool operator==(const PaginatedSearchState &o) const {
        return status == o.status && errorMessage == o.errorMessage && result == o.result && filter == o.filter &&
               initialFilter == o.initialFilter && searchText == o.searchText && pageSize == o.pageSize &&
               pageNumber == o.pageNumber && firstPageKey == o.firstPageKey && hasChanged == o.hasChanged &&
               sortBy == o.sortBy && sortDirection == o.sortDirection && selectedItems == o.selectedItems &&
               totalCount == o.totalCount && onlyDisplaySelectedItems == o.onlyDisplaySelectedItems &&
               itemEquality == o.itemEquality && itemKey == o.itemKey;
    }

    QString keyOf(const T &item) const { return (*itemKey)(item); }

    bool hasSelectedItems() const { return !selectedItems.isEmpty(); }
    qint64 selectedItemsCount() const { return selectedItems.size(); }
    // Only the counts are compared: marked items of an earlier search count too.
    bool isAllItemsSelected() const {
        return selectedItems.size() == result.allItems.size() && !result.allItems.isEmpty();
    }
    bool isItemSelected(const T &item) const {
        const QString key = keyOf(item);
        for (const T &marked : selectedItems)
            if (keyOf(marked) == key) return true;
        return false;
    }
    bool hasError() const { return !errorMessage.isEmpty(); }
    bool shouldRefreshSearchResults() const {
        return status == PaginatedSearchStatus::initial || status == PaginatedSearchStatus::firstPageSearching ||
               status == PaginatedSearchStatus::firstPageError;
    }
    bool canSearchNextResultsPage(qint64 key) const {
        if (result.isLastPage) return false;
        if (status == PaginatedSearchStatus::firstPageSearching || status == PaginatedSearchStatus::initial)
            return false;
        if (hasError()) return false;
        return key != pageNumber;
    }
    HeaderSortStateENUM getSortStateForField(const QString &field) const {
        if (sortBy != field || !sortDirection) return HeaderSortStateENUM::none;
        return *sortDirection == SortDirectionENUM::asc ? HeaderSortStateENUM::ascending
                                                        : HeaderSortStateENUM::descending;
    }

    // One copy per transition. All set page size 30 and first page key 1; all but the last
    // three end "only display selected items".
    PaginatedSearchState copyWithFirstPageSearching(QString text) const {
        PaginatedSearchState s = base(false);
        s.status = PaginatedSearchStatus::firstPageSearching;
        s.errorMessage.clear();
        s.pageNumber = 1;
        s.searchText = std::move(text);
        return s;
    }
    PaginatedSearchState copyWithNextPageSearching(qint64 page) const {
        PaginatedSearchState s = base(false);
        s.status = PaginatedSearchStatus::nextPageSearching;
        s.pageNumber = page;
        return s;
    }
    PaginatedSearchState copyWithSuccess(const QList<T> &items, qint64 total,
                                         std::optional<QString> text = std::nullopt) const {
        const bool firstPage = pageNumber == 1;
        QList<T> all = firstPage ? items : result.allItems + items;
        const bool changed = firstPage || all != result.allItems;
        const bool last = total == all.size();
        return success(items, std::move(all), total, changed, last, std::move(text));
    }
    PaginatedSearchState copyWithFirstPageError(QString message) const {
        PaginatedSearchState s = base(false);
        s.status = PaginatedSearchStatus::firstPageError;
        s.errorMessage = std::move(message);
        s.result = PaginatedSearchResult<T>::empty();
        s.totalCount = 0;
        return s;
    }
    PaginatedSearchState copyWithNextPageError(QString message) const {
        PaginatedSearchState s = base(false);
        s.status = PaginatedSearchStatus::nextPageError;
        s.errorMessage = std::move(message);
        return s;
    }
    PaginatedSearchState copyWithFilter(F next) const {
        PaginatedSearchState s = base(false);
        s.filter = std::move(next);
        s.pageNumber = 1;
        return s;
    }
    PaginatedSearchState copyWithSelectedItems(QList<T> items) const {
        PaginatedSearchState s = base(true);
        if (items.isEmpty()) s.onlyDisplaySelectedItems = false;
        s.selectedItems = std::move(items);
        return s;
    }
    PaginatedSearchState copyWithOnlyDisplaySelectedItems(bool flag) const {
        PaginatedSearchState s = base(true);
        s.onlyDisplaySelectedItems = flag;
        return s;
    }
    PaginatedSearchState copyWithSort(std::optional<QString> field, std::optional<SortDirectionENUM> direction) const {
        PaginatedSearchState s = base(true);
        s.sortBy = std::move(field);
        s.sortDirection = direction;
        s.pageNumber = 1;
        return s;
    }

    // A success with the given lists; the marked items are replaced by their loaded copies
    // (a later duplicate key wins), in marking order and never fewer.
    PaginatedSearchState success(QList<T> items, QList<T> all, qint64 total, bool changed, bool last,
                                 std::optional<QString> text) const {
        PaginatedSearchState s = base(false);
        QHash<QString, qsizetype> byKey;
        for (qsizetype i = 0; i < all.size(); ++i) byKey.insert(keyOf(all[i]), i);
        for (T &marked : s.selectedItems) {
            const auto found = byKey.constFind(keyOf(marked));
            if (found != byKey.cend()) marked = all[*found];
        }
        s.status = PaginatedSearchStatus::success;
        s.errorMessage.clear();
        s.result = PaginatedSearchResult<T>{std::move(items), std::move(all), last, last ? 1 : pageNumber + 1, total};
        s.totalCount = total;
        s.hasChanged = changed;
        if (text) s.searchText = std::move(*text);
        return s;
    }

private:
    PaginatedSearchState base(bool keepOnlySelected) const {
        PaginatedSearchState s = *this;
        s.pageSize = 30;
        s.firstPageKey = 1;
        if (!keepOnlySelected) s.onlyDisplaySelectedItems = false;
        return s;
    }
};

// One typed search.
struct SearchRun {
    qint64 id = 0;
    QString query;
    DateTime startTime;
    std::optional<DateTime> endTime;
    bool inProgress = true;
    bool isCancelled = false;

    bool operator==(const SearchRun &) const = default;

    // "Search run #3 "ab"", the head of the run's log entries.
    QString logHead() const;
    // The statistics record of the run.
    QString record() const;
};

namespace infinite_pagination_detail {
inline const QString logName = QStringLiteral("InfinitePaginationSearchCubit");
void log(const QString &message);
QString pageAsked(qint64 page, const QString &searchText);
QString pageRefused(qint64 page, bool filterDebouncing, bool searchDebouncing);
} // namespace infinite_pagination_detail

template <typename T, typename R, typename F = NoFilter>
class InfinitePaginationSearchCubit : public Cubit<PaginatedSearchState<T, F>> {
public:
    using State = PaginatedSearchState<T, F>;
    using Base = Cubit<State>;
    using ItemKey = typename State::ItemKey;
    using ItemEquality = typename State::ItemEquality;

    struct Options {
        QString initialSearchText;
        std::optional<QString> sortBy;
        std::optional<SortDirectionENUM> sortDirection;
    };

    InfinitePaginationSearchCubit(ItemKey itemKey, F initialFilter, ItemEquality itemEquality, Options options = {},
                                  QObject *parent = nullptr)
        : Base(State::initial(std::move(initialFilter), std::make_shared<const ItemKey>(std::move(itemKey)),
                              std::make_shared<const ItemEquality>(std::move(itemEquality)),
                              cleanInfinitePaginationSearchInput(options.initialSearchText), options.sortBy,
                              options.sortDirection),
               parent) {
        // However it is closed, the request in flight goes and no debounced step runs.
        QObject::connect(this, &CubitBase::closed, this, [this] {
            invalidateActiveRequestContext();
            filterChangeDebouncer_.cancel();
        });
    }

    ~InfinitePaginationSearchCubit() override { cancelActiveSearchRequest(); }

    // One page of the subclass's search. A missing query means the state's search text. Every
    // backend call of the fetch takes `options`, so that a newer search aborts it on the wire.
    // It fails by throwing and lets RequestAbortedException through.
    virtual QCoro::Task<R> fetchQuery(qint64 pageNumber, std::optional<QString> query, RequestOptions options) = 0;

    // Text entry of the search field.
    void onSearchInputChanged(const QString &raw, bool resetOnEmptySearch) {
        const QString cleaned = cleanInfinitePaginationSearchInput(raw);
        if (cleaned.isEmpty()) {
            if (resetOnEmptySearch) onSearchCleared();
            else onQueryChanged(QString());
        } else if (isInfinitePaginationSearchBelowMinimumLength(cleaned)) {
            if (resetOnEmptySearch) onSearchCleared();
        } else {
            onQueryChanged(cleaned);
        }
    }

    // A typed search: a new run, fetched 200 ms after the last change.
    void onQueryChanged(const QString &text) {
        infinite_pagination_detail::log(QStringLiteral("onQueryChanged: ") + text);
        const QString query = cleanInfinitePaginationSearchInput(text);
        const qint64 context = invalidateActiveRequestContext();
        SearchRun run;
        run.id = nextRunId_++;
        run.query = query;
        run.startTime = TimeSource::current().now();
        runs_.append(run);
        searchDebouncer_.run([this, id = run.id, query, context] { runSearch(id, query, context); });
    }

    void onFetchFirstPage() { onFetchPage(1); }

    void onFetchPage(qint64 page) { fetchPage(page); }

    void onFilterChanged(F filter) {
        if (filter == this->state().filter) return;
        // Changed back before its search ran: what the list shows still answers this filter, so
        // it comes back and nothing is asked.
        if (shownBeforeFilterChange_ && filterChangeDebouncer_.isRunning() &&
            requestContext_ == filterChangeContext_ && filter == shownBeforeFilterChange_->filter &&
            this->state().searchText == shownBeforeFilterChange_->searchText &&
            this->state().sortBy == shownBeforeFilterChange_->sortBy &&
            this->state().sortDirection == shownBeforeFilterChange_->sortDirection) {
            filterChangeDebouncer_.cancel();
            State back = *std::exchange(shownBeforeFilterChange_, std::nullopt);
            back.selectedItems = this->state().selectedItems;
            back.onlyDisplaySelectedItems = this->state().onlyDisplaySelectedItems;
            this->emit(std::move(back));
            return;
        }
        if (!filterChangeDebouncer_.isRunning()) {
            // Kept only while the list holds the finished answer of the filter before.
            shownBeforeFilterChange_.reset();
            if (this->state().status == PaginatedSearchStatus::success && !activeTrigger_ && !isSearchRunInProgress())
                shownBeforeFilterChange_ = this->state();
        }
        invalidateActiveRequestContext();
        filterChangeContext_ = requestContext_;
        this->emit(this->state().copyWithFilter(std::move(filter)));
        filterChangeDebouncer_.run([this] { onFetchFirstPage(); });
    }

    void onFilterReset() { onFilterChanged(this->state().initialFilter); }

    void onRefreshResults(bool clearSelectedItems = false) {
        if (clearSelectedItems) this->emit(this->state().copyWithSelectedItems({}));
        if (!this->state().searchText.isEmpty()) onQueryChanged(this->state().searchText);
        else onFetchFirstPage();
    }

    // Stops a pending or running search and keeps what is shown as the whole result.
    void onSearchCanceled() {
        invalidateActiveRequestContext();
        filterChangeDebouncer_.cancel();
        const State &s = this->state();
        if (s.pageNumber == 1) {
            this->emit(s.copyWithSuccess(s.result.items, s.result.allItems.size(), s.searchText));
        } else {
            // Merging the last page again would list its items twice: keep every item once.
            this->emit(s.success(s.result.items, s.result.allItems, s.result.allItems.size(), false, true,
                                 s.searchText));
        }
    }

    // Back to the start without text; the current filter becomes the one a reset returns to.
    void onSearchCleared() {
        invalidateActiveRequestContext();
        filterChangeDebouncer_.cancel();
        const State &s = this->state();
        this->emit(State::initial(s.filter, s.itemKey, s.itemEquality, QString(), s.sortBy, s.sortDirection));
    }

    void onItemSelectionToggled(const T &item) {
        const State &s = this->state();
        QList<T> selected = s.selectedItems;
        if (s.isItemSelected(item)) {
            const QString key = s.keyOf(item);
            selected.removeIf([&](const T &marked) { return s.keyOf(marked) == key; });
        } else {
            selected.append(item);
        }
        this->emit(s.copyWithSelectedItems(std::move(selected)));
    }

    void onAllItemsSelectionToggled() {
        const State &s = this->state();
        this->emit(s.copyWithSelectedItems(s.isAllItemsSelected() ? QList<T>() : s.result.allItems));
    }

    // Replaces marked items by the fresh copies a screen got back from the backend.
    void onSelectedItemsUpdated(const QList<T> &items) {
        const State &s = this->state();
        if (!s.hasSelectedItems()) return;
        QHash<QString, T> byKey;
        for (const T &item : items) byKey.insert(s.keyOf(item), item);
        QList<T> selected = s.selectedItems;
        for (T &marked : selected) marked = byKey.value(s.keyOf(marked), marked);
        this->emit(s.copyWithSelectedItems(std::move(selected)));
    }

    void onToggleOnlyDisplaySelectedItems() {
        this->emit(this->state().copyWithOnlyDisplaySelectedItems(!this->state().onlyDisplaySelectedItems));
    }

    std::optional<SearchRun> latestSearchRun() const {
        if (runs_.isEmpty()) return std::nullopt;
        return runs_.last();
    }
    bool isSearchRunInProgress() const { return !runs_.isEmpty() && runs_.last().inProgress; }
    // Every run since the holder was made, oldest first.
    const QList<SearchRun> &searchRuns() const { return runs_; }

private:
    bool isStale(qint64 runId, qint64 context) const {
        return runs_.isEmpty() || runs_.last().id != runId || context != requestContext_;
    }

    // The debounced body of a typed search.
    QCoro::Task<> runSearch(qint64 runId, QString query, qint64 context) {
        QPointer<CubitBase> self(this);
        const QString head = headOf(runId);
        infinite_pagination_detail::log(head + QStringLiteral(" debounced execution starting"));
        if (runs_.isEmpty() || runs_.last().id != runId) {
            markCancelled(runId, QStringLiteral("superseded by newer search"));
            co_return;
        }
        this->emit(this->state().copyWithFirstPageSearching(query));
        std::optional<R> answer;
        std::exception_ptr failure;
        try {
            answer = co_await fetchAbortableQuery(1, query);
        } catch (const RequestAbortedException &) {
            if (self) markCancelled(runId, QStringLiteral("request aborted"));
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) co_return;
        if (failure) {
            markFailed(runId, failure);
            if (isStale(runId, context)) co_return;
            this->emit(this->state().copyWithFirstPageError(exceptionMessage(failure)));
            co_return;
        }
        if (isStale(runId, context)) {
            markCancelled(runId, QStringLiteral("superseded or stale during fetch"));
            co_return;
        }
        this->emit(this->state().copyWithSuccess(answer->items, answer->paging.totalCount));
        markCompleted(runId);
        logSearchStats();
    }

    QCoro::Task<> fetchPage(qint64 page) {
        using namespace infinite_pagination_detail;
        if (isSearchRunInProgress()) co_return;
        QPointer<CubitBase> self(this);
        const QString asked = pageAsked(page, this->state().searchText);
        log(asked);
        const qint64 context = requestContext_;
        if (filterChangeDebouncer_.isRunning() || searchDebouncer_.isRunning()) {
            log(pageRefused(page, filterChangeDebouncer_.isRunning(), searchDebouncer_.isRunning()));
            co_return;
        }
        log(asked + QStringLiteral(" - running copyWithNextPageSearching"));
        this->emit(this->state().copyWithNextPageSearching(page));
        std::optional<R> answer;
        std::exception_ptr failure;
        try {
            answer = co_await fetchAbortableQuery(page, std::nullopt);
        } catch (const RequestAbortedException &) {
            if (self) log(QStringLiteral("onFetchPage: %1 aborted").arg(page));
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || isSearchRunInProgress()) co_return;
        if (context != requestContext_) {
            if (!failure) log(asked + QStringLiteral(" - stale request context, returning"));
            co_return;
        }
        if (failure) {
            const QString message = exceptionMessage(failure);
            this->emit(page == 1 ? this->state().copyWithFirstPageError(message)
                                 : this->state().copyWithNextPageError(message));
            co_return;
        }
        log(asked + QStringLiteral(" - running copyWithSuccess"));
        this->emit(this->state().copyWithSuccess(answer->items, answer->paging.totalCount));
        logSearchStats();
    }

    // At most one fetch in flight: starting one aborts the one before.
    QCoro::Task<R> fetchAbortableQuery(qint64 page, std::optional<QString> query) {
        cancelActiveSearchRequest();
        QPointer<CubitBase> self(this);
        AbortTrigger trigger;
        activeTrigger_ = trigger;
        auto release = [&] {
            if (self && activeTrigger_ == trigger) activeTrigger_.reset();
        };
        try {
            R answer = co_await fetchQuery(page, std::move(query), RequestOptions::abortableBy(trigger));
            release();
            co_return answer;
        } catch (...) {
            release();
            throw;
        }
    }

    void cancelActiveSearchRequest() {
        std::optional<AbortTrigger> trigger = std::exchange(activeTrigger_, std::nullopt);
        if (trigger && !trigger->isAborted()) {
            infinite_pagination_detail::log(QStringLiteral("Active search request aborted"));
            trigger->abort();
        }
    }

    qint64 invalidateActiveRequestContext() {
        ++requestContext_;
        searchDebouncer_.cancel();
        if (!runs_.isEmpty() && runs_.last().inProgress) {
            SearchRun &latest = runs_.last();
            latest.endTime = TimeSource::current().now();
            latest.inProgress = false;
            latest.isCancelled = true;
        }
        cancelActiveSearchRequest();
        return requestContext_;
    }

    SearchRun *findRun(qint64 id) {
        for (SearchRun &run : runs_)
            if (run.id == id) return &run;
        return nullptr;
    }
    QString headOf(qint64 id) {
        const SearchRun *run = findRun(id);
        return run ? run->logHead() : QString();
    }
    void finish(qint64 id, bool cancelled, const QString &entry) {
        SearchRun *run = findRun(id);
        if (!run) return;
        run->endTime = TimeSource::current().now();
        run->inProgress = false;
        if (cancelled) run->isCancelled = true;
        infinite_pagination_detail::log(run->logHead() + entry);
    }
    void markCompleted(qint64 id) { finish(id, false, QStringLiteral(" completed successfully")); }
    void markFailed(qint64 id, const std::exception_ptr &error) {
        finish(id, false, QStringLiteral(" failed with error: ") + exceptionMessage(error));
    }
    void markCancelled(qint64 id, const QString &reason) {
        finish(id, true, QStringLiteral(" cancelled: ") + reason);
    }
    void logSearchStats() const {
        for (const SearchRun &run : runs_) infinite_pagination_detail::log(u'\n' + run.record() + u'\n');
    }

    SearchDebouncer searchDebouncer_;
    SearchDebouncer filterChangeDebouncer_;
    QList<SearchRun> runs_;
    std::optional<AbortTrigger> activeTrigger_;
    qint64 nextRunId_ = 0;
    qint64 requestContext_ = 0;
    // The list as it was before a filter change whose search has not run yet, and the request
    // context that change left: anything else asked since makes it stale.
    std::optional<State> shownBeforeFilterChange_;
    qint64 filterChangeContext_ = -1;
};

} // namespace palvik
