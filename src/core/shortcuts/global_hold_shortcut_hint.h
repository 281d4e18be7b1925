// GlobalHoldShortcutHint: the hint chip of a hold shortcut, which mouse and touch users can
// hold instead of the keys; with a revealed text, the text takes the chip's place while held.
#pragma once

#include "shortcuts.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace palvik {

class GlobalShortcutHintTextWidget;

class GlobalHoldShortcutHint : public QWidget {
    Q_OBJECT
public:
    GlobalHoldShortcutHint(ShortcutConfig shortcut, const QString &description,
                           std::function<void(bool held)> onHoldChanged,
                           std::optional<QString> revealedText = std::nullopt, QWidget *parent = nullptr);

    // Whether the combination is held now (the owner passes the flag it keeps).
    void setHeld(bool held);
    bool isHeld() const { return held_; }
    GlobalShortcutHintTextWidget *chip() const { return chip_; }
    // The revealed text, when one was given.
    QLabel *revealed() const { return revealed_; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void release();

    std::function<void(bool)> onHoldChanged_;
    GlobalShortcutHintTextWidget *chip_;
    QLabel *revealed_ = nullptr;
    QStackedLayout *stack_;
    bool held_ = false;
    bool pressed_ = false;
};

} // namespace palvik
