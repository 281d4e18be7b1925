// The price list dialog's state and its queries.
#include "features/pricelists/pricelist_open_state.h"

#include "data/models/product/product.h"
#include "l10n/app_localizations.h"

namespace palvik {

TimeOfDay timeOfDayOf(const DateTime &local) {
    const DateTime::Fields f = local.toLocal().fields();
    return {f.hour, f.minute};
}

DateTime localDateAtTime(const DateTime &date, TimeOfDay time) {
    DateTime::Fields f = date.toLocal().fields();
    f.hour = time.hour;
    f.minute = time.minute;
    f.second = 0;
    f.microsecond = 0;
    return DateTime::fromFields(f, false).value_or(date.toLocal());
}

PricelistPriceFormData PricelistPriceFormData::fromPrice(const PricelistPrice &price) {
    return {price, price.price, price.fromDate, timeOfDayOf(price.fromDate)};
}

bool PricelistPriceFormData::hasChanges() const {
    return newPrice != originalPrice.price || !fromDate.isAtSameMomentAs(originalPrice.fromDate) ||
           fromTime != timeOfDayOf(originalPrice.fromDate);
}

const PricelistPriceFormData *PricelistPricesFormData::find(const QString &priceUid) const {
    for (const PricelistPriceFormData &edit : entries_)
        if (edit.originalPrice.priceUid == priceUid) return &edit;
    return nullptr;
}

void PricelistPricesFormData::set(PricelistPriceFormData edit) {
    for (PricelistPriceFormData &entry : entries_)
        if (entry.originalPrice.priceUid == edit.originalPrice.priceUid) {
            entry = std::move(edit);
            return;
        }
    entries_.append(std::move(edit));
}

void PricelistPricesFormData::remove(const QString &priceUid) {
    entries_.removeIf([&](const PricelistPriceFormData &e) { return e.originalPrice.priceUid == priceUid; });
}

PricelistOpenData::PricelistOpenData(Pricelist pricelist, QList<PricelistPrice> prices)
    : pricelist_(std::move(pricelist)), prices_(std::move(prices)) {
    QSet<QString> priced;
    QHash<QString, qsizetype> byUid;
    priced.reserve(prices_.size());
    byUid.reserve(prices_.size());
    for (qsizetype i = 0; i < prices_.size(); ++i) {
        priced.insert(prices_[i].productUid);
        byUid.insert(prices_[i].priceUid, i);
    }
    pricedProducts_ = std::make_shared<const QSet<QString>>(std::move(priced));
    byUid_ = std::make_shared<const QHash<QString, qsizetype>>(std::move(byUid));
}

const PricelistPrice *PricelistOpenData::price(const QString &priceUid) const {
    const auto found = byUid_->constFind(priceUid);
    return found == byUid_->cend() ? nullptr : &prices_[*found];
}

PricelistOpenState PricelistOpenState::next() const {
    PricelistOpenState s;
    s.data = data;
    s.pricesFormData = pricesFormData;
    s.lastPriceAddedInSession = lastPriceAddedInSession;
    return s;
}

const PricelistPrice &PricelistOpenState::originalPriceOf(const PricelistPrice &row) const {
    const PricelistPriceFormData *edit = getPriceFormData(row);
    return edit ? edit->originalPrice : row;
}

bool PricelistOpenState::priceHasChanges(const QString &priceUid) const {
    const PricelistPriceFormData *edit = pricesFormData.find(priceUid);
    return edit && edit->hasChanges();
}

bool PricelistOpenState::hasChanges() const {
    for (const PricelistPriceFormData &edit : pricesFormData.entries())
        if (edit.hasChanges()) return true;
    return false;
}

bool PricelistOpenState::isEditedFromTimeDifferentThanOldFromTime(const QString &priceUid) const {
    const PricelistPriceFormData *edit = pricesFormData.find(priceUid);
    return edit && edit->fromTime != timeOfDayOf(edit->originalPrice.fromDate);
}

bool PricelistOpenState::isEditedFromDateDifferentThanOldFromDate(const QString &priceUid) const {
    const PricelistPriceFormData *edit = pricesFormData.find(priceUid);
    return edit && !edit->fromDate.isAtSameMomentAs(edit->originalPrice.fromDate);
}

bool PricelistOpenState::isEditedPriceDifferentThanOldPrice(const QString &priceUid) const {
    const PricelistPriceFormData *edit = pricesFormData.find(priceUid);
    return edit && edit->originalPrice.price != 0 && edit->newPrice != edit->originalPrice.price;
}

bool PricelistOpenState::canDeletePricelist() const { return data.isComplete() && data.value().prices().isEmpty(); }

bool PricelistOpenState::hasPriceWithProduct(const Product &product) const {
    if (!data.isComplete()) return false;
    const PricelistOpenData &d = data.value();
    if (product.variantProductUids.isEmpty()) return d.hasPriceForProduct(product.productUid);
    for (const QString &variant : product.variantProductUids)
        if (d.hasPriceForProduct(variant)) return true;
    return false;
}

qsizetype PricelistOpenState::variantsOfProductAddedCount(const Product &product) const {
    if (!data.isComplete()) return 0;
    const PricelistOpenData &d = data.value();
    QSet<QString> seen;
    for (const QString &variant : product.variantProductUids)
        if (d.hasPriceForProduct(variant)) seen.insert(variant);
    return seen.size();
}

bool PricelistOpenState::isAllVariantsOfProductAdded(const Product &product) const {
    QSet<QString> distinct(product.variantProductUids.cbegin(), product.variantProductUids.cend());
    return variantsOfProductAddedCount(product) == distinct.size();
}

bool PricelistOpenState::isProductAlreadyAdded(const Product &product) const {
    return hasPriceWithProduct(product) &&
           (product.variantProductUids.isEmpty() || isAllVariantsOfProductAdded(product));
}

QString PricelistOpenState::addedChipLabel(const Product &product) const {
    if (!hasPriceWithProduct(product)) return {};
    const AppLocalizations &t = AppLocalizations::current();
    if (product.variantProductUids.isEmpty()) return t.alreadyAdded();
    const QSet<QString> variants(product.variantProductUids.cbegin(), product.variantProductUids.cend());
    const qsizetype count = variantsOfProductAddedCount(product);
    if (count == variants.size()) return t.pricelistProductWithVariantsAllAddedChipLabel();
    return t.pricelistProductWithVariantsAlreadyAddedChipLabel(int(count), int(variants.size()));
}

} // namespace palvik
