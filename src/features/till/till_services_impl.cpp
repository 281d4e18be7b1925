// The till's services.
#include "features/till/till_services_impl.h"

#include "app/app_view_registry.h"
#include "features/till/open_till/open_till_dialog.h"

namespace palvik {

QCoro::Task<std::optional<bool>> TillServicesImpl::openTillDialog(QWidget *from) {
    co_return co_await OpenTillDialog::open(from);
}

void registerTillViews() {
    AppViewRegistry::instance().registerDialog(QStringLiteral("OpenTillDialog"),
                                               [](QWidget *from, QVariantMap) -> QCoro::Task<> {
        co_await OpenTillDialog::open(from);
    });
}

} // namespace palvik
