// TillServicesImpl: the till's own dialogs behind the services other areas use.
#pragma once

#include "features/till/till_services.h"

namespace palvik {

class TillServicesImpl final : public TillServices {
public:
    QCoro::Task<std::optional<bool>> openTillDialog(QWidget *from) override;
};

// The till's dialogs by name (AppViewRegistry); once at start.
void registerTillViews();

} // namespace palvik
