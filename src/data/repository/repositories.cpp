// The repositories and the facades they are made with.
#include "data/repository/repositories.h"

#include "api/api_clients.h"

namespace palvik {

Repositories::Repositories(ApiClients &clients)
    : clients_(clients), hourlyRate_([] { return std::make_unique<HourlyRateRepository>(); }),
      // Products.
      product_([&clients] { return std::make_unique<ProductRepository>(*clients.coreApi); }) {}

} // namespace palvik
