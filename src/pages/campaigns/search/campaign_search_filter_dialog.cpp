// The campaign filter panel.
#include "pages/campaigns/search/campaign_search_filter_dialog.h"

#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_filter_dialog.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_date_field_widget.h"
#include "core/ui/global_date_range_field_widget.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_filter_checkbox_column_widget.h"
#include "core/ui/list/date_range_filter_list_item.h"
#include "core/ui/list/infinite_pagination_list_view_base.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"
#include "pages/campaigns/search/campaign_infinite_pagination_cubit.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

using SearchCubit = CampaignInfinitePaginationCubit;

constexpr int sectionGap = 16;
constexpr int titleGap = 8;

DateRangeFilterListItemArgs rangeArgs(QPointer<SearchCubit> cubit, const CampaignSearchFilter &f) {
    DateRangeFilterListItemArgs a;
    a.title = AppLocalizations::current().campaignSearchFilterTimePeriodValidLabel();
    a.presets = currentAndFutureDates<DateRangeIntervalTypeENUM>();
    a.selectedRange = f.validDateRange.get();
    a.onChanged = [cubit](const std::optional<DateRange> &range) {
        if (cubit) cubit->onValidDateRangeFilterChanged(range);
    };
    return a;
}

} // namespace

QCoro::Task<> CampaignSearchFilterDialog::open(QWidget *from) {
    InfinitePaginationListViewBase *list = InfinitePaginationListViewBase::of(from);
    auto *cubit = list ? dynamic_cast<SearchCubit *>(list->stateHolder()) : nullptr;
    if (!cubit) co_return;
    auto *content = new CampaignSearchFilterDialog(cubit);
    QPointer<CampaignSearchFilterDialog> guard(content);
    Route *route = GlobalFilterDialog::pushForLiveSearch(
        from, content, cubit->state().totalCount,
        [guard] {
            if (guard) guard->onResetFilter();
        },
        QStringLiteral("CampaignSearchFilterDialog"));
    if (!route) co_return;
    if (guard) guard->focusFirst();
    co_await RouteHost::awaitResult<bool>(route);
}

CampaignSearchFilterDialog::CampaignSearchFilterDialog(SearchCubit *cubit, QWidget *parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("campaignSearchFilterDialog"));
    setFocusPolicy(Qt::ClickFocus);
    const AppLocalizations &t = AppLocalizations::current();
    const CampaignSearchFilter &f = cubit->state().filter;
    QPointer<SearchCubit> c(cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    if (f.validDateRange.show()) {
        range_ = new DateRangeFilterListItem(rangeArgs(c, f));
        layout->addWidget(range_);
        layout->addSpacing(sectionGap);
        refreshers_.push_back([this, c](const CampaignSearchFilter &filter) { range_->setArgs(rangeArgs(c, filter)); });
    }
    if (f.statuses.show()) {
        for (const CampaignStatusENUM status : validValues<CampaignStatusENUM>())
            statuses_ << addBox(label(status), [status](const CampaignSearchFilter &x) { return x.statuses.hasValue(status); },
                                [c, status] {
                                    if (c) c->onToggleCampaignStatusFilter(status);
                                });
        addColumn(t.status(), statuses_);
    }
    if (f.campaignTypes.show()) {
        for (const CampaignTypeENUM type : validValues<CampaignTypeENUM>())
            types_ << addBox(label(type), [type](const CampaignSearchFilter &x) { return x.campaignTypes.hasValue(type); },
                             [c, type] {
                                 if (c) c->onToggleCampaignTypeFilter(type);
                             });
        addColumn(t.campaignType(), types_);
    }
    if (f.discountTypes.show()) {
        for (const CampaignDiscountTypeENUM type : validValues<CampaignDiscountTypeENUM>())
            discountTypes_ << addBox(label(type),
                                     [type](const CampaignSearchFilter &x) { return x.discountTypes.hasValue(type); },
                                     [c, type] {
                                         if (c) c->onToggleCampaignDiscountTypeFilter(type);
                                     });
        addColumn(t.discountType(), discountTypes_);
    }
    layout->addStretch(1);

    cubit->listen(this, [this](const SearchCubit::State &before, const SearchCubit::State &now) {
        if (before.filter != now.filter)
            for (const Refresh &r : refreshers_) r(now.filter);
        for (QWidget *w = parentWidget(); w; w = w->parentWidget())
            if (auto *panel = qobject_cast<GlobalFilterDialog *>(w)) {
                panel->setResultCount(now.totalCount);
                break;
            }
    });
}

GlobalCheckboxListTileWidget *CampaignSearchFilterDialog::addBox(const QString &text,
                                                                 std::function<bool(const CampaignSearchFilter &)> ticked,
                                                                 std::function<void()> toggle) {
    GlobalCheckboxListTileArgs args;
    args.expandTitle = true;
    args.dense = true;
    args.value = ticked(cubit_->state().filter);
    // A press always flips the criterion: the holder decides what it becomes.
    args.onChanged = [toggle](bool) { toggle(); };
    args.title = plainLabel(text);
    auto *box = new GlobalCheckboxListTileWidget(std::move(args));
    refreshers_.push_back([box, ticked](const CampaignSearchFilter &filter) { box->setValue(ticked(filter)); });
    return box;
}

void CampaignSearchFilterDialog::addColumn(const QString &title, const QList<GlobalCheckboxListTileWidget *> &boxes) {
    QList<QWidget *> children;
    for (GlobalCheckboxListTileWidget *b : boxes) children << b;
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(new GlobalFilterCheckboxColumnWidget(title, titleGap, children, this));
}

void CampaignSearchFilterDialog::focusFirst() {
    if (range_) {
        QWidget *target = range_->field()->dropDown();
        (target ? target : static_cast<QWidget *>(range_->field()))->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!statuses_.isEmpty()) {
        statuses_.first()->setFocus(Qt::OtherFocusReason);
        return;
    }
    setFocus(Qt::OtherFocusReason);
}

void CampaignSearchFilterDialog::onResetFilter() {
    if (cubit_) cubit_->onFilterReset();
    focusFirst();
}

} // namespace palvik
