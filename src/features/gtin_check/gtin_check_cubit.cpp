// The product code check's state holder.
#include "features/gtin_check/gtin_check_cubit.h"

#include "l10n/app_localizations.h"

namespace palvik {

GtinCheckCubit::GtinCheckCubit(OrderItem orderItem, QObject *parent)
    : Cubit<GtinCheckState>(GtinCheckState{}, parent), orderItem_(std::move(orderItem)) {}

void GtinCheckCubit::onCodeChanged(const QString &code) { emit(GtinCheckState{code, AsyncState<>::idle()}); }

void GtinCheckCubit::onConfirmed() {
    GtinCheckState next = state();
    next.status = orderItem_.matchesGtin(next.code)
                      ? AsyncState<>::complete()
                      : AsyncState<>::failed(AppLocalizations::current().gtinCheckMismatchError());
    emit(std::move(next));
}

} // namespace palvik
