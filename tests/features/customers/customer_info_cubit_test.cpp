// The customer information state holder against the stand-in: the order of the load's reads
// and how a failed group or parent ends it, the sticky changed mark of reloads, the changes
// with their one-shot outcomes, and the queries on the state.
#include "features/customers/customer_info_fixture.h"

#include <nlohmann/json.hpp>

using namespace palvik;
using namespace palvik::test;

namespace {

class CustomerInfoCubitTest : public CustomerInfoFixture {
protected:
    // Every state the holder emits from now on.
    void record() {
        history.clear();
        if (!recording)
            info->listen(nullptr, [this](const CustomerInfoState &, const CustomerInfoState &s) { history << s; });
        recording = true;
    }
    bool recording = false;
    QList<CustomerInfoState> history;
};

TEST_F(CustomerInfoCubitTest, LoadsConfigurationThenEachGroupInOrderThenTheParent) {
    addGroup("G1", "Gold");
    addGroup("G2", "Staff");
    addGroup("G3", "Club");
    addCompany("P", "Fjord Holding AS", "911");
    api::CustomerResponseSchema &c = addCompany("C", "Fjord Bergen", "912", "P");
    c.customerGroupUids = {"G3", "G1", "G2"};

    makeInfo("C");
    EXPECT_EQ(requestLines(), (QStringList{"GET " + storePath("/accountingConfigs/customers/C/full"),
                                           "GET " + tenantPath("/customer-groups/G3"),
                                           "GET " + tenantPath("/customer-groups/G1"),
                                           "GET " + tenantPath("/customer-groups/G2"),
                                           "GET " + tenantPath("/customers/P")}));
    const CustomerInfoState &s = info->state();
    ASSERT_TRUE(s.customer.isComplete());
    EXPECT_TRUE(s.accountingConfig.isComplete());
    QStringList names;
    for (const CustomerGroup &g : s.customerGroups) names << g.name;
    EXPECT_EQ(names, (QStringList{"Club", "Gold", "Staff"}));
    ASSERT_TRUE(s.parentCustomer.isComplete());
    EXPECT_EQ(s.parentCustomer.value().displayName, "Fjord Holding AS");
}

TEST_F(CustomerInfoCubitTest, ACustomerWithoutGroupsParentOrLoyaltyIdIsOneRequest) {
    addCustomer("C", "Ola", "Nordmann", "+4791111111", "ola@example.com");
    makeInfo("C");
    runTask(info->onRefreshCustomerLoyaltyPoints());
    EXPECT_EQ(requestLines(), QStringList{"GET " + storePath("/accountingConfigs/customers/C/full")});
    EXPECT_TRUE(info->state().parentCustomer.isIdle());
    EXPECT_TRUE(info->state().customerLoyaltyPoints.isIdle());
}

TEST_F(CustomerInfoCubitTest, LoyaltyPointsAreReadForAMember) {
    addCustomer("C", "Ola", "Nordmann", "+4791111111", "").loyaltyId = "L-77";
    makeInfo("C");
    runTask(info->onRefreshCustomerLoyaltyPoints());
    ASSERT_TRUE(info->state().customerLoyaltyPoints.isComplete());
    EXPECT_EQ(requestLines().last(), "GET " + tenantPath("/customers/C/loyalty/points"));
}

TEST_F(CustomerInfoCubitTest, OneFailedGroupFailsTheLoadAndAFailedParentDoesNot) {
    addGroup("G1", "Gold");
    addGroup("G2", "Staff");
    addGroup("G3", "Club");
    addCompany("P", "Fjord Holding AS", "911");
    addCustomer("C", "Ola", "Nordmann", "", "", "P").customerGroupUids = {"G1", "G2", "G3"};

    backend.failNext("GET", tenantPath("/customer-groups/G2"), 500, "ErrInternal", "Groups are down");
    makeInfo("C");
    const CustomerInfoState &s = info->state();
    EXPECT_TRUE(s.customer.isError());
    EXPECT_TRUE(s.accountingConfig.isError());
    EXPECT_EQ(s.customer.error, s.accountingConfig.error);
    EXPECT_TRUE(s.customerGroups.isEmpty());
    EXPECT_EQ(requestLines().size(), 3) << requestLines().join('\n').toStdString(); // no G3, no parent

    backend.server().clearRequests();
    backend.failNext("GET", tenantPath("/customers/P"), 500, "ErrInternal", "Parent is down");
    runTask(info->onInit());
    EXPECT_TRUE(s.customer.isComplete());
    EXPECT_EQ(s.customerGroups.size(), 3);
    EXPECT_TRUE(s.parentCustomer.isError());
}

// The mark is set by a reload that finds a change and by a change the dialog made, and no
// reload clears it again.
TEST_F(CustomerInfoCubitTest, TheChangedMarkOfReloadsIsSticky) {
    api::CustomerResponseSchema &c = addCustomer("C", "Ola", "Nordmann", "", "");
    addAddress(c, "A1", "Storgata 1");
    makeInfo("C");

    runTask(info->onRefresh());
    EXPECT_FALSE(info->state().hasUpdatedCustomer) << "saved unchanged";

    runTask(info->onDeleteAddress(info->state().customer.value().addresses.first()));
    EXPECT_TRUE(info->state().hasUpdatedCustomer);
    runTask(info->onRefresh());
    EXPECT_TRUE(info->state().hasUpdatedCustomer) << "an unchanged reload after a change";

    delete info;
    info = nullptr;
    makeInfo("C");
    backend.tenant().customer("C")->city = "Bergen";
    runTask(info->onRefresh());
    EXPECT_TRUE(info->state().hasUpdatedCustomer) << "a reload that finds a change";
    EXPECT_EQ(info->state().customer.value().city, "Bergen");
}

// The address is gone on the backend: the action is a success, and only the shown customer
// depends on the read that follows.
TEST_F(CustomerInfoCubitTest, DeletingAnAddressWhoseRereadFailsCompletesAndFailsTheCustomer) {
    api::CustomerResponseSchema &c = addCustomer("C", "Ola", "Nordmann", "", "");
    addAddress(c, "A1", "Storgata 1");
    addAddress(c, "A2", "Kirkegata 2");
    makeInfo("C");
    record();

    backend.failNext("GET", storePath("/accountingConfigs/customers/C/full"), 500, "ErrInternal", "Down");
    CustomerAddress address;
    address.customerAddressUid = "A1";
    runTask(info->onDeleteAddress(address));

    EXPECT_EQ(backend.tenant().customer("C")->addresses.size(), 1);
    ASSERT_EQ(history.size(), 2);
    EXPECT_TRUE(history[0].customerAddressDeleteState.isInProgress());
    EXPECT_TRUE(history[1].customerAddressDeleteState.isComplete());
    EXPECT_TRUE(history[1].customer.isError());
    EXPECT_TRUE(history[1].accountingConfig.isError());
    EXPECT_TRUE(history[1].hasUpdatedCustomer);
    EXPECT_EQ(requestLines().filter("DELETE").size(), 1);

    // A failed delete changes nothing but its own state.
    runTask(info->onInit());
    record();
    runTask(info->onDeleteAddress(address));
    ASSERT_EQ(history.size(), 2);
    EXPECT_TRUE(history[1].customerAddressDeleteState.isError());
    EXPECT_TRUE(history[1].customer.isComplete());
    EXPECT_EQ(history[1].customer.value().addresses.size(), 1);
}

TEST_F(CustomerInfoCubitTest, GroupMembershipIsWrittenThenTheCustomerIsReadAgain) {
    addGroup("G1", "Gold");
    addCustomer("C", "Ola", "Nordmann", "", "");
    makeInfo("C");
    record();
    backend.server().clearRequests();

    CustomerGroup gold;
    gold.customerGroupUid = "G1";
    gold.name = "Gold";
    runTask(info->onAddCustomerToCustomerGroup(gold));
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->state().customerGroups.size() == 1; }, 5000));
    EXPECT_TRUE(history[1].addCustomerToCustomerGroup.isComplete());
    EXPECT_EQ(history[1].addCustomerToCustomerGroup.data->customerGroupUid, "G1");
    EXPECT_TRUE(history[2].addCustomerToCustomerGroup.isIdle()) << "one-shot";
    EXPECT_TRUE(info->state().hasUpdatedCustomer);
    const auto puts = sent("PUT", "/customer-groups/G1/customers");
    ASSERT_EQ(puts.size(), 1);
    EXPECT_EQ(nlohmann::json::parse(puts[0].body.toStdString()), nlohmann::json::parse(R"({"addCustomerUids":["C"]})"));

    backend.server().clearRequests();
    runTask(info->onRemoveCustomerFromCustomerGroup(gold));
    ASSERT_TRUE(QTest::qWaitFor([&] { return info->state().customerGroups.isEmpty(); }, 5000));
    const auto removes = sent("PUT", "/customer-groups/G1/customers");
    ASSERT_EQ(removes.size(), 1);
    EXPECT_EQ(nlohmann::json::parse(removes[0].body.toStdString()),
              nlohmann::json::parse(R"({"removeCustomerUids":["C"]})"));
}

