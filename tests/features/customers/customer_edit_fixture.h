// The customer edit state holder over the in-process stand-in: a signed-in user, the stand-in's
// customers replaced by the test's own, the tenant's extensions and settings switched per test,
// and the requests of one method and path picked from what the stand-in got.
#pragma once

#include "core/user_manager.h"
#include "data/repository/customer_repository.h"
#include "data/repository/repositories.h"
#include "features/customers/edit/customer_edit_cubit.h"
#include "features/orders/order_search_fixture.h"
#include "support/run_task.h"

#include <QStringList>

namespace palvik::test {

class CustomerEditFixture : public OrderScreensFixture {
protected:
    void SetUp() override {
        OrderScreensFixture::SetUp();
        TeskalUser user;
        user.userName = QStringLiteral("seller");
        user.tenantUid = backend.script().tenantUid;
        UserManager::instance().setUser(user);
        backend.tenant().customers.clear();
    }
    void TearDown() override {
        delete cubit;
        cubit = nullptr;
        OrderScreensFixture::TearDown();
    }

    QString tenantPath(const QString &rest = {}) const { return "/tenants/" + backend.script().tenantUid + rest; }

    api::CustomerResponseSchema &addCustomer(const QString &uid, const QString &first, const QString &last,
                                             const QString &mobile, const QString &email,
                                             const QString &parentUid = {}) {
        api::CustomerResponseSchema c;
        c.customerUid = uid;
        c.customerType = api::CustomerTypeENUM::person;
        c.firstname = first;
        c.lastname = last;
        c.displayName = (first + u' ' + last).trimmed();
        c.mobile = mobile;
        c.email = email;
        c.countryCode = QStringLiteral("NO");
        c.customerParentUid = parentUid;
        backend.tenant().customers << c;
        return backend.tenant().customers.last();
    }
    api::CustomerResponseSchema &addCompany(const QString &uid, const QString &name, const QString &vat,
                                            const QString &parentUid = {}) {
        api::CustomerResponseSchema &c = addCustomer(uid, {}, {}, {}, {}, parentUid);
        c.customerType = api::CustomerTypeENUM::company;
        c.companyName = name;
        c.displayName = name;
        c.vatNumber = vat;
        return c;
    }
    Customer stored(const QString &uid) {
        return runTask(scope->repositories().customerRepository().getCustomer(uid, backend.script().tenantUid));
    }

    void setExtensions(QList<ExtensionCodeENUM> codes) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.extensions.clear();
        for (ExtensionCodeENUM code : codes) info.tenantInfo.extensions << TenantExtension{"Extension", true, code, "ext"};
        runTask(manager->setDeviceInfo(info));
    }
    void setRequiredFields(QList<QString> fields) {
        DeviceInfo info = manager->deviceInfo();
        info.tenantInfo.settings.requiredCustomerFields = fields;
        runTask(manager->setDeviceInfo(info));
    }

    // The holder over the stand-in, with its consents and templates read.
    CustomerEditCubit *makeCubit(CustomerFormData data, CustomerEditOptions options = {}) {
        Repositories &r = scope->repositories();
        cubit = new CustomerEditCubit(r.accountingRepository(), r.consentRepository(), r.customerRepository(),
                                      std::move(data), r.notificationRepository(), r.templateRepository(), *manager,
                                      std::move(options));
        runTask(cubit->initialLoading());
        backend.server().clearRequests();
        return cubit;
    }

    QList<devbackend::BackendRequest> sent(const QByteArray &method, const QString &pathEnd) const {
        QList<devbackend::BackendRequest> out;
        for (const auto &r : backend.requests())
            if (r.method == method && r.path.endsWith(pathEnd)) out << r;
        return out;
    }
    // "POST /tenants/T/customers", path only, in the order sent (reads of the form left out).
    QStringList writes() const {
        QStringList out;
        for (const auto &r : backend.requests())
            if (r.method != "GET") out << QString::fromLatin1(r.method) + u' ' + r.path;
        return out;
    }

    CustomerEditCubit *cubit = nullptr;
};

} // namespace palvik::test
