// FutureStoreDropdownWidget: the stores of the device's organisation that the logged-in user
// may pick, read once when the control is made. A new selected store makes a fresh inner
// drop-down from the list already read.
#pragma once

#include "core/ui/dropdowns/keyed_future_dropdown.h"
#include "data/models/enums/tenant_enums.h"
#include "data/models/store/store.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class StoreRepository;
struct TeskalUser;

struct FutureStoreDropdownArgs {
    std::optional<QString> selectedStoreUid;
    std::function<void(const Store &)> onInitialStore;
    QList<StoreRoleENUM> requiredStoreRoles;
    QList<QString> excludedStoreUids;
    std::optional<QString> label;
    std::optional<QString> emptyText;
    bool isRequired = false;
    bool autofocus = false;
    DropdownVariant variant = DropdownVariant::outlined;
    std::function<void(const std::optional<Store> &)> onChanged;
};

class FutureStoreDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FutureStoreDropdownWidget(StoreRepository &stores, FutureStoreDropdownArgs args, QWidget *parent = nullptr);

    // Makes a fresh inner drop-down with this first choice when it differs; never reads again.
    void setSelectedStoreUid(const std::optional<QString> &storeUid);
    GlobalDropDownButtonWidget<Store> *dropDown() const;

    // The stores the user is shown: all for a tenant admin, without required roles or for a
    // user with any permission; else those of the user's accesses in one of the roles. A
    // display filter only: the backend checks access.
    static QList<Store> permittedStores(const QList<Store> &stores, const TeskalUser &user,
                                        const QList<StoreRoleENUM> &requiredStoreRoles);

private:
    static QCoro::Task<StoreListResponse> load(StoreRepository &stores, FutureStoreDropdownArgs args,
                                               QPointer<FutureStoreDropdownWidget> self);
    GlobalFutureDropDownArgs<Store> innerArgs() const;

    FutureStoreDropdownArgs args_;
    KeyedFutureDropDown<Store, StoreListResponse> keyed_;
};

} // namespace palvik
