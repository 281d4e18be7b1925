// The country call.
#include "data/repository/country_repository.h"

#include "api/core_api.h"
#include "data/repository/guarded_call.h"

namespace palvik {

QCoro::Task<CountryListResponse> CountryRepository::listCountries() {
    return guardedModel<CountryListResponse>(api_.listCountries());
}

} // namespace palvik
