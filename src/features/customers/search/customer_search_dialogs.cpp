// The customer search dialogs.
#include "features/customers/search/customer_search_dialogs.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "l10n/app_localizations.h"

#include <QTimer>
#include <memory>

namespace palvik {

namespace {

// The dialog's body is made before it is placed under the window: the scope is found from the caller.
AppScope *scopeAbove(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the caller"));
    return scope;
}

GlobalDialog *searchDialog(const QString &title, CustomerSearchViewArgs view) {
    view.margin = QMargins();
    view.allowExternalSearch = true;
    view.autofocus = true;
    view.showActions = true;
    view.hideSendSmsButton = false;
    GlobalDialogArgs dialog;
    dialog.title = title;
    dialog.fullWidth = true;
    dialog.expanded = true;
    dialog.contentPadding = QMargins(20, 20, 20, 20);
    dialog.builder = [view = std::move(view)](QSize) -> QWidget * { return new CustomerSearchView(nullptr, view); };
    return new GlobalDialog(std::move(dialog));
}

// Marked items, each through uidOf, close the dialog around context.
template <typename C, typename F>
InfinitePaginationItemSelectionData<C> submitSelection(F uidOf) {
    InfinitePaginationItemSelectionData<C> selection;
    selection.disableSelectAll = true;
    const auto submit = [uidOf](QWidget *context, const typename C::State &state) {
        QList<QString> uids;
        for (const auto &item : state.selectedItems) uids << uidOf(item);
        // Popped from the event loop: the key binding or button that submits goes with the dialog.
        QPointer<Route> route(Route::of(context));
        if (route)
            QTimer::singleShot(0, route, [route, uids] {
                if (route) route->pop(std::any(uids));
            });
    };
    selection.actionsBuilder = [submit](QWidget *context, const InfinitePaginationActionBuilderData<C> &data) {
        const QString label = AppLocalizations::current().add() + QStringLiteral(" (%1)").arg(data.state.selectedItemsCount());
        QPointer<QWidget> ctx(context);
        C *cubit = data.cubit;
        QPointer<C> c(cubit);
        auto *button = GlobalButtonPrimary::submit(
            [ctx, c, submit] {
                if (ctx && c) submit(ctx, c->state());
            },
            {}, label);
        button->setObjectName(QStringLiteral("customerSelectToAddSubmit"));
        return QList<QWidget *>{button};
    };
    selection.shortcutsBuilder = [submit](QWidget *context, C *, const typename C::State &state) {
        QPointer<QWidget> ctx(context);
        std::vector<ShortcutBinding> keys;
        keys.push_back(ShortcutsHelper::defined().submit.bind([ctx, state, submit] {
            if (ctx) submit(ctx, state);
        }));
        return ShortcutsHelper::createBindings(std::move(keys));
    };
    return selection;
}

} // namespace

QCoro::Task<std::optional<Customer>> onOpenSelectCustomerDialog(QWidget *from, SelectCustomerDialogArgs args) {
    auto picked = std::make_shared<std::optional<Customer>>();
    CustomerSearchDialogArgs dialog;
    dialog.dialogTitle = args.dialogTitle.value_or(AppLocalizations::current().addCustomer());
    dialog.customerTypes = args.customerTypes;
    dialog.excludedCustomerUids = args.excludedCustomerUids;
    dialog.initialSearchText = args.initialSearchText;
    dialog.updatesOpenSale = args.updatesOpenSale;
    // Add closes the dialog by itself.
    dialog.onAddActionPressed = [picked](Customer customer) { *picked = std::move(customer); };
    dialog.onCustomerCreated = [picked](QWidget *context, Customer customer) {
        *picked = std::move(customer);
        if (Route *route = Route::of(context)) route->dismiss();
    };
    co_await openCustomerSearchDialog(from, std::move(dialog));
    co_return std::optional<Customer>(*picked);
}

QCoro::Task<> openCustomerSearchDialog(QWidget *from, CustomerSearchDialogArgs args) {
    CustomerSearchViewArgs view;
    view.scope = scopeAbove(from);
    view.onAddActionPressed = std::move(args.onAddActionPressed);
    view.itemShortcutHints = std::move(args.itemShortcutHints);
    view.onCustomerCreated = std::move(args.onCustomerCreated);
    view.initialSearchText = std::move(args.initialSearchText);
    view.customerTypes = std::move(args.customerTypes);
    view.excludedCustomerUids = std::move(args.excludedCustomerUids);
    view.updatesOpenSale = args.updatesOpenSale;
    co_await GlobalDialog::open<bool>(from, searchDialog(args.dialogTitle, std::move(view)),
                                      QStringLiteral("CustomerSearchDialog"));
}

QCoro::Task<std::optional<QList<QString>>> openCustomerSearchSelectToAddDialog(QWidget *from,
                                                                               CustomerSearchSelectToAddDialogArgs args) {
    CustomerSearchViewArgs view;
    view.scope = scopeAbove(from);
    view.isSelectable = true;
    view.alreadyAddedCustomerUids = std::move(args.alreadyAddedCustomerUids);
    view.additionalColumnsBuilder = std::move(args.additionalColumnsBuilder);
    view.customerSelectionData =
        submitSelection<CustomerInfinitePaginationCubit>([](const Customer &c) { return c.customerUid; });
    view.customerExternalSelectionData =
        submitSelection<CustomerExternalInfinitePaginationCubit>([](const CustomerExternal &c) { return c.customerUid; });
    // A customer created here shows up by searching again.
    view.onCustomerCreated = [](QWidget *context, Customer) {
        if (InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(context)) list->refreshResults();
    };
    co_return co_await GlobalDialog::open<QList<QString>>(from, searchDialog(args.dialogTitle, std::move(view)),
                                                          QStringLiteral("CustomerSearchSelectToAddDialog"));
}

} // namespace palvik
