// MoreDialog.
#include "features/sale/features/more/more_dialog.h"

#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "app/device_manager.h"
#include "core/ui/wrap/global_wrap_item.h"
#include "core/ui/wrap/global_wrap_item_bodies.h"
#include "features/orders/order_services.h"
#include "features/sale/start_unawaited.h"
#include "features/sale/ui_functions/unlinked_payment.h"
#include "features/till/till_services.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {

constexpr int tileGap = 14;

MoreDialogSwitches switchesOf(QWidget *from) {
    MoreDialogSwitches switches;
    AppScope *scope = AppScope::of(from);
    if (!scope) return switches;
    try {
        const DeviceManager &device = scope->deviceManager();
        const DeviceInfo &info = device.deviceInfo();
        switches.giftcard = device.tenantHasAnyGiftcardExtension();
        switches.storeCredit = info.tenantHasStoreCreditExtension();
        switches.unlinkedPayments = info.storeInfo.appSettings.enableUnlinkedPayments;
    } catch (const std::exception &) {
        // Without device information only the tiles shown always are there.
    }
    return switches;
}

// The report dialogs belong to the till area; they open by name.
QCoro::Task<> openReport(QWidget *from, const char *name, QString title, QVariantMap args = {}) {
    co_await AppViewRegistry::instance().openDialog(from, QString::fromLatin1(name), title, std::move(args));
}

QVariantMap basisArgs(const char *basis) { return {{QStringLiteral("basis"), QString::fromLatin1(basis)}}; }

} // namespace

QString moreDialogBalanceTitle(bool giftcard, bool storeCredit) {
    const AppLocalizations &l10n = AppLocalizations::current();
    if (giftcard && storeCredit) return l10n.giftcard() + QStringLiteral(" / ") + l10n.storeCredit();
    if (giftcard) return l10n.giftcard();
    if (storeCredit) return l10n.storeCredit();
    return {};
}

MoreDialog::MoreDialog(MoreDialogSwitches switches, bool focusFirst, QWidget *parent)
    : GlobalDialog(
          [] {
              GlobalDialogArgs args;
              args.title = AppLocalizations::current().more();
              args.intrinsicWidth = true;
              args.child = new QWidget;
              return args;
          }(),
          parent) {
    setObjectName(QStringLiteral("MoreDialog"));
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(tileGap);

    using Action = std::function<QCoro::Task<>(QWidget *)>;
    const auto tile = [&](QHBoxLayout *row, const QString &title, std::optional<QString> subtitle, char32_t icon,
                          Action action) {
        GlobalWrapItemBodyFeatureArgs body;
        body.title = title;
        body.subtitle = std::move(subtitle);
        body.iconData = icon;
        GlobalWrapItemArgs args;
        args.child = new GlobalWrapItemBodyFeature(std::move(body));
        args.autofocus = focusFirst && tiles_.isEmpty();
        QPointer<MoreDialog> self(this);
        args.onTap = [self, action] {
            if (self) startUnawaited(self->runTile(action), self);
        };
        auto *item = new GlobalWrapItem(std::move(args));
        tiles_ << item;
        row->addWidget(item);
    };
    const auto newRow = [&] {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(tileGap);
        column->addLayout(row);
        return row;
    };

    QHBoxLayout *first = newRow();
    tile(first, l10n.soldNotDelivered(), std::nullopt, 0xe558,
         [](QWidget *from) { return OrderServices::get().onOpenOrderSearchSoldNotDelivered(from); });
    first->addStretch(1);

    if (switches.giftcard || switches.storeCredit || switches.unlinkedPayments) {
        QHBoxLayout *second = newRow();
        if (switches.giftcard || switches.storeCredit)
            tile(second, moreDialogBalanceTitle(switches.giftcard, switches.storeCredit), l10n.checkBalance(), 0xe8f6,
                 [](QWidget *from) {
                     return TillServices::current()->openGiftcardDialog(from, GiftcardDialogMode::unknown, {});
                 });
        if (switches.unlinkedPayments)
            tile(second, l10n.unlinkedIncomingPaymentButton(), l10n.unlinkedIncomingPaymentButtonSubtitle(), 0xe227,
                 [](QWidget *from) { return onUnlinkedPayment(from); });
        second->addStretch(1);
    }

    QHBoxLayout *third = newRow();
    tile(third, l10n.quickTotalsSales(), l10n.quickTotalsSalesDescriptionShort(), 0xe6e1, [](QWidget *from) {
        return openReport(from, "TurnoverReportDialog", AppLocalizations::current().quickTotalsSales(),
                          basisArgs("settled"));
    });
    tile(third, l10n.quickTotalsOrderIntake(), l10n.quickTotalsOrderIntakeDescriptionShort(), 0xe6e1,
         [](QWidget *from) {
             return openReport(from, "TurnoverReportDialog", AppLocalizations::current().quickTotalsOrderIntake(),
                               basisArgs("ordered"));
         });
    tile(third, l10n.warehouseHistory(), l10n.warehouseHistoryReportDescriptionShort(), 0xe889, [](QWidget *from) {
        return openReport(from, "WarehouseHistoryDialog", AppLocalizations::current().warehouseHistory());
    });
    third->addStretch(1);
}

QCoro::Task<> MoreDialog::runTile(std::function<QCoro::Task<>(QWidget *from)> action) {
    QPointer self(this);
    co_await action(this);
    if (!self) co_return;
    if (Route *r = route(); r && r->isPending()) r->dismiss();
}

QCoro::Task<> MoreDialog::open(QWidget *from, bool focusFirst) {
    co_await GlobalDialog::open<bool>(from, new MoreDialog(switchesOf(from), focusFirst),
                                      QString::fromLatin1(routeName));
}

} // namespace palvik
