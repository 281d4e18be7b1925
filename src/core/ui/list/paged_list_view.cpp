// The paged list's rows: model updates, lazy building, the views around the rows and row
// traversal.
#include "core/ui/list/paged_list_view.h"

#include "core/keys/key_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace palvik {

namespace {

// A row seen for the first time gets this height in the estimate of the rows not built yet.
constexpr int estimatedRowHeight = 72;

int heightOf(QWidget *widget) {
    if (!widget) return 0;
    if (widget->hasHeightForWidth() && widget->width() > 0) return widget->heightForWidth(widget->width());
    return widget->sizeHint().height();
}

bool plainPress(const QKeyEvent &event, Qt::Key key) {
    return event.type() == QEvent::KeyPress && event.key() == key &&
           KeyCombination::of(event).modifiers == Qt::NoModifier;
}

// Tooltips are windows of their own; scrolling moves their anchors away.
void dismissTooltips() {
    QToolTip::hideText();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowType() == Qt::ToolTip) top->hide();
}

} // namespace

int PagedListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant PagedListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Row &row = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case KeyRole:
        return row.key;
    case MarkedRole:
        return row.marked;
    default:
        return {};
    }
}

void PagedListModel::setRows(QList<Row> rows) {
    if (rows == rows_) return;
    const bool keepsHead = rows.size() >= rows_.size() && !rows_.isEmpty() && rows.first().key == rows_.first().key;
    if (!keepsHead) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    const qsizetype old = rows_.size();
    for (qsizetype i = 0; i < old; ++i) {
        if (rows_.at(i) == rows.at(i)) continue;
        rows_[i] = rows.at(i);
        Q_EMIT dataChanged(index(int(i)), index(int(i)));
    }
    if (rows.size() > old) {
        beginInsertRows({}, int(old), int(rows.size() - 1));
        rows_ = std::move(rows);
        endInsertRows();
    }
}

void PagedListModel::setLook(PagedListShows shows, PagedListTail tail) {
    if (shows == shows_ && tail == tail_) return;
    shows_ = shows;
    tail_ = tail;
    Q_EMIT lookChanged();
}

PagedListView::~PagedListView() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

PagedListView::PagedListView(PagedListModel *model, PagedListBuilders builders, QMargins insets, QWidget *parent)
    : QScrollArea(parent), model_(model), builders_(std::move(builders)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::NoFocus);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("pagedListContent"));
    column_ = new QVBoxLayout(content_);
    column_->setContentsMargins(insets);
    column_->setSpacing(0);
    spacer_ = new QWidget;
    spacer_->setFixedHeight(0);
    column_->addWidget(spacer_);
    column_->addStretch();
    setWidget(content_);

    connect(model_, &QAbstractItemModel::modelReset, this, &PagedListView::reset);
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { insertRows(first, last); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &from, const QModelIndex &to) { rebuildRows(from.row(), to.row()); });
    connect(model_, &PagedListModel::lookChanged, this, &PagedListView::refreshLook);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &PagedListView::onScrolled);
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { extend(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        const int row = rowOf(now);
        if (row < 0) return;
        QMetaObject::invokeMethod(
            this,
            [this, row] {
                if (row < int(rows_.size()) && rows_[row]) ensureWidgetVisible(rows_[row], 0, 0);
            },
            Qt::QueuedConnection);
    });

    // Between rows the arrows move by one row, building the next one when it is not there yet.
    KeyRouter::instance().setKeyHandler(content_, [this](QKeyEvent *event) {
        const bool down = plainPress(*event, Qt::Key_Down);
        if (!down && !plainPress(*event, Qt::Key_Up)) return KeyResult::ignored;
        const int row = rowOf(QApplication::focusWidget());
        if (row < 0) return KeyResult::ignored;
        const int target = down ? row + 1 : row - 1;
        if (target < 0 || target >= model_->rowCount()) return KeyResult::ignored;
        return focusRow(target) ? KeyResult::handled : KeyResult::ignored;
    });
    refreshLook();
}

QWidget *PagedListView::rowWidget(int row) const {
    return row >= 0 && row < int(rows_.size()) ? rows_[row].data() : nullptr;
}

int PagedListView::rowOf(const QWidget *widget) const {
    if (!widget || !content_->isAncestorOf(widget)) return -1;
    for (int i = 0; i < int(rows_.size()); ++i) {
        const QWidget *row = rows_[i];
        if (row && (row == widget || row->isAncestorOf(widget))) return i;
    }
    return -1;
}

bool PagedListView::focusRow(int row) {
    if (row < 0 || row >= model_->rowCount() || shownLook_ != PagedListShows::items) return false;
    while (int(rows_.size()) <= row) {
        const int next = int(rows_.size());
        rows_.push_back(buildRow(next));
        Q_EMIT rowBuilt(next);
    }
    updateSpacer();
    QWidget *stop = firstFocusStopIn(rows_[row]);
    if (!stop) return false;
    stop->setFocus(Qt::OtherFocusReason);
    return true;
}

