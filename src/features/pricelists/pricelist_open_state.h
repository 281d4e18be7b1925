// The price list dialog's state: the loaded list with all its prices (PricelistOpenData, with one
// index of the priced products), the pending edits of prices in the order they were started
// (PricelistPriceFormData, PricelistPricesFormData), the one-shot statuses of its actions, and
// the questions the dialog's screens ask of it.
#pragma once

#include "core/async_data.h"
#include "core/time_of_day.h"
#include "data/models/price/pricelist.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

namespace palvik {

struct Product;

// The hour and minute of a local point in time.
TimeOfDay timeOfDayOf(const DateTime &local);
// The local calendar day of date at time, as a local point in time.
DateTime localDateAtTime(const DateTime &date, TimeOfDay time);

// The pending edit of one price: the row it started from and the values typed since.
struct PricelistPriceFormData {
    PricelistPrice originalPrice;
    qint64 newPrice = 0;
    DateTime fromDate;
    TimeOfDay fromTime;

    static PricelistPriceFormData fromPrice(const PricelistPrice &price);
    // What a save sends as the new start: the edit's day at its time, local.
    DateTime fromDateWithTime() const { return localDateAtTime(fromDate, fromTime); }
    // One of the three differs from the row it started from.
    bool hasChanges() const;

    bool operator==(const PricelistPriceFormData &) const = default;
};

// The pending edits by price uid, in the order they were started.
class PricelistPricesFormData {
public:
    const PricelistPriceFormData *find(const QString &priceUid) const;
    // Replaces the price's edit where it stands, else appends it.
    void set(PricelistPriceFormData edit);
    void remove(const QString &priceUid);
    const QList<PricelistPriceFormData> &entries() const { return entries_; }
    bool isEmpty() const { return entries_.isEmpty(); }
    qsizetype size() const { return entries_.size(); }

    bool operator==(const PricelistPricesFormData &) const = default;

private:
    QList<PricelistPriceFormData> entries_;
};

// The list and every price of it as last read; the products priced are indexed once per read.
class PricelistOpenData {
public:
    PricelistOpenData(Pricelist pricelist, QList<PricelistPrice> prices);

    const Pricelist &pricelist() const { return pricelist_; }
    const QList<PricelistPrice> &prices() const { return prices_; }
    const PricelistPrice *price(const QString &priceUid) const;
    bool hasPriceForProduct(const QString &productUid) const { return pricedProducts_->contains(productUid); }

    bool operator==(const PricelistOpenData &o) const { return pricelist_ == o.pricelist_ && prices_ == o.prices_; }

private:
    Pricelist pricelist_;
    QList<PricelistPrice> prices_;
    std::shared_ptr<const QSet<QString>> pricedProducts_;
    std::shared_ptr<const QHash<QString, qsizetype>> byUid_;
};

struct PricelistOpenState {
    AsyncData<PricelistOpenData> data;
    PricelistPricesFormData pricesFormData;
    AsyncState<> pricelistNameSaveState;
    AsyncState<> deletePricelistState;
    AsyncState<PricelistPrice> productAddState;
    AsyncState<> priceDeleteState;
    AsyncState<> savePricesState;
    std::optional<PricelistPrice> lastPriceAddedInSession;

    // The data, the edits and the last price kept; every status back to idle.
    PricelistOpenState next() const;

    const PricelistPriceFormData *getPriceFormData(const PricelistPrice &row) const {
        return pricesFormData.find(row.priceUid);
    }
    // The row as it was when its edit started, else the row itself.
    const PricelistPrice &originalPriceOf(const PricelistPrice &row) const;
    bool priceHasChanges(const QString &priceUid) const;
    bool hasChanges() const;
    bool isEditedFromTimeDifferentThanOldFromTime(const QString &priceUid) const;
    bool isEditedFromDateDifferentThanOldFromDate(const QString &priceUid) const;
    // A stored price of 0 never counts as changed here.
    bool isEditedPriceDifferentThanOldPrice(const QString &priceUid) const;

    // These need the data loaded; without it they answer false and 0.
    bool canDeletePricelist() const;
    bool hasPriceWithProduct(const Product &product) const;
    // The product's variants that have at least one price (a variant priced twice counts once).
    qsizetype variantsOfProductAddedCount(const Product &product) const;
    bool isAllVariantsOfProductAdded(const Product &product) const;
    // The add test of a product picked in the search: it, or every variant of it, has a price.
    bool isProductAlreadyAdded(const Product &product) const;
    // The chip of a search row: empty while the product has no price in the list.
    QString addedChipLabel(const Product &product) const;

    bool operator==(const PricelistOpenState &) const = default;
};

} // namespace palvik
