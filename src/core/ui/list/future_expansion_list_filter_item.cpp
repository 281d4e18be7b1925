// The working indicator and the error view of the lists read once.
#include "core/ui/list/future_expansion_list_filter_item.h"

#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "l10n/app_localizations.h"
#include "l10n/exception_message.h"

namespace palvik {

QWidget *filterListReadProgress() { return new GlobalWorkingIndicatorWidget(50); }

QWidget *filterListReadError(std::exception_ptr error) {
    return new GlobalErrorWidget({.message = AppLocalizations::current().somethingWentWrong(),
                                  .subtitle = exceptionMessage(error),
                                  .showIcon = true});
}

} // namespace palvik
