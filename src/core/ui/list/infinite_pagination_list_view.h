// InfinitePaginationListView: the one view of every paginated search. The screen gives the state
// holder's factory, the look of an item and, as it needs, actions, selection actions, a list
// header, extra keys and a footer; the view adds the search field with its filter button, the
// toolbar for marked items, the found line, the scrolling list, the key bindings, the focus
// chain upwards and the hints of the item keys. A state holder the factory made is closed with
// the view; one the screen handed in is left alone.
#pragma once

#include "core/ui/list/infinite_pagination_list_data.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/list/infinite_pagination_list_view_body.h"

#include <QPointer>
#include <memory>

namespace palvik {

// The state holder a list view works with: one its factory made (closed and deleted with the
// view) or one the screen handed in (it outlives the view).
template <typename C> class SearchStateHolder {
public:
    static SearchStateHolder made(std::unique_ptr<C> cubit) {
        SearchStateHolder h;
        h.cubit_ = cubit.release();
        h.owned_ = true;
        return h;
    }
    static SearchStateHolder handedIn(C *cubit) {
        SearchStateHolder h;
        h.cubit_ = cubit;
        return h;
    }
    C *get() const { return cubit_; }
    bool owned() const { return owned_; }

private:
    C *cubit_ = nullptr;
    bool owned_ = false;
};

template <typename T, typename C> struct InfinitePaginationListViewArgs {
    // Default: "No more results".
    std::optional<QString> noItemsText;
    // Called once, when the view starts; the context is the view.
    std::function<SearchStateHolder<C>(QWidget *context)> createCubit;
    // At the right of the top row, rebuilt on every state.
    std::function<QList<QWidget *>(QWidget *context, const typename C::State &state)> actions;
    bool fetchFirstPageOnStart = true;
    std::optional<InfinitePaginationItemSelectionData<C>> selectionData;
    InfinitePaginationSearchData searchData;
    InfinitePaginationItemData<T> itemData;
    std::function<ShortcutBindings(QWidget *context)> extraShortcuts;
    bool autofocusSearch = false;
    // "Found 42 orders" with the label "orders".
    std::optional<QString> itemsLabel;
    std::function<QWidget *(QWidget *context, C *cubit)> listHeaderBuilder;
    std::function<QWidget *(QWidget *context, C *cubit)> footerBuilder;
};

template <typename T, typename R, typename F, typename C = InfinitePaginationSearchCubit<T, R, F>>
class InfinitePaginationListView : public InfinitePaginationListViewBase {
public:
    using State = PaginatedSearchState<T, F>;
    using Args = InfinitePaginationListViewArgs<T, C>;
    using Body = InfinitePaginationListViewBody<T, F, C>;

    // The parent comes first: the factory is given the view as its context.
    InfinitePaginationListView(QWidget *parent, Args args)
        : InfinitePaginationListViewBase(parent), args_(std::move(args)) {
        SearchStateHolder<C> holder = args_.createCubit(this);
        cubit_ = holder.get();
        owned_ = holder.owned();
        Q_ASSERT(cubit_);
        C *c = cubit_;
        const InfinitePaginationSearchData &search = args_.searchData;
        buildTopRow(
            search, args_.autofocusSearch, c->state().searchText,
            [c, reset = search.resetOnEmptySearch](const QString &text) { c->onSearchInputChanged(text, reset); },
            [c, reset = search.resetOnEmptySearch] {
                if (reset) c->onSearchCleared();
                else c->onQueryChanged(QString());
            },
            search.onSubmitted ? std::function<void(const QString &)>([this, c](const QString &text) {
                c->onSearchCanceled();
                args_.searchData.onSubmitted(this, text);
            })
                               : std::function<void(const QString &)>());
        if (args_.listHeaderBuilder)
            setListHeader(args_.listHeaderBuilder(this, c), [this] { focusAboveListHeader(toolbarShows(), hidden()); });

        typename Body::Args body;
        body.fetchFirstPageOnStart = args_.fetchFirstPageOnStart;
        body.initialText = QString();
        body.noItemsText = args_.noItemsText;
        body.itemBuilder = args_.itemData.itemBuilder;
        body.headerBuilder = args_.itemData.headerBuilder;
        body.onArrowUpAtTop = [this] { focusAboveFirstItem(toolbarShows(), hidden()); };
        body.searchData = args_.searchData;
        body_ = new Body(c, std::move(body));
        setBody(body_);
        if (args_.footerBuilder) setFooter(args_.footerBuilder(this, c));
        setHintsFactory([this] { return itemHints(); });

        listener_ = c->listen(this, [this](const State &, const State &) { rebuild(); });
        rebuild();
    }

