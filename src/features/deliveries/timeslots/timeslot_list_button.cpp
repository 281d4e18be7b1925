// The button that opens the time slot list.
#include "features/deliveries/timeslots/timeslot_list_button.h"

#include "features/deliveries/timeslots/timeslot_list_dialog.h"
#include "features/sale/start_unawaited.h"
#include "l10n/app_localizations.h"

#include <QPointer>

namespace palvik {

namespace {

GlobalButtonTextArgs buttonArgs(std::function<void()> onPressed) {
    GlobalButtonTextArgs args;
    args.label = AppLocalizations::current().showAvailableTimeslots();
    args.onPressed = std::move(onPressed);
    return args;
}

} // namespace

TimeslotListButton::TimeslotListButton(TimeslotListButtonArgs args, QWidget *parent)
    : GlobalButtonText(buttonArgs([this] {
                           if (args_.deliveryProviderUid.isEmpty() ||
                               args_.deliveryProviderMethodUid.isEmpty())
                               return;
                           startUnawaited(openList(), this);
                       }),
                       parent),
      args_(std::move(args)) {
    setObjectName(QStringLiteral("TimeslotListButton"));
}

QCoro::Task<> TimeslotListButton::openList() {
    QPointer<TimeslotListButton> self(this);
    const std::optional<SelectedTimeslot> chosen = co_await TimeslotListDialog::open(
        this, args_.deliveryProviderMethodUid, args_.deliveryProviderUid, args_.selectedTimeslot);
    if (!self || !chosen || !args_.onTimeslotSelected) co_return;
    std::function(args_.onTimeslotSelected)(*chosen);
}

} // namespace palvik
