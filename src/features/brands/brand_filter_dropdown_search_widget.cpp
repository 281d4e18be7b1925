// The brand panel: its boxes follow the search's matches and the filter's brands.
#include "features/brands/brand_filter_dropdown_search_widget.h"

#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_checkbox_widget.h"
#include "features/brands/brand_filter_search_cubit.h"
#include "features/products/product_filter/filter_search_panel.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

BrandFilterDropdownSearchWidget::BrandFilterDropdownSearchWidget(BrandFilterDropdownSearchArgs args, QWidget *parent)
    : QWidget(parent), args_(std::move(args)),
      cubit_(new BrandFilterSearchCubit(args_.allBrands, args_.selectedBrandUids, this)) {
    setObjectName(QStringLiteral("brandFilterDropdownSearchWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    wrap_ = new QWidget;
    new KitFlowLayout(wrap_, 8, 4);
    panel_ = new FilterSearchPanel({.title = args_.title,
                                    .searchHint = AppLocalizations::current().storeProductSearchFilterLabelTextSearchBrands(),
                                    .onToggle = [this] { cubit_->toggleExpansion(); },
                                    .onSearchTextChanged = [this](const QString &text) {
                                        cubit_->onSearchTextChanged(text);
                                    }},
                                   wrap_, args_.activeCount, cubit_->state().isExpanded, this);
    column->addWidget(panel_);
    cubit_->listen(this, [this](const auto &, const auto &) { refresh(); });
    connect(this, &QObject::destroyed, cubit_, [c = cubit_] { c->close(); });
    refresh();
}

void BrandFilterDropdownSearchWidget::setSelection(qint64 activeCount, QList<QString> selectedBrandUids) {
    args_.activeCount = activeCount;
    args_.selectedBrandUids = std::move(selectedBrandUids);
    refresh();
}

void BrandFilterDropdownSearchWidget::refresh() {
    const QList<Brand> &items = cubit_->state().filteredItems;
    if (items != shown_) {
        // The brands changed: new boxes.
        qDeleteAll(boxes_);
        boxes_.clear();
        shown_ = items;
        for (const Brand &brand : items) {
            GlobalCheckboxArgs box;
            box.label = brand.name;
            box.value = args_.selectedBrandUids.contains(brand.brandUid);
            box.onChanged = [this, brand](bool) {
                if (args_.onTap) args_.onTap(brand);
            };
            auto *w = new GlobalCheckboxWidget(std::move(box), wrap_);
            wrap_->layout()->addWidget(w);
            boxes_.append(w);
        }
    } else {
        for (qsizetype i = 0; i < boxes_.size(); ++i)
            boxes_.at(i)->setValue(args_.selectedBrandUids.contains(shown_.at(i).brandUid));
    }
    panel_->setActiveCount(args_.activeCount);
    if (panel_->isExpanded() != cubit_->state().isExpanded) panel_->setExpanded(cubit_->state().isExpanded);
    else panel_->refreshBody();
}

} // namespace palvik
