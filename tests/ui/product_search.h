// A product search over the real repository operation, for the tests of the paginated search
// and its list view: a filter of product ids (shown) or none, and the stand-in's pages.
#pragma once

#include "api/gen/product_list_response.h"
#include "api/gen/product_response_schema.h"
#include "core/ui/list/filter_value.h"
#include "core/ui/list/infinite_pagination_search_cubit.h"
#include "data/models/product/product.h"
#include "data/repository/product_repository.h"
#include "support/backend_fakes.h"

#include <type_traits>

namespace palvik::test {

struct UidFilter : BaseFilter {
    ListFilterValue<QString> uids{{}, true};
    QList<const FilterValueBase *> filterValues() const override { return {&uids}; }
    bool operator==(const UidFilter &o) const { return equals(o); }
    UidFilter with(QList<QString> values) const {
        UidFilter f = *this;
        f.uids = uids.copyWith(std::move(values));
        return f;
    }
};

template <typename F>
class ProductSearchOf final : public InfinitePaginationSearchCubit<Product, ProductListResponse, F> {
public:
    explicit ProductSearchOf(ProductRepository &repository, F filter = {})
        : InfinitePaginationSearchCubit<Product, ProductListResponse, F>(
              [](const Product &p) { return p.productUid; }, std::move(filter),
              [](const Product &a, const Product &b) { return a == b; }),
          repository_(repository) {}

    QCoro::Task<ProductListResponse> fetchQuery(qint64 page, std::optional<QString> query,
                                                RequestOptions options) override {
        ProductSearchOptions search;
        search.searchString = query.value_or(this->state().searchText);
        std::optional<QList<QString>> uids;
        if constexpr (std::is_same_v<F, UidFilter>)
            if (!this->state().filter.uids.value().isEmpty()) uids = this->state().filter.uids.value();
        return repository_.searchProduct(false, page, this->state().pageSize, uids, "t1", search, options);
    }

private:
    ProductRepository &repository_;
};

using ProductSearch = ProductSearchOf<UidFilter>;

inline QByteArray productPage(int count, qint64 total, const std::string &prefix = "p", int first = 0) {
    return pageAnswerOf<api::ProductListResponse, api::ProductResponseSchema>(count, total, "productUid", prefix,
                                                                              first);
}

} // namespace palvik::test
