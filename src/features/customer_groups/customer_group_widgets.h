// Small views the customer group screens share: the "Already added" chip of a search row, and
// the name field with its note for a name another group has.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace palvik {

class GlobalTextFieldWidget;

// Dark blue on light blue.
QWidget *customerGroupAlreadyAddedChip();

struct CustomerGroupNameField {
    QWidget *box = nullptr;
    GlobalTextFieldWidget *field = nullptr;
    // Hidden at first.
    QLabel *sameNameNote = nullptr;
};

// Required (blanks fail), focused when shown; Enter submits.
CustomerGroupNameField customerGroupNameField(const QString &initial, std::function<void(const QString &)> onChanged,
                                              std::function<void()> onSubmitted);

} // namespace palvik
