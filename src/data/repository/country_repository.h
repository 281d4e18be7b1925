// CountryRepository: the countries the backend knows.
#pragma once

#include "data/models/country/country.h"

#include <qcoro/qcorotask.h>

namespace palvik {

class CoreApi;

class CountryRepository {
public:
    explicit CountryRepository(CoreApi &api) : api_(api) {}

    QCoro::Task<CountryListResponse> listCountries();

private:
    CoreApi &api_;
};

} // namespace palvik
