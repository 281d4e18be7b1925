// All client enumerations and their hand-written operations, for code that needs many of them.
#pragma once

#include "data/models/enums/async_status_x.h"
#include "data/models/enums/campaigns_enums.h"
#include "data/models/enums/customers_enums.h"
#include "data/models/enums/products_enum_operations.h"
#include "data/models/enums/sale_enum_operations.h"
#include "data/models/enums/screens_enum_operations.h"
#include "data/models/enums/service_enums.h"
#include "data/models/enums/tenant_enums.h"
