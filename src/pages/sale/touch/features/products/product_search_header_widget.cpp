// ProductSearchHeaderWidget.
#include "pages/sale/touch/features/products/product_search_header_widget.h"

#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_text_field_search_widget.h"
#include "core/ui/list/infinite_pagination_list_view_body.h"
#include "features/products/search/store_product_search_view.h"
#include "features/products/store_product_infinite_pagination_search_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

ProductSearchHeaderWidget::ProductSearchHeaderWidget(StoreProductInfinitePaginationSearchCubit *cubit,
                                                     ProductSearchHeaderArgs args, QWidget *parent)
    : QWidget(parent), cubit_(cubit), args_(std::move(args)) {
    setObjectName(QStringLiteral("ProductSearchHeaderWidget"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);

    auto *first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(0);
    filterSlot_ = new QHBoxLayout;
    filterSlot_->setContentsMargins(0, 0, 0, 0);
    first->addLayout(filterSlot_);
    QPointer<ProductSearchHeaderWidget> self(this);
    search_ = new GlobalTextFieldSearchWidget({
        .hintText = l10n.touchModeProductSearchHintText(),
        .autofocus = true,
        .onChanged =
            [self](const QString &text) {
                if (self && self->args_.onChanged) self->args_.onChanged(text);
            },
        .onSubmitted =
            [self](const QString &text) {
                if (!self) return;
                if (self->cubit_) self->cubit_->onSearchCanceled();
                if (self->args_.onSubmit) self->args_.onSubmit(ProductSearchInput::parse(text));
            },
        .onClear =
            [self] {
                if (self && self->args_.onClear) self->args_.onClear();
            },
        .leaveOnArrowLeft = true,
        .leaveOnArrowRight = true,
    });
    search_->setObjectName(QStringLiteral("touchProductSearchField"));
    KeyRouter::instance().bind(search_, {Qt::Key_Escape}, [self] {
        if (!self || !self->cubit_) return KeyResult::ignored;
        self->cubit_->onSearchCanceled();
        return KeyResult::handled;
    });
    first->addWidget(new GlobalKeyboardTraversalWidget(
                         search_, {.handleArrowDown = true, .handleArrowUp = true}),
                     1);
    first->addSpacing(12);
    GlobalButtonArgs browse;
    browse.label = l10n.browse();
    browse.onPressed = [self] {
        if (self && self->args_.onBrowse) self->args_.onBrowse();
    };
    browse_ = new GlobalButtonSecondary(std::move(browse));
    browse_->setObjectName(QStringLiteral("touchBrowseButton"));
    first->addWidget(browse_);
    column->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(20);
    detailsSlot_ = new QHBoxLayout;
    detailsSlot_->setContentsMargins(0, 0, 0, 0);
    second->addLayout(detailsSlot_);
    exactMatch_ = new GlobalCheckboxWidget({
        .onChanged =
            [self](bool value) {
                if (!self) return;
                self->exactMatch_->setValue(value);
                if (self->args_.onAddExactMatchChanged) self->args_.onAddExactMatchChanged(value);
            },
        .value = args_.addExactMatch,
        .label = l10n.touchModeProductSearchAddExactMatch(),
    });
    exactMatch_->setObjectName(QStringLiteral("touchAddExactMatch"));
    second->addWidget(exactMatch_);
    second->addStretch(1);
    column->addLayout(second);

    if (cubit)
        cubit->listen(this, [self](const auto &, const auto &) {
            if (self) self->refresh();
        });
    refresh();
}

void ProductSearchHeaderWidget::refresh() {
    if (!cubit_) return;
    const auto &s = cubit_->state();
    // The filter button, made anew only when its look changes.
    const bool filterShown = filterIsAnyShown(s.filter);
    const std::pair<bool, qint64> look{filterShown, filterActiveCount(s.filter)};
    if (look != filterLook_) {
        filterLook_ = look;
        if (filter_) filter_->deleteLater();
        filter_ = nullptr;
        if (filterShown) {
            QPointer<ProductSearchHeaderWidget> self(this);
            QWidget *button = infinite_pagination_view::filterButton(look.second, [self] {
                if (self && self->args_.onFilter) self->args_.onFilter();
            });
            button->setObjectName(QStringLiteral("touchFilterButton"));
            filter_ = new QWidget;
            auto *box = new QHBoxLayout(filter_);
            box->setContentsMargins(0, 0, 12, 0);
            box->addWidget(button);
            filterSlot_->addWidget(filter_);
        }
    }
    const bool searching = !s.searchText.isEmpty();
    if (searching && !details_) {
        details_ = new CostPriceToggleSwitchWidget(cubit_);
        detailsSlot_->addWidget(details_);
    } else if (!searching && details_) {
        details_->hide();
        details_->deleteLater();
        details_ = nullptr;
    }
}

void ProductSearchHeaderWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(currentColorTheme().surface);
    p.drawRoundedRect(rect(), 6, 6);
}

} // namespace palvik
