// The client's paging of a backend list answer.
#pragma once

#include "core/app_paging.h"

namespace palvik {
namespace api {
struct Paging;
}

// Copies total count, page size and page number from the backend's paging.
AppPaging appPagingFromTeskalCore(const api::Paging &paging);

} // namespace palvik
