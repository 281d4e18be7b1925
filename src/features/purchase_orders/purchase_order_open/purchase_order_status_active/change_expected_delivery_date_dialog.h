// ChangeExpectedDeliveryDateDialog: the expected delivery date of one purchase order line, and
// optionally of all lines. It only collects the choice; the caller hands it on.
#pragma once

#include "core/date_time.h"
#include "core/ui/dialog/global_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalCheckboxListTileWidget;
class GlobalDateFieldWidget;

struct ChangeExpectedDeliveryDateDialogResult {
    // None when the field was emptied.
    std::optional<DateTime> date;
    bool setForAll = false;
    bool operator==(const ChangeExpectedDeliveryDateDialogResult &) const = default;
};

class ChangeExpectedDeliveryDateDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit ChangeExpectedDeliveryDateDialog(std::optional<DateTime> date, QWidget *parent = nullptr);

    // None when closed without submitting.
    static QCoro::Task<std::optional<ChangeExpectedDeliveryDateDialogResult>> open(QWidget *from,
                                                                                  std::optional<DateTime> date);

    void submit();

    GlobalDateFieldWidget *dateField() const { return date_; }
    GlobalCheckboxListTileWidget *setForAllBox() const { return setForAllBox_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    const std::optional<DateTime> &chosenDate() const { return chosen_; }

private:
    // The line's date, or now when it has none.
    std::optional<DateTime> chosen_;
    bool setForAll_ = false;
    GlobalDateFieldWidget *date_ = nullptr;
    GlobalCheckboxListTileWidget *setForAllBox_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
};

} // namespace palvik
