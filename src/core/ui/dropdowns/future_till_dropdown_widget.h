// FutureTillDropdownWidget: the tills of a store, read once when the control is made.
#pragma once

#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/till/till.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class TillRepository;

struct FutureTillDropdownArgs {
    QString storeUid;
    std::optional<QString> selectedTillUid;
    QList<QString> excludedTillUids;
    std::function<void(const std::optional<Till> &)> onChanged;
};

class FutureTillDropdownWidget : public QWidget {
    Q_OBJECT
public:
    FutureTillDropdownWidget(TillRepository &tills, FutureTillDropdownArgs args, QWidget *parent = nullptr);
    GlobalDropDownButtonWidget<Till> *dropDown() const;

    // "Front (2)".
    static QString tillLabel(const Till &till);

private:
    GlobalFutureDropDownButtonWidget<Till, TillListResponse> *future_ = nullptr;
};

} // namespace palvik
