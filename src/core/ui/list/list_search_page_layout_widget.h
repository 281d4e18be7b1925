// ListSearchPageLayoutWidget: the frame of pages and panels that show a backend list one page
// at a time in a keyboard-driven table: an optional filter button, search field and create
// button on top, the table header, one focusable row per item, the pager, and the empty or
// error view in place of the rows. It owns no data: it reads the PaginationSearchCubit that it
// finds above itself by type and calls its handlers. The page size comes from the height the
// rows get when they are first laid out.
//
// ListSearchPageLayoutBase holds everything that does not depend on the item type; the template
// over item, list response, filter and holder type fills in the rows and the holder calls.
#pragma once

#include "core/async_data.h"
#include "core/cubit.h"
#include "core/pagination_search_cubit.h"
#include "core/ui/table/global_table_cell.h"
#include "core/ui/table/global_table_row_widget.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class GlobalDataEmptyWidget;
class GlobalErrorWidget;
class GlobalSearchResultsPagerWidget;
class GlobalTableHeaderWidget;
class GlobalTextFieldSearchWidget;
struct ExcludeFocusState;

// What a create or update dialog opened from the layout answers; dialogs may answer more.
struct ListSearchPageLayoutModalResult {
    // The page shown must be read again.
    bool refreshList = false;
};

using ListSearchPageLayoutModalTask = QCoro::Task<std::optional<ListSearchPageLayoutModalResult>>;

template <typename Item>
struct ListSearchPageLayoutActions {
    // Opens whatever creates a new item; shows the create button and binds Ctrl+N.
    std::function<ListSearchPageLayoutModalTask(QWidget *context)> onOpenCreate;
    // Opens an item whose row was activated, when the rows have no onTap of their own.
    std::function<ListSearchPageLayoutModalTask(QWidget *context, const Item &item)> onOpenUpdate;
};

struct ListSearchPageLayoutSearchOptions {
    // The search field is shown and is where the focus starts.
    bool showSearch = false;
    std::optional<QString> hintText;
    // The caller's node for the search field; else the layout's own.
    FocusNode *focusNode = nullptr;
    // Arrow Up in the search field moves the focus upwards, out of the layout.
    bool arrowUpLeavesField = false;
    // Enter in the search field; usually the holder's onQuerySubmitted. Without it Enter moves on.
    std::function<void(const QString &text)> onSubmitted;
};

template <typename Item>
struct ListSearchPageLayoutRowOptions {
    // Required: the cells of a row, given whether the row has the focus.
    std::function<QList<GlobalTableCell>(const Item &item, bool hasFocus)> cellsBuilder;
    // The row's own key callbacks; they see a key before the table's keys.
    std::function<std::optional<KeypressArgs>(QWidget *context, const LayerLinkPtr &link, const Item &item,
                                              int index, bool hasFocus)>
        keypressArgsBuilder;
    // Activation of a row; without it the row opens the item through onOpenUpdate.
    std::function<void(const Item &item)> onTap;
    // Height of one row; none gives the table row's default.
    std::function<std::optional<double>(const Item &item)> rowHeightOf;
    // The row height the page size is computed with.
    std::optional<double> rowHeight;
};

struct ListSearchPageLayoutEmptyState {
    std::optional<QString> title;
    std::optional<QString> text;
    std::optional<char32_t> icon;
    // The button exists only with both.
    std::optional<QString> buttonLabel;
    std::function<void()> onButtonPressed;
};

enum class ListSearchPageLayoutAutoFocus { search, tableRow };

class ListSearchPageLayoutBase : public QWidget {
    Q_OBJECT
public:
    ~ListSearchPageLayoutBase() override;

    // Rows per page for a list area of height: floor(height / row height) − 1, the row height
    // being rowHeight or 48 times the size scale; never below 1.
    static qint64 pageSizeFor(std::optional<double> rowHeight, double height);

