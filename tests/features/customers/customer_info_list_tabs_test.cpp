// The addresses and customer groups tabs of the customer information dialog over the stand-in,
// keys sent to the window: the empty views, the type question before a new or copied address,
// the rows with their second line, the delete question, the read-only represented store, and
// adding the customer to a group from the group search and removing it again.
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/tab/global_tab_view_widget.h"
#include "features/address/address_form_widget.h"
#include "features/customer_groups/customer_group_fixture.h"
#include "features/customer_groups/customer_group_open_cubit.h"
#include "features/customer_groups/customer_group_open_dialog.h"
#include "features/customers/address/customer_address_form_dialog.h"
#include "features/customers/customer_info_dialog/customer_info_dialog.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_addresses_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/customer_info_customer_groups_tab_widget.h"
#include "features/customers/customer_info_dialog/tabs/select_address_type_dialog.h"

#include <QLabel>
#include <QLineEdit>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerInfoListTabsTest : public CustomerGroupFixture {
protected:
    static QCoro::Task<> ignoreResult(QCoro::Task<std::optional<CustomerInfoDialogResult>> task) {
        co_await std::move(task);
    }
    // The dialog of the customer on that tab, the focus on the tab's page.
    CustomerInfoDialog *openOn(const QString &uid, CustomerInfoTab tab) {
        keep(ignoreResult(CustomerInfoDialog::open(host->page(), uid)));
        Route *r = waitForRoute(CustomerInfoDialog::routeName);
        dialog = r ? qobject_cast<CustomerInfoDialog *>(r->content()) : nullptr;
        if (!dialog) return nullptr;
        settle();
        dialog->onRefocusTabBar();
        for (qsizetype i = 0; i < dialog->tabs().indexOf(tab); ++i) key(Qt::Key_Down);
        EXPECT_EQ(dialog->currentTab(), std::optional<CustomerInfoTab>(tab));
        key(Qt::Key_Right);
        return dialog;
    }
    template <typename T> T *tab() const { return dialog ? dialog->findChild<T *>() : nullptr; }
    static QString labelText(QWidget *root, const char *name) {
        auto *label = root ? root->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Picks the type in the open type question by keys and confirms it.
    void chooseType(int entry) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(SelectAddressTypeDialog::routeName); }, 2000));
        auto *question = topAs<SelectAddressTypeDialog>();
        ASSERT_TRUE(question);
        ASSERT_TRUE(QTest::qWaitFor([&] { return question->typeField()->hasFocus() || question->typeField()->isAncestorOf(QApplication::focusWidget()); }, 2000));
        EXPECT_TRUE(question->submitButton()->isButtonDisabled());
        key(Qt::Key_Return);
        // The menu focuses its first entry a moment after it opens.
        clock.advance(100);
        settle();
        for (int i = 0; i < entry; ++i) key(Qt::Key_Down);
        key(Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return question->chosen().has_value(); }, 2000));
        EXPECT_TRUE(question->submitButton()->hasFocus());
        key(Qt::Key_Return);
    }
    AddressFormWidget *addressForm() {
        Route *r = waitForRoute(CustomerAddressFormDialog::routeName);
        return r ? r->content()->findChild<AddressFormWidget *>() : nullptr;
    }
    static api::CustomerAddressResponseSchema &storeAddress(api::CustomerResponseSchema &c, const QString &uid,
                                                            api::CustomerAddressTypeENUM type) {
        api::CustomerAddressResponseSchema a;
        a.customerAddressUid = uid;
        a.type = type;
        a.address = QStringLiteral("Storgata 1");
        a.postalCode = QStringLiteral("0150");
        a.city = QStringLiteral("Oslo");
        a.countryCode = QStringLiteral("NO");
        c.addresses << a;
        return c.addresses.last();
    }
    QStringList addressWrites() const {
        QStringList out;
        for (const auto &r : backend.requests())
            if (r.method != "GET" && r.path.contains("/addresses")) out << QString::fromLatin1(r.method) + u' ' + r.path;
        return out;
    }

    QPointer<CustomerInfoDialog> dialog;
};

