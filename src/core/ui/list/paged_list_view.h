// PagedListModel: the rows of a paged list (each item's key, mark and content revision) and
// what the list shows around them. PagedListView: that list in a scroll area, its row widgets
// built lazily as they come near the visible part, with the loading and error views of the
// first and the next page; Arrow Up and Down move between rows.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMargins>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <vector>

class QVBoxLayout;

namespace palvik {

// What a paged list shows in place of its rows, or around them.
enum class PagedListShows { firstPageLoading, firstPageError, noItems, items };
// What follows the last row while items show.
enum class PagedListTail { none, loading, error };

class PagedListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString key;
        bool marked = false;
        // Changes whenever the item's content does, so that its widget is built anew.
        quint64 revision = 0;
        bool operator==(const Row &) const = default;
    };
    enum Role { KeyRole = Qt::UserRole + 1, MarkedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QList<Row> &rows() const { return rows_; }
    // A list that keeps its first row grows by inserted rows and reports the rows that differ;
    // any other change (a new search, fewer rows) resets the model.
    void setRows(QList<Row> rows);

    PagedListShows shows() const { return shows_; }
    PagedListTail tail() const { return tail_; }
    void setLook(PagedListShows shows, PagedListTail tail);

Q_SIGNALS:
    void lookChanged();

private:
    QList<Row> rows_;
    PagedListShows shows_ = PagedListShows::firstPageLoading;
    PagedListTail tail_ = PagedListTail::none;
};

struct PagedListBuilders {
    // The widget of one row; the list takes it.
    std::function<QWidget *(int row)> item;
    std::function<QWidget *()> firstPageLoading;
    std::function<QWidget *()> firstPageError;
    std::function<QWidget *()> noItems;
    std::function<QWidget *()> nextPageLoading;
    std::function<QWidget *()> nextPageError;
};

class PagedListView : public QScrollArea {
    Q_OBJECT
public:
    // Rows are built this far beyond the bottom of the visible part.
    static constexpr int cacheExtent = 250;

    PagedListView(PagedListModel *model, PagedListBuilders builders, QMargins insets, QWidget *parent = nullptr);
    // Stops following the application's focus first, as deleting a focused row moves it.
    ~PagedListView() override;

    PagedListModel *model() const { return model_; }
    int builtRowCount() const { return int(rows_.size()); }
    // Null while the row is not built.
    QWidget *rowWidget(int row) const;
    // The first-page loading, first-page error or no-items view, when one shows.
    QWidget *wholeView() const { return whole_; }
    // The loading indicator or error row after the last row, when one shows.
    QWidget *tailView() const { return tail_; }
    // Builds the rows up to row and gives the row's first focus stop the focus.
    bool focusRow(int row);
    // The row that holds widget, or -1.
    int rowOf(const QWidget *widget) const;
    // Builds the first-page or no-items view again (what it shows follows other state).
    void rebuildWholeView();

Q_SIGNALS:
    // A row's widget was made (again).
    void rowBuilt(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void reset();
    void insertRows(int first, int last);
    void rebuildRows(int first, int last);
    void refreshLook();
    QWidget *buildRow(int row);
    void extend();
    void updateSpacer();
    void onScrolled();

    PagedListModel *model_;
    PagedListBuilders builders_;
    QWidget *content_;
    QVBoxLayout *column_;
    QWidget *spacer_;
    std::vector<QPointer<QWidget>> rows_;
    QPointer<QWidget> whole_;
    QPointer<QWidget> tail_;
    PagedListShows shownLook_ = PagedListShows::firstPageLoading;
    PagedListTail shownTail_ = PagedListTail::none;
    bool lookBuilt_ = false;
    bool extending_ = false;
};

// What asks for a paged list's next page; PagingController holds the paging state itself.
class PagingControllerBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Rows this close to the last loaded one ask for the next page when built.
    static constexpr int invisibleItemsThreshold = 5;

Q_SIGNALS:
    // At the end of the frame in which a row near the end was built; once per paging state.
    void nextPageRequested();

protected:
    void requestOnce();
    void stateReplaced() { asked_ = false; }

private:
    bool asked_ = false;
};

// The first focus stop of widget: itself, or the first inside it in creation order.
QWidget *firstFocusStopIn(QWidget *widget);

} // namespace palvik
