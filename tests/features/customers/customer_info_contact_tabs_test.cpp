// The contacts and departments tabs of the customer information dialog over the stand-in, keys
// sent to the window: the rows and their actions, a represented store's read-only contacts,
// linking and removing a contact, and the departments with their delete.
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "features/customers/contacts/customer_contact_search_dialog.h"
#include "features/customers/contacts/customer_contact_search_view.h"
#include "features/customers/customer_contacts_fixture.h"
#include "features/customers/customer_info_dialog/customer_info_dialog.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_children_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_contacts_tab_widget.h"
#include "features/customers/search/customer_search_view.h"

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerInfoContactTabsTest : public CustomerContactsFixture {
protected:
    // The dialog of the customer on the tab, the tab bar holding the focus.
    template <typename Tab> Tab *showTab(const QString &uid, CustomerInfoTab which) {
        result = start(CustomerInfoDialog::open(host->page(), uid));
        Route *r = waitForRoute(CustomerInfoDialog::routeName);
        dialog = r ? qobject_cast<CustomerInfoDialog *>(r->content()) : nullptr;
        if (!dialog) return nullptr;
        settle();
        const qsizetype index = dialog->tabs().indexOf(which);
        if (index < 0) return nullptr;
        for (qsizetype i = 0; i < index; ++i) key(Qt::Key_Down);
        return dialog->tabView()->currentPage()->findChild<Tab *>();
    }
    QList<GlobalListItem *> rows(QWidget *tab, const char *name) const {
        return tab ? tab->findChildren<GlobalListItem *>(QString::fromLatin1(name)) : QList<GlobalListItem *>{};
    }
    static QStringList actionKeys(GlobalListItem *row) {
        QStringList out;
        for (auto *a : row->findChildren<GlobalListItemActionWidget *>()) out << a->args().key.value_or("");
        std::sort(out.begin(), out.end());
        return out;
    }
    static GlobalListItemActionWidget *action(GlobalListItem *row, const char *key) {
        for (auto *a : row ? row->findChildren<GlobalListItemActionWidget *>() : QList<GlobalListItemActionWidget *>{})
            if (a->args().key == QLatin1String(key)) return a;
        return nullptr;
    }
    static QString details(GlobalListItem *row) {
        auto *label = row->findChild<GlobalElidedLabel *>(QStringLiteral("customerContactDetails"));
        return label ? label->fullText() : QString();
    }
    GlobalListItem *contactRow(QWidget *tab, const QString &uid) {
        for (GlobalListItem *r : rows(tab, "customerContactRow"))
            if (r->property("customerContactUid").toString() == uid) return r;
        return nullptr;
    }
    static void giveTwoInvoice(api::CustomerResponseSchema &c) {
        api::CustomerExtensionResponseSchema e;
        e.extensionCode = api::CustomerExtensionCodeENUM::twoInvoice;
        e.organizationUid = QStringLiteral("dev-organization-1");
        c.extensions << e;
    }

    Answer<CustomerInfoDialogResult> result;
    QPointer<CustomerInfoDialog> dialog;
};

TEST_F(CustomerInfoContactTabsTest, RowsShowEachValueOnceAndOfferTwoOnlyWhileTheCustomerHasItAndTheContactNot) {
    api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
    giveTwoInvoice(c);
    auto &same = link(c, contact("K1", "Ola", "Nord", "ola@x.no", "ola@x.no"));
    same.createdAt = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000LL, true);
    auto &bare = link(c, contact("K2", "Kari", "Berg"));
    bare.createdAt = same.createdAt.addSeconds(60);
    auto &two = link(c, contact("K3", "Per", "Two", "per@x.no", "+4790000003"));
    two.createdAt = same.createdAt.addSeconds(120);
    withTwoInvoice(two);
    auto *tab = showTab<CustomerInfoContactsTabWidget>("C", CustomerInfoTab::contacts);
    ASSERT_TRUE(tab);
    ASSERT_EQ(rows(tab, "customerContactRow").size(), 3);
    EXPECT_EQ(details(contactRow(tab, "K1")), "ola@x.no");
    EXPECT_EQ(details(contactRow(tab, "K2")), "") << "only the name";
    EXPECT_EQ(details(contactRow(tab, "K3")), "per@x.no · +4790000003 · Extensions: TWO Invoice");
    EXPECT_EQ(actionKeys(contactRow(tab, "K1")),
              (QStringList{"customerContactEdit", "customerContactRemove", "customerContactTwoInvoice"}));
    EXPECT_EQ(actionKeys(contactRow(tab, "K3")), (QStringList{"customerContactEdit", "customerContactRemove"}));
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoContactsTab"));

    // The TWO action starts the activation for the contact, the customer's store given.
    clickOn(action(contactRow(tab, "K1"), "customerContactTwoInvoice")->button());
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("POST", "/customers/C/contacts/K1/extensions/TWO_INVOICE") == 1; }, 5000));
}

