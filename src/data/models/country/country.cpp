// Reading countries.
#include "data/models/country/country.h"

#include "api/gen/country_list_response.h"
#include "api/gen/country_schema.h"
#include "data/models/app_paging_from_teskal_core.h"

namespace palvik {

Country Country::fromTeskalCore(const api::CountrySchema &s) {
    return {s.code, s.countryUid, s.createdAt, s.currency, s.lastModifiedAt, s.name, s.phonePrefix};
}

CountryListResponse CountryListResponse::fromTeskalCore(const api::CountryListResponse &s) {
    return {{fromTeskalCoreList<Country>(s.items), appPagingFromTeskalCore(s.paging)}};
}

} // namespace palvik