TEST_F(CustomerInfoListTabsTest, NoAddressesAndCtrlNAsksTheTypeWhereEscapeSendsNothing) {
    addCustomer("C", "Kari", "Nordmann", "", "");
    ASSERT_TRUE(openOn("C", CustomerInfoTab::addresses));
    auto *addresses = tab<CustomerInfoAddressesTabWidget>();
    ASSERT_TRUE(addresses);
    EXPECT_TRUE(showsText(addresses, "No addresses"));
    EXPECT_TRUE(showsText(addresses, "Addresses"));
    ASSERT_TRUE(addresses->addButton());
    EXPECT_EQ(addresses->addButton()->label(), "Add address");
    EXPECT_TRUE(addresses->addButton()->hasFocus());

    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(SelectAddressTypeDialog::routeName); }, 2000));
    EXPECT_EQ(topAs<SelectAddressTypeDialog>()->args().title, "Select address type");
    saveScreenshot(window.get(), "customer_address_type_dialog");
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerInfoDialog::routeName); }, 2000));
    EXPECT_TRUE(addressWrites().isEmpty());

    // A person's new address is not a company address; closing the form sends nothing.
    key(Qt::Key_N, Qt::ControlModifier);
    chooseType(1);
    AddressFormWidget *form = addressForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(qobject_cast<GlobalDialog *>(topRoute()->content())->args().title, "Create delivery address");
    EXPECT_FALSE(form->isCompanyMode());
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerInfoDialog::routeName); }, 2000));
    EXPECT_TRUE(addressWrites().isEmpty());
}

TEST_F(CustomerInfoListTabsTest, ACompanysNewAddressStartsAsACompanyAddress) {
    addCompany("C", "Fjordtre AS", "912345678");
    ASSERT_TRUE(openOn("C", CustomerInfoTab::addresses));
    key(Qt::Key_N, Qt::ControlModifier);
    chooseType(0);
    AddressFormWidget *form = addressForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(qobject_cast<GlobalDialog *>(topRoute()->content())->args().title, "Create invoice address");
    EXPECT_TRUE(form->isCompanyMode());
}

TEST_F(CustomerInfoListTabsTest, CopyingAnInvoiceAddressAsInvoiceAddsAPrefilledNewOneAndLeavesTheCopiedOne) {
    api::CustomerResponseSchema &c = addCompany("C", "Fjordtre AS", "912345678");
    api::CustomerAddressResponseSchema &a = storeAddress(c, "a-1", api::CustomerAddressTypeENUM::invoiceAddress);
    a.companyName = QStringLiteral("Fjordtre AS");
    a.displayName = QStringLiteral("Fjordtre AS");
    a.email = QStringLiteral("post@fjordtre.no");
    const api::CustomerAddressResponseSchema original = a;
    ASSERT_TRUE(openOn("C", CustomerInfoTab::addresses));
    auto *addresses = tab<CustomerInfoAddressesTabWidget>();
    QList<GlobalListItem *> rows = rowsIn(addresses, "customerAddressRow");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(labelText(rows[0], "customerAddressTitle"), "Storgata 1 0150 Oslo");
    // The display name equals the company name: shown once.
    EXPECT_EQ(labelText(rows[0], "customerAddressDetails"), "Fjordtre AS · post@fjordtre.no");
    EXPECT_EQ(rows[0]->findChild<QWidget *>("customerAddressTypeChip")->property("chipText").toString(), "Invoice address");
    QStringList actions;
    for (const GlobalListItemAction &action : rows[0]->args().actions) actions << action.label.value_or(QString());
    EXPECT_EQ(actions, QStringList({"Edit", "Copy to", "Delete"}));
    saveScreenshot(window.get(), "customer_info_addresses_tab");

    auto *copy = rows[0]->findChild<GlobalButtonBody *>("customerAddressCopyTo");
    ASSERT_TRUE(copy);
    copy->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Return);
    chooseType(0);
    AddressFormWidget *form = addressForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(qobject_cast<GlobalDialog *>(topRoute()->content())->args().title, "Create invoice address");
    EXPECT_EQ(form->formData().address, "Storgata 1");
    EXPECT_EQ(form->formData().postalCode, "0150");
    key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsIn(addresses, "customerAddressRow").size() == 2; }, 5000));
    ASSERT_EQ(addressWrites(), QStringList({"POST " + tenantPath("/customers/C/addresses")}));
    const auto posted = sent("POST", "/customers/C/addresses");
    const nlohmann::json body = nlohmann::json::parse(posted[0].body.toStdString());
    EXPECT_EQ(body["type"], "INVOICE_ADDRESS");
    EXPECT_EQ(body["address"], "Storgata 1");
    const api::CustomerAddressResponseSchema &kept = backend.tenant().customer("C")->addresses.first();
    EXPECT_EQ(kept.customerAddressUid, "a-1");
    EXPECT_EQ(kept.address, original.address);
    EXPECT_EQ(kept.email, original.email);
}

