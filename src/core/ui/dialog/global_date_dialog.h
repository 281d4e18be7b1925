// GlobalDateDialog: asks for one date in a small dialog around the date field; it can be
// submitted only with a date that differs from the one it opened with.
#pragma once

#include "core/date_time.h"
#include "core/ui/dialog/global_dialog.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonBody;
class GlobalDateFieldWidget;

struct GlobalDateDialogArgs {
    QString title;
    std::optional<QString> description;
    std::optional<DateTime> initialDate;
    std::optional<DateTime> firstDate;
    std::optional<DateTime> lastDate;
};

class GlobalDateDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit GlobalDateDialog(GlobalDateDialogArgs args, QWidget *parent = nullptr);

    // The chosen date (local midnight), or none when the dialog was closed otherwise.
    static QCoro::Task<std::optional<DateTime>> open(QWidget *from, GlobalDateDialogArgs args);

    GlobalDateFieldWidget *dateField() const { return field_; }
    GlobalButtonBody *submitButton() const { return submit_; }
    std::optional<DateTime> selectedDate() const { return selected_; }
    bool canSubmit() const { return selected_ && selected_ != initial_; }
    // Closes with the date when it may be submitted and the form is valid.
    void onSubmitted();

private:
    GlobalDateDialogArgs dateArgs_;
    std::optional<DateTime> initial_;
    std::optional<DateTime> selected_;
    QWidget *form_ = nullptr;
    GlobalDateFieldWidget *field_ = nullptr;
    GlobalButtonBody *submit_ = nullptr;
};

} // namespace palvik
