// GlobalTextFieldSearchWidget: the one-line search input of lists, pickers and menus: a search
// icon in front, a clear button behind the text while there is text (one that can take the
// focus, unlike QLineEdit's own), optional trailing content and edge exits left and right.
#pragma once

#include "core/ui/field_outline.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace palvik {

class GlobalFieldIconButton;
class GlobalTextFieldWidget;

struct GlobalTextFieldSearchArgs {
    std::optional<QString> hintText;
    bool autofocus = false;
    std::function<void(const QString &)> onChanged;
    std::function<void(const QString &)> onSubmitted;
    // The clear button exists only with this; called after the text was emptied.
    std::function<void()> onClear;
    bool leaveOnArrowLeft = false;
    std::function<void()> onArrowLeftAtStart;
    // Arrow Right at the end goes to the clear button, or leaves the field.
    bool leaveOnArrowRight = false;
    // Taken by the field; shown behind the clear button.
    QWidget *trailing = nullptr;
    bool dense = false;
    bool clearButtonSkipsTraversal = false;
    // The outline of a state the colour theme has no colour for.
    std::optional<FieldOutline> generalOutline;
};

class GlobalTextFieldSearchWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalTextFieldSearchWidget(GlobalTextFieldSearchArgs args, QWidget *parent = nullptr);

    QWidget *focusNode() const;
    QLineEdit *lineEdit() const;
    GlobalTextFieldWidget *field() const { return field_; }
    // Null while the button is not shown.
    GlobalFieldIconButton *clearButton() const;
    QString text() const;
    void setText(const QString &text);

private:
    void clear();
    void refreshClearButton();

    GlobalTextFieldSearchArgs args_;
    GlobalTextFieldWidget *field_;
    GlobalFieldIconButton *clear_ = nullptr;
};

} // namespace palvik
