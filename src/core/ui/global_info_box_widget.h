// GlobalInfoBoxWidget: a bordered box that can take the keyboard focus and acts on a click or
// Enter. Without onTap, Enter passes on to the enclosing bindings. With an action label, an
// Enter hint shows under the box while it has focus (its space is always kept).
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalKeyboardHandlerWidget;
class GlobalVisibilityWidget;

struct GlobalInfoBoxArgs {
    bool canRequestFocus = false;
    std::function<void()> onTap;
    std::optional<QString> actionLabel;
    QList<QWidget *> children;
};

class GlobalInfoBoxWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalInfoBoxWidget(GlobalInfoBoxArgs args, QWidget *parent = nullptr);
    // The focus stop and the painted box.
    QWidget *box() const;
    bool hasBoxFocus() const { return focused_; }
    // The hint under the box, or nullptr without an action label.
    GlobalVisibilityWidget *hint() const { return hint_; }
    QColor borderColor() const;

private:
    void setFocused(bool focused);

    GlobalInfoBoxArgs args_;
    GlobalKeyboardHandlerWidget *handler_;
    QWidget *frame_;
    GlobalVisibilityWidget *hint_ = nullptr;
    bool focused_ = false;
};

} // namespace palvik
