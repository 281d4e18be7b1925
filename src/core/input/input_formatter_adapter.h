// InputFormatterAdapter: runs an input formatter on a line edit for every change the user makes,
// with the text and selection from before the change, and puts back what the formatter keeps.
#pragma once

#include "core/input_formatters.h"

#include <QObject>
#include <QPointer>

class QLineEdit;

namespace palvik {

// A plain QObject child without its own meta-object: it only listens.
class InputFormatterAdapter : public QObject {
public:
    // Owned by the line edit; formats from the next edit on.
    InputFormatterAdapter(QLineEdit *lineEdit, InputFormatter formatter);

    // The adapter of a line edit, when it has one.
    static InputFormatterAdapter *of(QLineEdit *lineEdit);

private:
    void onTextEdited(const QString &text);
    void remember();
    TextEditingValue current() const;
    void apply(const TextEditingValue &value);

    QPointer<QLineEdit> lineEdit_;
    InputFormatter formatter_;
    // The value before the change that is being reported.
    TextEditingValue last_;
};

} // namespace palvik
