// The campaign list.
#include "pages/campaigns/search/campaign_search_view.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/app_exception.h"
#include "core/day_boundaries.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/list/global_list_header_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/list/global_list_item_body_column_widget.h"
#include "core/ui/list/infinite_pagination_list_view.h"
#include "data/models/enums/client_enum.h"
#include "data/repository/repositories.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/campaign_open/campaign_dialog_header_widget.h"
#include "pages/campaigns/campaign_open/campaign_open_dialog.h"
#include "pages/campaigns/create/campaign_create_dialog.h"
#include "pages/campaigns/search/campaign_columns.h"
#include "pages/campaigns/search/campaign_search_filter_dialog.h"

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

using CampaignRowData = InfinitePaginationItemBuilderData<Campaign>;

QWidget *hashChip(const QString &text, const QString &name) {
    return GlobalChipWidget::colorByNameHash(GlobalChipWidget::textChild(text), name, true);
}

QString when(const DateTime &d) { return DateTimeX::toUserFacedTime(d.toLocal(), {.includeDate = true}); }

QList<InfinitePaginationSearchColumn<Campaign>> campaignColumns() {
    const AppLocalizations &t = AppLocalizations::current();
    return {
        {t.name(), CampaignColumns::name,
         [](QWidget *, const CampaignRowData &d) { return new GlobalElidedLabel(d.item.name, 1); }},
        {t.displayName(), CampaignColumns::displayName,
         [](QWidget *, const CampaignRowData &d) { return new GlobalElidedLabel(d.item.displayName, 1); }},
        {t.status(), CampaignColumns::status,
         [](QWidget *, const CampaignRowData &d) { return campaignStatusChip(d.item.status, true); }},
        {t.campaignType(), CampaignColumns::campaignType,
         [](QWidget *, const CampaignRowData &d) { return hashChip(label(d.item.type), enumName(d.item.type)); }},
        {t.discountType(), CampaignColumns::discountType,
         [](QWidget *, const CampaignRowData &d) {
             return hashChip(label(d.item.discountType), enumName(d.item.discountType));
         }},
        {t.validFrom(), CampaignColumns::validFrom,
         [](QWidget *, const CampaignRowData &d) { return new GlobalElidedLabel(when(d.item.validFrom), 1); }},
        {t.validTo(), CampaignColumns::validTo,
         [](QWidget *, const CampaignRowData &d) { return new GlobalElidedLabel(when(d.item.validTo), 1); }},
    };
}

} // namespace

CampaignSearchView::CampaignSearchView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CampaignSearchView"));
    AppScope *scope = AppScope::of(parent);
    if (!scope) throw AppException(QStringLiteral("StateError"), QStringLiteral("No application scope above the campaigns"));
    CampaignRepository *repository = &scope->repositories().campaignRepository();
    const AppLocalizations &t = AppLocalizations::current();
    ListView::Args list;
    list.createCubit = [repository](QWidget *) { return SearchStateHolder<Cubit>::made(std::make_unique<Cubit>(*repository)); };
    list.searchData.hintText = t.campaignSearchHintLabel();
    list.searchData.onFilter = [](QWidget *context) { startUnawaited(CampaignSearchFilterDialog::open(context), context); };
    list.autofocusSearch = true;
    list.actions = [this](QWidget *context, const Cubit::State &) {
        QPointer<QWidget> ctx(context);
        auto *create = GlobalButtonPrimary::createNew(AppLocalizations::current().createNew(), [this, ctx] {
            if (ctx) startUnawaited(onOpenCreateCampaignDialog(ctx), ctx);
        });
        create->setObjectName(QStringLiteral("campaignCreateNew"));
        return QList<QWidget *>{create};
    };
    list.extraShortcuts = [this](QWidget *context) {
        QPointer<QWidget> ctx(context);
        return ShortcutBindings{ShortcutsHelper::defined().create.bind([this, ctx] {
            if (ctx) startUnawaited(onOpenCreateCampaignDialog(ctx), ctx);
        })};
    };
    list.itemData.headerBuilder = [](QWidget *, bool, std::function<void()>) {
        QList<QWidget *> cells;
        for (const auto &column : campaignColumns()) cells << column.toHeaderColumnWidget();
        GlobalListHeaderArgs header;
        header.columns = new GlobalTouchListItemBodyColumnsWidget(cells);
        auto *row = new GlobalListHeaderWidget(std::move(header));
        row->setObjectName(QStringLiteral("campaignSearchHeader"));
        return static_cast<QWidget *>(row);
    };
    list.itemData.itemBuilder = [this](QWidget *context, const CampaignRowData &data) -> QWidget * {
        QList<QWidget *> cells;
        for (const auto &column : campaignColumns()) cells << column.toBodyColumnWidget(context, data);
        QPointer<QWidget> ctx(context);
        GlobalListItemArgs row;
        row.child = new GlobalTouchListItemBodyColumnsWidget(cells);
        row.autofocus = false;
        row.onTap = [this, ctx, uid = data.item.campaignUid] {
            if (ctx) startUnawaited(onOpenCampaign(ctx, uid), ctx);
        };
        auto *item = new GlobalListItem(std::move(row));
        item->setObjectName(QStringLiteral("campaignRow"));
        item->setProperty("campaignUid", data.item.campaignUid);
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 2);
        layout->addWidget(item);
        return box;
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    list_ = new ListView(this, std::move(list));
    layout->addWidget(list_, 1);
}

CampaignSearchView::~CampaignSearchView() {
    if (QWidget *focused = QApplication::focusWidget(); focused && list_ && list_->isAncestorOf(focused))
        focused->clearFocus();
    delete list_;
}

CampaignSearchView::Cubit *CampaignSearchView::cubit() const { return list_ ? list_->cubit() : nullptr; }

InfinitePaginationListViewBase *CampaignSearchView::listView() const { return list_; }

void CampaignSearchView::refresh() {
    if (list_) list_->refreshResults();
}

QCoro::Task<> CampaignSearchView::onOpenCampaign(QWidget *context, QString campaignUid) {
    QPointer<CampaignSearchView> self(this);
    co_await CampaignOpenDialog::open(context, campaignUid);
    if (self) self->refresh();
}

QCoro::Task<> CampaignSearchView::onOpenCreateCampaignDialog(QWidget *context) {
    QPointer<CampaignSearchView> self(this);
    QPointer<QWidget> from(context);
    const std::optional<Campaign> created = co_await CampaignCreateDialog::open(context);
    if (!self) co_return;
    if (created && from) {
        const QString uid = created->campaignUid;
        co_await CampaignOpenDialog::open(from, uid);
        if (!self) co_return;
    }
    self->refresh();
}

} // namespace palvik
