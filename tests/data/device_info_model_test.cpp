// The device information and its feature switches: auto-logout and touch mode settings,
// printers by action and type, tenant and store extensions, and a device without a store.
#include "api/gen/device_info_response_schema.h"
#include "data/models/customer/customer.h"
#include "data/models/device/device_info.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace palvik;

namespace {

api::GeneralParameterResponseSchema setting(const QString &key, const QString &value) {
    api::GeneralParameterResponseSchema s;
    s.key = key;
    s.value = value;
    return s;
}

api::DeviceInfoResponseSchema deviceSchema() {
    api::DeviceInfoResponseSchema s;
    s.storeInfo.emplace();
    s.storeInfo->storeUid = "s1";
    s.storeInfo->name = "Oslo";
    s.tenantInfo.tenantUid = "t1";
    s.tenantInfo.name = "Chain";
    s.tenantInfo.settings.autoLogout = 900;
    s.tillInfo.tillUid = "till-1";
    s.name = "Front";
    return s;
}

DeviceInfo withSettings(QList<api::GeneralParameterResponseSchema> settings) {
    api::DeviceInfoResponseSchema s = deviceSchema();
    s.settings = std::move(settings);
    return DeviceInfo::fromTeskalCore(s);
}

TEST(DeviceInfoModel, AutoLogoutTakesAStrictDeviceIntegerElseTheTenantsSeconds) {
    struct Case {
        std::optional<QString> value; // nothing: no setting
        std::optional<qint64> onDevice;
        qint64 seconds;
    };
    const Case cases[] = {
        {"300", 300, 300},
        {"0", 0, 0},
        {"-1", std::nullopt, 900},
        {"abc", std::nullopt, 900},
        {"", std::nullopt, 900},
        {std::nullopt, std::nullopt, 900},
        {" 300", std::nullopt, 900},
        {"+300", std::nullopt, 900},
        {"30.5", std::nullopt, 900},
        {"-5", -5, -5},
        {"99999999999999999999", std::nullopt, 900},
    };
    for (const Case &c : cases) {
        QList<api::GeneralParameterResponseSchema> settings{setting("AUTO_LOGOUT_X", "5")};
        if (c.value) settings.append(setting("AUTO_LOGOUT", *c.value));
        settings.append(setting("AUTO_LOGOUT", "7")); // only the first entry counts
        const DeviceInfo device = withSettings(settings);
        const QString label = c.value.value_or("none");
        if (c.value) {
            EXPECT_EQ(device.autoLogoutDurationOnDevice(), c.onDevice) << label.toStdString();
            EXPECT_EQ(device.autoLogoutDurationInSeconds(), c.seconds) << label.toStdString();
        } else {
            EXPECT_EQ(device.autoLogoutDurationOnDevice(), std::optional<qint64>(7));
        }
    }
    const DeviceInfo none = withSettings({});
    EXPECT_EQ(none.autoLogoutDurationOnDevice(), std::nullopt);
    EXPECT_EQ(none.autoLogoutDurationInSeconds(), 900);

    DeviceInfo missingValue = none;
    missingValue.settings = {GeneralParameterResponse{"AUTO_LOGOUT", std::nullopt}};
    EXPECT_EQ(missingValue.autoLogoutDurationInSeconds(), 900);
}

TEST(DeviceInfoModel, TouchModeComparesExactlyAndNoSettingGivesNothing) {
    struct Case {
        QString value;
        DeviceTouchModeENUM mode;
        bool enabled;
        bool alwaysSet;
    };
    const Case cases[] = {
        {"ALWAYS", DeviceTouchModeENUM::always, true, true},
        {"OPTIONAL_ON", DeviceTouchModeENUM::optionalOn, true, false},
        {"OPTIONAL_OFF", DeviceTouchModeENUM::optionalOff, false, false},
        {"UNAVAILABLE", DeviceTouchModeENUM::unavailable, false, true},
        {"always", DeviceTouchModeENUM::unavailable, false, true},
        {"", DeviceTouchModeENUM::unavailable, false, true},
    };
    for (const Case &c : cases) {
        const DeviceInfo device = withSettings({setting("TOUCH_MODE", c.value)});
        EXPECT_EQ(device.deviceTouchMode(), c.mode) << c.value.toStdString();
        EXPECT_EQ(device.isTouchModeEnabled(), c.enabled) << c.value.toStdString();
        EXPECT_EQ(device.isTouchModeAlwaysSet(), c.alwaysSet) << c.value.toStdString();
    }
    const DeviceInfo none = withSettings({setting("touch_mode", "ALWAYS")});
    EXPECT_EQ(none.deviceTouchMode(), std::nullopt);
    EXPECT_FALSE(none.isTouchModeEnabled());
    EXPECT_FALSE(none.isTouchModeAlwaysSet());

    EXPECT_TRUE(withSettings({setting("APP_SALE_STOP_AT_DELIVERY", "true")}).saleStopAtDelivery());
    EXPECT_FALSE(withSettings({setting("APP_SALE_STOP_AT_DELIVERY", "TRUE")}).saleStopAtDelivery());
    EXPECT_FALSE(none.saleStopAtDelivery());
}

TEST(DeviceInfoModel, PrintersCountByActionAndTheTypedOnesAlsoByType) {
    api::DeviceInfoResponseSchema s = deviceSchema();
    api::BasicPrinterResponseSchema general;
    general.type = api::PrinterTypeENUM::general;
    general.availablePrintActions = {api::AvailablePrintActionENUM::pickupLabel,
                                     api::AvailablePrintActionENUM::picknote};
    s.printers = {general};
    DeviceInfo device = DeviceInfo::fromTeskalCore(s);
    EXPECT_TRUE(device.hasPrinterForAction(AvailablePrintActionENUM::pickupLabel));
    EXPECT_FALSE(device.hasPickupLabelPrinter());
    // The API lists the two notes the other way round; they pair by name.
    EXPECT_TRUE(device.hasPrinterForAction(AvailablePrintActionENUM::pickNote));
    EXPECT_FALSE(device.hasPrinterForAction(AvailablePrintActionENUM::shortageNote));
    EXPECT_FALSE(device.hasPickNotePrinter());
    EXPECT_FALSE(device.hasReceiptPrinter());

    api::BasicPrinterResponseSchema label = general;
    label.type = api::PrinterTypeENUM::label;
    api::BasicPrinterResponseSchema receipt;
    receipt.type = api::PrinterTypeENUM::receipt;
    receipt.availablePrintActions = {api::AvailablePrintActionENUM::picknote,
                                     api::AvailablePrintActionENUM::receipt};
    s.printers = {label, receipt};
    device = DeviceInfo::fromTeskalCore(s);
    EXPECT_TRUE(device.hasPickupLabelPrinter());
    EXPECT_TRUE(device.hasPickNotePrinter());
    EXPECT_FALSE(device.hasShortageNotePrinter());
    EXPECT_TRUE(device.hasReceiptPrinter());
}

TEST(DeviceInfoModel, ExtensionSwitchesNeedActiveEntriesButTheCentralWarehouseUidDoesNot) {
    api::DeviceInfoResponseSchema s = deviceSchema();
    const auto extension = [](api::ExtensionCodeENUM code, bool active, const QString &uid) {
        api::TenantExtensionSchema e;
        e.extensionCode = code;
        e.active = active;
        e.tenantExtensionUid = uid;
        e.name = "n";
        return e;
    };
    s.tenantInfo.extensions = {extension(api::ExtensionCodeENUM::campaign, false, "x1"),
                               extension(api::ExtensionCodeENUM::centralWarehouse, false, "cw1"),
                               extension(api::ExtensionCodeENUM::centralWarehouse, true, "cw2"),
                               extension(api::ExtensionCodeENUM::sms, true, "x2"),
                               extension(api::ExtensionCodeENUM::swish, true, "x3")};
    const DeviceInfo device = DeviceInfo::fromTeskalCore(s);
    EXPECT_FALSE(device.tenantHasCampaignExtension());
    EXPECT_TRUE(device.tenantHasCentralWarehouseExtension());
    EXPECT_EQ(device.tenantHasCentralWarehouseExtensionUid(), "cw1");
    EXPECT_TRUE(device.tenantHasSMSExtension());
    EXPECT_FALSE(device.tenantHasServiceExtension());
    // A code without a client twin stays, as unknowm, and switches nothing on.
    EXPECT_EQ(device.tenantInfo.extensions.at(4).code, ExtensionCodeENUM::unknowm);
    EXPECT_EQ(device.tenantInfo.extensions.at(4).name, "n");
    EXPECT_TRUE(device.tenantInfo.extensions.at(4).active);

    EXPECT_EQ(DeviceInfo::fromTeskalCore(deviceSchema()).tenantHasCentralWarehouseExtensionUid(), "");
}

TEST(DeviceInfoModel, ManualInvoiceSendingIsOffWhenSentExternallyOrByTheCustomersEhf) {
    api::DeviceInfoResponseSchema s = deviceSchema();
    Customer ehfCustomer;
    ehfCustomer.ehf.enabled = true;
    EXPECT_FALSE(
        DeviceInfo::fromTeskalCore(s).isManualSendingOfInvoiceDisabled(&ehfCustomer)); // no store EHF

    api::AvailableExtensionSchema ehf;
    ehf.extensionCode = api::ExtensionCodeENUM::ehf;
    s.storeInfo->availableExtensions = {ehf};
    DeviceInfo device = DeviceInfo::fromTeskalCore(s);
    EXPECT_TRUE(device.storeHasEHFExtension());
    EXPECT_TRUE(device.isManualSendingOfInvoiceDisabled(&ehfCustomer));
    const Customer plain;
    EXPECT_FALSE(device.isManualSendingOfInvoiceDisabled(&plain));
    EXPECT_FALSE(device.isManualSendingOfInvoiceDisabled(nullptr));

    s.tenantInfo.settings.sendInvoicesExternally = true;
    EXPECT_TRUE(DeviceInfo::fromTeskalCore(s).isManualSendingOfInvoiceDisabled(nullptr));
}

TEST(DeviceInfoModel, IdentityGettersAndADeviceWithoutAStore) {
    api::DeviceInfoResponseSchema s = deviceSchema();
    DeviceInfo device = DeviceInfo::fromTeskalCore(s);
    EXPECT_TRUE(device.hasStoreInfo());
    EXPECT_TRUE(device.hasTenantInfo());
    EXPECT_TRUE(device.hasTillInfo());
    EXPECT_EQ(device.currencyCode(), "");
    EXPECT_EQ(device.storeUid(), "s1");

    api::DeviceCurrencyDenominationSchema nok;
    nok.currencyCode = "NOK";
    nok.denomination = 2000;
    nok.material = api::CurrencyDenominationMaterialENUM::note;
    api::DeviceCurrencyDenominationSchema eur = nok;
    eur.currencyCode = "EUR";
    s.currencyDenominations = {nok, eur};
    s.tillInfo.tillUid = "";
    device = DeviceInfo::fromTeskalCore(s);
    EXPECT_EQ(device.currencyCode(), "NOK");
    EXPECT_EQ(device.currencyDenominations.at(0).material, CurrencyDenominationMaterialENUM::note);
    EXPECT_FALSE(device.hasTillInfo());
    EXPECT_EQ(device, DeviceInfo::fromTeskalCore(s));

    s.storeInfo.reset();
    try {
        DeviceInfo::fromTeskalCore(s);
        ADD_FAILURE() << "built without a store";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Device has no store");
    }
}

} // namespace