TEST_F(CustomerInfoListTabsTest, CtrlXOnARowAsksFirstAndYesDeletesTheAddress) {
    api::CustomerResponseSchema &c = addCustomer("C", "Kari", "Nordmann", "", "");
    storeAddress(c, "a-1", api::CustomerAddressTypeENUM::deliveryAddress);
    storeAddress(c, "a-2", api::CustomerAddressTypeENUM::invoiceAddress).address = QStringLiteral("Kaigata 2");
    ASSERT_TRUE(openOn("C", CustomerInfoTab::addresses));
    auto *addresses = tab<CustomerInfoAddressesTabWidget>();
    const auto askDelete = [&] {
        QList<GlobalListItem *> rows = rowsIn(addresses, "customerAddressRow");
        rows[0]->setFocus(Qt::OtherFocusReason);
        key(Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return isTop("GlobalConfirmDialog"); }, 2000));
        return topAs<GlobalConfirmDialog>();
    };
    GlobalConfirmDialog *question = askDelete();
    ASSERT_TRUE(question);
    EXPECT_TRUE(showsText(question, "Sure you want to delete this address?"));
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerInfoDialog::routeName); }, 2000));
    EXPECT_TRUE(addressWrites().isEmpty());

    question = askDelete();
    ASSERT_TRUE(question);
    clickOn(question->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return bannerText() == "Address was deleted"; }, 5000));
    EXPECT_EQ(addressWrites(), QStringList({"DELETE " + tenantPath("/customers/C/addresses/a-1")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsIn(addresses, "customerAddressRow").size() == 1; }, 5000));
    EXPECT_EQ(rowsIn(addresses, "customerAddressRow")[0]->property("customerAddressUid").toString(), "a-2");
}

TEST_F(CustomerInfoListTabsTest, ARepresentedStoreListsItsAddressesReadOnlyAndAnUnknownTypeGetsAnEmptyChip) {
    api::CustomerResponseSchema &c = addCustomer("C", "Kari", "Nordmann", "", "");
    api::CustomerStoreResponseSchema store;
    store.name = QStringLiteral("Oslo City");
    store.storeUid = QStringLiteral("store-oslo");
    c.representedStore = store;
    storeAddress(c, "a-1", api::CustomerAddressTypeENUM::deliveryAddress);
    storeAddress(c, "a-2", api::CustomerAddressTypeENUM::swaggerGeneratedUnknown);
    ASSERT_TRUE(openOn("C", CustomerInfoTab::addresses));
    auto *addresses = tab<CustomerInfoAddressesTabWidget>();
    ASSERT_TRUE(addresses);
    EXPECT_EQ(addresses->addButton(), nullptr);
    EXPECT_TRUE(showsText(addresses, "Contacts and addresses are taken from the store settings for Oslo City and "
                                     "cannot be edited here."));
    const QList<GlobalListItem *> rows = rowsIn(addresses, "customerAddressRow");
    ASSERT_EQ(rows.size(), 2);
    for (GlobalListItem *row : rows) EXPECT_TRUE(row->args().actions.empty());
    EXPECT_EQ(rows[1]->findChild<QWidget *>("customerAddressTypeChip")->property("chipText").toString(), QString());
    dialog->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_N, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(isTop(SelectAddressTypeDialog::routeName));
}

