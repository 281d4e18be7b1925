// The customer groups page.
#include "pages/customers/customer_groups_page.h"

#include "app/app_view_registry.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "features/customer_groups/customer_group_create_dialog.h"
#include "features/customer_groups/customer_group_open_dialog.h"
#include "features/customer_groups/customer_group_search_view.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <memory>
#include <utility>

namespace palvik {

namespace {

// The page around a widget of its list.
CustomerGroupsPage *groupsPageOf(QWidget *context) {
    for (QWidget *w = context; w; w = w->parentWidget())
        if (auto *page = qobject_cast<CustomerGroupsPage *>(w)) return page;
    return nullptr;
}

void startCreate(const QPointer<QWidget> &ctx) {
    if (CustomerGroupsPage *p = ctx ? groupsPageOf(ctx) : nullptr)
        startUnawaited(p->onOpenCreateCustomerGroupDialog(ctx), ctx);
}

CustomerGroupSearchView *groupsPageView(QWidget *parent) {
    CustomerGroupSearchViewArgs args;
    // Focused when the page opens only: the action area is made anew on every list state.
    auto first = std::make_shared<bool>(true);
    args.actions = [first](QWidget *context) {
        QPointer<QWidget> ctx(context);
        GlobalButtonArgs named;
        named.autofocus = std::exchange(*first, false);
        auto *create = GlobalButtonPrimary::createNew(AppLocalizations::current().createNew(), [ctx] { startCreate(ctx); },
                                                      named);
        create->setObjectName(QStringLiteral("customerGroupCreateNew"));
        return QList<QWidget *>{create};
    };
    args.extraShortcuts = [](QWidget *context) {
        QPointer<QWidget> ctx(context);
        return ShortcutBindings{ShortcutsHelper::defined().create.bind([ctx] { startCreate(ctx); })};
    };
    args.onItemTap = [](QWidget *context, const CustomerGroup &group) {
        if (CustomerGroupsPage *p = groupsPageOf(context))
            startUnawaited(p->onOpenCustomerGroupOpenDialog(context, group.customerGroupUid), context);
    };
    return new CustomerGroupSearchView(parent, std::move(args));
}

} // namespace

CustomerGroupsPage::CustomerGroupsPage(QWidget *parent) : AppPageWidget(groupsPageView(parent), parent) {
    view_ = findChild<CustomerGroupSearchView *>();
}

QCoro::Task<> CustomerGroupsPage::onOpenCustomerGroupOpenDialog(QWidget *context, QString customerGroupUid) {
    QPointer<CustomerGroupsPage> self(this);
    auto shown = CustomerGroupOpenDialog::open(context, std::move(customerGroupUid));
    co_await std::move(shown);
    // Names changed and groups deleted show at once.
    if (self && view_ && view_->listView()) view_->listView()->refreshResults();
}

QCoro::Task<> CustomerGroupsPage::onOpenCreateCustomerGroupDialog(QWidget *context) {
    QPointer<CustomerGroupsPage> self(this);
    auto create = CustomerGroupCreateDialog::open(context);
    const std::optional<CustomerGroup> created = co_await std::move(create);
    if (!self || !created) co_return;
    auto opened = onOpenCustomerGroupOpenDialog(this, created->customerGroupUid);
    co_await std::move(opened);
}

void CustomerGroupsPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("CustomerGroupsPage"),
                                             [](QWidget *parent) -> QWidget * { return new CustomerGroupsPage(parent); });
}

} // namespace palvik
