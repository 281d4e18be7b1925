// The line edit side of the input formatters. QLineEdit reports a user edit with textEdited
// before textChanged and the moved cursor, so the value remembered last is the one before it.
#include "core/input/input_formatter_adapter.h"

#include <QLineEdit>
#include <algorithm>

namespace palvik {

InputFormatterAdapter::InputFormatterAdapter(QLineEdit *lineEdit, InputFormatter formatter)
    : QObject(lineEdit), lineEdit_(lineEdit), formatter_(std::move(formatter)) {
    last_ = current();
    connect(lineEdit, &QLineEdit::textEdited, this, [this](const QString &text) { onTextEdited(text); });
    // Caret moves and selections without a text change, and text set by the program.
    const auto remembers = [this] { remember(); };
    connect(lineEdit, &QLineEdit::cursorPositionChanged, this, remembers);
    connect(lineEdit, &QLineEdit::selectionChanged, this, remembers);
    connect(lineEdit, &QLineEdit::textChanged, this, remembers);
}

InputFormatterAdapter *InputFormatterAdapter::of(QLineEdit *lineEdit) {
    if (!lineEdit) return nullptr;
    for (QObject *child : lineEdit->children())
        if (auto *adapter = dynamic_cast<InputFormatterAdapter *>(child)) return adapter;
    return nullptr;
}

TextEditingValue InputFormatterAdapter::current() const {
    const QString text = lineEdit_->text();
    const qsizetype caret = lineEdit_->cursorPosition();
    if (!lineEdit_->hasSelectedText()) return {text, TextSelection::collapsed(caret)};
    // The caret is at one end of the selection; the base is the other end.
    const qsizetype start = lineEdit_->selectionStart();
    const qsizetype end = lineEdit_->selectionEnd();
    return {text, {caret == start ? end : start, caret}};
}

void InputFormatterAdapter::remember() {
    // Every signal of a user edit comes after textEdited, which has then already run, so what
    // is seen here is either a move of the caret or a text set by the program.
    if (lineEdit_) last_ = current();
}

void InputFormatterAdapter::onTextEdited(const QString &text) {
    if (!lineEdit_) return;
    TextEditingValue edited = current();
    edited.text = text;
    const TextEditingValue kept = formatter_(last_, edited);
    if (kept != edited) apply(kept);
    last_ = current();
}

void InputFormatterAdapter::apply(const TextEditingValue &value) {
    if (lineEdit_->text() != value.text) lineEdit_->setText(value.text);
    const qsizetype length = value.text.size();
    const auto within = [length](qsizetype offset) { return int(std::clamp<qsizetype>(offset, 0, length)); };
    if (value.selection.extentOffset < 0)
        lineEdit_->setCursorPosition(int(length));
    else if (value.selection.isCollapsed())
        lineEdit_->setCursorPosition(within(value.selection.extentOffset));
    else
        lineEdit_->setSelection(within(value.selection.baseOffset),
                                within(value.selection.extentOffset) - within(value.selection.baseOffset));
}

} // namespace palvik
