// The sale's product search for a typed or scanned text, and the question whether a barcode
// typed into another field should be searched as a product instead.
#pragma once

#include "core/ui/search/type_ahead_search_services.h"

#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace palvik {

// The product its add action took, with the search's filter at that moment.
QCoro::Task<std::optional<StoreProductSearchPick>> onOpenProductSearchDialog(QWidget *from, QString text);

// True only when the user answers yes.
QCoro::Task<bool> onOpenMistypedEanNumberEnteredConfirmSearchForProductInsteadDialog(QWidget *from, QString text,
                                                                                     QString fieldName);

// True when a product was found and is being added (the add is not awaited).
QCoro::Task<bool> onMistypedEanNumberEntered(QWidget *from, QString fieldName, QString text);

} // namespace palvik
