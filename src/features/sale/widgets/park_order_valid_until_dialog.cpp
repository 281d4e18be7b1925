// The park-until question: a date field that refuses past days, and what the date means.
#include "features/sale/widgets/park_order_valid_until_dialog.h"

#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "app/device_manager.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/time_source.h"
#include "core/ui/dialog/global_confirm_dialog.h"
#include "core/ui/global_date_field_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

DateTime ParkOrderValidUntilDialog::startDate(const std::optional<DateTime> &orderValidUntil, qint64 lifespanDays) {
    if (orderValidUntil) return *orderValidUntil;
    constexpr qint64 dayUs = 24LL * 3600 * 1000 * 1000;
    return endOfDateUtc(TimeSource::current().now().addMicroseconds(lifespanDays * dayUs));
}

QCoro::Task<> ParkOrderValidUntilDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope || !scope->saleCubit().state().order.data) co_return;
    QPointer<SaleCubit> sale(&scope->saleCubit());
    const AppLocalizations &l10n = AppLocalizations::current();
    auto date = std::make_shared<DateTime>(
        startDate(sale->state().order.data->validUntil,
                  scope->deviceManager().deviceInfo().tenantInfo.appSettings.defaultParkedOrderLifespanDays));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *info = new QLabel;
    info->setObjectName(QStringLiteral("orderParkValidUntilText"));
    info->setTextFormat(Qt::PlainText);
    info->setWordWrap(true);
    info->setMaximumHeight(info->fontMetrics().lineSpacing() * 3 + info->fontMetrics().descent());
    const auto describe = [info, date] {
        info->setText(AppLocalizations::current().orderParkValidUntil(DateTimeX::toUserFacedTime(*date, true)));
    };
    GlobalDateFieldArgs field;
    field.label = l10n.validToDate();
    field.initialDate = *date;
    field.firstDate = localMidnight(calendarDate(TimeSource::current().now()));
    field.showCalendarButton = true;
    field.onChanged = [date, describe](const std::optional<DateTime> &chosen) {
        // A day before today is refused; the field shows why.
        if (!chosen || dateIsBeforeToday(*chosen)) return;
        *date = endOfDateUtc(*chosen);
        describe();
    };
    auto *dateField = new GlobalDateFieldWidget(std::move(field));
    dateField->setObjectName(QStringLiteral("parkOrderValidUntilField"));
    column->addWidget(dateField);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *icon = new QLabel(iconText(Icons::infoOutline));
    icon->setFont(iconFont(20));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(info, 1);
    column->addLayout(row);
    describe();

    GlobalConfirmDialogOpenArgs args;
    args.bodyContent = body;
    args.width = width;
    const std::optional<bool> confirmed = co_await GlobalConfirmDialog::open(from, GlobalConfirmDialogType::parkOrder, args);
    if (!confirmed || !*confirmed || !sale) co_return;
    startUnawaited(sale->onOrderParked(*date));
}

} // namespace palvik