void PagedListView::resizeEvent(QResizeEvent *event) {
    QScrollArea::resizeEvent(event);
    extend();
}

void PagedListView::reset() {
    for (QPointer<QWidget> &row : rows_) {
        if (!row) continue;
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    verticalScrollBar()->setValue(0);
    updateSpacer();
    extend();
}

void PagedListView::insertRows(int, int) {
    updateSpacer();
    extend();
}

void PagedListView::rebuildRows(int first, int last) {
    for (int i = first; i <= last && i < int(rows_.size()); ++i) {
        QWidget *old = rows_[i];
        const bool hadFocus = old && (old->hasFocus() || old->isAncestorOf(QApplication::focusWidget()));
        QWidget *fresh = buildRow(i);
        if (old) {
            column_->replaceWidget(old, fresh);
            // A key handler of the old row may still be running.
            old->hide();
            old->deleteLater();
        }
        rows_[i] = fresh;
        if (hadFocus)
            if (QWidget *stop = firstFocusStopIn(fresh)) stop->setFocus(Qt::OtherFocusReason);
        Q_EMIT rowBuilt(i);
    }
}

QWidget *PagedListView::buildRow(int row) {
    QWidget *widget = builders_.item(row);
    // Rows come before the spacer, the tail and the stretch.
    column_->insertWidget(column_->indexOf(spacer_), widget);
    widget->show();
    return widget;
}

void PagedListView::refreshLook() {
    const PagedListShows shows = model_->shows();
    const PagedListTail tail = model_->tail();
    if (lookBuilt_ && shows == shownLook_ && tail == shownTail_) return;
    const bool wholeChanged = !lookBuilt_ || shows != shownLook_;
    lookBuilt_ = true;
    shownLook_ = shows;
    shownTail_ = tail;
    if (wholeChanged) {
        if (whole_) {
            whole_->hide();
            whole_->deleteLater();
        }
        std::function<QWidget *()> builder;
        if (shows == PagedListShows::firstPageLoading) builder = builders_.firstPageLoading;
        else if (shows == PagedListShows::firstPageError) builder = builders_.firstPageError;
        else if (shows == PagedListShows::noItems) builder = builders_.noItems;
        whole_ = builder ? builder() : nullptr;
        if (whole_) column_->insertWidget(0, whole_);
    }
    if (tail_) {
        tail_->hide();
        tail_->deleteLater();
    }
    tail_ = nullptr;
    if (shows == PagedListShows::items && tail != PagedListTail::none) {
        tail_ = tail == PagedListTail::loading ? builders_.nextPageLoading() : builders_.nextPageError();
        column_->insertWidget(column_->indexOf(spacer_) + 1, tail_);
    }
    for (QPointer<QWidget> &row : rows_)
        if (row) row->setVisible(shows == PagedListShows::items);
    if (shows != PagedListShows::items && !rows_.empty()) reset();
    updateSpacer();
    extend();
}

void PagedListView::rebuildWholeView() {
    if (!lookBuilt_ || shownLook_ == PagedListShows::items) return;
    lookBuilt_ = false;
    refreshLook();
}

void PagedListView::extend() {
    if (extending_ || shownLook_ != PagedListShows::items) return;
    extending_ = true;
    const int count = model_->rowCount();
    const int limit = verticalScrollBar()->value() + viewport()->height() + cacheExtent;
    int bottom = column_->contentsMargins().top();
    for (const QPointer<QWidget> &row : rows_) bottom += heightOf(row);
    while (int(rows_.size()) < count && bottom < limit) {
        const int next = int(rows_.size());
        rows_.push_back(buildRow(next));
        bottom += heightOf(rows_.back());
        Q_EMIT rowBuilt(next);
    }
    updateSpacer();
    extending_ = false;
}

void PagedListView::updateSpacer() {
    const int unbuilt = shownLook_ == PagedListShows::items ? model_->rowCount() - int(rows_.size()) : 0;
    int built = 0;
    for (const QPointer<QWidget> &row : rows_) built += heightOf(row);
    const int average = rows_.empty() ? estimatedRowHeight : std::max(1, built / int(rows_.size()));
    spacer_->setFixedHeight(std::max(0, unbuilt) * average);
}

void PagedListView::onScrolled() {
    dismissTooltips();
    extend();
}

void PagingControllerBase::requestOnce() {
    if (asked_) return;
    asked_ = true;
    QMetaObject::invokeMethod(this, [this] { Q_EMIT nextPageRequested(); }, Qt::QueuedConnection);
}

QWidget *firstFocusStopIn(QWidget *widget) {
    if (!widget) return nullptr;
    auto isStop = [](const QWidget *w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden();
    };
    if (isStop(widget)) return widget;
    for (QWidget *child : widget->findChildren<QWidget *>())
        if (isStop(child) && child->isVisibleTo(widget)) return child;
    return nullptr;
}

} // namespace palvik