    GlobalTextFieldSearchWidget *searchField() const { return searchField_; }
    // Null without a create action.
    QWidget *createButton() const { return createButton_; }
    // Null when neither the search field nor the create button is shown.
    QWidget *topRow() const { return topRow_; }
    QWidget *listArea() const { return listArea_; }
    // What the list area shows now; each is null while another is shown.
    QWidget *tableArea() const { return tableArea_; }
    GlobalErrorWidget *errorView() const { return errorView_; }
    GlobalDataEmptyWidget *emptyView() const { return emptyView_; }
    QWidget *workingIndicator() const { return working_; }
    GlobalSearchResultsPagerWidget *pager() const { return pager_; }
    const QList<GlobalTableRowWidget *> &rows() const { return rows_; }
    FocusNode *firstRowFocusNode() const { return firstRowNode_; }
    std::optional<int> focusedRow() const { return focusedRow_; }
    std::optional<int> rememberedRow() const { return rememberedRow_; }

protected:
    // What the layout reads of the holder's state.
    struct Snapshot {
        AsyncStatus status = AsyncStatus::idle;
        int itemCount = 0;
        std::optional<QString> error;
        QString query;
        // Of the loaded page; 1 when none is loaded.
        qint64 pageNumber = 1;
        qint64 totalPageCount = 1;
        std::optional<qint64> prevPageNumber;
        std::optional<qint64> nextPageNumber;
        bool hasMultipleResultPages = false;
    };

    struct Config {
        bool autofocusFirstRow = false;
        FocusNode *firstRowFocusNode = nullptr;
        GlobalTableHeaderWidget *header = nullptr;
        bool hasCreate = false;
        ListSearchPageLayoutSearchOptions searchOptions;
        std::optional<double> rowHeight;
        QWidget *filterButton = nullptr;
        QMargins padding;
        std::optional<QColor> backgroundColor;
        std::optional<QString> emptyTitle;
        std::optional<char32_t> emptyIcon;
        bool hasEmptyStateBuilder = false;
        bool bannerOnError = false;
    };

    ListSearchPageLayoutBase(Config config, QWidget *parent);

    // The derived layout calls these once its holder is known, and on each new state.
    void attached();
    void stateChanged(const Snapshot &previous, const Snapshot &current, bool listChanged);
    // Runs an open-create or open-update and refreshes the page on a result that asks for it;
    // keys are handled meanwhile.
    void runModal(std::function<ListSearchPageLayoutModalTask()> open);

    bool event(QEvent *event) override;

    virtual void tryAttach() = 0;
    virtual Snapshot snapshot() const = 0;
    virtual QList<GlobalTableCell> cellsFor(int index, bool hasFocus) = 0;
    virtual std::optional<KeypressArgs> keypressArgsFor(const LayerLinkPtr &link, int index, bool hasFocus) = 0;
    virtual std::optional<double> rowHeightFor(int index) = 0;
    virtual void activateRow(int index) = 0;
    virtual void openCreate() = 0;
    // What the empty-state builder gives for the current state; none without a builder.
    virtual std::optional<ListSearchPageLayoutEmptyState> emptyState() = 0;
    virtual void holderSetPageSize(qint64 pageSize) = 0;
    virtual void holderFetchNextPage() = 0;
    virtual void holderFetchPreviousPage() = 0;
    virtual void holderRefreshCurrentPage() = 0;
    virtual void holderResetSearch() = 0;
    // The list remembered while the page's focus is excluded.
    virtual void rememberList() = 0;
    virtual bool listDiffersFromRemembered() const = 0;

private:
    void buildFrame();
    void showList(const Snapshot &state);
    void buildTable(const Snapshot &state);
    void buildEmpty(const Snapshot &state);
    void clearList();
    void refreshRow(int index);
    void onFocusChanged(QWidget *old, QWidget *now);
    void onExclusion(const ExcludeFocusState &state);
    KeyResult onRowsArrowDown();
    KeyResult onRowsArrowUp();
    void focusRow(int index);
    void focusEmptyActionWhenFree();

