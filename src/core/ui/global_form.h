// GlobalForm: the form model of the kit's fields: validate, save and reset reach every form
// field inside a widget; AutovalidateMode says when a field checks itself without the form.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace palvik {

enum class AutovalidateMode {
    disabled,          // only when the form validates
    always,            // at creation and on every change
    onUserInteraction, // from the first change the user makes
};

// What a field of a form does for the form.
class GlobalFormField {
public:
    virtual ~GlobalFormField() = default;
    // Checks the current value and shows the error; true when valid.
    virtual bool validate() = 0;
    virtual void save() {}
    // Back to the start value, without an error shown.
    virtual void reset() = 0;
    virtual std::optional<QString> currentError() const = 0;
};

namespace GlobalForm {
// Every field inside area (in creation order); all are checked, so each shows its error.
bool validate(QWidget *area);
void save(QWidget *area);
void reset(QWidget *area);
} // namespace GlobalForm

} // namespace palvik
