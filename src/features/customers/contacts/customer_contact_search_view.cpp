// The contact search view.
#include "features/customers/contacts/customer_contact_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "core/ui/route_host.h"
#include "data/repository/repositories.h"
#include "features/customers/contacts/customer_contact_form_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t personAddIcon = 0xE7FE;

using ContactRowData = InfinitePaginationItemBuilderData<CustomerContactWithCustomers>;

QWidget *cell(const QString &text) { return new GlobalElidedLabel(text, 2); }

} // namespace

QList<InfinitePaginationSearchColumn<CustomerContactWithCustomers>> CustomerContactSearchView::defaultColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return {
        {t.name(), columnFlex(3), [](QWidget *, const ContactRowData &d) { return cell(d.item.displayName); }},
        {t.mobile(), columnFlex(2), [](QWidget *, const ContactRowData &d) { return cell(d.item.mobile); }},
        {t.email(), columnFlex(3), [](QWidget *, const ContactRowData &d) { return cell(d.item.email); }},
        {t.customers(), columnFlex(3),
         [](QWidget *, const ContactRowData &d) {
             QStringList names;
             for (const CustomerContactCustomerLink &link : d.item.customers) names << link.displayName;
             return cell(names.join(QStringLiteral(", ")));
         }},
    };
}

CustomerContactSearchView::CustomerContactSearchView(QWidget *parent, CustomerContactSearchViewArgs args)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("CustomerContactSearchView"));
    if (!args_.scope && parent) args_.scope = AppScope::of(parent);
    if (!args_.scope)
        throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the contact search"));
    CustomerContactRepository *repository = &args_.scope->repositories().customerContactRepository();
    const AppLocalizations &t = AppLocalizations::current();

    ListView::Args list;
    list.createCubit = [repository](QWidget *) { return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(*repository)); };
    list.searchData.hintText = t.customerContactSearchHintText();
    list.searchData.resetOnEmptySearch = true;
    list.autofocusSearch = true;
    list.actions = [this](QWidget *, const Cubit::State &) {
        GlobalButtonArgs create;
        create.icon = personAddIcon;
        QPointer<CustomerContactSearchView> self(this);
        auto *button = GlobalButtonPrimary::createNew(
            AppLocalizations::current().createNew(),
            [self] {
                if (self) startUnawaited(self->onCreateNew(), self);
            },
            create);
        button->setObjectName(QStringLiteral("customerContactSearchCreateNew"));
        return QList<QWidget *>{button};
    };
    list.extraShortcuts = [this](QWidget *) {
        QPointer<CustomerContactSearchView> self(this);
        std::vector<ShortcutBinding> keys;
        keys.push_back(ShortcutsHelper::defined().create.bind([self] {
            if (self) startUnawaited(self->onCreateNew(), self);
        }));
        return ShortcutsHelper::createBindings(std::move(keys));
    };
    list.itemData.headerBuilder = [](QWidget *, bool, std::function<void()>) -> QWidget * {
        QList<QWidget *> cells;
        for (const auto &column : defaultColumns()) cells << column.toHeaderColumnWidget();
        GlobalListHeaderArgs header;
        header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
        return new GlobalListHeaderWidget(std::move(header));
    };
    list.itemData.itemBuilder = [this](QWidget *context, const ContactRowData &data) { return buildRow(context, data); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

CustomerContactSearchView::~CustomerContactSearchView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
}

CustomerContactSearchView::Cubit *CustomerContactSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *CustomerContactSearchView::listView() const { return list_; }

std::optional<QString> CustomerContactSearchView::customerUid() const {
    if (!args_.customer) return std::nullopt;
    return args_.customer->customerUid;
}

QWidget *CustomerContactSearchView::buildRow(QWidget *context, const ContactRowData &data) {
    const CustomerContactWithCustomers &contact = data.item;
    const AppLocalizations &t = AppLocalizations::current();
    QList<QWidget *> cells;
    for (const auto &column : defaultColumns()) cells << column.toBodyColumnWidget(context, data);

    GlobalListItemArgs row;
    row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
    // The row is a focus stop; its actions do the work.
    row.onTap = [] {};
    QPointer<CustomerContactSearchView> self(this);
    if (args_.customer) {
        const bool linked = contact.isLinkedToCustomer(customerUid());
        GlobalListItemAction add = GlobalListItemAction::add(
            [self, contact] {
                if (self) self->closeWith(CustomerContactAction::selected(contact));
            },
            linked, linked ? std::optional<QString>(t.customerContactSearchAlreadyAddedTooltip()) : std::nullopt);
        add.key = QStringLiteral("customerContactAdd");
        row.actions.push_back(std::move(add));
    }
    GlobalListItemAction edit = GlobalListItemAction::edit([self, contact] {
        if (self) startUnawaited(self->onEdit(contact), self);
    });
    edit.key = QStringLiteral("customerContactEdit");
    row.actions.push_back(std::move(edit));
    row.focusFirstActionOnFocus = false;
    auto *item = new GlobalListItem(std::move(row));
    item->setObjectName(QStringLiteral("customerContactRow"));
    item->setProperty("customerContactUid", contact.customerContactUid);
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(item);
    return box;
}

void CustomerContactSearchView::closeWith(const CustomerContactAction &action) {
    // Popped from the event loop: the key binding or button that closes goes with the dialog.
    QPointer<Route> route(Route::of(this));
    if (!route) return;
    QTimer::singleShot(0, route, [route, action] {
        if (route && route->isPending()) route->pop(action);
    });
}

QCoro::Task<> CustomerContactSearchView::onCreateNew() {
    QPointer<CustomerContactSearchView> self(this);
    auto form = CustomerContactFormDialog::open(this, customerUid());
    const std::optional<CustomerContactAction> action = co_await std::move(form);
    if (!self || !action) co_return;
    // The form made the contact alone, or on the customer, as this view asked.
    self->closeWith(*action);
}

QCoro::Task<> CustomerContactSearchView::onEdit(CustomerContactWithCustomers contact) {
    QPointer<CustomerContactSearchView> self(this);
    auto form = CustomerContactFormDialog::open(this, customerUid(), std::nullopt, std::move(contact));
    const std::optional<CustomerContactAction> action = co_await std::move(form);
    if (!self || !action) co_return;
    using Kind = CustomerContactAction::Kind;
    if ((action->is(Kind::updated) || action->is(Kind::deleted)) && self->list_) self->list_->refreshResults();
}

} // namespace palvik
