// The signed-in user and the permission rules: tenant, organisation and store rights, the
// organisation of another store, access for users without entries, and user equality.
#include "data/models/auth/device_user.h"
#include "data/models/auth/tenant_user.h"
#include "data/models/auth/teskal_user_x.h"
#include "data/models/client_model_seams.h"
#include "support/backend_fakes.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

StorePermission storeRight(const QString &store, const QString &organization, QList<QString> codes) {
    return {{"Store " + store, store, organization, "Org " + organization}, std::move(codes)};
}
OrganizationPermission organizationRight(const QString &organization, QList<QString> codes) {
    return {{"Org " + organization, organization}, std::move(codes)};
}

TeskalUser userWith(TenantUserPermission permissions, TenantRoleENUM role = TenantRoleENUM::access) {
    auto tenantUser = std::make_shared<TenantUser>();
    tenantUser->displayName = "Kari";
    tenantUser->role = role;
    tenantUser->permissions = std::move(permissions);
    TeskalUser user;
    user.tenantUser = tenantUser;
    user.storeUid = "store-1";
    return user;
}

class PermissionsTest : public ::testing::Test {
protected:
    void SetUp() override { DeviceContext::install(&device); } // store-1 of organization-1
    void TearDown() override { DeviceContext::install(nullptr); }
    test::FakeDeviceContext device;
};

TEST_F(PermissionsTest, TenantAdminGrantsEverywhere) {
    const TeskalUser admin = userWith({{"TENANT_ADMIN"}, {}, {}});
    EXPECT_TRUE(hasPermission(admin, PermissionENUM::payment));
    EXPECT_TRUE(hasPermission(admin, "SERVICE_ORDER", QString("store-9")));
    EXPECT_TRUE(hasPermissionAnywhere(admin, PermissionENUM::customerDelete));
    EXPECT_FALSE(hasPermission(userWith({{"tenant_admin"}, {}, {}}), PermissionENUM::payment)); // exact codes
}

TEST_F(PermissionsTest, AnotherStoresRightCountsOnlyWhenItsUidIsPassed) {
    const TeskalUser user = userWith({{}, {storeRight("store-2", "organization-1", {"PAYMENT"})}, {}});
    EXPECT_FALSE(hasPermission(user, PermissionENUM::payment));
    EXPECT_TRUE(hasPermission(user, PermissionENUM::payment, QString("store-2")));
    EXPECT_FALSE(hasPermission(user, PermissionENUM::purchaseOrder, QString("store-2")));
    EXPECT_TRUE(hasPermissionAnywhere(user, PermissionENUM::payment));
}

TEST_F(PermissionsTest, AnOrganisationRightCountsOnlyInTheStoresOfThatOrganisation) {
    const TeskalUser user =
        userWith({{},
                  {storeRight("store-2", "organization-2", {}), storeRight("store-3", "organization-1", {})},
                  {organizationRight("organization-1", {"PURCHASE_ORDER"})}});
    EXPECT_TRUE(hasPermission(user, PermissionENUM::purchaseOrder));                     // the device's store
    EXPECT_TRUE(hasPermission(user, PermissionENUM::purchaseOrder, QString("store-3"))); // from the entries
    EXPECT_FALSE(hasPermission(user, PermissionENUM::purchaseOrder, QString("store-2")));
    // A store of unknown organisation gets no organisation right, unless the caller names it.
    EXPECT_FALSE(hasPermission(user, PermissionENUM::purchaseOrder, QString("store-9")));
    EXPECT_TRUE(
        hasPermission(user, PermissionENUM::purchaseOrder, QString("store-9"), QString("organization-1")));
    EXPECT_FALSE(
        hasPermission(user, PermissionENUM::purchaseOrder, QString("store-1"), QString("organization-2")));
    EXPECT_TRUE(hasPermissionAnywhere(user, PermissionENUM::purchaseOrder));
    EXPECT_FALSE(hasPermissionAnywhere(user, PermissionENUM::payment));
}

TEST_F(PermissionsTest, AccessForUsersWithoutEntriesAdminsAndTheRest) {
    const TeskalUser none = userWith({{}, {storeRight("store-1", "organization-1", {})}, {}});
    EXPECT_FALSE(hasPermissionAny(none));
    EXPECT_TRUE(canAccess(none, PermissionENUM::payment));
    EXPECT_FALSE(hasPermission(none, PermissionENUM::payment));

    const TeskalUser restricted = userWith({{"CUSTOMER_DELETE"}, {}, {}});
    EXPECT_TRUE(hasPermissionAny(restricted));
    EXPECT_FALSE(canAccess(restricted, PermissionENUM::payment));
    EXPECT_TRUE(
        canAccess(userWith({{"CUSTOMER_DELETE"}, {}, {}}, TenantRoleENUM::admin), PermissionENUM::payment));

    EXPECT_FALSE(hasPermission(TeskalUser::empty(), PermissionENUM::payment));
    EXPECT_EQ(displayName(TeskalUser::empty()), "");
    EXPECT_EQ(displayName(restricted), "Kari");
}

TEST(TeskalUserModel, StoreManagerOnlyOfTheSignInStore) {
    auto tenantUser = std::make_shared<TenantUser>();
    tenantUser->storeAccess = {{{}, {}, "a1", "store-2", StoreRoleENUM::admin},
                               {{}, {}, "a2", "store-1", StoreRoleENUM::regular}};
    TeskalUser user;
    user.tenantUser = tenantUser;
    user.storeUid = "store-1";
    EXPECT_FALSE(isStoreManager(user));
    user.storeUid = "store-2";
    EXPECT_TRUE(isStoreManager(user));
    EXPECT_FALSE(isStoreManager(TeskalUser::empty()));
}

TEST(TeskalUserModel, UsersCompareTheirTenantUserByValueAndCopiesChangeOneField) {
    installClientModelSeams();
    TenantUser record;
    record.tenantUserUid = "u1";
    TeskalUser a;
    a.tenantUser = std::make_shared<const TenantUser>(record);
    a.password = "1234";
    TeskalUser b = a.withTenantUser(std::make_shared<const TenantUser>(record));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, b.withPassword("9999"));
    record.displayName = "Other";
    EXPECT_NE(a, a.withTenantUser(std::make_shared<const TenantUser>(record)));
    EXPECT_NE(a, a.withTenantUser(nullptr));
    EXPECT_EQ(b.withPassword("9999").password, "9999");
    EXPECT_EQ(b.withPassword("9999").tenantUser, b.tenantUser);
}

TEST(DeviceUserModel, NameFallsBackToTrimmedFirstAndLastName) {
    DeviceUser user;
    user.firstname = "Kari";
    EXPECT_EQ(user.name(), "Kari");
    user.lastname = "Nord";
    EXPECT_EQ(user.name(), "Kari Nord");
    user.displayName = "KN";
    EXPECT_EQ(user.name(), "KN");
    user.pinLocked = true;
    EXPECT_TRUE(user.pinLock().locked);
}

} // namespace
