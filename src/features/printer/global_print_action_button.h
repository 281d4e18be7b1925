// GlobalPrintActionButton: a print button for one print action: pressing picks the device's
// printer for it (the only one at once, a choice of several), its menu (when asked for) offers
// every printer of the store, and the chosen printer's uid goes to onPrint. Disabled when asked
// or when no printer of the device supports the action.
#pragma once

#include "core/ui/global_button_body.h"
#include "data/models/config/printer.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

struct DeviceInfo;

// The kit button the print button is drawn as.
enum class GlobalPrintActionButtonStyle { primary, secondary, outline };

struct GlobalPrintActionButtonArgs {
    AvailablePrintActionENUM action = AvailablePrintActionENUM::receipt;
    QString label;
    // Only printers of this type are chosen automatically or offered from the device's.
    std::optional<PrinterTypeENUM> printerType;
    std::function<void(const QString &printerUid)> onPrint;
    std::optional<char32_t> icon;
    bool disabled = false;
    bool leftAligned = false;
    bool expandWidth = false;
    bool working = false;
    std::optional<int> fixedWidth;
    std::optional<QString> shortcutLabel;
    GlobalPrintActionButtonStyle style = GlobalPrintActionButtonStyle::secondary;
    // Offers "Choose another printer" (the store's printers) while the button is enabled.
    bool moreOptions = false;
    // Awaited after onPrint when given: the press waits for it.
    std::function<QCoro::Task<>(const QString &printerUid)> onPrintAsync;
};

class GlobalPrintActionButton final : public GlobalButtonBody {
    Q_OBJECT
public:
    // device: whose printers count; read once, as the button is built.
    GlobalPrintActionButton(const DeviceInfo &device, GlobalPrintActionButtonArgs args, QWidget *parent = nullptr);

    // The device's printers for the action (and type), as the button was built.
    const QList<BasicPrinter> &printers() const { return printers_; }
    GlobalPrintActionButtonStyle style() const { return style_; }
    bool offersMoreOptions() const { return args().moreOptions.has_value(); }

    // The press: the printer of onSelectPrinterForAction, then onPrint.
    QCoro::Task<> onPressed();
    // The menu entry: the choice among the store's printers for the action.
    QCoro::Task<> onChooseAnotherPrinter();

private:
    static GlobalButtonArgs buttonArgs(GlobalPrintActionButton *self, const GlobalPrintActionButtonArgs &args,
                                       bool noPrinter);
    QCoro::Task<> print(QString printerUid);

    AvailablePrintActionENUM action_;
    std::optional<PrinterTypeENUM> printerType_;
    GlobalPrintActionButtonStyle style_;
    std::function<void(const QString &)> onPrint_;
    std::function<QCoro::Task<>(const QString &)> onPrintAsync_;
    QList<BasicPrinter> printers_;
};

} // namespace palvik
