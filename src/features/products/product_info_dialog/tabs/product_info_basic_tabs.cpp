// The product information pages over loaded data.
#include "features/products/product_info_dialog/tabs/product_info_basic_tabs.h"

#include "core/api_number_helpers.h"
#include "core/day_boundaries.h"
#include "core/ui/global_border_when_focused_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_button_body.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/table/global_table_header_widget.h"
#include "core/ui/table/global_table_row_widget.h"
#include "features/products/product_info_dialog/product_info_cubit.h"
#include "features/products/product_package/product_package_slots_view.h"
#include "features/products/widgets/product_media_gallery_widget.h"
#include "features/products/widgets/product_properties_widget.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {

QVBoxLayout *columnOf(QWidget *w, const QMargins &margins = {}) {
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    return column;
}

QLabel *heading(const QString &text) {
    QLabel *label = productInfoText(text);
    QFont font = label->font();
    font.setWeight(QFont::Medium);
    label->setFont(font);
    return label;
}

} // namespace

ProductInfoDetailsTabView::ProductInfoDetailsTabView(ProductInfoCubit *cubit, QWidget *parent)
    : ProductInfoTabPage(cubit, {}, parent) {
    setObjectName(QStringLiteral("ProductInfoDetailsTabView"));
    const StoreProduct &product = cubit_->state().product.value();
    const AppLocalizations &t = AppLocalizations::current();
    auto *content = new QWidget;
    QVBoxLayout *column = columnOf(content, {20, 20, 20, 20});
    column->addWidget(heading(t.shortDescription()));
    column->addSpacing(8);
    QLabel *shortText = productInfoText(product.shortDescription, true);
    shortText->setObjectName(QStringLiteral("productInfoShortDescription"));
    shortText->setWordWrap(true);
    column->addWidget(shortText);
    column->addSpacing(20);
    column->addWidget(new GlobalHDividerWidget);
    column->addSpacing(20);
    column->addWidget(heading(t.description()));
    column->addSpacing(8);
    QLabel *longText = productInfoText(product.description, true);
    longText->setObjectName(QStringLiteral("productInfoDescription"));
    longText->setWordWrap(true);
    column->addWidget(longText);
    column->addStretch(1);
    columnOf(this)->addWidget(new GlobalSingleChildScrollViewWidget(content));
}

ProductInfoMediaTabWidget::ProductInfoMediaTabWidget(ProductInfoCubit *cubit, int height,
                                                     std::function<void()> onRefocusTabBar, QWidget *parent)
    : ProductInfoTabPage(cubit, std::move(onRefocusTabBar), parent) {
    setObjectName(QStringLiteral("ProductInfoMediaTabWidget"));
    setFixedHeight(height);
    QVBoxLayout *column = columnOf(this);
    const AsyncData<ProductMediaListResponse> &media = cubit_->state().media;
    const QList<ProductMedia> items = media.data ? media.data->items : QList<ProductMedia>{};
    if (items.isEmpty()) {
        column->addWidget(productInfoCentredText(AppLocalizations::current().noProductMediaFound()));
        return;
    }
    gallery_ = new ProductMediaGalleryWidget(items, false, [this] { refocusTabBar(); });
    // The frame shows while the gallery has the focus.
    column->addWidget(new GlobalBorderWhenFocusedWidget(gallery_, gallery_));
}

bool ProductInfoMediaTabWidget::enterFocus() {
    if (!gallery_) return false;
    gallery_->setFocus(Qt::OtherFocusReason);
    return true;
}

ProductInfoPropertiesTabWidget::ProductInfoPropertiesTabWidget(ProductInfoCubit *cubit, int height, QWidget *parent)
    : ProductInfoTabPage(cubit, {}, parent) {
    setObjectName(QStringLiteral("ProductInfoPropertiesTabWidget"));
    setFixedHeight(height);
    QVBoxLayout *column = columnOf(this);
    const QList<ProductProperty> properties = cubit_->state().allProductProperties();
    if (properties.isEmpty()) {
        column->addWidget(productInfoCentredText(AppLocalizations::current().noPropertiesOnProduct()));
        return;
    }
    column->addWidget(new GlobalSingleChildScrollViewWidget(new ProductPropertiesWidget(properties)));
}

ProductInfoPackageComponentsTabView::ProductInfoPackageComponentsTabView(ProductInfoCubit *cubit,
                                                                         std::function<void()> onRefocusTabBar,
                                                                         QWidget *parent)
    : ProductInfoTabPage(cubit, std::move(onRefocusTabBar), parent) {
    setObjectName(QStringLiteral("ProductInfoPackageComponentsTabView"));
    columnOf(this, {20, 20, 20, 20});
    QPointer<ProductInfoPackageComponentsTabView> self(this);
    cubit_->listen(this, [self](const ProductInfoState &previous, const ProductInfoState &now) {
        if (self && previous.packageSlots != now.packageSlots) self->rebuild();
    });
    rebuild();
}

