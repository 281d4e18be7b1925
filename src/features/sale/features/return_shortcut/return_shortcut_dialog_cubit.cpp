// ReturnShortcutDialogCubit.
#include "features/sale/features/return_shortcut/return_shortcut_dialog_cubit.h"

#include "data/repository/order_repository.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

#include <QPointer>

namespace palvik {

ReturnShortcutDialogCubit::ReturnShortcutDialogCubit(OrderRepository &orderRepository, QObject *parent)
    : Cubit<ReturnShortcutDialogState>(ReturnShortcutDialogState{}, parent), orderRepository_(orderRepository) {}

QCoro::Task<> ReturnShortcutDialogCubit::onGetOrderByOrderNumber(QString orderNumber) {
    QPointer self(this);
    emit(ReturnShortcutDialogState{AsyncData<Order, QString>::inProgress()});
    std::optional<Order> found;
    QString failure;
    try {
        found = co_await orderRepository_.getOrderByOrderNumber(orderNumber);
    } catch (...) {
        failure = exceptionMessage(std::current_exception());
        if (failure.isEmpty()) failure = AppLocalizations::current().somethingWentWrong();
    }
    if (!self) co_return;
    if (!failure.isEmpty()) emit(ReturnShortcutDialogState{AsyncData<Order, QString>::failed(failure)});
    else if (!found)
        emit(ReturnShortcutDialogState{
            AsyncData<Order, QString>::failed(AppLocalizations::current().getOrderByOrderNumberErrorText(orderNumber))});
    else emit(ReturnShortcutDialogState{AsyncData<Order, QString>::complete(std::move(*found))});
}

} // namespace palvik
