// The contact search and the contact choice on the main window over the stand-in, keys sent to
// the window: the request the search sends, the rows' actions with and without a customer,
// creating and editing from the list, and the choice of a company's contact with its links,
// its new contacts and its ways out.
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "features/customers/contacts/customer_contact_form_dialog.h"
#include "features/customers/contacts/customer_contact_form_widget.h"
#include "features/customers/contacts/customer_contact_search_dialog.h"
#include "features/customers/contacts/customer_contact_search_view.h"
#include "features/customers/contacts/select_customer_contact_cubit.h"
#include "features/customers/contacts/select_customer_contact_dialog.h"
#include "features/customers/customer_contacts_fixture.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerContactSearchTest : public CustomerContactsFixture {
protected:
    using Action = CustomerContactAction;

    CustomerContactSearchView *showSearch(std::optional<Customer> customer) {
        search = start(CustomerContactSearchDialog::open(host->page(), std::move(customer)));
        Route *r = waitForRoute(CustomerContactSearchDialog::routeName);
        view = r ? r->content()->findChild<CustomerContactSearchView *>() : nullptr;
        if (view) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !rows().isEmpty(); }, 5000));
        }
        settle();
        return view;
    }
    QList<GlobalListItem *> rows() const {
        return view ? view->findChildren<GlobalListItem *>(QStringLiteral("customerContactRow")) : QList<GlobalListItem *>{};
    }
    GlobalListItem *row(const QString &uid) const {
        for (GlobalListItem *r : rows())
            if (r->property("customerContactUid").toString() == uid) return r;
        return nullptr;
    }
    static GlobalListItemActionWidget *action(GlobalListItem *row, const char *key) {
        if (!row) return nullptr;
        for (auto *a : row->findChildren<GlobalListItemActionWidget *>())
            if (a->args().key == QLatin1String(key)) return a;
        return nullptr;
    }
    static QStringList actionKeys(GlobalListItem *row) {
        QStringList out;
        if (row)
            for (auto *a : row->findChildren<GlobalListItemActionWidget *>()) out << a->args().key.value_or("");
        return out;
    }
    CustomerContactFormWidget *formShown() {
        Route *r = waitForRoute(CustomerContactFormDialog::routeName);
        return r ? r->content()->findChild<CustomerContactFormWidget *>() : nullptr;
    }

    Answer<Action> search;
    QPointer<CustomerContactSearchView> view;
};

TEST_F(CustomerContactSearchTest, WithoutACustomerRowsOfferOnlyEditAndANewContactClosesAsCreated) {
    api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
    link(c, contact("K1", "Ola", "Nord", "ola@x.no", "+4790000001"));
    addUnlinked(contact("K2", "Kari", "Alone"));
    ASSERT_TRUE(showSearch(std::nullopt));
    const QList<devbackend::BackendRequest> searches = sent("POST", "/customer-contacts/search");
    ASSERT_FALSE(searches.isEmpty());
    for (const auto &r : searches) {
        EXPECT_EQ(r.path + "?" + r.query, tenantPath("/customer-contacts/search") +
                                                "?pageNumber=1&pageSize=30&sortBy=firstname&sortDirection=ASC");
    }
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(actionKeys(row("K1")), QStringList{"customerContactEdit"});

    key(Qt::Key_N, Qt::ControlModifier);
    CustomerContactFormWidget *form = formShown();
    ASSERT_TRUE(form);
    EXPECT_EQ(button(form, "submit")->label(), "Create");
    typeInto(form, "firstname", "Per");
    typeInto(form, "lastname", "Ny");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(arrives(search));
    ASSERT_TRUE(*search && (*search)->is(Action::Kind::created));
    EXPECT_EQ((*search)->withCustomers()->displayName, "Per Ny");
}

