// The printer drop-down over the device's printers and the store's.
#include "features/printer/future_printer_dropdown_widget.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "data/models/device/device_info.h"
#include "data/repository/printer_repository.h"
#include "data/repository/repositories.h"
#include "features/printer/print_action_functions.h"
#include "l10n/app_localizations.h"

#include <QLayout>
#include <QTimer>
#include <algorithm>

namespace palvik {

QList<BasicPrinter> FuturePrinterDropdownWidget::mergedPrinters(const QList<BasicPrinter> &devicePrinters,
                                                                const QList<Printer> &storePrinters,
                                                                AvailablePrintActionENUM action,
                                                                std::optional<PrinterTypeENUM> type) {
    QList<BasicPrinter> others;
    for (const Printer &p : storePrinters) {
        if (!p.supports(action) || (type && p.type != *type)) continue;
        const bool onDevice = std::any_of(devicePrinters.begin(), devicePrinters.end(),
                                          [&](const BasicPrinter &d) { return d.printerUid == p.printerUid; });
        if (!onDevice) others << p.toBasicPrinter();
    }
    std::stable_sort(others.begin(), others.end(), [](const BasicPrinter &a, const BasicPrinter &b) {
        return a.name.toLower() < b.name.toLower();
    });
    return devicePrinters + others;
}

FuturePrinterDropdownWidget::FuturePrinterDropdownWidget(const DeviceInfo &device, FuturePrinterDropdownArgs args,
                                                         QWidget *parent)
    : QWidget(parent), args_(std::move(args)), devicePrinters_(printersForAction(device, args_.action, args_.printerType)),
      storeUid_(device.storeUid()), tenantUid_(device.tenantInfo.tenantUid),
      keyed_(this, &BasicPrinter::printerUid,
             args_.selectedPrinter ? std::optional<QString>(args_.selectedPrinter->printerUid) : std::nullopt,
             [this] { return innerArgs(); }) {
    setObjectName(QStringLiteral("FuturePrinterDropdownWidget"));
    if (args_.printerRepository) {
        start(args_.printerRepository);
        return;
    }
    // Placed by then, so the screen's repository can be found.
    waiting_ = dropDownLoadingBox(false);
    layout()->addWidget(waiting_);
    QTimer::singleShot(0, this, [this] {
        // One in a shown window reads once it is shown itself: a drop-down that a rebuild
        // replaced (hid) before it was ever shown reads nothing.
        if (isVisible() || !window()->isVisible()) startWithScreensRepository();
        else startOnShow_ = true;
    });
}

void FuturePrinterDropdownWidget::startWithScreensRepository() {
    AppScope *scope = AppScope::of(this);
    start(scope ? &scope->repositories().printerRepository() : nullptr);
}

void FuturePrinterDropdownWidget::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (!startOnShow_) return;
    startOnShow_ = false;
    startWithScreensRepository();
}

void FuturePrinterDropdownWidget::start(PrinterRepository *repository) {
    if (started_) return;
    started_ = true;
    delete waiting_;
    waiting_ = nullptr;
    const bool autoChoose = devicePrinters_.size() == 1 && !args_.selectedPrinter;
    keyed_.start(load(repository, storeUid_, tenantUid_, devicePrinters_, args_.action, args_.printerType, autoChoose,
                      QPointer<FuturePrinterDropdownWidget>(this)));
}

QCoro::Task<BaseListResponse<BasicPrinter>>
FuturePrinterDropdownWidget::load(PrinterRepository *repository, QString storeUid, QString tenantUid,
                                  QList<BasicPrinter> devicePrinters, AvailablePrintActionENUM action,
                                  std::optional<PrinterTypeENUM> type, bool autoChoose,
                                  QPointer<FuturePrinterDropdownWidget> self) {
    QList<Printer> store;
    if (repository) {
        // A failed search leaves the device's own printers, which need no backend to be chosen.
        try {
            auto call = repository->searchPrintersForStore(storeUid, tenantUid);
            store = co_await std::move(call);
        } catch (...) {
            store.clear();
        }
    }
    BaseListResponse<BasicPrinter> list;
    list.items = mergedPrinters(devicePrinters, store, action, type);
    if (self) {
        self->loaded_ = true;
        QTimer::singleShot(0, self, [self] {
            if (!self) return;
            // The list's own button, by the name screens and their tests look it up by.
            if (auto *button = self->dropDown()) button->setObjectName(QStringLiteral("printerDropdown"));
            Q_EMIT self->loaded();
        });
        // The one device printer is chosen for the caller after the next frame, while still shown.
        if (autoChoose) {
            const BasicPrinter only = devicePrinters.first();
            QTimer::singleShot(0, self, [self, only] {
                if (self && self->isVisible() && self->args_.onChanged) self->args_.onChanged(only);
            });
        }
    }
    co_return list;
}

GlobalFutureDropDownArgs<BasicPrinter> FuturePrinterDropdownWidget::innerArgs() const {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalFutureDropDownArgs<BasicPrinter> a;
    a.itemLabel = [](const BasicPrinter &p) { return p.name; };
    a.label = args_.label.value_or(l10n.selectPrinterDialogTitle());
    a.searchHintText = l10n.search();
    a.isRequired = true;
    a.variant = DropdownVariant::outlined;
    auto onChanged = args_.onChanged;
    a.onChanged = [onChanged](const std::optional<BasicPrinter> &p) {
        if (p && onChanged) onChanged(*p);
    };
    return a;
}

void FuturePrinterDropdownWidget::setSelectedPrinter(const std::optional<BasicPrinter> &printer) {
    args_.selectedPrinter = printer;
    keyed_.setSelected(printer ? std::optional<QString>(printer->printerUid) : std::nullopt);
}

} // namespace palvik
