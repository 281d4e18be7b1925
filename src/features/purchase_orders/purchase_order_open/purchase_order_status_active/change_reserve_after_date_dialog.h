// ChangeReserveAfterDateDialog: the date after which customer orders may reserve the goods of a
// purchase order. It only collects the date; the caller stores it.
#pragma once

#include "core/date_time.h"
#include "core/ui/dialog/global_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalDateFieldWidget;

class ChangeReserveAfterDateDialog : public GlobalDialog {
    Q_OBJECT
public:
    static constexpr const char *routeName = "ChangeReserveAfterDateDialog";

    explicit ChangeReserveAfterDateDialog(std::optional<DateTime> reserveAfter, QWidget *parent = nullptr);

    // The chosen date; none when closed without confirming.
    static QCoro::Task<std::optional<DateTime>> open(QWidget *from, std::optional<DateTime> reserveAfter);

    // Validates the field and closes with the selected date.
    void submit();

    GlobalDateFieldWidget *dateField() const { return date_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    const DateTime &selectedDate() const { return selected_; }

private:
    // The given date, else now; a typed date replaces it (without time of day).
    DateTime selected_;
    GlobalDateFieldWidget *date_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
};

} // namespace palvik
