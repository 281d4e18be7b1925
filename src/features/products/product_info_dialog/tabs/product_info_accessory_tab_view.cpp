// The add-on page of the product information dialog.
#include "features/products/product_info_dialog/tabs/product_info_accessory_tab_view.h"

#include "core/ui/global_button_secondary.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/sale/start_unawaited.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "features/sale/ui_functions/add_product_addon_from_info.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

QString ProductInfoAccessoryTabView::emptyText(ProductLinkTypeENUM type) {
    const AppLocalizations &t = AppLocalizations::current();
    switch (type) {
    case ProductLinkTypeENUM::insurance: return t.noInsurancesFoundOnThisProductText();
    case ProductLinkTypeENUM::accessory: return t.noAccessoriesFoundOnThisProductText();
    case ProductLinkTypeENUM::sparePart: return t.noSparePartsFoundOnThisProductText();
    case ProductLinkTypeENUM::service: return t.noServicesFoundOnThisProductText();
    case ProductLinkTypeENUM::alternative: return t.noAlternativesFoundOnThisProductText();
    default: return {};
    }
}

ProductInfoAccessoryTabView::ProductInfoAccessoryTabView(ProductInfoCubit *cubit, ProductInfoAccessoryTabArgs args,
                                                         QWidget *parent)
    : ProductInfoTabPage(cubit, {}, parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("ProductInfoAccessoryTabView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (args_.count == 0) {
        column->addWidget(productInfoCentredText(emptyText(args_.linkType), args_.height));
        return;
    }
    const AppLocalizations &t = AppLocalizations::current();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QList<GlobalTableCell> headerCells{GlobalTableCell::ofFlex(20, productInfoTextCell(t.sku())),
                                       GlobalTableCell::ofFlex(50, productInfoTextCell(t.name())),
                                       GlobalTableCell::ofFlex(20, productInfoTextCell(t.price(), right))};
    if (args_.inSaleContext) headerCells << GlobalTableCell::ofFlex(23, new QWidget);
    header_ = new GlobalTableHeaderWidget({.cells = headerCells});
    QList<QWidget *> parts{header_};
    // A list that is not there (not read, or failed) gives no rows.
    const AsyncData<ProductAddonListResponse> *list = cubit_->state().addonList(args_.linkType);
    const QList<ProductAddon> addons = list && list->data ? list->data->items : QList<ProductAddon>{};
    for (const ProductAddon &addon : addons) {
        QList<GlobalTableCell> cells{
            GlobalTableCell::ofFlex(20, productInfoTextCell(addon.sku, Qt::AlignLeft | Qt::AlignVCenter, true)),
            GlobalTableCell::ofFlex(50, productInfoTextCell(addon.name)),
            GlobalTableCell::ofFlex(20, productInfoTextCell(formatAmount(double(addon.recommendedRetailPrice) / 100), right))};
        if (args_.inSaleContext) {
            QPointer<ProductInfoAccessoryTabView> self(this);
            GlobalButtonArgs button;
            button.label = t.add();
            button.icon = char32_t(0xE145); // add
            button.onPressed = [self, type = args_.linkType, parentLine = args_.parentOrderItem, uid = addon.productUid] {
                if (!self) return;
                startUnawaited(onAddProductAddonFromInfo(self, type, parentLine, uid), self);
            };
            auto *add = new GlobalButtonSecondary(std::move(button));
            add->setObjectName(QStringLiteral("productInfoAddAddon"));
            addButtons_ << add;
            auto *cell = new QWidget;
            auto *row = new QHBoxLayout(cell);
            row->setContentsMargins(8, 0, 8, 0);
            row->addWidget(add, 0, Qt::AlignRight | Qt::AlignVCenter);
            cells << GlobalTableCell::ofFlex(23, cell);
        }
        auto *row = new GlobalTableRowWidget({.canRequestFocus = false, .cells = cells});
        row->setObjectName(QStringLiteral("addonRow"));
        rows_ << row;
        parts << row;
    }
    column->addWidget(productInfoScrollColumn(parts, 20));
}

} // namespace palvik
