// The overview page of the product information dialog.
#include "features/products/product_info_dialog/tabs/product_info_overview_tab_view.h"

#include "core/price.h"
#include "core/shortcuts/global_hold_shortcut.h"
#include "core/shortcuts/global_hold_shortcut_hint.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/global_product_store_stock_info_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/store_product_campaign_info_chip.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {

namespace {

// A value, with a copy button when asked.
QWidget *valueOf(const QString &text, bool copyButton, const QString &name = {}) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    QLabel *label = productInfoText(text, true);
    // Short values stay on one line; long ones (descriptions of codes) wrap.
    label->setWordWrap(text.size() > 60);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    if (!name.isEmpty()) label->setObjectName(name);
    row->addWidget(label);
    if (copyButton) {
        auto *copy = new GlobalCopyToClipboardButton(text, true);
        if (!name.isEmpty()) copy->setObjectName(name + QStringLiteral("Copy"));
        row->addWidget(copy);
    }
    row->addStretch(1);
    return box;
}

QLabel *keyOf(const QString &text) { return productInfoText(text); }

} // namespace

QList<QString> ProductInfoOverviewTabView::orderedGtins(const QList<ProductGtin> &gtins) {
    QList<ProductGtin> ordered = gtins;
    std::stable_sort(ordered.begin(), ordered.end(), [](const ProductGtin &a, const ProductGtin &b) {
        return a.primary.value_or(false) && !b.primary.value_or(false);
    });
    QList<QString> codes;
    for (const ProductGtin &g : ordered)
        if (g.gtin && !g.gtin->isEmpty()) codes << *g.gtin;
    return codes;
}

ProductInfoOverviewTabView::ProductInfoOverviewTabView(ProductInfoCubit *cubit, QWidget *parent)
    : ProductInfoTabPage(cubit, {}, parent) {
    setObjectName(QStringLiteral("ProductInfoOverviewTabView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<ProductInfoOverviewTabView> self(this);
    new GlobalHoldShortcut(ShortcutsHelper::defined().showCostPrice,
                           [self](bool held) {
                               if (self) self->setCostShown(held);
                           },
                           this);
    const StoreProductDetails &details = cubit_->state().product.value().storeProductDetails;
    costHint_ = new GlobalHoldShortcutHint(
        ShortcutsHelper::defined().showCostPrice, AppLocalizations::current().showCost(),
        [self](bool held) {
            if (self) self->setCostShown(held);
        },
        Price::fromInt(details.costPrice).displayable(), this);
    costHint_->setObjectName(QStringLiteral("overviewShowCostHint"));
    rebuild();
}

void ProductInfoOverviewTabView::setCostShown(bool shown) {
    if (shown == costShown_) return;
    costShown_ = shown;
    rebuild();
}

void ProductInfoOverviewTabView::rebuild() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    const ProductInfoState &state = cubit_->state();
    const StoreProduct &product = state.product.value();
    const StoreProductDetails &details = product.storeProductDetails;
    const AppLocalizations &t = AppLocalizations::current();

    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    column->addWidget(
        new GlobalProductStoreStockInfoWidget(details.quantityStock, details.quantityReserved, details.quantityOrdered));
    column->addWidget(new GlobalHDividerWidget);

    QList<std::pair<QWidget *, QWidget *>> rows;
    rows.append({keyOf(t.name()), valueOf(product.name, true, QStringLiteral("overviewName"))});
    rows.append({keyOf(t.sku()), valueOf(product.sku, true, QStringLiteral("overviewSku"))});
    rows.append({keyOf(t.type()), valueOf(label(product.productType), false)});
    rows.append({keyOf(t.productGroup()), valueOf(product.productGroupPathDisplay(), false)});
    rows.append({keyOf(t.brand()), valueOf(product.brandName, false)});
    rows.append({keyOf(t.price()), valueOf(Price::fromInt(details.price).displayable(), true, QStringLiteral("overviewPrice"))});
    // The hint lives as long as the page: a press on it must see its release.
    costHint_->setParent(nullptr);
    costHint_->setHeld(costShown_);
    rows.append({keyOf(t.costPrice()), costHint_});
    for (const SupplierProduct &supplier : state.sortedSupplierProducts()) {
        QString value = supplier.supplierSku;
        if (costShown_) {
            value = Price::fromInt(supplier.purchasePrice).displayable();
            if (!supplier.supplierSku.isEmpty()) value += QStringLiteral("    · ") + supplier.supplierSku;
        }
        rows.append({keyOf(state.supplierDisplayName(supplier)), valueOf(value, false, QStringLiteral("overviewSupplier"))});
    }
    if (!details.campaignName.isEmpty())
        rows.append({keyOf(t.campaign()), new StoreProductCampaignInfoChip(product)});
    const QList<QString> gtins = orderedGtins(product.gtins);
    rows.append({keyOf(t.gtin() + QLatin1Char('/') + t.ean()),
                 valueOf(gtins.join(QStringLiteral(", ")), gtins.size() == 1, QStringLiteral("overviewGtin"))});
    rows.append({keyOf(t.externalId()), valueOf(product.externalId, !product.externalId.isEmpty(), QStringLiteral("overviewExternalId"))});
    rows.append({keyOf(t.manufacturerSku()),
                 valueOf(product.manufacturerSku, !product.manufacturerSku.isEmpty(), QStringLiteral("overviewManufacturerSku"))});
    rows.append({keyOf(t.uid().toUpper()), valueOf(product.productUid, true, QStringLiteral("overviewUid"))});
    column->addWidget(new GlobalIntrinsicKeyValuesWidget({.values = rows}));
    column->addStretch(1);
    content_ = new GlobalSingleChildScrollViewWidget(inner);
    layout()->addWidget(content_);
}

} // namespace palvik
