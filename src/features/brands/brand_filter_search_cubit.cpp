// The brand panel's search and open state.
#include "features/brands/brand_filter_search_cubit.h"

namespace palvik {

BrandFilterSearchCubit::BrandFilterSearchCubit(QList<Brand> allBrands, const QList<QString> &selectedBrandUids,
                                               QObject *parent)
    : Cubit(BrandFilterSearchState{}, parent) {
    connect(this, &CubitBase::closed, this, [this] { debouncer_.cancel(); });
    emit({.allItems = allBrands,
          .filteredItems = allBrands,
          .searchText = {},
          .isExpanded = !selectedBrandUids.isEmpty()});
}

void BrandFilterSearchCubit::onSearchTextChanged(const QString &text) {
    BrandFilterSearchState next = state();
    next.searchText = text;
    emit(next);
    if (!text.trimmed().isEmpty()) {
        debouncer_.run([this, text] { performSearch(text); });
        return;
    }
    debouncer_.cancel();
    next = state();
    next.filteredItems = next.allItems;
    next.searchText.clear();
    emit(next);
}

void BrandFilterSearchCubit::performSearch(const QString &text) {
    BrandFilterSearchState next = state();
    next.filteredItems = filterItems(next.allItems, text);
    next.searchText = text;
    emit(next);
}

QList<Brand> BrandFilterSearchCubit::filterItems(const QList<Brand> &items, const QString &text) {
    if (text.trimmed().isEmpty()) return items;
    const QString needle = text.toLower();
    QList<Brand> out;
    for (const Brand &b : items)
        if (b.name.toLower().contains(needle)) out.append(b);
    return out;
}

void BrandFilterSearchCubit::toggleExpansion() {
    BrandFilterSearchState next = state();
    next.isExpanded = !next.isExpanded;
    emit(next);
}

} // namespace palvik