    Config config_;
    bool attached_ = false;
    bool autofocusFirstRow_ = false;
    ListSearchPageLayoutAutoFocus autoFocusItem_ = ListSearchPageLayoutAutoFocus::tableRow;
    QPointer<FocusNode> searchNode_;
    bool ownsSearchNode_ = false;
    QPointer<FocusNode> firstRowNode_;
    QPointer<FocusNode> emptyActionNode_;
    std::optional<int> focusedRow_;
    std::optional<int> rememberedRow_;
    bool excluded_ = false;
    bool emptyRefocus_ = false;
    std::optional<int> reportedHeight_;

    QWidget *content_ = nullptr;
    QWidget *topRow_ = nullptr;
    GlobalTextFieldSearchWidget *searchField_ = nullptr;
    QWidget *createButton_ = nullptr;
    QWidget *listArea_ = nullptr;
    QPointer<QWidget> body_;
    QWidget *tableArea_ = nullptr;
    GlobalErrorWidget *errorView_ = nullptr;
    GlobalDataEmptyWidget *emptyView_ = nullptr;
    QWidget *working_ = nullptr;
    GlobalSearchResultsPagerWidget *pager_ = nullptr;
    QList<GlobalTableRowWidget *> rows_;
};

template <typename Item, typename Response, typename Filter, typename Holder>
class ListSearchPageLayoutWidget : public ListSearchPageLayoutBase {
public:
    using State = PaginationSearchState<Response, Filter>;

    struct Args {
        bool autofocusFirstRow = false;
        // The caller's node for the first row; else the layout's own.
        FocusNode *firstRowFocusNode = nullptr;
        // Taken by the layout.
        GlobalTableHeaderWidget *header = nullptr;
        ListSearchPageLayoutActions<Item> actions;
        ListSearchPageLayoutSearchOptions searchOptions;
        ListSearchPageLayoutRowOptions<Item> rowOptions;
        // Taken by the layout; at the left end of the top row.
        QWidget *filterButton = nullptr;
        QMargins padding;
        std::optional<QColor> backgroundColor;
        std::optional<QString> emptyTitle;
        std::optional<char32_t> emptyIcon;
        std::function<std::optional<ListSearchPageLayoutEmptyState>(const State &state)> emptyStateBuilder;
        bool bannerOnError = false;
    };

    // The holder is looked up above parent now, or above the new parent when the layout joins one.
    explicit ListSearchPageLayoutWidget(Args args, QWidget *parent = nullptr)
        : ListSearchPageLayoutBase(configOf(args), parent), actions_(std::move(args.actions)),
          rowOptions_(std::move(args.rowOptions)), emptyStateBuilder_(std::move(args.emptyStateBuilder)) {
        tryAttach();
    }

    Holder *holder() const { return holder_; }

protected:
    void tryAttach() override {
        if (holder_ || !parentWidget()) return;
        holder_ = findAbove<Holder>(parentWidget());
        if (!holder_) return;
        // The layout never closes the holder; it only stops listening when it goes.
        holder_->listen(this, [this](const State &previous, const State &current) {
            stateChanged(snapshotOf(previous), snapshotOf(current),
                         previous.itemList != current.itemList || previous.query != current.query);
        });
        attached();
    }

    Snapshot snapshot() const override { return holder_ ? snapshotOf(holder_->state()) : Snapshot{}; }

    QList<GlobalTableCell> cellsFor(int index, bool hasFocus) override {
        const Item *item = itemAt(index);
        return item && rowOptions_.cellsBuilder ? rowOptions_.cellsBuilder(*item, hasFocus) : QList<GlobalTableCell>{};
    }

    std::optional<KeypressArgs> keypressArgsFor(const LayerLinkPtr &link, int index, bool hasFocus) override {
        const Item *item = itemAt(index);
        if (!item || !rowOptions_.keypressArgsBuilder) return std::nullopt;
        return rowOptions_.keypressArgsBuilder(this, link, *item, index, hasFocus);
    }

