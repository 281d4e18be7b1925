// GlobalListItemAction: one trailing action of a list row (a button, bound with Control and its
// key while the row has the focus), with the named forms the lists share.
// GlobalListItemActionWidget: the button of one action, by the action's kind.
#pragma once

#include "core/focus/focus_node.h"
#include "core/ui/global_button_options_item.h"
#include "shortcuts.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace palvik {

class GlobalButtonBody;

struct GlobalListItemAction {
    // Without a label the action is an icon button.
    std::optional<QString> label;
    std::optional<char32_t> icon;
    // Runs the action with Control held while the row has the focus.
    std::optional<Qt::Key> shortcutKey;
    // Drawn disabled and not bound.
    bool disabled = false;
    bool destructive = false;
    std::function<void()> onPressed;
    // Object name of the button (lets a caller find it, e.g. to anchor a popover).
    std::optional<QString> key;
    std::optional<QString> tooltipMessage;
    // The button's focus node; for the first action of a row the row's own is used without it.
    FocusNode *focusNode = nullptr;
    // Given the button, what the row shows in its place.
    std::function<QWidget *(QWidget *button)> builder;
    // Non-empty: an options-menu button; onPressed is not used.
    QList<GlobalButtonOptionsItem> options;

    // The binding of the action, when it has a key.
    std::optional<ShortcutConfig> shortcut() const;

    // "View", information icon, I.
    static GlobalListItemAction show(std::function<void()> onPressed, FocusNode *focusNode = nullptr);
    // "Add", plus icon, Enter.
    static GlobalListItemAction add(std::function<void()> onPressed, bool disabled = false,
                                    std::optional<QString> tooltipMessage = {});
    // "Select", arrow in a circle, Enter.
    static GlobalListItemAction select(std::function<void()> onPressed);
    // "Open", cart with checkout arrow, Enter.
    static GlobalListItemAction open(std::function<void()> onPressed, bool disabled = false);
    // "Remove", waste bin, X, destructive.
    static GlobalListItemAction remove(std::function<void()> onPressed,
                                       std::function<QWidget *(QWidget *)> builder = {});
    // "Delete", waste bin, X, destructive.
    static GlobalListItemAction delete_(std::function<void()> onPressed,
                                        std::function<QWidget *(QWidget *)> builder = {});
    // "Edit", pencil, no key.
    static GlobalListItemAction edit(std::function<void()> onPressed, FocusNode *focusNode = nullptr);
    // "Print", printer, P.
    static GlobalListItemAction print(std::function<void()> onPressed, bool disabled = false);
    // Three dots opening the options; no label, no key.
    static GlobalListItemAction more(QList<GlobalButtonOptionsItem> options);
};

struct GlobalListItemActionWidgetArgs {
    bool destructive = false;
    bool disabled = false;
    std::optional<char32_t> icon;
    bool isPrimary = false;
    std::optional<QString> label;
    std::function<void()> onPressed;
    std::optional<QString> key;
    FocusNode *focusNode = nullptr;
    std::optional<QString> tooltipMessage;
    QList<GlobalButtonOptionsItem> options;
    // The key hint drawn on labelled buttons.
    std::optional<QString> shortcutHint;
};

// Options give an options-menu button, an icon without a label an icon button, the primary
// action a secondary button, every other an outlined one.
class GlobalListItemActionWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalListItemActionWidget(GlobalListItemActionWidgetArgs args, QWidget *parent = nullptr);
    ~GlobalListItemActionWidget() override;
    // The button of an action; focusNode stands in when the action has none of its own.
    static GlobalListItemActionWidget *of(const GlobalListItemAction &action, bool isPrimary,
                                          FocusNode *focusNode = nullptr);

    enum class Kind { options, icon, secondary, outline };
    Kind kind() const { return kind_; }
    GlobalButtonBody *button() const { return button_; }
    const GlobalListItemActionWidgetArgs &args() const { return args_; }

private:
    GlobalListItemActionWidgetArgs args_;
    Kind kind_;
    GlobalButtonBody *button_;
    QPointer<FocusNode> node_;
};

} // namespace palvik
