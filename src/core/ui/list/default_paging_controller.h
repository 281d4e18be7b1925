// The paging bridge between a search state holder and its paged list. PagingState: the pages the
// list shows, whether more follow, the error and whether a page loads. PagingController: holds
// that state for the list below and asks for the next page as rows near the end are built.
// DefaultPagingController: four listeners on the state holder that write the paging state.
#pragma once

#include "core/cubit.h"
#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "core/ui/list/paged_list_view.h"

#include <QList>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

template <typename T> struct PagingState {
    // Absent before the first page.
    std::optional<QList<QList<T>>> pages;
    std::optional<QList<qint64>> keys;
    bool hasNextPage = true;
    std::optional<QString> error;
    bool loading = false;

    bool operator==(const PagingState &) const = default;

    QList<T> items() const {
        QList<T> all;
        if (pages)
            for (const QList<T> &page : *pages) all += page;
        return all;
    }
    qsizetype itemCount() const {
        qsizetype count = 0;
        if (pages)
            for (const QList<T> &page : *pages) count += page.size();
        return count;
    }
    // A page being fetched again shows as loading, not as the error it replaces.
    PagedListShows shows() const {
        if (itemCount() > 0) return PagedListShows::items;
        if (error && !loading) return PagedListShows::firstPageError;
        return pages ? PagedListShows::noItems : PagedListShows::firstPageLoading;
    }
    PagedListTail tail() const {
        if (itemCount() == 0 || !hasNextPage) return PagedListTail::none;
        return error && !loading ? PagedListTail::error : PagedListTail::loading;
    }
};

template <typename T> class PagingController : public PagingControllerBase {
public:
    using PagingControllerBase::PagingControllerBase;

    const PagingState<T> &state() const { return state_; }
    void setState(PagingState<T> next) {
        if (next == state_) return;
        state_ = std::move(next);
        stateReplaced();
    }
    // The list built the row at index.
    void itemBuilt(int index) {
        if (!state_.hasNextPage) return;
        if (index >= state_.itemCount() - 1 - invisibleItemsThreshold) requestOnce();
    }

private:
    PagingState<T> state_;
};

template <typename T, typename F, typename C> class DefaultPagingController : public QWidget {
public:
    using State = PaginatedSearchState<T, F>;

    // Takes child; the controller is reachable from inside it through of().
    DefaultPagingController(C *cubit, bool fetchFirstPageOnStart, QWidget *child,
                            std::function<void(const QString &)> onError, QWidget *parent = nullptr)
        : QWidget(parent), cubit_(cubit), controller_(new PagingController<T>(this)), onError_(std::move(onError)) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
        listener_ = cubit->listen(this, [this](const State &previous, const State &next) { react(previous, next); });
        if (fetchFirstPageOnStart) cubit->onFetchFirstPage();
    }
    ~DefaultPagingController() override {
        if (cubit_) cubit_->unlisten(listener_);
    }

    // The nearest controller above widget, or null.
    static PagingController<T> *of(const QWidget *widget) { return findAbove<PagingController<T>>(widget); }
    PagingController<T> *controller() const { return controller_; }

private:
    static bool isError(PaginatedSearchStatus s) {
        return s == PaginatedSearchStatus::firstPageError || s == PaginatedSearchStatus::nextPageError;
    }
    static bool isFetching(PaginatedSearchStatus s) {
        return s == PaginatedSearchStatus::firstPageSearching || s == PaginatedSearchStatus::nextPageSearching;
    }

    // Each listener decides from the two states first, then they act in order.
    void react(const State &previous, const State &next) {
        using S = PaginatedSearchStatus;
        const bool resultChanged = isFetching(previous.status) && next.status == S::success;
        const bool loadingChanged = (previous.status == S::nextPageSearching) != (next.status == S::nextPageSearching);
        const bool refresh = next.shouldRefreshSearchResults();
        // A page fetched again keeps the old message while it loads; its second failure is a
        // new error all the same.
        const bool failed = next.hasError() && (!previous.hasError() || (isError(next.status) && !isError(previous.status)));
        if (!resultChanged && !loadingChanged && !refresh && !failed) return;

        PagingState<T> paging = controller_->state();
        const State &current = cubit_->state();
        if (resultChanged) {
            const std::optional<QString> error =
                current.errorMessage.isEmpty() ? std::nullopt : std::optional(current.errorMessage);
            const qint64 page = current.pageNumber;
            if (!current.hasChanged && page != 1 && paging.pages && paging.keys) {
                paging.hasNextPage = false;
            } else if (current.hasChanged) {
                if (page == 1) {
                    paging.pages = QList<QList<T>>{current.result.items};
                    paging.keys = QList<qint64>{1};
                } else {
                    paging.pages = paging.pages.value_or(QList<QList<T>>()) << current.result.items;
                    paging.keys = paging.keys.value_or(QList<qint64>()) << page;
                }
                paging.hasNextPage = !current.result.isLastPage;
            } else {
                paging.pages = QList<QList<T>>{current.result.items};
                paging.keys = QList<qint64>{page};
                paging.hasNextPage = false;
            }
            paging.error = error;
            paging.loading = false;
        }
        if (loadingChanged) paging.loading = current.status == S::nextPageSearching;
        if (refresh) paging = PagingState<T>{};
        if (failed) {
            paging.error = current.errorMessage;
            paging.loading = false;
        }
        controller_->setState(std::move(paging));
        if (failed && onError_) onError_(current.errorMessage);
    }

    QPointer<C> cubit_;
    PagingController<T> *controller_;
    std::function<void(const QString &)> onError_;
    int listener_ = 0;
};

} // namespace palvik