TEST_F(CustomerContactSearchTest, ForACustomerALinkedContactCannotBeAddedAndAnotherIsChosenWithCtrlEnter) {
    api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
    link(c, contact("K1", "Ola", "Nord"));
    addUnlinked(contact("K2", "Kari", "Alone"));
    ASSERT_TRUE(showSearch(stored("C")));
    GlobalListItemActionWidget *linked = action(row("K1"), "customerContactAdd");
    ASSERT_TRUE(linked);
    EXPECT_TRUE(linked->args().disabled);
    EXPECT_EQ(linked->args().tooltipMessage.value_or(""), "The contact is already added on this customer");
    EXPECT_FALSE(action(row("K2"), "customerContactAdd")->args().disabled);
    saveScreenshot(window.get(), QStringLiteral("CustomerContactSearchAlreadyAdded"));

    row("K1")->setFocus();
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(search.arrived()) << "a disabled Add is not bound";
    row("K2")->setFocus();
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(arrives(search));
    ASSERT_TRUE(*search && (*search)->is(Action::Kind::selected));
    EXPECT_EQ((*search)->withCustomers()->customerContactUid, "K2");
    EXPECT_TRUE(changes().isEmpty()) << "the caller links it";
}

TEST_F(CustomerContactSearchTest, ASavedEditSearchesAgainAndKeepsTheDialogOpen) {
    addUnlinked(contact("K2", "Kari", "Alone"));
    ASSERT_TRUE(showSearch(std::nullopt));
    const int before = count("POST", "/customer-contacts/search");
    clickOn(action(row("K2"), "customerContactEdit")->button());
    CustomerContactFormWidget *form = formShown();
    ASSERT_TRUE(form);
    EXPECT_TRUE(button(form, "delete")) << "alone, a contact without customers may be deleted";
    key(Qt::Key_Escape);
    ASSERT_TRUE(isTop(CustomerContactSearchDialog::routeName));
    EXPECT_EQ(count("POST", "/customer-contacts/search"), before) << "closed without saving: no new search";

    clickOn(action(row("K2"), "customerContactEdit")->button());
    form = formShown();
    ASSERT_TRUE(form);
    typeInto(form, "lastname", "Berg");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("POST", "/customer-contacts/search") > before; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            GlobalListItem *r = row("K2");
            if (!r) return false;
            for (auto *label : r->findChildren<GlobalElidedLabel *>())
                if (label->fullText() == "Kari Berg") return true;
            return false;
        },
        5000));
    EXPECT_TRUE(isTop(CustomerContactSearchDialog::routeName));
    EXPECT_FALSE(search.arrived());
    EXPECT_EQ(withCustomers("K2").displayName, "Kari Berg");
}

class SelectCustomerContactTest : public CustomerContactsFixture {
protected:
    SelectCustomerContactDialog *showChoice(const QString &customerUid) {
        choice = start(SelectCustomerContactDialog::open(host->page(), "Skip", stored(customerUid)));
        Route *r = waitForRoute(SelectCustomerContactDialog::routeName);
        dialog = r ? qobject_cast<SelectCustomerContactDialog *>(r->content()) : nullptr;
        return dialog;
    }
    // Through the contact search: the Add of the contact's row.
    void addThroughSearch(const QString &uid) {
        clickOn(button(dialog, "selectCustomerContactAdd"));
        Route *r = waitForRoute(CustomerContactSearchDialog::routeName);
        ASSERT_TRUE(r);
        auto *view = r->content()->findChild<CustomerContactSearchView *>();
        GlobalListItem *found = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (auto *row : view->findChildren<GlobalListItem *>(QStringLiteral("customerContactRow")))
                    if (row->property("customerContactUid").toString() == uid) found = row;
                return found != nullptr;
            },
            5000));
        settle();
        found->setFocus();
        key(Qt::Key_Return, Qt::ControlModifier);
    }

    Answer<CustomerContact> choice;
    QPointer<SelectCustomerContactDialog> dialog;
};

