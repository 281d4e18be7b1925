// The package slots view.
#include "features/products/product_package/product_package_slots_view.h"

#include "core/ui/global_bounded_height_widget.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_action.h"
#include "features/products/product_services.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int slotGap = 36;
constexpr int addButtonWidth = 280;

QWidget *componentBody(const ProductPackageComponent &component) {
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new GlobalElidedLabel(component.product.name, 1);
    name->setObjectName(QStringLiteral("componentName"));
    auto *sku = new GlobalElidedLabel(component.product.sku, 1);
    sku->setObjectName(QStringLiteral("componentSku"));
    QFont bold = sku->font();
    bold.setBold(true);
    sku->setFont(bold);
    texts->addWidget(name);
    texts->addWidget(sku);
    row->addLayout(texts, 1);
    auto *chip = new GlobalChipWidget({.backgroundColor = QColor(0xE9ECEF),
                                       .child = GlobalChipWidget::textChild(
                                           ProductPackageSlotsView::quantityChipText(component.quantity)),
                                       .dense = true});
    chip->setObjectName(QStringLiteral("componentQuantityChip"));
    row->addWidget(chip, 0, Qt::AlignVCenter);
    return body;
}

} // namespace

QString ProductPackageSlotsView::quantityChipText(qint64 quantity) {
    const QString pieces = quantity % 100 == 0 ? QString::number(quantity / 100) : QString::number(quantity / 100.0);
    return pieces + u'x';
}

ProductPackageSlotsView::ProductPackageSlotsView(QList<ProductPackageSlot> slots, bool focusFirst,
                                                 std::function<void()> onAdd, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ProductPackageSlotsView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(slotGap);
    QPointer<ProductPackageSlotsView> self(this);
    for (qsizetype s = 0; s < slots.size(); ++s) {
        const ProductPackageSlot &slot = slots[s];
        auto *slotColumn = new QVBoxLayout;
        slotColumn->setSpacing(4);
        auto *name = new QLabel(slot.name);
        name->setTextFormat(Qt::PlainText);
        name->setObjectName(QStringLiteral("slotName"));
        QFont medium = name->font();
        medium.setWeight(QFont::Medium);
        name->setFont(medium);
        slotColumn->addWidget(new GlobalContentBoxWidget({.child = name}));
        for (qsizetype c = 0; c < slot.components.size(); ++c) {
            const ProductPackageComponent &component = slot.components[c];
            GlobalListItemArgs row;
            row.child = componentBody(component);
            row.autofocus = focusFirst && s == 0 && c == 0;
            row.actions.push_back(GlobalListItemAction::show([self, uid = component.product.productUid] {
                if (self) ProductServices::get().openProductInfoDialog(self, uid);
            }));
            auto *item = new GlobalListItem(std::move(row));
            rows_ << item;
            slotColumn->addWidget(item);
        }
        column->addLayout(slotColumn);
    }
    column->addStretch(1);
    outer->addWidget(new GlobalFittingScrollArea(content), 1);

    if (onAdd) {
        outer->addWidget(new GlobalHDividerWidget);
        outer->addSpacing(20);
        add_ = GlobalButtonPrimary::submit(std::move(onAdd), {.autofocus = true, .fixedWidth = addButtonWidth},
                                           AppLocalizations::current().add());
        add_->setObjectName(QStringLiteral("packageAddButton"));
        outer->addWidget(add_, 0, Qt::AlignHCenter);
    }
}

} // namespace palvik
