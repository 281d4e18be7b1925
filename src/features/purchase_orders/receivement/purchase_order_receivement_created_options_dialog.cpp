// The options after a receipt: the fully-received box, label printing, the supplier e-mail, and
// closing with or without the purchase order.
#include "features/purchase_orders/receivement/purchase_order_receivement_created_options_dialog.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_checkbox_list_tile_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_info_widget.h"
#include "core/ui/rich_text_builder.h"
#include "data/models/device/device_info.h"
#include "features/products/label_print/product_label_print_dialog.h"
#include "features/purchase_orders/purchase_order_open/cubit/purchase_order_open_cubit.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <any>
#include <memory>

namespace palvik {

namespace {

struct OptionsSession {
    QPointer<GlobalDialog> dialog;
    QPointer<PurchaseOrderOpenCubit> cubit;
    PurchaseOrder purchaseOrder;
    Receivement receivement;
    bool setAsReceived = false;
    // The status change this dialog asked for is running or failed; its completion closes it.
    bool waitingForStatus = false;
    // A dialog opened from here is open.
    bool busy = false;
};

void closeWith(const std::shared_ptr<OptionsSession> &session, bool closePurchaseOrder) {
    if (!session->dialog) return;
    if (Route *route = session->dialog->route()) route->pop(std::any(closePurchaseOrder));
}

void onCloseDialog(const std::shared_ptr<OptionsSession> &session, bool closePurchaseOrder) {
    if (!session->dialog || session->busy) return;
    if (!session->setAsReceived || !session->cubit) {
        closeWith(session, closePurchaseOrder);
        return;
    }
    // A second press while the change runs is ignored.
    if (session->cubit->state().updateStatusState.isInProgress()) return;
    session->waitingForStatus = true;
    session->cubit->onSetAsReceived(closePurchaseOrder);
}

QCoro::Task<> onOpenLabelPrintDialog(std::shared_ptr<OptionsSession> session) {
    if (!session->dialog || session->busy || !session->cubit) co_return;
    session->busy = true;
    std::optional<QList<LabelPrintProduct>> products = session->cubit->state().getLabelPrintDataFromItems();
    QWidget *from = session->dialog;
    co_await ProductLabelPrintDialog::open(from, std::move(products));
    session->busy = false;
}

QCoro::Task<> onOpenCreateEmailToSupplierDialog(std::shared_ptr<OptionsSession> session) {
    if (!session->dialog || session->busy) co_return;
    session->busy = true;
    QString email;
    if (session->cubit && session->cubit->state().supplier.data) email = session->cubit->state().supplier.data->email;
    QVariantMap values;
    values.insert(QStringLiteral("receivementUid"), session->receivement.receivementUid);
    values.insert(QStringLiteral("purchaseOrderUid"), session->purchaseOrder.purchaseOrderUid);
    values.insert(QStringLiteral("storeUid"), session->purchaseOrder.storeUid);
    values.insert(QStringLiteral("email"), email);
    QWidget *from = session->dialog;
    const QString name = QString::fromLatin1(PurchaseOrderReceivementCreatedOptionsDialog::sendReceivementToEmailDialogName);
    const QString title = AppLocalizations::current().receivementCreateEmailToSupplierLabel();
    co_await AppViewRegistry::instance().openDialog(from, name, title, std::move(values));
    session->busy = false;
}

QWidget *registeredLine() {
    const QColor green = currentColorTheme().green;
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(iconLabel(Icons::checkCircle, 24, green));
    QLabel *text = plainLabel(AppLocalizations::current().purchaseOrderReceivementRegisteredSuccessLabel(),
                              currentTextTheme().bodyMedium.withColor(green));
    text->setObjectName(QStringLiteral("receivementRegistered"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return w;
}

} // namespace

bool PurchaseOrderReceivementCreatedOptionsDialog::canSetAsReceived(const PurchaseOrder &purchaseOrder) {
    return purchaseOrder.allItemsReceived() && purchaseOrder.status != PurchaseOrderStatusENUM::received;
}

QCoro::Task<std::optional<bool>>
PurchaseOrderReceivementCreatedOptionsDialog::open(QWidget *from, PurchaseOrderOpenCubit *purchaseOrderOpenCubit,
                                                   PurchaseOrder purchaseOrder, Receivement receivement) {
    const AppLocalizations &t = AppLocalizations::current();
    AppScope *scope = AppScope::of(from);
    const bool hasLabelPrinter = (scope ? scope->deviceManager() : DeviceManager::instance()).deviceInfo().hasProductLabelPrinter();
    auto session = std::make_shared<OptionsSession>();
    session->cubit = purchaseOrderOpenCubit;
    session->purchaseOrder = std::move(purchaseOrder);
    session->receivement = std::move(receivement);
    const bool canSet = canSetAsReceived(session->purchaseOrder);
    session->setAsReceived = canSet;

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(registeredLine());
    column->addWidget(new GlobalHDividerWidget);
    if (canSet) {
        auto *box = new GlobalCheckboxListTileWidget(
            {.expandTitle = true,
             .value = true,
             .onChanged = [session](bool value) { session->setAsReceived = value; },
             .title = plainLabel(t.purchaseOrderReceivementSetAsFullyReceivedCheckboxLabel(), currentTextTheme().bodyMedium)});
        box->setObjectName(QStringLiteral("setAsFullyReceived"));
        column->addWidget(box);
    }
    auto *print = GlobalButtonSecondary::withShortcutHint(t.printLabels(), [session] { onOpenLabelPrintDialog(session); },
                                                          ShortcutsHelper::custom(Qt::Key_L, true),
                                                          {.expandWidth = true, .disabled = !hasLabelPrinter});
    print->setObjectName(QStringLiteral("printLabels"));
    column->addWidget(print);
    auto *email = GlobalButtonSecondary::withShortcutHint(t.receivementCreateEmailToSupplierLabel(),
                                                          [session] { onOpenCreateEmailToSupplierDialog(session); },
                                                          ShortcutsHelper::custom(Qt::Key_E, true), {.expandWidth = true});
    email->setObjectName(QStringLiteral("createEmailToSupplier"));
    column->addWidget(email);
    auto *close = GlobalButtonPrimary::submit([session] { onCloseDialog(session, true); },
                                              {.autofocus = true, .expandWidth = true}, t.close());
    close->setObjectName(QStringLiteral("closeReceivementOptions"));
    column->addWidget(close);
    auto *back = GlobalButtonSecondary::closeOrDismiss(t.back(), [session] { onCloseDialog(session, false); },
                                                       {.expandWidth = true});
    back->setObjectName(QStringLiteral("backReceivementOptions"));
    column->addWidget(back);

    GlobalDialogArgs args;
    args.title = QString();
    args.width = width;
    args.onClose = [session] { onCloseDialog(session, false); };
    args.child = body;
    auto *dialog = new GlobalDialog(std::move(args));
    dialog->setObjectName(QString::fromLatin1(routeName));
    session->dialog = dialog;

    KeyRouter &keys = KeyRouter::instance();
    keys.bindAction(dialog, {Qt::Key_E, Qt::ControlModifier}, [session] { onOpenCreateEmailToSupplierDialog(session); },
                    {.includeRepeats = false});
    if (hasLabelPrinter)
        keys.bindAction(dialog, {Qt::Key_L, Qt::ControlModifier}, [session] { onOpenLabelPrintDialog(session); },
                        {.includeRepeats = false});

    if (purchaseOrderOpenCubit)
        purchaseOrderOpenCubit->listen(dialog, [session](const PurchaseOrderOpenState &previous,
                                                         const PurchaseOrderOpenState &state) {
            const auto &change = state.updateStatusState;
            if (!session->waitingForStatus || previous.updateStatusState == change || !change.isComplete()) return;
            if (!change.data || change.data->status != PurchaseOrderStatusENUM::received) return;
            session->waitingForStatus = false;
            closeWith(session, change.data->closeDialog);
        });

    Route *route = GlobalDialog::push(from, dialog, QString::fromLatin1(routeName), false);
    if (!route) co_return std::nullopt;
    co_return co_await RouteHost::awaitResult<bool>(route);
}

} // namespace palvik
