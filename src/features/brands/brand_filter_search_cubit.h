// BrandFilterSearchCubit: the search text and the open state of the brand panel of the store
// product filter. The selection is not its own: the panel hands it in.
#pragma once

#include "core/cubit.h"
#include "core/debouncer.h"
#include "data/models/brand/brand.h"

#include <QList>
#include <QString>

namespace palvik {

struct BrandFilterSearchState {
    QList<Brand> allItems;
    QList<Brand> filteredItems;
    QString searchText;
    bool isExpanded = false;

    bool operator==(const BrandFilterSearchState &) const = default;
};

class BrandFilterSearchCubit : public Cubit<BrandFilterSearchState> {
public:
    BrandFilterSearchCubit(QList<Brand> allBrands, const QList<QString> &selectedBrandUids, QObject *parent = nullptr);

    void onSearchTextChanged(const QString &text);
    void toggleExpansion();

    // Brands whose lower-case name contains the text as typed (blanks count), in list order.
    static QList<Brand> filterItems(const QList<Brand> &items, const QString &text);

private:
    void performSearch(const QString &text);

    SearchDebouncer debouncer_;
};

} // namespace palvik
