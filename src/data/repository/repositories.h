// Repositories: every repository of the application, each made with its facade when first asked
// for and the same instance handed out after.
#pragma once

#include "data/repository/hourly_rate_repository.h"
// Products.
#include "data/repository/product_repository.h"
// Device, sign-in, till and master data.
#include "data/repository/asset_repository.h"
#include "data/repository/auth_repository.h"
#include "data/repository/config_repository.h"
#include "data/repository/country_repository.h"
#include "data/repository/currency_repository.h"
#include "data/repository/device_repository.h"
#include "data/repository/ehf_repository.h"
#include "data/repository/extension_repository.h"
#include "data/repository/giftcard_repository.h"
#include "data/repository/onboarding_repository.h"
#include "data/repository/payex_repository.h"
#include "data/repository/printer_repository.h"
#include "data/repository/reasons_repository.h"
#include "data/repository/store_repository.h"
#include "data/repository/template_repository.h"
#include "data/repository/tenant_repository.h"
#include "data/repository/till_repository.h"
// Orders and receipts.
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
// Deliveries and handlings.
#include "data/repository/delivery_repository.h"
#include "data/repository/handling_repository.h"
#include "data/repository/order_handling_repository.h"
#include "data/repository/timeslot_repository.h"
// Campaigns, notifications and reports.
#include "data/repository/campaign_repository.h"
#include "data/repository/notification_repository.h"
#include "data/repository/reports_repository.h"
// Customers.
#include "data/repository/accounting_repository.h"
#include "data/repository/consent_repository.h"
#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_group_repository.h"
#include "data/repository/customer_repository.h"
// Service workshop.
#include "data/repository/service_repository.h"
// Stock, warehouses, prices and the catalogue's surroundings.
#include "data/repository/brand_repository.h"
#include "data/repository/category_repository.h"
#include "data/repository/price_repository.h"
#include "data/repository/product_group_repository.h"
#include "data/repository/product_package_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/warehouse_repository.h"

#include <functional>
#include <memory>

namespace palvik {

struct ApiClients;

// One lazily made repository.
template <typename Repository> class RepositorySlot {
public:
    explicit RepositorySlot(std::function<std::unique_ptr<Repository>()> make) : make_(std::move(make)) {}

    Repository &get() {
        if (!made_) made_ = make_();
        return *made_;
    }
    bool isMade() const { return made_ != nullptr; }

private:
    std::function<std::unique_ptr<Repository>()> make_;
    std::unique_ptr<Repository> made_;
};

class Repositories {
public:
    // The facades stay with the caller, who keeps them alive as long as this.
    // The terminal link factory comes from the layer that builds the link; without one the
    // link's set-up fails.
    explicit Repositories(ApiClients &clients, std::shared_ptr<PayExFactory> payExFactory = nullptr);
    Repositories(const Repositories &) = delete;
    Repositories &operator=(const Repositories &) = delete;

    HourlyRateRepository &hourlyRateRepository() { return hourlyRate_.get(); }
    // Products.
    ProductRepository &productRepository() { return product_.get(); }

    // Device, sign-in, till and master data.
    AssetRepository &assetRepository() { return asset_.get(); }
    AuthRepository &authRepository() { return auth_.get(); }
    ConfigRepository &configRepository() { return config_.get(); }
    CountryRepository &countryRepository() { return country_.get(); }
    CurrencyRepository &currencyRepository() { return currency_.get(); }
    DeviceRepository &deviceRepository() { return device_.get(); }
    EhfRepository &ehfRepository() { return ehf_.get(); }
    ExtensionRepository &extensionRepository() { return extension_.get(); }
    GiftcardRepository &giftcardRepository() { return giftcard_.get(); }
    OnboardingRepository &onboardingRepository() { return onboarding_.get(); }
    PayexRepository &payexRepository() { return payex_.get(); }
    PrinterRepository &printerRepository() { return printer_.get(); }
    ReasonsRepository &reasonsRepository() { return reasons_.get(); }
    StoreRepository &storeRepository() { return store_.get(); }
    TemplateRepository &templateRepository() { return template_.get(); }
    TenantRepository &tenantRepository() { return tenant_.get(); }
    TillRepository &tillRepository() { return till_.get(); }

    // Orders and receipts.
    OrderRepository &orderRepository() { return order_.get(); }
    ReceiptRepository &receiptRepository() { return receipt_.get(); }

