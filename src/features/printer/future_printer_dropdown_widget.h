// FuturePrinterDropdownWidget: a drop-down of the printers for one print action (and printer
// type): the device's own first, in the device's order, then the other printers of the store by
// name. The list is read once; a new preselected printer makes a fresh drop-down from it.
#pragma once

#include "core/app_paging.h"
#include "core/ui/dropdowns/keyed_future_dropdown.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "data/models/config/printer.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

struct DeviceInfo;
class PrinterRepository;

struct FuturePrinterDropdownArgs {
    AvailablePrintActionENUM action = AvailablePrintActionENUM::receipt;
    std::optional<PrinterTypeENUM> printerType;
    std::optional<BasicPrinter> selectedPrinter;
    std::function<void(const BasicPrinter &)> onChanged;
    // The field's label; "Select printer" when none.
    std::optional<QString> label;
    // Where the store's printers are read; none: the repository of the screen the control is
    // placed in, looked up on the next turn of the event loop.
    PrinterRepository *printerRepository = nullptr;
};

class FuturePrinterDropdownWidget final : public QWidget {
    Q_OBJECT
public:
    // device: whose printers come first and whose store is searched; read once, as the control is
    // made.
    FuturePrinterDropdownWidget(const DeviceInfo &device, FuturePrinterDropdownArgs args, QWidget *parent = nullptr);

    // The drop-down once the list is there; nullptr while it is read.
    GlobalDropDownButtonWidget<BasicPrinter> *dropDown() const { return keyed_.dropDown(); }
    bool isLoaded() const { return loaded_; }
    // Makes a fresh drop-down with this printer chosen when its uid differs; never reads again.
    void setSelectedPrinter(const std::optional<BasicPrinter> &printer);

    // The device's printers, then the store's others for the action (and type) by name; a store
    // printer with a device printer's uid is left out.
    static QList<BasicPrinter> mergedPrinters(const QList<BasicPrinter> &devicePrinters,
                                              const QList<Printer> &storePrinters, AvailablePrintActionENUM action,
                                              std::optional<PrinterTypeENUM> type);

Q_SIGNALS:
    // The list is there and the drop-down shows it.
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start(PrinterRepository *repository);
    void startWithScreensRepository();
    static QCoro::Task<BaseListResponse<BasicPrinter>> load(PrinterRepository *repository, QString storeUid,
                                                            QString tenantUid, QList<BasicPrinter> devicePrinters,
                                                            AvailablePrintActionENUM action,
                                                            std::optional<PrinterTypeENUM> type,
                                                            bool autoChoose, QPointer<FuturePrinterDropdownWidget> self);
    GlobalFutureDropDownArgs<BasicPrinter> innerArgs() const;

    FuturePrinterDropdownArgs args_;
    QList<BasicPrinter> devicePrinters_;
    QString storeUid_;
    QString tenantUid_;
    bool started_ = false;
    bool startOnShow_ = false;
    bool loaded_ = false;
    QWidget *waiting_ = nullptr;
    KeyedFutureDropDown<BasicPrinter, BaseListResponse<BasicPrinter>> keyed_;
};

} // namespace palvik
