// GlobalTextareaDialog: asks for one free text (a note, a comment, a reference) in a one-line
// field or a five-line text area, optionally required and limited in length, and answers the
// trimmed text with whether it differs from the initial value exactly as passed in.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class GlobalButtonPrimary;
class GlobalButtonText;
class GlobalTextFieldWidget;

struct TextareaDialogResult {
    QString text;
    bool hasChanged = false;
    bool operator==(const TextareaDialogResult &) const = default;
};

struct GlobalTextareaDialogArgs {
    std::optional<QString> dialogSubtitle;
    std::optional<QString> initialValue;
    std::optional<QString> fieldLabel;
    bool singleLine = false;
    bool required = false;
    // The error of a blank required text; "The field is required." when none.
    std::optional<QString> requiredMessage;
    // The longest trimmed text accepted (with maxLengthMessage as the error).
    std::optional<int> maxLength;
    std::optional<QString> maxLengthMessage;
    std::optional<QString> confirmLabel;
};

class GlobalTextareaDialog : public GlobalDialog {
    Q_OBJECT
public:
    GlobalTextareaDialog(QString title, GlobalTextareaDialogArgs args, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<TextareaDialogResult>> open(QWidget *from, QString title,
                                                                 GlobalTextareaDialogArgs args = {});

    // The error of a text, or none when it is accepted.
    static std::optional<QString> validate(const QString &text, const GlobalTextareaDialogArgs &args);

    // Validates; when valid, closes with the trimmed text.
    void submit();
    void clear();

    GlobalTextFieldWidget *field() const { return field_; }
    GlobalButtonText *clearButton() const { return clear_; }
    GlobalButtonPrimary *submitButton() const { return submit_; }

private:
    GlobalTextareaDialogArgs textArgs_;
    GlobalTextFieldWidget *field_ = nullptr;
    GlobalButtonText *clear_ = nullptr;
    GlobalButtonPrimary *submit_ = nullptr;
};

} // namespace palvik
