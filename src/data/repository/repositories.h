// Repositories: every repository of the application, each made with its facade when first asked
// for and the same instance handed out after.
#pragma once

#include <functional>
#include <memory>

namespace palvik {

// Declared only: a file that uses a repository includes that repository's own header.
struct ApiClients;
class PayExFactory;
class AccountingRepository;
class AssetRepository;
class AuthRepository;
class BrandRepository;
class CampaignRepository;
class CategoryRepository;
class ConfigRepository;
class ConsentRepository;
class CountryRepository;
class CurrencyRepository;
class CustomerContactRepository;
class CustomerGroupRepository;
class CustomerRepository;
class DeliveryRepository;
class DeviceRepository;
class EhfRepository;
class ExtensionRepository;
class GiftcardRepository;
class HandlingRepository;
class HourlyRateRepository;
class InternalPurchaseRepository;
class NotificationRepository;
class OnboardingRepository;
class OrderHandlingRepository;
class OrderRepository;
class PayexRepository;
class PriceRepository;
class PrinterRepository;
class ProductGroupRepository;
class ProductPackageRepository;
class ProductRepository;
class PurchaseRepository;
class RMAOrderRepository;
class ReasonsRepository;
class ReceiptRepository;
class ReceivementRepository;
class ReportsRepository;
class ServiceRepository;
class StockRepository;
class StoreRepository;
class SupplierRepository;
class TemplateRepository;
class TenantRepository;
class TillRepository;
class TimeslotRepository;
class WarehouseRepository;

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
    ~Repositories();

    HourlyRateRepository &hourlyRateRepository();
    // Products.
    ProductRepository &productRepository();

    // Device, sign-in, till and master data.
    AssetRepository &assetRepository();
    AuthRepository &authRepository();
    ConfigRepository &configRepository();
    CountryRepository &countryRepository();
    CurrencyRepository &currencyRepository();
    DeviceRepository &deviceRepository();
    EhfRepository &ehfRepository();
    ExtensionRepository &extensionRepository();
    GiftcardRepository &giftcardRepository();
    OnboardingRepository &onboardingRepository();
    PayexRepository &payexRepository();
    PrinterRepository &printerRepository();
    ReasonsRepository &reasonsRepository();
    StoreRepository &storeRepository();
    TemplateRepository &templateRepository();
    TenantRepository &tenantRepository();
    TillRepository &tillRepository();

    // Orders and receipts.
    OrderRepository &orderRepository();
    ReceiptRepository &receiptRepository();

    // Deliveries and handlings.
    DeliveryRepository &deliveryRepository();
    HandlingRepository &handlingRepository();
    OrderHandlingRepository &orderHandlingRepository();
    TimeslotRepository &timeslotRepository();

    // Campaigns, notifications and reports.
    CampaignRepository &campaignRepository();
    NotificationRepository &notificationRepository();
    ReportsRepository &reportsRepository();
    // Customers.
    AccountingRepository &accountingRepository();
    ConsentRepository &consentRepository();
    CustomerContactRepository &customerContactRepository();
    CustomerGroupRepository &customerGroupRepository();
    CustomerRepository &customerRepository();
    // Service workshop.
    ServiceRepository &serviceRepository();
    // Stock, warehouses, prices and the catalogue's surroundings.
    BrandRepository &brandRepository();
    CategoryRepository &categoryRepository();
    PriceRepository &priceRepository();
    ProductGroupRepository &productGroupRepository();
    ProductPackageRepository &productPackageRepository();
    StockRepository &stockRepository();
    WarehouseRepository &warehouseRepository();
    // Internal purchase and RMA orders.
    InternalPurchaseRepository &internalPurchaseRepository();
    RMAOrderRepository &rmaOrderRepository();
    // Purchasing, receivements and suppliers.
    PurchaseRepository &purchaseRepository();
    ReceivementRepository &receivementRepository();
    SupplierRepository &supplierRepository();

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
    // Internal purchase and RMA orders.
    RepositorySlot<InternalPurchaseRepository> internalPurchase_;
    RepositorySlot<RMAOrderRepository> rmaOrder_;
    // Purchasing, receivements and suppliers.
    RepositorySlot<PurchaseRepository> purchase_;
    RepositorySlot<ReceivementRepository> receivement_;
    RepositorySlot<SupplierRepository> supplier_;
};

} // namespace palvik
