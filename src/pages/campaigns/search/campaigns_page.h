// CampaignsPage: the main menu's campaigns page, the campaign list and nothing else.
#pragma once

#include "app/app_page_widget.h"

namespace palvik {

class CampaignSearchView;

class CampaignsPage : public AppPageWidget {
    Q_OBJECT
public:
    explicit CampaignsPage(QWidget *parent = nullptr);

    CampaignSearchView *searchView() const { return view_; }

    // Registers the page by name; once at start.
    static void registerView();

private:
    CampaignSearchView *view_ = nullptr;
};

} // namespace palvik
