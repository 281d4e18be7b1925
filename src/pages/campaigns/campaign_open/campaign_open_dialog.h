// CampaignOpenDialog: one campaign, full size: its header and facts, the actions of its status
// (selection, discount and rules, the menu of name, period, stores and deletion, activation,
// closing and deactivation) and its selection or price-list hint. Its CampaignOpenCubit lives as
// long as the dialog and is handed to the small dialogs opened from it; leaving asks first.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_options.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class CampaignOpenCubit;
class CampaignRepository;
class GlobalButtonBody;
class GlobalButtonOptions;
class KitAnimation;
class ProductGroupRepository;
class StoreRepository;
struct CampaignOpenState;

class CampaignOpenDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr int actionsFadeMs = 200;

    CampaignOpenDialog(CampaignRepository &campaigns, ProductGroupRepository &productGroups, StoreRepository &stores,
                       QString campaignUid, QWidget *parent = nullptr);
    ~CampaignOpenDialog() override;

    // Completes when the dialog closes. Throws AppException without an application scope above.
    static QCoro::Task<> open(QWidget *from, QString campaignUid);

    CampaignOpenCubit *cubit() const { return cubit_; }
    // Null while not offered.
    GlobalButtonBody *activateButton() const { return activate_; }
    GlobalButtonOptions *menuButton() const { return menu_; }
    GlobalButtonBody *closeCampaignButton() const { return close_; }
    GlobalButtonBody *changeStatusButton() const { return changeStatus_; }
    GlobalButtonBody *discountAndRulesButton() const { return rules_; }
    GlobalButtonBody *openPricelistButton() const { return openPricelist_; }
    GlobalButtonBody *deleteSelectedButton() const { return deleteSelected_; }
    QWidget *actionsRow() const { return actions_; }

    // Ctrl+Enter: the activation, only while its button is offered and enabled.
    void onActivateShortcut();
    QCoro::Task<> onActivate();
    QCoro::Task<> onDeactivate();
    QCoro::Task<> onCloseCampaign();
    QCoro::Task<> onDelete();
    QCoro::Task<> onChooseStores();
    QCoro::Task<> onDiscountAndRules();
    QCoro::Task<> onOpenPricelist();
    // The frame's close button and Escape.
    QCoro::Task<> onLeave();

private:
    void rebuildBody(const CampaignOpenState &state);
    void rebuildActions(const CampaignOpenState &state);
    void rebuildContent(const CampaignOpenState &state);
    void react(const CampaignOpenState &previous, const CampaignOpenState &state);

    CampaignOpenCubit *cubit_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> body_;
    QVBoxLayout *actionsHost_ = nullptr;
    QVBoxLayout *contentHost_ = nullptr;
    QPointer<QWidget> actions_;
    QPointer<QWidget> content_;
    QPointer<GlobalButtonBody> activate_;
    QPointer<GlobalButtonOptions> menu_;
    QPointer<GlobalButtonBody> close_;
    QPointer<GlobalButtonBody> changeStatus_;
    QPointer<GlobalButtonBody> rules_;
    QPointer<GlobalButtonBody> openPricelist_;
    QPointer<GlobalButtonBody> deleteSelected_;
    KitAnimation *fade_ = nullptr;
    std::optional<int> bodyLook_;
    std::optional<QString> actionsKey_;
    std::optional<int> contentLook_;
    bool asking_ = false;
};

} // namespace palvik
