// The serial number of one unit, from the sale.
#include "features/sale/ui_functions/open_product_serialnumber_input_dialog.h"

#include "core/string_x.h"
#include "core/ui/global_button_secondary.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/add_product_to_order.h"
#include "features/sale/ui_functions/open_product_search_dialog.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <memory>

namespace palvik {

namespace {

// A code of a bar code's length is offered as a product search; the dialog then closes and the
// code is kept for the search.
QCoro::Task<bool> handleSerialNumberPossiblyMistypedEanNumber(QWidget *dialog, QString text,
                                                              std::shared_ptr<std::optional<QString>> remembered) {
    const QString code = StringX::trimAll(text);
    if (!StringX::isEanNumberFormat(code)) co_return false;
    const bool search = co_await onOpenMistypedEanNumberEnteredConfirmSearchForProductInsteadDialog(
        dialog, code, AppLocalizations::current().serialnumber());
    if (!search) co_return false;
    *remembered = code;
    co_return true;
}

} // namespace

QCoro::Task<std::optional<SerialnumberInputDialogResult>>
onOpenProductSerialnumberInputDialog(QWidget *from, bool validate, QString productName, QString productUid,
                                     double quantity, QList<QString> unavailableSerialnumbers,
                                     std::optional<QString> warehouseUid) {
    QPointer<QWidget> screen(from);
    while (true) {
        auto remembered = std::make_shared<std::optional<QString>>();
        SerialnumberInputDialogArgs args;
        args.availability =
            quantity >= 0 ? SerialnumberAvailabilityType::deliver : SerialnumberAvailabilityType::receive;
        args.productName = productName;
        args.productUid = productUid;
        args.validation = validate ? SerialnumberValidation::whenNotEmpty : SerialnumberValidation::none;
        args.warehouseUid = warehouseUid;
        args.unavailableSerialnumbers = unavailableSerialnumbers;
        args.onSubmittedAndMaybeCancelSerialnumber = [remembered](QWidget *dialog, QString text) {
            return handleSerialNumberPossiblyMistypedEanNumber(dialog, std::move(text), remembered);
        };
        args.bottomBuilder = [](std::function<void(SerialnumberInputDialogResult)> closeWith) -> QWidget * {
            GlobalButtonArgs later;
            later.label = AppLocalizations::current().serialNumberInputDialogDeliverLaterButton();
            later.expandWidth = true;
            later.onPressed = [closeWith] {
                closeWith(SerialnumberInputDialogResult{.serialnumber = QString(), .reserveStock = true});
            };
            auto *button = new GlobalButtonSecondary(std::move(later));
            button->setObjectName(QStringLiteral("serialDeliverLaterButton"));
            return button;
        };
        std::optional<SerialnumberInputDialogResult> result =
            co_await ProductServices::get().openSerialnumberInputDialog(screen, std::move(args));
        if (!screen) co_return std::nullopt;
        if (!remembered->has_value()) {
            // A normally entered serial number is handed out now.
            if (result && !result->reserveStock) result->reserveStock = false;
            co_return result;
        }
        const std::optional<StoreProductSearchPick> pick = co_await onOpenProductSearchDialog(screen, **remembered);
        if (!screen) co_return std::nullopt;
        if (pick) {
            startUnawaited(onAddProductToOrder(screen, pick->filter, pick->product, 1), screen);
            co_return std::nullopt;
        }
    }
}

} // namespace palvik
