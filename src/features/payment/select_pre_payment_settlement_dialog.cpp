// The choice of the pre-payment to refund.
#include "features/payment/select_pre_payment_settlement_dialog.h"

#include "core/color_theme.h"
#include "core/price.h"
#include "core/ui/global_keyboard_traversal_list_widget.h"
#include "core/ui/list/global_list_item.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

// Name above the creation time on the left, the amount on the right.
QWidget *rowBody(const Settlement &settlement) {
    const TextTheme text = currentTextTheme();
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    QLabel *name = plainLabel(settlement.settlementName, text.bodyLarge.withWeight(500));
    name->setObjectName(QStringLiteral("name"));
    left->addWidget(name);
    QLabel *created =
        plainLabel(formatDateTime(settlement.createdAt), text.bodyMedium.withColor(currentColorTheme().secondaryText));
    created->setObjectName(QStringLiteral("createdAt"));
    left->addWidget(created);
    row->addLayout(left, 1);
    QLabel *amount = plainLabel(Price::fromInt(settlement.amount).displayable(), text.bodyLarge.withWeight(600));
    amount->setObjectName(QStringLiteral("amount"));
    row->addWidget(amount, 0, Qt::AlignVCenter);
    return body;
}

// The rows answer through the dialog's route; Arrow Down and Up move between them.
GlobalDialogArgs argsFor(const QList<Settlement> &settlements, SelectPrePaymentSettlementDialog *dialog) {
    QList<QWidget *> rows;
    for (const Settlement &settlement : settlements) {
        GlobalListItemArgs row;
        row.child = rowBody(settlement);
        row.showArrow = true;
        row.autofocus = rows.isEmpty();
        row.onTap = [dialog, settlement] {
            if (Route *r = dialog->route()) r->pop(settlement);
        };
        rows << new GlobalListItem(std::move(row));
    }
    GlobalDialogArgs args;
    args.title = AppLocalizations::current().refundPrePayment();
    args.width = 600;
    args.child = new GlobalKeyboardTraversalListWidget(
        rows, {.gap = 8, .crossAxisAlignment = GlobalKeyboardTraversalListConfig::CrossAxisAlignment::stretch});
    args.child->setObjectName(QStringLiteral("PrePaymentSettlements"));
    return args;
}

} // namespace

SelectPrePaymentSettlementDialog::SelectPrePaymentSettlementDialog(const QList<Settlement> &settlements,
                                                                   QWidget *parent)
    : GlobalDialog(argsFor(settlements, this), parent) {
    rows_ = args().child->findChildren<GlobalListItem *>();
}

QCoro::Task<std::optional<Settlement>> SelectPrePaymentSettlementDialog::open(QWidget *from,
                                                                              QList<Settlement> settlements) {
    co_return co_await GlobalDialog::open<Settlement>(from, new SelectPrePaymentSettlementDialog(settlements),
                                                      QStringLiteral("SelectPrePaymentSettlementDialog"));
}

} // namespace palvik