    // Deliveries and handlings.
    DeliveryRepository &deliveryRepository() { return delivery_.get(); }
    HandlingRepository &handlingRepository() { return handling_.get(); }
    OrderHandlingRepository &orderHandlingRepository() { return orderHandling_.get(); }
    TimeslotRepository &timeslotRepository() { return timeslot_.get(); }

    // Campaigns, notifications and reports.
    CampaignRepository &campaignRepository() { return campaign_.get(); }
    NotificationRepository &notificationRepository() { return notification_.get(); }
    ReportsRepository &reportsRepository() { return reports_.get(); }
    // Customers.
    AccountingRepository &accountingRepository() { return accounting_.get(); }
    ConsentRepository &consentRepository() { return consent_.get(); }
    CustomerContactRepository &customerContactRepository() { return customerContact_.get(); }
    CustomerGroupRepository &customerGroupRepository() { return customerGroup_.get(); }
    CustomerRepository &customerRepository() { return customer_.get(); }
    // Service workshop.
    ServiceRepository &serviceRepository() { return service_.get(); }
    // Stock, warehouses, prices and the catalogue's surroundings.
    BrandRepository &brandRepository() { return brand_.get(); }
    CategoryRepository &categoryRepository() { return category_.get(); }
    PriceRepository &priceRepository() { return price_.get(); }
    ProductGroupRepository &productGroupRepository() { return productGroup_.get(); }
    ProductPackageRepository &productPackageRepository() { return productPackage_.get(); }
    StockRepository &stockRepository() { return stock_.get(); }
    WarehouseRepository &warehouseRepository() { return warehouse_.get(); }

private:
    ApiClients &clients_;
    RepositorySlot<HourlyRateRepository> hourlyRate_;

    // Device, sign-in, till and master data.
    RepositorySlot<AssetRepository> asset_;
    RepositorySlot<AuthRepository> auth_;
    RepositorySlot<ConfigRepository> config_;
    RepositorySlot<CountryRepository> country_;
    RepositorySlot<CurrencyRepository> currency_;
    RepositorySlot<DeviceRepository> device_;
    RepositorySlot<EhfRepository> ehf_;
    RepositorySlot<ExtensionRepository> extension_;
    RepositorySlot<GiftcardRepository> giftcard_;
    RepositorySlot<OnboardingRepository> onboarding_;
    RepositorySlot<PayexRepository> payex_;
    RepositorySlot<PrinterRepository> printer_;
    RepositorySlot<ReasonsRepository> reasons_;
    RepositorySlot<StoreRepository> store_;
    RepositorySlot<TemplateRepository> template_;
    RepositorySlot<TenantRepository> tenant_;
    RepositorySlot<TillRepository> till_;
    // Products.
    RepositorySlot<ProductRepository> product_;
    // Orders and receipts.
    RepositorySlot<OrderRepository> order_;
    RepositorySlot<ReceiptRepository> receipt_;
    // Deliveries and handlings.
    RepositorySlot<DeliveryRepository> delivery_;
    RepositorySlot<HandlingRepository> handling_;
    RepositorySlot<OrderHandlingRepository> orderHandling_;
    RepositorySlot<TimeslotRepository> timeslot_;
    // Campaigns, notifications and reports.
    RepositorySlot<CampaignRepository> campaign_;
    RepositorySlot<NotificationRepository> notification_;
    RepositorySlot<ReportsRepository> reports_;
    // Customers.
    RepositorySlot<AccountingRepository> accounting_;
    RepositorySlot<ConsentRepository> consent_;
    RepositorySlot<CustomerContactRepository> customerContact_;
    RepositorySlot<CustomerGroupRepository> customerGroup_;
    RepositorySlot<CustomerRepository> customer_;
    // Service workshop.
    RepositorySlot<ServiceRepository> service_;
    // Stock, warehouses, prices and the catalogue's surroundings.
    RepositorySlot<BrandRepository> brand_;
    RepositorySlot<CategoryRepository> category_;
    RepositorySlot<PriceRepository> price_;
    RepositorySlot<ProductGroupRepository> productGroup_;
    RepositorySlot<ProductPackageRepository> productPackage_;
    RepositorySlot<StockRepository> stock_;
    RepositorySlot<WarehouseRepository> warehouse_;
};

} // namespace palvik
