// CampaignCreateDialog: the form of a new campaign (names, stores, type with its discount type or
// price list, code, customer group and validity period) over CampaignCreateCubit. It answers the
// created campaign, and cannot be closed while the creation runs.
#pragma once

#include "core/ui/dialog/global_dialog.h"
#include "data/models/campaign/campaign.h"
#include "features/deliveries/dialog_overlay_hold.h"

#include <QPointer>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

namespace palvik {

class AppScope;
class CampaignCreateCubit;
class GlobalButtonBody;
class GlobalDateFieldWidget;
class GlobalTextFieldWidget;
class GlobalTimeFormFieldWidget;
struct CampaignCreateState;

class CampaignCreateDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit CampaignCreateDialog(AppScope &scope, QWidget *parent = nullptr);
    ~CampaignCreateDialog() override;

    // The created campaign; none when closed without creating. Throws AppException without an
    // application scope above.
    static QCoro::Task<std::optional<Campaign>> open(QWidget *from);

    CampaignCreateCubit *cubit() const { return cubit_; }
    // Null until the form shows.
    GlobalTextFieldWidget *nameField() const { return name_; }
    GlobalTextFieldWidget *displayNameField() const { return displayName_; }
    GlobalTextFieldWidget *campaignCodeField() const { return code_; }
    QWidget *storesButton() const { return storesButton_; }
    QWidget *campaignTypeDropDown() const { return type_; }
    QWidget *validityRow() const { return validity_; }
    GlobalButtonBody *createButton() const { return create_; }
    // Validates, then asks the state holder to create.
    void submit();

private:
    void onState(const CampaignCreateState &previous, const CampaignCreateState &state);
    void rebuildBody(const CampaignCreateState &state);
    QWidget *buildForm(const CampaignCreateState &state);
    void rebuildStoresButton();
    void rebuildTypeDependent();
    void rebuildCustomerGroup();
    QCoro::Task<> chooseStores();

    AppScope &scope_;
    CampaignCreateCubit *cubit_;
    DialogOverlayHold overlay_;
    QVBoxLayout *column_ = nullptr;
    QPointer<QWidget> content_;
    std::optional<int> bodyLook_;
    std::optional<int> groupsLook_;
    QPointer<GlobalTextFieldWidget> name_;
    QPointer<GlobalTextFieldWidget> displayName_;
    QPointer<GlobalTextFieldWidget> code_;
    QPointer<QWidget> storesHost_;
    QPointer<QWidget> storesButton_;
    QPointer<QWidget> type_;
    QPointer<QWidget> typeDependentHost_;
    QPointer<QWidget> customerGroupHost_;
    QPointer<QWidget> validity_;
    QPointer<GlobalButtonBody> create_;
};

} // namespace palvik
