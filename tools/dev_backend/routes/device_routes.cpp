// The device's calls: linking, its token, its information and users, the sign-in, the health
// probe, and the user's own account; also the till of the device, the tenant's handlings, and
// its stores and users as the filter lists read them.
#include "api/gen/account_login_response.h"
#include "api/gen/device_authorization_token_response.h"
#include "api/gen/device_info_response_schema.h"
#include "api/gen/device_link_response_schema.h"
#include "api/gen/device_user_list_response.h"
#include "api/gen/handling_list_response.h"
#include "api/gen/health_status_response.h"
#include "api/gen/store_list_response.h"
#include "api/gen/tenant_extension_response_schema.h"
#include "api/gen/tenant_user_list_response.h"
#include "api/gen/tenant_user_response_schema.h"
#include "api/gen/tenant_user_update_request_schema.h"
#include "api/gen/till_cash_report_response_schema.h"
#include "api/gen/till_list_response.h"
#include "api/gen/printer_request_search_schema.h"
#include "api/gen/printer_list_response.h"
#include "dev_backend/demo_tenant.h"
#include "dev_backend/request_body.h"
#include "dev_backend/routes/route_support.h"
#include "dev_backend/routes/routes.h"

#include <QRegularExpression>
#include <algorithm>

namespace palvik::devbackend {

namespace {

using Json = nlohmann::ordered_json;

QString textMember(const Json &object, const char *key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The hand-written bodies of the link and the sign-in, as JSON objects.
Json bodyObject(const BackendRequest &request) {
    Json body = parseBody(request.body);
    if (!body.is_object()) throw BadBodyError(QStringLiteral("The body is not a JSON object"));
    return body;
}

api::TenantUserResponseSchema accountOf(DevBackend &backend) {
    const DevBackendScript &script = backend.script();
    api::TenantUserResponseSchema user;
    user.accountType = api::TenantAccountTypeENUM::full;
    user.status = api::TenantUserStatusENUM::active;
    user.tenantRole = api::TenantRoleENUM::admin;
    user.tenantUid = script.tenantUid;
    user.tenantName = script.tenantName;
    user.tenantUserUid = script.tenantUserUid;
    user.userCode = script.userCode;
    user.displayName = script.userDisplayName;
    user.firstname = QStringLiteral("Demo");
    user.lastname = QStringLiteral("User");
    user.languageCode = backend.tenant().accountLanguage;
    user.defaultStoreUid = script.storeUid;
    user.createdAt = DemoTenant::recordTime();
    user.lastAccessed = DemoTenant::recordTime();
    user.lastModifiedAt = DemoTenant::recordTime();
    const QList<QString> rights = {QStringLiteral("PAYMENT"), QStringLiteral("PURCHASE_ORDER"),
                                   QStringLiteral("CUSTOMER_DELETE")};
    user.permissions.tenant = rights;
    api::StorePermissionResponseSchema inStore;
    inStore.store.storeUid = script.storeUid;
    inStore.store.name = script.storeName;
    inStore.permissions = rights;
    user.permissions.stores = {inStore};
    return user;
}

// The tenant's one store.
api::StoreResponseSchema storeOf(DevBackend &backend) {
    const DevBackendScript &script = backend.script();
    api::StoreResponseSchema store;
    store.storeUid = script.storeUid;
    store.name = script.storeName;
    store.countryCode = QStringLiteral("NO");
    store.city = QStringLiteral("Oslo");
    store.isActive = true;
    if (!backend.tenant().warehouses.isEmpty()) store.defaultWarehouseUid = backend.tenant().warehouses.first().uid;
    store.organizationUid = backend.tenant().organizationUid;
    store.enableStoreCashReconciliation = backend.tenant().enableStoreCashReconciliation;
    store.quicksaleCategoryUid = backend.tenant().quicksaleCategoryUid;
    store.createdAt = DemoTenant::recordTime();
    store.lastModifiedAt = DemoTenant::recordTime();
    return store;
}

// Another store of the tenant: the device's store's record under its own uid, name and organisation.
api::StoreResponseSchema otherStoreOf(DevBackend &backend, const QString &uid) {
    const DemoTenant &tenant = backend.tenant();
    api::StoreResponseSchema store = storeOf(backend);
    store.storeUid = uid;
    store.name = tenant.otherStores.value(uid);
    store.defaultWarehouseUid.clear();
    store.organizationUid = tenant.otherStoreOrganizations.value(uid, tenant.organizationUid);
    return store;
}

api::TillResponseSchema tillOf(const DevBackendScript &script, const DemoTenant &tenant) {
    api::TillResponseSchema till;
    till.tillUid = script.tillUid;
    till.name = script.tillName;
    till.tillNumber = script.tillNumber;
    till.lastOrderUid = tenant.lastOrderUid;
    till.status = api::TillOpenStatusENUM::open;
    till.paymentTerminal = api::TillPaymentTerminalENUM::none;
    if (!tenant.tillWithoutDrawer) till.cashDrawer = QStringLiteral("Drawer");
    till.createdAt = DemoTenant::recordTime();
    till.lastModifiedAt = DemoTenant::recordTime();
    return till;
}

// The extensions the demo tenant has: those whose menu entries the shell shows.
QList<api::TenantExtensionSchema> extensionsOf() {
    const std::pair<api::ExtensionCodeENUM, const char *> active[] = {
        {api::ExtensionCodeENUM::campaign, "Campaigns"},
        {api::ExtensionCodeENUM::serviceWorkshop, "Service workshop"},
    };
    QList<api::TenantExtensionSchema> out;
    int n = 0;
    for (const auto &[code, name] : active) {
        api::TenantExtensionSchema extension;
        extension.extensionCode = code;
        extension.name = QString::fromUtf8(name);
        extension.active = true;
        extension.tenantExtensionUid = QStringLiteral("dev-extension-%1").arg(++n);
        out << extension;
    }
    return out;
}

} // namespace

void addDeviceRoutes(DevBackend &backend) {
    RoutedServer &server = backend.server();
    // The reachability probe asks the address itself.
    server.route("HEAD", QStringLiteral("/"), [](const BackendRequest &, const PathParams &) {
        return BackendAnswer{200, {}};
    });

    backend.serve("linkPhysicalDevice", [&backend](const Call &call) {
        const DevBackendScript &script = backend.script();
        if (call.param("deviceCode") != script.deviceCode)
            return notFound(QStringLiteral("ErrDeviceNotFound"), QStringLiteral("No device has this code"));
        const Json body = bodyObject(call.request);
        if (textMember(body, "appId").isEmpty()) return badRequest(QStringLiteral("appId is missing"));
        if (textMember(body, "userCode") != script.userCode || textMember(body, "password") != script.pin)
            return BackendAnswer::error(401, QStringLiteral("ErrWrongCredentials"), DevBackend::wrongLinkMessage());
        api::DeviceLinkResponseSchema link;
        link.expires = script.deviceTokenSeconds;
        link.token = backend.issueToken(DevBackend::TokenKind::device, script.deviceTokenSeconds);
        link.refreshToken = backend.issueRefreshToken();
        return ok(link);
    });

    backend.serve("requestDeviceToken", [&backend](const Call &call) {
        const QString refreshToken = textMember(bodyObject(call.request), "refreshToken");
        if (!backend.knowsRefreshToken(refreshToken))
            return BackendAnswer::error(401, QStringLiteral("ErrUnauthorized"), QStringLiteral("Unknown refresh token"));
        api::DeviceAuthorizationTokenResponse answer;
        answer.expires = backend.script().deviceTokenSeconds;
        answer.token = backend.issueToken(DevBackend::TokenKind::device, backend.script().deviceTokenSeconds);
        answer.token_type = QStringLiteral("Bearer");
        return ok(answer);
    });

    backend.serve("getDeviceInfo", [&backend](const Call &) {
        const DevBackendScript &script = backend.script();
        api::DeviceInfoResponseSchema device;
        device.deviceIdentifier = script.deviceIdentifier;
        device.deviceUid = script.deviceUid;
        device.name = script.deviceName;

        api::TenantResponseSchema &tenant = device.tenantInfo;
        tenant.tenantUid = script.tenantUid;
        tenant.name = script.tenantName;
        tenant.countryCode = QStringLiteral("NO");
        tenant.languageCode = QStringLiteral("en");
        tenant.timezone = QStringLiteral("Europe/Oslo");
        tenant.createdAt = DemoTenant::recordTime();
        tenant.lastModifiedAt = DemoTenant::recordTime();
        tenant.settings.autoLogout = 0; // no automatic sign-out
        tenant.settings.requirePinCodeForCredit = backend.tenant().requirePinCodeForCredit;
        // The client reads the PIN rule from the application settings.
        tenant.appSettings.requirePinCodeForCredit = backend.tenant().requirePinCodeForCredit;
        tenant.currency.code = QStringLiteral("NOK");
        tenant.currency.name = QStringLiteral("Norwegian krone");
        tenant.currency.symbol = QStringLiteral("kr");
        tenant.currency.symbolPosition = QStringLiteral("before");
        tenant.currency.decimalSeparator = QStringLiteral(",");
        tenant.currency.thousandSeparator = QStringLiteral(" ");
        tenant.extensions = extensionsOf();

        device.storeInfo = storeOf(backend);
        device.tillInfo = tillOf(script, backend.tenant());
        device.printers = backend.tenant().devicePrinters;

        // The krone's coins, then its notes, in the order the counting help lists them.
        for (const qint64 value : {100, 500, 1000, 2000, 5000, 10000, 20000, 50000, 100000}) {
            api::DeviceCurrencyDenominationSchema denomination;
            denomination.currencyCode = QStringLiteral("NOK");
            denomination.denomination = value;
            denomination.material = value < 5000 ? api::CurrencyDenominationMaterialENUM::coin
                                                  : api::CurrencyDenominationMaterialENUM::note;
            device.currencyDenominations << denomination;
        }
        return ok(device);
    });

    backend.serve("listDeviceUsers", [&backend](const Call &) {
        const DevBackendScript &script = backend.script();
        api::DeviceUserResponseSchema user;
        user.accountType = api::TenantAccountTypeENUM::full;
        user.displayName = script.userDisplayName;
        user.firstname = QStringLiteral("Demo");
        user.lastname = QStringLiteral("User");
        user.lastAccessed = DemoTenant::recordTime();
        user.tenantUserUid = script.tenantUserUid;
        user.userCode = script.userCode;
        user.languageCode = backend.tenant().accountLanguage;
        api::DeviceUserListResponse page;
        page.items = {user};
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    backend.serve("accountLogin", [&backend](const Call &call) {
        const Json body = bodyObject(call.request);
        if (textMember(body, "userCode") != backend.script().userCode)
            return BackendAnswer::error(401, QStringLiteral("ErrUserNotFound"), QStringLiteral("Unknown user code"));
        if (textMember(body, "password") != backend.script().pin)
            return BackendAnswer::error(401, QStringLiteral("ErrWrongPin"), DevBackend::wrongPinMessage());
        api::AccountLoginResponse login;
        login.accessToken = backend.issueToken(DevBackend::TokenKind::access, backend.script().accessTokenSeconds);
        login.tenantUser = accountOf(backend);
        return ok(login);
    });

    backend.serve("getHealth", [](const Call &) {
        api::HealthStatusResponse health;
        health.status = api::HealthStatusENUM::ok;
        health.message = QStringLiteral("Stand-in backend");
        health.environment = api::EnvironmentENUM::developer;
        health.version = QStringLiteral("0.0.0-dev");
        health.buildNumber = QStringLiteral("1");
        health.buildDate = QStringLiteral("2025-01-06");
        return ok(health);
    });

    // The device's store first, then the others by name (all by name when sorted so); of one
    // organisation when asked, a page at a time.
    backend.serve("listStores", [&backend](const Call &call) {
        QList<api::StoreResponseSchema> others;
        for (const QString &uid : backend.tenant().otherStores.keys()) others << otherStoreOf(backend, uid);
        std::sort(others.begin(), others.end(), [](const api::StoreResponseSchema &a, const api::StoreResponseSchema &b) {
            return a.name != b.name ? a.name < b.name : a.storeUid < b.storeUid;
        });
        QList<api::StoreResponseSchema> stores = QList<api::StoreResponseSchema>{storeOf(backend)} + others;
        if (call.query("sortBy") == QStringLiteral("name"))
            std::stable_sort(stores.begin(), stores.end(), [](const api::StoreResponseSchema &a, const api::StoreResponseSchema &b) {
                return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
            });
        if (const std::optional<QString> organization = call.query("storeOrganizationUid"); organization && !organization->isEmpty())
            stores.removeIf([&](const api::StoreResponseSchema &s) { return s.organizationUid != *organization; });
        const PageRequest page = pageOf(call);
        api::StoreListResponse answer;
        answer.items = stores.mid(page.offset(), page.size);
        answer.paging = pagingOf(stores.size(), page.number, page.size);
        return ok(answer);
    });
    backend.serve("getStore", [&backend](const Call &call) {
        const QString uid = call.param("storeUid");
        if (uid == backend.script().storeUid) return ok(storeOf(backend));
        if (!backend.tenant().otherStores.contains(uid))
            return notFound(QStringLiteral("ErrStoreNotFound"), QStringLiteral("No such store"));
        return ok(otherStoreOf(backend, uid));
    });
    backend.serve("listUsers", [&backend](const Call &) {
        api::TenantUserListResponse page;
        page.items << accountOf(backend);
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });
    backend.serve("getTenantAccountInfo", [&backend](const Call &) { return ok(accountOf(backend)); });

    // The settings' language and the PIN change; an absent member leaves its value as it was.
    backend.serve<api::TenantUserUpdateRequestSchema>(
        "updateTenantAccountInfo", [&backend](const Call &, const api::TenantUserUpdateRequestSchema &body) {
            if (body.password) {
                static const QRegularExpression pinForm(QStringLiteral("^[0-9]{4,8}$"));
                if (!pinForm.match(*body.password).hasMatch())
                    return badRequest(QStringLiteral("The PIN must be 4 to 8 digits"));
                backend.script().pin = *body.password;
            }
            if (body.languageCode) backend.tenant().accountLanguage = *body.languageCode;
            return ok(accountOf(backend));
        });

    backend.serve("getTenantExtensionDetails", [](const Call &call) {
        for (const api::TenantExtensionSchema &extension : extensionsOf()) {
            if (call.param("extensionCode") != api::enumJsonValue(extension.extensionCode)) continue;
            api::TenantExtensionResponseSchema details;
            details.tenantExtensionUid = extension.tenantExtensionUid;
            details.name = extension.name;
            details.active = true;
            details.extensionCode = extension.extensionCode;
            return ok(details);
        }
        return notFound(QStringLiteral("ErrExtensionNotFound"), QStringLiteral("The tenant has no such extension"));
    });

    backend.serve("listHandlings", [&backend](const Call &) {
        api::HandlingListResponse page;
        if (backend.tenant().handlings) {
            page.items = *backend.tenant().handlings;
            page.paging = pagingOf(page.items.size());
            return ok(page);
        }
        const std::pair<const char *, const char *> handlings[] = {
            {"Gift wrapping", "Wrap the goods before they are handed out"},
            {"Assembly", "Assemble the product for the customer"},
        };
        int n = 0;
        for (const auto &[name, description] : handlings) {
            api::HandlingResponseSchema handling;
            handling.handlingUid = QStringLiteral("dev-handling-%1").arg(++n);
            handling.name = QString::fromUtf8(name);
            handling.description = QString::fromUtf8(description);
            handling.active = true;
            handling.createdAt = DemoTenant::recordTime();
            handling.lastModifiedAt = DemoTenant::recordTime();
            // The running program's demo completes gift wrapping with a message to the customer.
            if (n == 1 && backend.script().seedOrders)
                handling.templateUidForComplete = QStringLiteral("dev-template-handling-complete");
            page.items << handling;
        }
        // The running program's demo also has one the tenant no longer uses: the client leaves it out.
        if (backend.script().seedOrders) {
            api::HandlingResponseSchema retired;
            retired.handlingUid = QStringLiteral("dev-handling-retired");
            retired.name = QStringLiteral("Engraving");
            retired.active = false;
            retired.createdAt = DemoTenant::recordTime();
            retired.lastModifiedAt = DemoTenant::recordTime();
            page.items << retired;
        }
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });

    // The device's till is open all day unless the tenant says it is closed.
    backend.serve("getTillStatusByDeviceInToken", [&backend](const Call &) {
        if (backend.tenant().noTill)
            return notFound(QStringLiteral("ErrTillNotFound"), QStringLiteral("No till is linked to this device"));
        return ok(deviceCashReport(backend));
    });
    backend.serve("getTillStatus", [&backend](const Call &call) {
        const QString uid = call.param("tillUid");
        if (uid != backend.script().tillUid) {
            if (!backend.tenant().otherTills.contains(uid))
                return notFound(QStringLiteral("ErrTillNotFound"), QStringLiteral("No such till"));
            return ok(otherTillCashReport(backend, uid));
        }
        return ok(deviceCashReport(backend));
    });
    // The store's tills: the device's, then the others in the order of the seed.
    // The printers of the store the body names, one page.
    backend.serve<api::PrinterRequestSearchSchema>(
        "searchPrinters", [&backend](const Call &call, const api::PrinterRequestSearchSchema &body) {
            const PageRequest page = pageOf(call);
            QList<api::PrinterResponseSchema> ofStore;
            for (const api::PrinterResponseSchema &p : backend.tenant().storePrinters)
                if (!body.storeUid || p.storeUid == *body.storeUid) ofStore << p;
            api::PrinterListResponse answer;
            answer.items = ofStore.mid(page.offset(), page.size);
            answer.paging = pagingOf(ofStore.size(), page.number, page.size);
            return ok(answer);
        });
    backend.serve("listTills", [&backend](const Call &) {
        api::TillListResponse page;
        if (!backend.tenant().noTill) page.items << tillOf(backend.script(), backend.tenant());
        for (auto other = backend.tenant().otherTills.cbegin(); other != backend.tenant().otherTills.cend(); ++other) {
            api::TillResponseSchema till = tillOf(backend.script(), backend.tenant());
            till.tillUid = other.key();
            till.name = other->first;
            till.tillNumber = other->second;
            till.lastOrderUid.clear();
            page.items << till;
        }
        page.paging = pagingOf(page.items.size());
        return ok(page);
    });
    backend.serve("getTill", [&backend](const Call &call) {
        const QString uid = call.param("tillUid");
        if (const auto other = backend.tenant().otherTills.constFind(uid); other != backend.tenant().otherTills.cend()) {
            // Another till of the store, as the take-over question names it.
            api::TillResponseSchema till = tillOf(backend.script(), backend.tenant());
            till.tillUid = uid;
            till.name = other->first;
            till.tillNumber = other->second;
            till.lastOrderUid.clear();
            return ok(till);
        }
        if (uid != backend.script().tillUid)
            return notFound(QStringLiteral("ErrTillNotFound"), QStringLiteral("No such till"));
        return ok(tillOf(backend.script(), backend.tenant()));
    });
}

} // namespace palvik::devbackend
