// The item-flow refusal: a mixed selection, or the lines that cannot have one and why.
#include "features/sale/widgets/delivery_not_allowed_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "features/sale/sale_cubit.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

QStringList DeliveryNotAllowedDialog::texts(const ItemFlowSelection &selection) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (selection.mixesSaleAndReturn()) return {l10n.selectedItemsItemFlowMixesSaleAndReturn()};
    QStringList out;
    for (const auto &[item, reason] : selection.notAllowedItems)
        out << QStringLiteral("• ") + (reason == DeliveryNotAllowedReason::freight
                                           ? l10n.selectedItemsItemFlowNotAllowedFreight(item.name)
                                           : l10n.selectedItemsItemFlowNotAllowedNotDeliverable(item.name));
    out << l10n.selectedItemsItemFlowNotAllowedHint();
    return out;
}

QCoro::Task<> DeliveryNotAllowedDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    for (const QString &text : texts(scope->saleCubit().state().selectedItemFlowSelection())) {
        auto *label = new QLabel(text);
        label->setObjectName(QStringLiteral("deliveryNotAllowedText"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    auto dialogRef = std::make_shared<QPointer<GlobalDialog>>();
    column->addSpacing(12);
    auto *close = new GlobalButtonPrimary({.label = l10n.close(),
                                           .onPressed =
                                               [dialogRef] {
                                                   if (*dialogRef && (*dialogRef)->route()) (*dialogRef)->route()->dismiss();
                                               },
                                           .autofocus = true,
                                           .expandWidth = true});
    close->setObjectName(QStringLiteral("deliveryNotAllowedClose"));
    column->addWidget(close);
    GlobalDialogArgs args;
    args.title = l10n.selectedItemsItemFlowNotAllowedTitle();
    args.width = width;
    args.child = body;
    auto *dialog = new GlobalDialog(std::move(args));
    *dialogRef = dialog;
    co_await GlobalDialog::open<bool>(from, dialog, QStringLiteral("DeliveryNotAllowedDialog"));
}

} // namespace palvik
