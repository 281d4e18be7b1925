// The notification list view and its dialog.
#include "features/notifications/notification_search/notification_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/app_exception.h"
#include "core/focus/focus_node.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_header_sort_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/global_list_item_body_notification_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/repository/notification_repository.h"
#include "data/repository/repositories.h"
#include "features/notifications/notification_open/notification_open_dialog.h"
#include "features/notifications/notification_search/notification_search_filter_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *notificationHeaderCell(const ListColumnConfig &config, const QString &label) {
    return listColumnCell(listColumnHeaderLabel(label), config);
}

QWidget *notificationListHeader(bool showType) {
    const AppLocalizations &t = AppLocalizations::current();
    QList<QWidget *> cells;
    if (showType) cells << notificationHeaderCell(NotificationColumns::type, t.type());
    cells << notificationHeaderCell(NotificationColumns::recipient, t.recipient());
    cells << notificationHeaderCell(NotificationColumns::message, t.message());
    cells << notificationHeaderCell(NotificationColumns::status, t.status());
    cells << notificationHeaderCell(NotificationColumns::createdAt, t.sent());
    GlobalListHeaderArgs header;
    header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
    auto *row = new GlobalListHeaderWidget(std::move(header));
    row->setObjectName(QStringLiteral("notificationSearchHeader"));
    return row;
}

} // namespace

void NotificationSearchView::defaultFilterPressed(QWidget *from) { startUnawaited(NotificationSearchFilterDialog::open(from), from); }

NotificationSearchView::NotificationSearchView(QWidget *parent, NotificationSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)), repository_(args_.repository) {
    setObjectName(QStringLiteral("NotificationSearchView"));
    if (!repository_) {
        AppScope *scope = AppScope::of(parent);
        if (!scope)
            throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the notification list"));
        repository_ = &scope->repositories().notificationRepository();
    }
    focusNode_ = args_.searchFocusNode ? args_.searchFocusNode : new FocusNode(this);

    const AppLocalizations &t = AppLocalizations::current();
    ListView::Args list;
    list.createCubit = [this](QWidget *) {
        return SearchStateHolder<NotificationInfinitePaginationSearchCubit>::made(
            std::make_unique<NotificationInfinitePaginationSearchCubit>(args_.filter, *repository_));
    };
    list.searchData.hintText = t.messageReportDialogSearchHintText();
    if (args_.onFilterPressed) list.searchData.onFilter = args_.onFilterPressed;
    list.searchData.onLeftArrowAtStart = args_.onSearchArrowLeft;
    list.autofocusSearch = args_.autofocus;
    list.itemData.itemBuilder = [this](QWidget *context,
                                       const InfinitePaginationItemBuilderData<Notification> &data) {
        return buildRow(context, data.item);
    };
    // The type column is there exactly while the type can be chosen, and a preset never changes that.
    const bool showType = args_.filter.messageType.show();
    list.listHeaderBuilder = [this, showType](QWidget *, NotificationInfinitePaginationSearchCubit *) {
        header_ = notificationListHeader(showType);
        return header_;
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(args_.margin.value_or(QMargins()));
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_);
    focusNode_->attach(list_->searchField()->focusNode());
}

NotificationSearchView::~NotificationSearchView() {
    if (focusNode_ && list_) focusNode_->detach(list_->searchField()->focusNode());
    delete list_;
    list_ = nullptr;
}

NotificationInfinitePaginationSearchCubit *NotificationSearchView::cubit() const { return list_->cubit(); }

InfinitePaginationListViewBase *NotificationSearchView::listView() const { return list_; }

QWidget *NotificationSearchView::buildRow(QWidget *context, const Notification &notification) {
    GlobalListItemArgs row;
    row.child = new GlobalListItemBodyNotificationWidget(notification, args_.filter.messageType.show());
    QPointer<QWidget> ctx(context);
    row.onTap = [ctx, notification] {
        if (ctx) startUnawaited(NotificationOpenDialog::open(ctx, notification), ctx);
    };
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("notificationRow"));
    item->setProperty("notificationUid", notification.notificationUid);
    return item;
}

QCoro::Task<> openNotificationSearchDialog(QWidget *from, QString title, NotificationSearchFilter filter) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    NotificationSearchViewArgs view;
    view.filter = std::move(filter);
    view.onFilterPressed = &NotificationSearchView::defaultFilterPressed;
    view.autofocus = true;
    view.repository = &scope->repositories().notificationRepository();
    GlobalDialogArgs dialog;
    dialog.title = std::move(title);
    dialog.fullWidth = true;
    dialog.expanded = true;
    dialog.insetPadding = QMargins(24, 24, 24, 24);
    dialog.builder = [view = std::move(view)](QSize) -> QWidget * { return new NotificationSearchView(nullptr, view); };
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(dialog)), QStringLiteral("NotificationSearchDialog"));
}

} // namespace palvik