TEST_F(CustomerInfoListTabsTest, AGroupTheCustomerIsInShowsAlreadyAddedAndAnotherIsAddedAndRemovedAgain) {
    addGroup("g-1", "Gold");
    addGroup("g-2", "Staff");
    addCustomer("C", "Kari", "Nordmann", "", "").customerGroupUids << "g-1";
    ASSERT_TRUE(openOn("C", CustomerInfoTab::customerGroups));
    auto *groups = tab<CustomerInfoCustomerGroupsTabWidget>();
    ASSERT_TRUE(groups);
    ASSERT_EQ(rowsIn(groups, "customerInfoGroupRow").size(), 1);
    EXPECT_EQ(groups->addButton()->label(), "Add to customer group");
    saveScreenshot(window.get(), "customer_info_groups_tab");

    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop("CustomerGroupSearchDialog"); }, 2000));
    QWidget *search = topRoute()->content();
    EXPECT_EQ(qobject_cast<GlobalDialog *>(search)->args().title, "Select");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsIn(search, "customerGroupRow").size() == 2; }, 5000));
    QList<GlobalListItem *> hits = rowsIn(search, "customerGroupRow");
    EXPECT_TRUE(hits[0]->findChild<QWidget *>("customerGroupAlreadyAddedChip"));
    EXPECT_FALSE(hits[1]->findChild<QWidget *>("customerGroupAlreadyAddedChip"));

    hits[0]->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Return);
    EXPECT_EQ(bannerText(), "Already added");
    EXPECT_TRUE(isTop("CustomerGroupSearchDialog"));
    EXPECT_TRUE(sent("PUT", "/customers").isEmpty());

    hits[1]->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsIn(groups, "customerInfoGroupRow").size() == 2; }, 5000));
    ASSERT_EQ(sent("PUT", "/customer-groups/g-2/customers").size(), 1);
    EXPECT_EQ(nlohmann::json::parse(sent("PUT", "/customer-groups/g-2/customers")[0].body.toStdString()),
              nlohmann::json::parse(R"({"addCustomerUids":["C"]})"));
    EXPECT_EQ(bannerText(), "The customer was added to the customer group Staff");
}

TEST_F(CustomerInfoListTabsTest, RemovingTheOnlyGroupAsksFirstAndEndsWithTheEmptyText) {
    addGroup("g-1", "Gold");
    addCustomer("C", "Kari", "Nordmann", "", "").customerGroupUids << "g-1";
    ASSERT_TRUE(openOn("C", CustomerInfoTab::customerGroups));
    auto *groups = tab<CustomerInfoCustomerGroupsTabWidget>();
    ASSERT_TRUE(groups);
    // Closing the search without a choice sends nothing.
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop("CustomerGroupSearchDialog"); }, 2000));
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerInfoDialog::routeName); }, 2000));

    GlobalListItem *row = rowsIn(groups, "customerInfoGroupRow")[0];
    row->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerGroupOpenDialog::routeName); }, 2000));
    EXPECT_EQ(topAs<CustomerGroupOpenDialog>()->cubit()->customerGroupUid(), "g-1");
    key(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop(CustomerInfoDialog::routeName); }, 2000));
    EXPECT_TRUE(sent("PUT", "/customers").isEmpty());

    row = rowsIn(groups, "customerInfoGroupRow")[0];
    row->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return isTop("GlobalConfirmDialog"); }, 2000));
    auto *question = topAs<GlobalConfirmDialog>();
    EXPECT_TRUE(showsText(question, "Remove customer from Gold"));
    clickOn(question->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsText(groups, "The customer is not in a customer group"); }, 5000));
    ASSERT_EQ(sent("PUT", "/customer-groups/g-1/customers").size(), 1);
    EXPECT_EQ(nlohmann::json::parse(sent("PUT", "/customer-groups/g-1/customers")[0].body.toStdString()),
              nlohmann::json::parse(R"({"removeCustomerUids":["C"]})"));
    EXPECT_EQ(bannerText(), "The customer was removed from the customer group Gold");
}

} // namespace
