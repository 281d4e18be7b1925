// The repositories and the facades they are made with.
#include "data/repository/repositories.h"

#include "api/api_clients.h"
#include "data/repository/hourly_rate_repository.h"
#include "data/repository/product_repository.h"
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
#include "data/repository/order_repository.h"
#include "data/repository/receipt_repository.h"
#include "data/repository/delivery_repository.h"
#include "data/repository/handling_repository.h"
#include "data/repository/order_handling_repository.h"
#include "data/repository/timeslot_repository.h"
#include "data/repository/campaign_repository.h"
#include "data/repository/notification_repository.h"
#include "data/repository/reports_repository.h"
#include "data/repository/accounting_repository.h"
#include "data/repository/consent_repository.h"
#include "data/repository/customer_contact_repository.h"
#include "data/repository/customer_group_repository.h"
#include "data/repository/customer_repository.h"
#include "data/repository/service_repository.h"
#include "data/repository/brand_repository.h"
#include "data/repository/category_repository.h"
#include "data/repository/price_repository.h"
#include "data/repository/product_group_repository.h"
#include "data/repository/product_package_repository.h"
#include "data/repository/stock_repository.h"
#include "data/repository/warehouse_repository.h"
#include "data/repository/internal_purchase_repository.h"
#include "data/repository/rma_order_repository.h"
#include "data/repository/purchase_repository.h"
#include "data/repository/receivement_repository.h"
#include "data/repository/supplier_repository.h"