    std::optional<double> rowHeightFor(int index) override {
        const Item *item = itemAt(index);
        return item && rowOptions_.rowHeightOf ? rowOptions_.rowHeightOf(*item) : std::nullopt;
    }

    void activateRow(int index) override {
        const Item *item = itemAt(index);
        if (!item) return;
        if (rowOptions_.onTap) {
            rowOptions_.onTap(*item);
            return;
        }
        if (!actions_.onOpenUpdate) return;
        const Item copy = *item;
        runModal([this, copy] { return actions_.onOpenUpdate(this, copy); });
    }

    void openCreate() override {
        if (actions_.onOpenCreate) runModal([this] { return actions_.onOpenCreate(this); });
    }

    std::optional<ListSearchPageLayoutEmptyState> emptyState() override {
        if (!emptyStateBuilder_ || !holder_) return std::nullopt;
        return emptyStateBuilder_(holder_->state());
    }

    void holderSetPageSize(qint64 pageSize) override {
        if (holder_) holder_->onSetPageSize(pageSize);
    }
    void holderFetchNextPage() override {
        if (holder_) holder_->onFetchNextPage();
    }
    void holderFetchPreviousPage() override {
        if (holder_) holder_->onFetchPreviousPage();
    }
    void holderRefreshCurrentPage() override {
        if (holder_) holder_->onRefreshCurrentPage();
    }
    void holderResetSearch() override {
        if (holder_) holder_->onResetSearch();
    }

    void rememberList() override { remembered_ = holder_ ? std::optional(holder_->state().itemList) : std::nullopt; }
    bool listDiffersFromRemembered() const override {
        const std::optional<AsyncData<Response>> current =
            holder_ ? std::optional(holder_->state().itemList) : std::nullopt;
        return current != remembered_;
    }

private:
    static Config configOf(const Args &args) {
        return Config{.autofocusFirstRow = args.autofocusFirstRow,
                      .firstRowFocusNode = args.firstRowFocusNode,
                      .header = args.header,
                      .hasCreate = bool(args.actions.onOpenCreate),
                      .searchOptions = args.searchOptions,
                      .rowHeight = args.rowOptions.rowHeight,
                      .filterButton = args.filterButton,
                      .padding = args.padding,
                      .backgroundColor = args.backgroundColor,
                      .emptyTitle = args.emptyTitle,
                      .emptyIcon = args.emptyIcon,
                      .hasEmptyStateBuilder = bool(args.emptyStateBuilder),
                      .bannerOnError = args.bannerOnError};
    }

    static Snapshot snapshotOf(const State &state) {
        Snapshot s;
        s.status = state.itemList.status;
        s.itemCount = state.itemList.data ? int(state.itemList.data->items.size()) : 0;
        s.error = state.itemList.error;
        s.query = state.query;
        s.pageNumber = state.paging() ? state.paging()->pageNumber : 1;
        s.totalPageCount = state.totalPageCount();
        s.prevPageNumber = state.prevPageNumber();
        s.nextPageNumber = state.nextPageNumber();
        s.hasMultipleResultPages = state.hasMultipleResultPages();
        return s;
    }

    const Item *itemAt(int index) const {
        if (!holder_ || !holder_->state().itemList.data) return nullptr;
        const auto &items = holder_->state().itemList.data->items;
        return index >= 0 && index < items.size() ? &items[index] : nullptr;
    }

    ListSearchPageLayoutActions<Item> actions_;
    ListSearchPageLayoutRowOptions<Item> rowOptions_;
    std::function<std::optional<ListSearchPageLayoutEmptyState>(const State &)> emptyStateBuilder_;
    QPointer<Holder> holder_;
    std::optional<AsyncData<Response>> remembered_;
};

} // namespace palvik