TEST_F(CustomerInfoContactTabsTest, ARepresentedStoresContactsAreReadOnlyAndCtrlNDoesNothing) {
    api::CustomerResponseSchema &c = addCompany("C", "Demo Store", "911");
    api::CustomerStoreResponseSchema store;
    store.name = QStringLiteral("Demo Store");
    store.storeUid = backend.script().storeUid;
    c.representedStore = store;
    giveTwoInvoice(c);
    link(c, contact("K1", "Ola", "Nord", "ola@x.no"));
    auto *tab = showTab<CustomerInfoContactsTabWidget>("C", CustomerInfoTab::contacts);
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->isReadOnly());
    EXPECT_FALSE(tab->addButton());
    EXPECT_TRUE(actionKeys(contactRow(tab, "K1")).isEmpty());
    auto *note = tab->findChild<QWidget *>(QStringLiteral("customerRepresentedStoreNote"));
    ASSERT_TRUE(note);
    QStringList texts;
    for (QLabel *label : note->findChildren<QLabel *>()) texts << label->text();
    EXPECT_TRUE(texts.join('|').contains("taken from the store settings for Demo Store")) << texts.join('|').toStdString();
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(isTop(CustomerInfoDialog::routeName));
}

TEST_F(CustomerInfoContactTabsTest, CtrlNLinksAChosenContactAndAContactMadeThereIsNotLinkedAgain) {
    addCompany("C", "Fjord AS", "911");
    addUnlinked(contact("K2", "Kari", "Alone"));
    auto *tab = showTab<CustomerInfoContactsTabWidget>("C", CustomerInfoTab::contacts);
    ASSERT_TRUE(tab);
    key(Qt::Key_N, Qt::ControlModifier);
    Route *r = waitForRoute(CustomerContactSearchDialog::routeName);
    ASSERT_TRUE(r);
    auto *view = r->content()->findChild<CustomerContactSearchView *>();
    GlobalListItem *row = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto *candidate : view->findChildren<GlobalListItem *>(QStringLiteral("customerContactRow")))
                if (candidate->property("customerContactUid") == "K2") row = candidate;
            return row != nullptr;
        },
        5000));
    settle();
    row->setFocus();
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The contact was added to the customer"; }, 5000));
    EXPECT_EQ(sent("POST", "/customer-contacts/K2/customers").size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return contactRow(tab, "K2") != nullptr; }, 5000)) << "the customer read again";

    // Made in the search on the customer: read again, no link.
    backend.server().clearRequests();
    tab->addButton()->setFocus();
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(waitForRoute(CustomerContactSearchDialog::routeName));
    key(Qt::Key_N, Qt::ControlModifier);
    Route *formRoute = waitForRoute("CustomerContactFormDialog");
    ASSERT_TRUE(formRoute);
    typeInto(formRoute->content(), "firstname", "Ny");
    typeInto(formRoute->content(), "lastname", "Person");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(tab, "customerContactRow").size() == 2; }, 5000));
    EXPECT_EQ(changes(), QStringList{"POST " + tenantPath("/customers/C/contacts")});
}

TEST_F(CustomerInfoContactTabsTest, RemovingAContactAsksAndUnlinksItFromTheCustomer) {
    api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
    link(c, contact("K1", "Ola", "Nord"));
    auto *tab = showTab<CustomerInfoContactsTabWidget>("C", CustomerInfoTab::contacts);
    ASSERT_TRUE(tab);
    clickOn(action(contactRow(tab, "K1"), "customerContactRemove")->button());
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    settle();
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "The contact was removed from the customer"; }, 5000));
    EXPECT_EQ(changes(), QStringList{"DELETE " + tenantPath("/customers/C/contacts/K1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows(tab, "customerContactRow").isEmpty(); }, 5000));
    EXPECT_EQ(backend.tenant().unlinkedContacts.size(), 1) << "the contact stays, linked to none";
}

TEST_F(CustomerInfoContactTabsTest, DeletingADepartmentNeedsThePermissionAndRemovesItFromTheList) {
    addCompany("P", "Fjord Holding AS", "911");
    addCompany("D1", "Fjord Bergen", "912", "P");
    addCompany("D2", "Fjord Oslo", "913", "P");
    addCompany("X", "Other AS", "914");
    auto *tab = showTab<CustomerInfoChildrenTabWidget>("P", CustomerInfoTab::departments);
    ASSERT_TRUE(tab);
    const auto departmentUids = [&] {
        QStringList out;
        for (GlobalListItem *r : rows(tab, "customerRow")) out << r->property("customerUid").toString();
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return departmentUids().size() == 2; }, 5000));
    EXPECT_EQ(departmentUids(), (QStringList{"D1", "D2"}));
    saveScreenshot(window.get(), QStringLiteral("CustomerInfoDepartmentsTab"));

    GlobalListItem *first = rows(tab, "customerRow").first();
    clickOn(action(first, "customerDepartmentDelete")->button());
    EXPECT_EQ(bannerText(), "You are missing permission: Customer delete");
    EXPECT_FALSE(question());

    allowDelete(true);
    clickOn(action(rows(tab, "customerRow").first(), "customerDepartmentDelete")->button());
    ASSERT_TRUE(QTest::qWaitFor([&] { return question() != nullptr; }, 5000));
    settle();
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Fjord Bergen was removed from the parent customer"; }, 5000));
    EXPECT_EQ(changes(), QStringList{"DELETE " + tenantPath("/customers/D1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return departmentUids() == QStringList{"D2"}; }, 5000));
    EXPECT_FALSE(backend.tenant().customer("D1"));
}

} // namespace