void ProductInfoPackageComponentsTabView::rebuild() {
    delete content_;
    content_ = nullptr;
    slotsView_ = nullptr;
    const AsyncData<ProductPackageSlotListResponse> &slots = cubit_->state().packageSlots;
    QPointer<ProductInfoPackageComponentsTabView> self(this);
    QWidget *inner = nullptr;
    if (slots.isComplete()) {
        slotsView_ = new ProductPackageSlotsView(slots.value().items, false, {});
        inner = slotsView_;
    } else if (slots.isError()) {
        // Later: the retry rebuilds this page, its button included.
        auto *errorView = GlobalErrorWidget::retry(
            [self] {
                QTimer::singleShot(0, self, [self] {
                    if (self) self->cubit_->onRetryPackageSlots();
                });
            },
            AppLocalizations::current().somethingWentWrong(), slots.error);
        for (GlobalButtonBody *button : errorView->buttons()) button->setAutofocus(false);
        inner = errorView;
    } else if (slots.isInProgress()) {
        inner = new GlobalWorkingWidget;
    } else {
        inner = new QWidget;
    }
    GlobalKeyboardHandlerConfig keys;
    keys.onArrowLeftPressedDown = [self] {
        if (self) self->refocusTabBar();
        return KeyResult::handled;
    };
    content_ = new GlobalKeyboardHandlerWidget(inner, std::move(keys));
    layout()->addWidget(content_);
}

ProductPackageSlotsView *ProductInfoPackageComponentsTabView::slotsView() const { return slotsView_; }

bool ProductInfoPackageComponentsTabView::enterFocus() {
    if (slotsView_ && !slotsView_->componentRows().isEmpty()) {
        slotsView_->componentRows().first()->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (content_) {
        if (QWidget *first = content_->nextInFocusChain(); first && content_->isAncestorOf(first)) {
            first->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

QString ProductInfoSOATabView::amountText(qint64 amount) {
    const ApiNumber number = parseNumberFromApi(amount);
    if (const auto *whole = std::get_if<qint64>(&number)) return QString::number(*whole);
    return QString::number(std::get<double>(number), 'g', QLocale::FloatingPointShortest);
}

ProductInfoSOATabView::ProductInfoSOATabView(ProductInfoCubit *cubit, QWidget *parent)
    : ProductInfoTabPage(cubit, {}, parent) {
    setObjectName(QStringLiteral("ProductInfoSOATabView"));
    QVBoxLayout *column = columnOf(this);
    const AppLocalizations &t = AppLocalizations::current();
    const QList<StoreProductSOADetailsSchema> amounts = cubit_->state().product.value().storeProductDetails.soaAmounts;
    if (amounts.isEmpty()) {
        column->addWidget(productInfoCentredText(t.noSubsidiesForProductText()));
        return;
    }
    QList<QWidget *> parts;
    const Qt::Alignment centre = Qt::AlignCenter;
    parts << new GlobalTableHeaderWidget({.cells = {GlobalTableCell::ofFlex(3, productInfoTextCell(t.subsidyName())),
                                                    GlobalTableCell::ofFlex(1, productInfoTextCell(t.amount(), centre)),
                                                    GlobalTableCell::ofFlex(1, productInfoTextCell(t.fromDate(), centre)),
                                                    GlobalTableCell::ofFlex(1, productInfoTextCell(t.toDate(), centre))}});
    for (const StoreProductSOADetailsSchema &soa : amounts) {
        auto *row = new GlobalTableRowWidget(
            {.canRequestFocus = false,
             .cells = {GlobalTableCell::ofFlex(3, productInfoTextCell(soa.soaName)),
                       GlobalTableCell::ofFlex(1, productInfoTextCell(amountText(soa.amount), centre)),
                       GlobalTableCell::ofFlex(1, productInfoTextCell(DateTimeX::toUserFacedTime(std::optional(soa.fromDateTime)), centre)),
                       GlobalTableCell::ofFlex(1, productInfoTextCell(DateTimeX::toUserFacedTime(std::optional(soa.toDateTime)), centre))}});
        row->setObjectName(QStringLiteral("soaRow"));
        parts << row;
    }
    column->addWidget(productInfoScrollColumn(parts, 20));
}

} // namespace palvik
