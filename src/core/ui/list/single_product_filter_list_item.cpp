// The product entry's row and the product information it opens.
#include "core/ui/list/single_product_filter_list_item.h"

#include "core/ui/global_image_widget.h"
#include "core/ui/kit_dialog_opener.h"
#include "l10n/app_localizations.h"

namespace palvik {

SingleProductFilterListItem::SingleProductFilterListItem(SingleProductFilterListItemArgs args,
                                                         QWidget *parent)
    : SingleValueFilterListItem(std::move(args), parent) {
    start();
}

QWidget *SingleProductFilterListItem::makeValueView() {
    const QString url = args_.selected ? args_.selected->coverImage.thumbnailUrl : QString();
    return valueView(new GlobalImageWidget(url, thumbnailSize),
                     args_.selected ? args_.selected->name : QString());
}

void SingleProductFilterListItem::openValue() {
    if (!args_.selected) return;
    KitDialogOpener::open(this, QStringLiteral("ProductInfoDialog"),
                          AppLocalizations::current().productInfo(),
                          {{QStringLiteral("productUid"), args_.selected->productUid}});
}

} // namespace palvik
