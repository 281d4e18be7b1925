// GlobalPressable: the kit's base of every pressable control (buttons, checkboxes, choice rows
// and segments). It paints nothing itself. Enter and keypad Enter press it through the key
// router; Space does not (the application has no Space activation, so a Space that nothing
// binds goes nowhere).
#pragma once

#include <QAbstractButton>

class QFont;

namespace palvik {

// The text broken into lines of width, at most maxLines, the last one ending in an ellipsis
// when the text goes on (labels of buttons and checkboxes).
QStringList elidedLines(const QString &text, const QFont &font, int width, int maxLines);

class GlobalPressable : public QAbstractButton {
    Q_OBJECT
public:
    explicit GlobalPressable(QWidget *parent = nullptr);

    // Asks for the focus once, after the first show (after a route has placed its own focus).
    void setAutofocus(bool autofocus) { autofocus_ = autofocus; }
    bool autofocus() const { return autofocus_; }

    bool isHovered() const { return hovered_; }

protected:
    // Whether Enter presses the control now; a control may refuse (a working button) and still
    // take the key.
    virtual bool acceptsActivation() const { return true; }

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool autofocus_ = false;
    bool shownOnce_ = false;
    bool hovered_ = false;
};

} // namespace palvik
