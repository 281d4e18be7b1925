// The repositories and the facades they are made with.
#include "data/repository/repositories.h"

#include "api/api_clients.h"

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
      warehouse_(with<WarehouseRepository>(clients, &ApiClients::coreApi)) {}

} // namespace palvik
