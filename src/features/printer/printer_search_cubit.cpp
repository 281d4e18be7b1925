// The printer selection dialog's state holder.
#include "features/printer/printer_search_cubit.h"

#include "core/app_exception.h"
#include "data/repository/printer_repository.h"
#include "l10n/exception_message.h"

#include <QPointer>
#include <algorithm>

namespace palvik {

PrinterSearchState PrinterSearchState::copyWith(AsyncData<QList<BasicPrinter>> storePrinters) const {
    PrinterSearchState next = *this;
    next.storePrinters = std::move(storePrinters);
    return next;
}

QList<BasicPrinter> PrinterSearchState::allPrinters() const {
    QList<BasicPrinter> out = useStorePrinters ? storePrinters.data.value_or(QList<BasicPrinter>()) : printers;
    std::stable_sort(out.begin(), out.end(), [](const BasicPrinter &a, const BasicPrinter &b) {
        return a.name.toLower() < b.name.toLower();
    });
    return out;
}

QList<BasicPrinter> storePrintersForAction(const QList<Printer> &printers, AvailablePrintActionENUM action) {
    QList<BasicPrinter> out;
    for (const Printer &p : printers)
        if (p.supports(action)) out << p.toBasicPrinter();
    return out;
}

PrinterSearchCubit::PrinterSearchCubit(PrinterRepository *printerRepository, QString storeUid, QString tenantUid,
                                       AvailablePrintActionENUM printAction, QList<BasicPrinter> printers,
                                       bool useStorePrinters, QObject *parent)
    : Cubit<PrinterSearchState>(PrinterSearchState{printAction, std::move(printers), useStorePrinters, {}}, parent),
      printerRepository_(printerRepository), storeUid_(std::move(storeUid)), tenantUid_(std::move(tenantUid)) {
    init_ = onInit();
}

QCoro::Task<> PrinterSearchCubit::onInit() {
    if (!state().useStorePrinters) {
        emit(state().copyWith(AsyncData<QList<BasicPrinter>>::complete({})));
        co_return;
    }
    if (state().storePrinters.isInProgress()) co_return;
    QPointer self(this);
    emit(state().copyWith(AsyncData<QList<BasicPrinter>>::inProgress()));
    const AvailablePrintActionENUM action = state().printAction;
    QList<BasicPrinter> found;
    std::optional<QString> failure;
    try {
        if (!printerRepository_) throw AppException(QStringLiteral("PrinterRepository"), QString());
        auto call = printerRepository_->searchPrintersForStore(storeUid_, tenantUid_);
        const QList<Printer> printers = co_await std::move(call);
        found = storePrintersForAction(printers, action);
    } catch (...) {
        failure = exceptionMessage(std::current_exception());
    }
    // Closed with its dialog: the answer changes nothing.
    if (!self || isClosed()) co_return;
    if (failure) emit(state().copyWith(AsyncData<QList<BasicPrinter>>::failed(*failure)));
    else emit(state().copyWith(AsyncData<QList<BasicPrinter>>::complete(std::move(found))));
}

} // namespace palvik
