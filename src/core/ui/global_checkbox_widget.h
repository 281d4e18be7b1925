// GlobalCheckboxWidget: a compact checkbox with a label for options inside forms and dialogs.
// It keeps no value: the owner passes the value in and gets the negation back on a click
// (box or label) or on Enter while it has the focus.
#pragma once

#include "core/ui/global_pressable.h"

#include <functional>

namespace palvik {

struct GlobalCheckboxArgs {
    std::function<void(bool)> onChanged;
    bool value = false;
    QString label;
    int labelLines = 1;
    // true: box, label, gap, on the left; false: gap, label, box, on the right.
    bool boxFirst = true;
    bool autofocus = false;
    bool disabled = false;
};

class GlobalCheckboxWidget : public GlobalPressable {
    Q_OBJECT
public:
    explicit GlobalCheckboxWidget(GlobalCheckboxArgs args, QWidget *parent = nullptr);

    bool value() const { return args_.value; }
    // The owner's new value after a change.
    void setValue(bool value);
    QString label() const { return args_.label; }
    QRect boxRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;
    QRect labelRect() const;

    GlobalCheckboxArgs args_;
};

} // namespace palvik
