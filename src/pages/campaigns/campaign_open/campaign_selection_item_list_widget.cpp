// The campaign's selection list.
#include "pages/campaigns/campaign_open/campaign_selection_item_list_widget.h"

#include "core/app_exception.h"
#include "core/color_theme.h"
#include "core/text_theme.h"
#include "core/ui/empty_layout.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/table/global_table_cell_widget.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/campaign_open/campaign_open_cubit.h"
#include "pages/campaigns/search/campaign_columns.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace palvik {

namespace {

const ListColumnConfig typeColumn = CampaignColumns::type;
const ListColumnConfig skuColumn = columnFlex(2);
const ListColumnConfig nameColumn = columnFlex(3);
const ListColumnConfig inclusionColumn = columnFlex(2);

QWidget *headerLabel(const QString &text) { return plainLabel(text, currentTextTheme().bodySmall.withWeight(600)); }

GlobalTouchListItemBodyColumnsWidget *headerColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return new GlobalTouchListItemBodyColumnsWidget({GlobalListItemBodyColumnWidget::of(typeColumn, headerLabel(t.type())),
                                                     GlobalListItemBodyColumnWidget::of(skuColumn, headerLabel(t.sku())),
                                                     GlobalListItemBodyColumnWidget::of(nameColumn, headerLabel(t.name())),
                                                     GlobalListItemBodyColumnWidget::of(inclusionColumn, headerLabel(t.inclusion()))});
}

// Only its width counts in the header.
GlobalListItemAction deleteAction(std::function<void()> onPressed) { return GlobalListItemAction::delete_(std::move(onPressed)); }

// A chip at its own size at the start of its column.
QWidget *leading(QWidget *chip) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(chip);
    row->addStretch(1);
    return box;
}

QWidget *skuCell(const CampaignSelectionItemModel &item) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (item.type == CampaignSelectionItemTypeENUM::product && item.sku && !item.sku->isEmpty()) {
        auto *text = new GlobalCellTextWidget(*item.sku, std::nullopt, 2);
        text->setObjectName(QStringLiteral("campaignSelectionSku"));
        row->addWidget(text);
        auto *copy = new GlobalCopyToClipboardButton(*item.sku, true);
        copy->setObjectName(QStringLiteral("campaignSelectionSkuCopy"));
        row->addWidget(copy);
    }
    row->addStretch(1);
    return box;
}

QWidget *rowColumns(const CampaignSelectionItemModel &item) {
    auto *type = GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(label(item.type)), enumName(item.type), true);
    type->setObjectName(QStringLiteral("campaignSelectionType"));
    auto *name = new GlobalCellTextWidget(item.name, std::nullopt, 2);
    name->setObjectName(QStringLiteral("campaignSelectionName"));
    return new GlobalTouchListItemBodyColumnsWidget({GlobalListItemBodyColumnWidget::of(typeColumn, leading(type)),
                                                     GlobalListItemBodyColumnWidget::of(skuColumn, skuCell(item)),
                                                     GlobalListItemBodyColumnWidget::of(nameColumn, name),
                                                     GlobalListItemBodyColumnWidget::of(inclusionColumn,
                                                                                        leading(campaignInclusionChip(item.inclusion)))});
}

} // namespace

QWidget *campaignInclusionChip(CampaignSelectionItemInclusionENUM inclusion) {
    const ColorTheme &theme = currentColorTheme();
    GlobalChipArgs chip;
    chip.backgroundColor = chipBackgroundColor(inclusion, theme);
    chip.foregroundColor = chipForegroundColor(inclusion, theme);
    chip.child = GlobalChipWidget::textChild(label(inclusion));
    chip.dense = true;
    return new GlobalChipWidget(std::move(chip));
}

CampaignSelectionItemListWidget::CampaignSelectionItemListWidget(QWidget *parent)
    : QWidget(parent), cubit_(findAbove<CampaignOpenCubit>(parent)) {
    if (!cubit_) throw AppException(QStringLiteral("StateError"), QStringLiteral("No campaign above the list"));
    setObjectName(QStringLiteral("campaignSelectionItemList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    headerHost_ = new QWidget;
    new QVBoxLayout(headerHost_);
    headerHost_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(headerHost_);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    rowsHost_ = new QWidget;
    auto *rows = new QVBoxLayout(rowsHost_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->setAlignment(Qt::AlignTop);
    scroll->setWidget(rowsHost_);
    column->addWidget(scroll, 1);
    rebuild();
    cubit_->listen(this, [this](const CampaignOpenState &previous, const CampaignOpenState &s) {
        const bool rowsChanged = previous.campaignData != s.campaignData ||
                                 previous.selectedCampaignSelectionItems != s.selectedCampaignSelectionItems;
        if (rowsChanged) rebuild();
    });
}

void CampaignSelectionItemListWidget::rebuild() {
    const CampaignOpenState &s = cubit_->state();
    const bool editable = s.canEditCampaignSelectionItems();
    // The focused row's place is kept across the rebuild.
    int focusedAt = -1;
    const QWidget *focus = QApplication::focusWidget();
    for (int i = 0; i < rows_.size(); ++i)
        if (focus && (rows_.at(i) == focus || rows_.at(i)->isAncestorOf(focus))) focusedAt = i;

    emptyLayout(headerHost_->layout());
    GlobalListHeaderArgs head;
    head.showSelectAll = editable;
    head.columns = headerColumns();
    if (editable) head.actions.push_back(deleteAction([] {}));
    head.allSelected = s.isAllCampaignSelectionItemsSelected();
    QPointer<CampaignOpenCubit> c = cubit_;
    head.onSelectAllToggle = [c] {
        if (c) c->onSelectionItemSelectionAllToggled();
    };
    header_ = new GlobalListHeaderWidget(std::move(head));
    header_->setObjectName(QStringLiteral("campaignSelectionHeader"));
    headerHost_->layout()->addWidget(header_);

    emptyLayout(rowsHost_->layout());
    rows_.clear();
    for (const CampaignSelectionItemModel &item : s.campaignSelectionItems()) {
        GlobalListItemArgs a;
        a.child = rowColumns(item);
        // Pressing a row does nothing; it still takes the focus, for its delete key.
        a.onTap = [] {};
        a.selectable = editable;
        a.selected = s.isCampaignSelectionItemSelected(item);
        a.onSelectionToggle = [c, item] {
            if (c) c->onSelectionItemSelectionToggled(item);
        };
        if (editable)
            a.actions.push_back(deleteAction([c, item] {
                if (c) c->onDeleteItemFromIncludedSelection(item);
            }));
        auto *row = new GlobalListItem(std::move(a));
        row->setObjectName(QStringLiteral("campaignSelectionRow"));
        row->setProperty("itemUid", item.uid);
        rowsHost_->layout()->addWidget(row);
        rows_ << row;
    }
    if (focusedAt >= 0 && !rows_.isEmpty()) rows_.at(std::min<int>(focusedAt, rows_.size() - 1))->setFocus();
}

} // namespace palvik
