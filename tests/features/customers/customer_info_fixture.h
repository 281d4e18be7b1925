// The customer information dialog and its state holder over the stand-in: a signed-in seller of
// the demo store, customers with groups, parents, addresses and contacts put into the demo
// tenant, and the stand-in's requests as "METHOD path" lines.
#pragma once

#include "data/models/auth/tenant_user.h"
#include "data/repository/repositories.h"
#include "features/customers/customer_edit_fixture.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"

namespace palvik::test {

class CustomerInfoFixture : public CustomerEditFixture {
protected:
    void SetUp() override {
        CustomerEditFixture::SetUp();
        signInSeller();
        backend.tenant().customerGroups.clear();
    }
    void TearDown() override {
        delete info;
        info = nullptr;
        CustomerEditFixture::TearDown();
    }

    // The signed-in seller with or without the right to delete customers.
    void allowDelete(bool allowed) {
        auto tenantUser = std::make_shared<TenantUser>();
        if (allowed) tenantUser->permissions.tenant << QStringLiteral("CUSTOMER_DELETE");
        UserManager::instance().setUser(UserManager::instance().user().withTenantUser(tenantUser));
    }
    void addGroup(const QString &uid, const QString &name) {
        api::CustomerGroupResponseSchema g;
        g.customerGroupUid = uid;
        g.name = name;
        backend.tenant().customerGroups << g;
    }
    static void addAddress(api::CustomerResponseSchema &c, const QString &uid, const QString &street) {
        api::CustomerAddressResponseSchema a;
        a.customerAddressUid = uid;
        a.type = api::CustomerAddressTypeENUM::deliveryAddress;
        a.address = street;
        c.addresses << a;
    }
    static void addContact(api::CustomerResponseSchema &c, const QString &uid, const QString &name, int day) {
        api::CustomerContactResponseSchema k;
        k.customerContactUid = uid;
        k.firstname = name;
        k.displayName = name;
        k.createdAt = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'000'000LL + day * 86'400'000'000LL, true);
        c.contacts << k;
    }

    // The holder, its first load ended.
    CustomerInfoCubit *makeInfo(const QString &uid, bool canDelete = true) {
        Repositories &r = scope->repositories();
        info = new CustomerInfoCubit(r.accountingRepository(), canDelete, r.customerContactRepository(),
                                     r.customerGroupRepository(), r.customerRepository(), uid, true);
        runTask(info->initialLoad());
        return info;
    }

    // "GET /tenants/T/customers/C" lines, in the order sent.
    QStringList requestLines() const {
        QStringList out;
        for (const auto &r : backend.requests()) out << QString::fromLatin1(r.method) + u' ' + r.path;
        return out;
    }
    QString storePath(const QString &rest) const {
        return tenantPath("/stores/" + backend.script().storeUid + rest);
    }

    CustomerInfoCubit *info = nullptr;
};

} // namespace palvik::test
