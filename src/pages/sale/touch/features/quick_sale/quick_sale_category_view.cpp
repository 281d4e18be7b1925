// QuickSaleCategoryView and QuickSaleCategoryListWidget.
#include "pages/sale/touch/features/quick_sale/quick_sale_category_view.h"

#include "core/ui/global_breadcrumbs_widget.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "l10n/app_localizations.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_category_cubit.h"
#include "pages/sale/touch/features/quick_sale/quick_sale_tiles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr char32_t arrowBack = 0xE5C4;

QLabel *centredText(const QString &text, const char *name) {
    auto *label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

QuickSaleCategoryListWidget::QuickSaleCategoryListWidget(const Category &category, QuickSaleCategoryCubit *cubit,
                                                         QWidget *from, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("QuickSaleCategoryListWidget"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<QuickSaleCategoryCubit> c(cubit);
    if (!category.parentUid.isEmpty()) {
        auto *header = new QHBoxLayout;
        header->setContentsMargins(0, 0, 0, 0);
        header->setSpacing(0);
        GlobalButtonArgs args;
        args.label = l10n.back();
        args.icon = arrowBack;
        args.onPressed = [c] {
            if (c) c->onGoBack();
        };
        back_ = new GlobalButtonSecondary(std::move(args));
        back_->setObjectName(QStringLiteral("quickSaleBack"));
        header->addWidget(back_);
        header->addSpacing(20);
        auto *name = new QLabel(category.name);
        name->setObjectName(QStringLiteral("quickSaleCategoryName"));
        name->setTextFormat(Qt::PlainText);
        header->addWidget(name, 1);
        column->addLayout(header);
        column->addSpacing(16);
    }
    if (category.categories.isEmpty() && category.products.isEmpty()) {
        column->addSpacing(12);
        empty_ = centredText(l10n.noProducts(), "quickSaleNoProducts");
        column->addWidget(empty_);
        column->addStretch(1);
        return;
    }
    TouchTileGrid grid = makeTouchTileGrid();
    for (const QuickSaleItem &item : QuickSaleCategoryCubit::itemsOf(category)) {
        GlobalWrapItem *tile = nullptr;
        if (const auto *child = std::get_if<ChildCategory>(&item)) {
            GlobalWrapItemArgs args;
            args.type = WrapItemTypeENUM::quickSale;
            args.child = new GlobalWrapItemBodyQuickSaleCategory(*child);
            args.onTap = [c, child = *child] {
                if (c) c->onCategorySelected(child);
            };
            tile = new GlobalWrapItem(std::move(args));
            tile->setObjectName(QStringLiteral("quickSaleCategoryTile"));
            tile->setProperty("categoryUid", child->categoryUid);
        } else {
            tile = quickSaleProductTile(from, std::get<StoreProduct>(item));
        }
        grid.tiles->addWidget(tile);
        tiles_ << tile;
    }
    grid.column->addSpacing(12);
    grid.column->addStretch(1);
    column->addWidget(grid.scroll, 1);
}

QuickSaleCategoryView::QuickSaleCategoryView(QuickSaleCategoryCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("QuickSaleCategoryView"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    if (cubit) cubit->listen(this, [this](const QuickSaleCategoryState &, const QuickSaleCategoryState &) { rebuild(); });
    rebuild();
}

void QuickSaleCategoryView::rebuild() {
    if (shown_) {
        shown_->hide();
        shown_->deleteLater();
    }
    const AppLocalizations &l10n = AppLocalizations::current();
    QWidget *next = nullptr;
    if (!cubit_ || cubit_->rootCategoryUid().isEmpty()) {
        next = centredText(l10n.quickSaleViewErrorQuickSaleCategoryMissingOnStore(), "quickSaleCategoryMissing");
    } else {
        const AsyncData<Category> &category = cubit_->state().category;
        switch (category.status) {
        case AsyncStatus::idle:
        case AsyncStatus::inProgress:
            next = new GlobalWorkingIndicatorWidget(50);
            break;
        case AsyncStatus::error: {
            QPointer<QuickSaleCategoryCubit> c = cubit_;
            next = GlobalErrorWidget::retry(
                [c] {
                    if (c) c->onInit();
                },
                l10n.touchQuickSaleCategoryViewError(), category.error);
            break;
        }
        case AsyncStatus::complete:
            next = new QuickSaleCategoryListWidget(category.value(), cubit_, this);
            break;
        }
    }
    shown_ = next;
    layout_->addWidget(next, 1);
}

} // namespace palvik
