// GlobalDialogFooterWidget: the standard footer row of a dialog: an optional secondary button,
// then the main button 280 wide with the Ctrl+Enter hint unless told otherwise. The footer
// only shows the hint; the dialog binds the key where it wants it.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalButtonBody;

struct GlobalDialogFooterButtonArgs {
    QString label;
    std::function<void()> onPressed;
    bool autofocus = false;
    bool disabled = false;
    // Main button only: the primary look, else the secondary one.
    bool isPrimary = true;
    // Main button only: the Ctrl+Enter hint when none; an empty text shows no hint.
    std::optional<QString> shortcutHint;
    bool working = false;
};

class GlobalDialogFooterWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int mainButtonWidth = 280;
    explicit GlobalDialogFooterWidget(GlobalDialogFooterButtonArgs mainButton,
                                      std::optional<GlobalDialogFooterButtonArgs> secondaryButton = {},
                                      QWidget *parent = nullptr);
    GlobalButtonBody *mainButton() const { return main_; }
    GlobalButtonBody *secondaryButton() const { return secondary_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalButtonBody *main_ = nullptr;
    GlobalButtonBody *secondary_ = nullptr;
};

} // namespace palvik