TEST_F(CustomerInfoCubitTest, DeletingTheCustomerOrADepartment) {
    addCompany("C", "Fjord AS", "911");
    addCompany("D", "Fjord Bergen", "912", "C");
    makeInfo("C");
    backend.server().clearRequests();

    Customer department;
    department.customerUid = "D";
    department.displayName = "Fjord Bergen";
    runTask(info->onRemoveChildCustomer(department));
    EXPECT_EQ(info->state().childCustomerRemoveState.data, QString("Fjord Bergen"));
    EXPECT_EQ(requestLines(), QStringList{"DELETE " + tenantPath("/customers/D")}) << "the shown customer is not read again";

    backend.failNext("DELETE", tenantPath("/customers/C"), 409, "ErrCustomerInUse", "The customer has orders");
    runTask(info->onDeleteCustomer());
    EXPECT_TRUE(info->state().customerDeleteState.isError());
    EXPECT_TRUE(info->state().customer.isComplete());

    runTask(info->onDeleteCustomer());
    EXPECT_EQ(info->state().customerDeleteState.data, QString("Fjord AS"));
    EXPECT_EQ(backend.tenant().customer("C"), nullptr);
}

TEST_F(CustomerInfoCubitTest, AServiceOrderChangeIsEmittedOnce) {
    addCustomer("C", "Ola", "Nordmann", "", "");
    makeInfo("C");
    record();
    info->onServiceOrderChanged();
    info->onServiceOrderChanged();
    EXPECT_EQ(history.size(), 1);
    EXPECT_TRUE(info->state().hasChangedServiceOrder);
}

TEST_F(CustomerInfoCubitTest, ContactsOldestFirstAndTheirExtensions) {
    api::CustomerResponseSchema &c = addCompany("C", "Fjord AS", "911");
    addContact(c, "K3", "Newest", 3);
    addContact(c, "K1", "Oldest", 1);
    addContact(c, "K2", "Middle", 2);
    CustomerInfoState none;
    EXPECT_TRUE(none.contacts().isEmpty());
    EXPECT_FALSE(none.customerHasContactWithExtension(CustomerExtensionCodeENUM::twoInvoice));

    makeInfo("C");
    QStringList names;
    for (const CustomerContact &k : info->state().contacts()) names << k.displayName;
    EXPECT_EQ(names, (QStringList{"Oldest", "Middle", "Newest"}));
    EXPECT_FALSE(info->state().customerHasContactWithExtension(CustomerExtensionCodeENUM::twoInvoice));

    CustomerInfoState with = info->state();
    CustomerContactExtension two;
    two.extensionCode = CustomerExtensionCodeENUM::twoInvoice;
    with.customer.data->contacts[1].extensions << two;
    EXPECT_TRUE(with.customerHasContactWithExtension(CustomerExtensionCodeENUM::twoInvoice));
}

} // namespace
