// PaginationSearchCubit: the state holder of lists searched page by page with explicit steps
// to the previous and next page. Subclasses read one page in fetchQuery().
#pragma once

#include "core/app_paging.h"
#include "core/async_data.h"
#include "core/cubit.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace palvik {

// Filter type of searches that have no filter.
using NoFilter = std::monostate;

template <typename Response, typename Filter = NoFilter>
struct PaginationSearchState {
    qint64 pageSize = 10;
    QString query;
    AsyncData<Response> itemList;
    Filter filter{};

    bool operator==(const PaginationSearchState &) const = default;

    const AppPaging *paging() const { return itemList.data ? &itemList.data->paging : nullptr; }

    qint64 totalPageCount() const {
        const AppPaging *p = paging();
        if (!p) return 1;
        if (p->totalCount == 0 || p->pageSize == 0) return 0;
        return (p->totalCount + p->pageSize - 1) / p->pageSize;
    }

    bool hasMultipleResultPages() const { return (paging() ? totalPageCount() : 0) > 1; }

    std::optional<qint64> nextPageNumber() const {
        const qint64 current = paging() ? paging()->pageNumber : 1;
        if (current == totalPageCount()) return std::nullopt;
        return current + 1;
    }

    std::optional<qint64> prevPageNumber() const {
        const AppPaging *p = paging();
        if (!p || p->pageNumber == 1) return std::nullopt;
        return p->pageNumber - 1;
    }
};

template <typename Response, typename Filter = NoFilter>
class PaginationSearchCubit : public Cubit<PaginationSearchState<Response, Filter>> {
public:
    using State = PaginationSearchState<Response, Filter>;
    using Base = Cubit<State>;

    explicit PaginationSearchCubit(Filter initialFilter = {}, QObject *parent = nullptr)
        : Base(State{10, QString(), AsyncData<Response>::idle(), initialFilter}, parent),
          initialFilter_(std::move(initialFilter)) {}

    // Reads one page; a missing query means the state's query. Page size: state().pageSize.
    virtual QCoro::Task<Response> fetchQuery(qint64 pageNumber, std::optional<QString> query) = 0;

    // While a page loads, the text is kept (a newer one replaces it) and read once the load
    // ends, so the results shown are always those of the newest text.
    QCoro::Task<> onQuerySubmitted(QString query, qint64 pageNumber = 1) {
        if (this->state().itemList.isInProgress()) {
            keptQuery_ = KeptQuery{std::move(query), pageNumber};
            co_return;
        }
        co_await read(pageNumber, std::move(query));
    }

    QCoro::Task<> onFetchNextPage() {
        const AppPaging *p = this->state().paging();
        if (this->state().itemList.isInProgress() || !p) co_return;
        // The paging the backend returned decides, not the state's page size.
        if (p->pageNumber * p->pageSize < p->totalCount) co_await read(p->pageNumber + 1, std::nullopt);
    }

    QCoro::Task<> onFetchPreviousPage() {
        const AppPaging *p = this->state().paging();
        if (this->state().itemList.isInProgress() || !p || p->pageNumber == 1) co_return;
        co_await read(p->pageNumber - 1, std::nullopt);
    }

    QCoro::Task<> onRefreshCurrentPage() {
        if (this->state().itemList.isInProgress()) co_return;
        const AppPaging *p = this->state().paging();
        co_await onQuerySubmitted(this->state().query, p ? p->pageNumber : 1);
    }

    QCoro::Task<> onFetchInitialPage() { return onQuerySubmitted(this->state().query, 1); }

    QCoro::Task<> onFetchFirstPage() { return onQuerySubmitted(QString(), 1); }

    QCoro::Task<> onResetSearch() {
        if (this->state().itemList.isInProgress()) co_return;
        State next = this->state();
        next.filter = initialFilter_;
        next.query.clear();
        this->emit(next);
        co_await onFetchInitialPage();
    }

    // Only the first measurement of the table counts.
    void onSetPageSize(qint64 pageSize) {
        if (pageSizeSet_) return;
        pageSizeSet_ = true;
        State next = this->state();
        next.pageSize = std::max<qint64>(1, pageSize); // a page size below 1 is never sent
        this->emit(next);
        onFetchInitialPage(); // not awaited
    }

    // The operations as callbacks for buttons.
    std::function<void()> fetchNextPageCallback() { return [this] { onFetchNextPage(); }; }
    std::function<void()> fetchPreviousPageCallback() { return [this] { onFetchPreviousPage(); }; }
    std::function<void()> refreshCurrentPageCallback() { return [this] { onRefreshCurrentPage(); }; }
    std::function<void()> resetSearchCallback() { return [this] { onResetSearch(); }; }

    const Filter &initialFilter() const { return initialFilter_; }

private:
    // One read: in progress at once (the rows shown so far are dropped), then the answer or
    // the user's text. A submitted query becomes the state's query only when the read succeeds.
    // When a query was kept meanwhile, the answer is dropped and that query is read instead.
    QCoro::Task<> read(qint64 pageNumber, std::optional<QString> submittedQuery) {
        QPointer<QObject> self(this);
        State next = this->state();
        next.itemList = AsyncData<Response>::inProgress();
        this->emit(next);
        while (true) {
            std::exception_ptr failure;
            std::optional<Response> answer;
            try {
                answer = co_await fetchQuery(pageNumber, submittedQuery);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!self) co_return;
            if (keptQuery_ && !this->isClosed()) {
                KeptQuery kept = std::move(*std::exchange(keptQuery_, std::nullopt));
                pageNumber = kept.pageNumber;
                submittedQuery = std::move(kept.query);
                continue;
            }
            keptQuery_.reset();
            next = this->state();
            if (answer) {
                if (submittedQuery) next.query = *submittedQuery;
                next.itemList = AsyncData<Response>::complete(std::move(*answer));
            } else {
                next.itemList = AsyncData<Response>::failed(exceptionMessage(failure));
            }
            this->emit(next);
            co_return;
        }
    }

    struct KeptQuery {
        QString query;
        qint64 pageNumber = 1;
    };

    Filter initialFilter_;
    bool pageSizeSet_ = false;
    // The newest query submitted while a page loads.
    std::optional<KeptQuery> keptQuery_;
};

} // namespace palvik