TEST_F(SelectCustomerContactTest, APersonGetsNoDialogAndACompanyWithoutContactsOnlyLeavesByItsButton) {
    addCustomer("P", "Per", "Olsen", "", "");
    Answer<CustomerContact> person = start(onSelectCompanyCustomerContact(host->page(), stored("P")));
    ASSERT_TRUE(arrives(person));
    EXPECT_FALSE(*person);
    EXPECT_FALSE(isTop(SelectCustomerContactDialog::routeName));

    addCompany("C", "Fjord AS", "911");
    const Customer c = stored("C");
    backend.server().clearRequests();
    Answer<CustomerContact> company = start(onSelectCompanyCustomerContact(host->page(), c));
    Route *r = waitForRoute(SelectCustomerContactDialog::routeName);
    ASSERT_TRUE(r);
    dialog = qobject_cast<SelectCustomerContactDialog *>(r->content());
    EXPECT_TRUE(requestLines().isEmpty()) << "the customer's own contacts, without a call";
    EXPECT_TRUE(dialog->confirmButton()->isButtonDisabled());
    EXPECT_EQ(button(dialog, "selectCustomerContactSkip")->label(), "Skip");
    for (Qt::Key k : {Qt::Key_Escape, Qt::Key_F1}) key(k);
    key(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(company.arrived());
    EXPECT_TRUE(isTop(SelectCustomerContactDialog::routeName));
    saveScreenshot(window.get(), QStringLiteral("SelectCustomerContactDialog"));
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(arrives(company));
    EXPECT_FALSE(*company);
}

TEST_F(SelectCustomerContactTest, AnExistingContactIsLinkedReadAgainAndChosen) {
    addCompany("C", "Fjord AS", "911");
    addUnlinked(contact("K2", "Kari", "Alone"));
    ASSERT_TRUE(showChoice("C"));
    backend.server().clearRequests();
    addThroughSearch("K2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().selectedCustomerContact.has_value(); }, 5000));
    QStringList linkAndRead;
    for (const QString &line : requestLines())
        if (!line.endsWith("/customer-contacts/search")) linkAndRead << line;
    EXPECT_EQ(linkAndRead, (QStringList{"POST " + tenantPath("/customer-contacts/K2/customers"),
                                        "GET " + tenantPath("/customers/C/contacts")}));
    EXPECT_EQ(sent("POST", "/customer-contacts/K2/customers").first().body, R"({"customers":[{"customerUid":"C"}]})");
    EXPECT_FALSE(dialog->confirmButton()->isButtonDisabled());
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(arrives(choice));
    ASSERT_TRUE(*choice);
    EXPECT_EQ((*choice)->customerContactUid, "K2");
}

TEST_F(SelectCustomerContactTest, ANewContactStaysChosenWhenTheReadAfterItFails) {
    addCompany("C", "Fjord AS", "911");
    ASSERT_TRUE(showChoice("C"));
    clickOn(button(dialog, "selectCustomerContactAdd"));
    ASSERT_TRUE(waitForRoute(CustomerContactSearchDialog::routeName));
    key(Qt::Key_N, Qt::ControlModifier);
    Route *r = waitForRoute(CustomerContactFormDialog::routeName);
    ASSERT_TRUE(r);
    auto *form = r->content()->findChild<CustomerContactFormWidget *>();
    EXPECT_EQ(button(form, "submit")->label(), "Create and add");
    typeInto(form, "firstname", "Ny");
    typeInto(form, "lastname", "Kontakt");
    backend.failNext("GET", tenantPath("/customers/C/contacts"), 500, "ErrInternal", "Contacts are down");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->cubit().state().customerContacts.isError(); }, 5000));
    settle();
    EXPECT_TRUE(dialog->findChild<QWidget *>(QStringLiteral("selectCustomerContactError")));
    ASSERT_TRUE(dialog->cubit().state().selectedCustomerContact);
    EXPECT_EQ(dialog->cubit().state().selectedCustomerContact->displayName, "Ny Kontakt");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(arrives(choice));
    ASSERT_TRUE(*choice);
    EXPECT_EQ((*choice)->displayName, "Ny Kontakt");
}

} // namespace
