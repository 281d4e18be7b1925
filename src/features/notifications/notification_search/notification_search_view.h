// NotificationSearchView: the list of SMS and e-mail notifications under a filter preset, newest
// first, with the search field, the filter button, the column header and the rows; a row opens
// the notification's details. openNotificationSearchDialog: the same list in a dialog.
#pragma once

#include "features/notifications/notification_search/notification_infinite_pagination_search_cubit.h"

#include <QMargins>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class FocusNode;
class InfinitePaginationListViewBase;
template <typename T, typename R, typename F, typename C> class InfinitePaginationListView;

struct NotificationSearchViewArgs {
    // Also the filter a reset returns to.
    NotificationSearchFilter filter;
    // Null: no filter button. openNotificationSearchDialog sets the filter panel.
    std::function<void(QWidget *context)> onFilterPressed;
    bool autofocus = false;
    std::optional<QMargins> margin;
    // The search field's node, left to its owner; without it the view makes its own.
    FocusNode *searchFocusNode = nullptr;
    std::function<void()> onSearchArrowLeft;
    // The repository of the scope above the parent when not given.
    NotificationRepository *repository = nullptr;
};

class NotificationSearchView : public QWidget {
    Q_OBJECT
public:
    using ListView = InfinitePaginationListView<Notification, NotificationListResponse, NotificationSearchFilter,
                                                NotificationInfinitePaginationSearchCubit>;

    // Throws AppException when no repository is given and no scope is above the parent.
    NotificationSearchView(QWidget *parent, NotificationSearchViewArgs args);
    ~NotificationSearchView() override;

    NotificationInfinitePaginationSearchCubit *cubit() const;
    InfinitePaginationListViewBase *listView() const;
    FocusNode *searchFocusNode() const { return focusNode_; }
    QWidget *listHeader() const { return header_; }

    // The filter panel over the list above from.
    static void defaultFilterPressed(QWidget *from);

private:
    QWidget *buildRow(QWidget *context, const Notification &notification);

    NotificationSearchViewArgs args_;
    NotificationRepository *repository_;
    ListView *list_ = nullptr;
    FocusNode *focusNode_ = nullptr;
    QWidget *header_ = nullptr;
};

// Completes when the dialog closes.
QCoro::Task<> openNotificationSearchDialog(QWidget *from, QString title, NotificationSearchFilter filter);

} // namespace palvik
