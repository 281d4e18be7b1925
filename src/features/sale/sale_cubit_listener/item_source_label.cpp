// The labels of the item sources.
#include "features/sale/sale_cubit_listener/item_source_label.h"

#include "l10n/app_localizations.h"

namespace palvik {

QString label(ItemSource source) {
    const AppLocalizations &l10n = AppLocalizations::current();
    switch (source) {
    case ItemSource::warehouse: return l10n.warehouse();
    case ItemSource::purchase: return l10n.orderItemDeliverySourcePurchase();
    }
    return l10n.warehouse();
}

} // namespace palvik