namespace palvik {

namespace {
// A slot that makes its repository with one facade of the clients, read when first asked for.
template <typename Repository, typename Api>
RepositorySlot<Repository> with(ApiClients &clients, std::unique_ptr<Api> ApiClients::*facade) {
    return RepositorySlot<Repository>(
        [&clients, facade] { return std::make_unique<Repository>(*(clients.*facade)); });
}
} // namespace

Repositories::Repositories(ApiClients &clients, std::shared_ptr<PayExFactory> payExFactory)
    : clients_(clients), hourlyRate_([] { return std::make_unique<HourlyRateRepository>(); }),
      // Device, sign-in, till and master data.
      asset_(with<AssetRepository>(clients, &ApiClients::coreApi)),
      auth_(with<AuthRepository>(clients, &ApiClients::deviceApi)),
      config_(with<ConfigRepository>(clients, &ApiClients::coreApi)),
      country_(with<CountryRepository>(clients, &ApiClients::coreApi)),
      currency_(with<CurrencyRepository>(clients, &ApiClients::coreApi)),
      device_(with<DeviceRepository>(clients, &ApiClients::deviceApi)),
      ehf_(with<EhfRepository>(clients, &ApiClients::coreApi)),
      extension_(with<ExtensionRepository>(clients, &ApiClients::coreApi)),
      giftcard_(with<GiftcardRepository>(clients, &ApiClients::coreApi)),
      onboarding_(with<OnboardingRepository>(clients, &ApiClients::corePublicApi)),
      payex_([&clients, payExFactory] {
          return std::make_unique<PayexRepository>(*clients.coreApi, payExFactory);
      }),
      printer_(with<PrinterRepository>(clients, &ApiClients::coreApi)),
      reasons_(with<ReasonsRepository>(clients, &ApiClients::coreApi)),
      store_(with<StoreRepository>(clients, &ApiClients::coreApi)),
      template_(with<TemplateRepository>(clients, &ApiClients::coreApi)),
      tenant_(with<TenantRepository>(clients, &ApiClients::coreApi)),
      till_(with<TillRepository>(clients, &ApiClients::coreApi)),
      // Products.
      product_(with<ProductRepository>(clients, &ApiClients::coreApi)),
      // Orders and receipts.
      order_(with<OrderRepository>(clients, &ApiClients::coreApi)),
      receipt_(with<ReceiptRepository>(clients, &ApiClients::coreApi)),
      delivery_(with<DeliveryRepository>(clients, &ApiClients::coreApi)),
      handling_(with<HandlingRepository>(clients, &ApiClients::coreApi)),
      orderHandling_(with<OrderHandlingRepository>(clients, &ApiClients::coreApi)),
      timeslot_(with<TimeslotRepository>(clients, &ApiClients::coreApi)),
      // Campaigns, notifications and reports.
      campaign_(with<CampaignRepository>(clients, &ApiClients::coreApi)),
      notification_(with<NotificationRepository>(clients, &ApiClients::coreApi)),
      reports_(with<ReportsRepository>(clients, &ApiClients::coreApi)),
      // Customers.
      accounting_(with<AccountingRepository>(clients, &ApiClients::coreApi)),
      consent_(with<ConsentRepository>(clients, &ApiClients::coreApi)),
      customerContact_(with<CustomerContactRepository>(clients, &ApiClients::coreApi)),
      customerGroup_(with<CustomerGroupRepository>(clients, &ApiClients::coreApi)),
      customer_(with<CustomerRepository>(clients, &ApiClients::coreApi)),
      service_(with<ServiceRepository>(clients, &ApiClients::coreApi)),
      // Stock, warehouses, prices and the catalogue's surroundings.
      brand_(with<BrandRepository>(clients, &ApiClients::coreApi)),
      category_(with<CategoryRepository>(clients, &ApiClients::coreApi)),
      price_(with<PriceRepository>(clients, &ApiClients::coreApi)),
      productGroup_(with<ProductGroupRepository>(clients, &ApiClients::coreApi)),
      productPackage_(with<ProductPackageRepository>(clients, &ApiClients::coreApi)),
      stock_(with<StockRepository>(clients, &ApiClients::coreApi)),
      warehouse_(with<WarehouseRepository>(clients, &ApiClients::coreApi)),
      // Internal purchase and RMA orders.
      internalPurchase_(with<InternalPurchaseRepository>(clients, &ApiClients::coreApi)),
      rmaOrder_(with<RMAOrderRepository>(clients, &ApiClients::coreApi)),
      // Purchasing, receivements and suppliers.
      purchase_(with<PurchaseRepository>(clients, &ApiClients::coreApi)),
      receivement_(with<ReceivementRepository>(clients, &ApiClients::coreApi)),
      supplier_(with<SupplierRepository>(clients, &ApiClients::coreApi)) {}

Repositories::~Repositories() = default;

HourlyRateRepository &Repositories::hourlyRateRepository() { return hourlyRate_.get(); }
ProductRepository &Repositories::productRepository() { return product_.get(); }
AssetRepository &Repositories::assetRepository() { return asset_.get(); }
AuthRepository &Repositories::authRepository() { return auth_.get(); }
ConfigRepository &Repositories::configRepository() { return config_.get(); }
CountryRepository &Repositories::countryRepository() { return country_.get(); }
CurrencyRepository &Repositories::currencyRepository() { return currency_.get(); }
DeviceRepository &Repositories::deviceRepository() { return device_.get(); }
EhfRepository &Repositories::ehfRepository() { return ehf_.get(); }
ExtensionRepository &Repositories::extensionRepository() { return extension_.get(); }
GiftcardRepository &Repositories::giftcardRepository() { return giftcard_.get(); }
OnboardingRepository &Repositories::onboardingRepository() { return onboarding_.get(); }
PayexRepository &Repositories::payexRepository() { return payex_.get(); }
PrinterRepository &Repositories::printerRepository() { return printer_.get(); }
ReasonsRepository &Repositories::reasonsRepository() { return reasons_.get(); }
StoreRepository &Repositories::storeRepository() { return store_.get(); }
TemplateRepository &Repositories::templateRepository() { return template_.get(); }
TenantRepository &Repositories::tenantRepository() { return tenant_.get(); }
TillRepository &Repositories::tillRepository() { return till_.get(); }
OrderRepository &Repositories::orderRepository() { return order_.get(); }
ReceiptRepository &Repositories::receiptRepository() { return receipt_.get(); }
DeliveryRepository &Repositories::deliveryRepository() { return delivery_.get(); }
HandlingRepository &Repositories::handlingRepository() { return handling_.get(); }
OrderHandlingRepository &Repositories::orderHandlingRepository() { return orderHandling_.get(); }
TimeslotRepository &Repositories::timeslotRepository() { return timeslot_.get(); }
CampaignRepository &Repositories::campaignRepository() { return campaign_.get(); }
NotificationRepository &Repositories::notificationRepository() { return notification_.get(); }
ReportsRepository &Repositories::reportsRepository() { return reports_.get(); }
AccountingRepository &Repositories::accountingRepository() { return accounting_.get(); }
ConsentRepository &Repositories::consentRepository() { return consent_.get(); }
CustomerContactRepository &Repositories::customerContactRepository() { return customerContact_.get(); }
CustomerGroupRepository &Repositories::customerGroupRepository() { return customerGroup_.get(); }
CustomerRepository &Repositories::customerRepository() { return customer_.get(); }
ServiceRepository &Repositories::serviceRepository() { return service_.get(); }
BrandRepository &Repositories::brandRepository() { return brand_.get(); }
CategoryRepository &Repositories::categoryRepository() { return category_.get(); }
PriceRepository &Repositories::priceRepository() { return price_.get(); }
ProductGroupRepository &Repositories::productGroupRepository() { return productGroup_.get(); }
ProductPackageRepository &Repositories::productPackageRepository() { return productPackage_.get(); }
StockRepository &Repositories::stockRepository() { return stock_.get(); }
WarehouseRepository &Repositories::warehouseRepository() { return warehouse_.get(); }
InternalPurchaseRepository &Repositories::internalPurchaseRepository() { return internalPurchase_.get(); }
RMAOrderRepository &Repositories::rmaOrderRepository() { return rmaOrder_.get(); }
PurchaseRepository &Repositories::purchaseRepository() { return purchase_.get(); }
ReceivementRepository &Repositories::receivementRepository() { return receivement_.get(); }
SupplierRepository &Repositories::supplierRepository() { return supplier_.get(); }

} // namespace palvik