    ~InfinitePaginationListView() override {
        if (!cubit_) return;
        cubit_->unlisten(listener_);
        if (owned_) {
            cubit_->close();
            cubit_->deleteLater();
        }
    }

    void refreshResults() override {
        if (cubit_) cubit_->onRefreshResults();
    }
    CubitBase *stateHolder() const override { return cubit_; }
    C *cubit() const { return cubit_; }
    Body *body() const { return body_; }

private:
    bool hidden() const { return args_.searchData.hideSearchField; }
    bool toolbarShows() const {
        return cubit_ && cubit_->state().hasSelectedItems() && args_.selectionData &&
               args_.selectionData->actionsBuilder;
    }

    void rebuild() {
        if (!cubit_) return;
        const State &s = cubit_->state();
        C *c = cubit_;
        setFilterButton(args_.searchData.onFilter && filterIsAnyShown(s.filter), filterActiveCount(s.filter),
                        [this] { args_.searchData.onFilter(this); });
        if (args_.actions) setActions(args_.actions(this, s));
        const bool markedChanged = s.selectedItems != toolbarItems_;
        toolbarItems_ = s.selectedItems;
        if (toolbarShows()) {
            setToolbar([this, c] { return args_.selectionData->actionsBuilder(this, {c, c->state()}); },
                       s.selectedItemsCount(), s.onlyDisplaySelectedItems,
                       [c] { c->onToggleOnlyDisplaySelectedItems(); }, markedChanged);
        } else {
            setToolbar({}, 0, false, {}, false);
        }
        setFoundLine(args_.itemsLabel, s.totalCount);

        std::vector<ShortcutBinding> entries;
        if (args_.extraShortcuts)
            for (ShortcutBinding &b : args_.extraShortcuts(this)) entries.push_back(std::move(b));
        entries.push_back(ShortcutsHelper::defined().search.bind([this] {
            if (args_.searchData.onFilter) args_.searchData.onFilter(this);
        }));
        if (args_.selectionData && !args_.selectionData->disableSelectAll)
            entries.push_back(ShortcutsHelper::defined().markAll.bind([c] { c->onAllItemsSelectionToggled(); }));
        if (toolbarShows() && args_.selectionData->shortcutsBuilder)
            for (ShortcutBinding &b : args_.selectionData->shortcutsBuilder(this, c, s)) entries.push_back(std::move(b));
        setBindings(ShortcutsHelper::createBindings(std::move(entries)));
    }

    QList<QWidget *> itemHints() const {
        QList<QWidget *> hints;
        if (args_.itemData.shortcutHints)
            for (GlobalShortcutHintTextWidget *h : args_.itemData.shortcutHints()) hints << h;
        if (args_.selectionData && args_.selectionData->actionsBuilder) {
            hints << infinite_pagination_view::markHint();
            if (!args_.selectionData->disableSelectAll) hints << infinite_pagination_view::markAllHint();
        }
        return hints;
    }

    Args args_;
    QPointer<C> cubit_;
    bool owned_ = false;
    Body *body_ = nullptr;
    QList<T> toolbarItems_;
    int listener_ = 0;
};

} // namespace palvik
