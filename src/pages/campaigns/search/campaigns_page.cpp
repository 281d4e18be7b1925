// The campaigns page.
#include "pages/campaigns/search/campaigns_page.h"

#include "app/app_view_registry.h"
#include "pages/campaigns/search/campaign_search_view.h"

namespace palvik {

CampaignsPage::CampaignsPage(QWidget *parent) : AppPageWidget(new CampaignSearchView(parent), parent) {
    view_ = findChild<CampaignSearchView *>();
}

void CampaignsPage::registerView() {
    AppViewRegistry::instance().registerPage(QStringLiteral("CampaignsPage"),
                                             [](QWidget *parent) -> QWidget * { return new CampaignsPage(parent); });
}

} // namespace palvik
