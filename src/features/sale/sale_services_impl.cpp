// The sale services of the application.
#include "features/sale/sale_services_impl.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "features/sale/sale_cubit.h"

namespace palvik {

SaleServicesImpl::SaleServicesImpl(AppScope &scope) : scope_(scope) {}

SaleServicesImpl::~SaleServicesImpl() {
    if (SaleServices::current() == this) SaleServices::install(nullptr);
}

Cubit<SaleState> &SaleServicesImpl::saleStateHolder() { return scope_.saleCubit(); }

QCoro::Task<> SaleServicesImpl::onOrderConfirmed() { co_await scope_.saleCubit().onOrderConfirmed(); }

} // namespace palvik
