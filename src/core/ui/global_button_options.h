// GlobalButtonOptions: a button that opens a list of actions in a popover beside it; the first
// entry takes the focus, Arrow Up and Down move between entries, and an entry closes the
// popover before it acts.
#pragma once

#include "core/ui/global_button_body.h"

namespace palvik {

class Route;

struct GlobalButtonOptionsArgs {
    QList<GlobalButtonOptionsItem> items;
    std::optional<QString> label;
    // The more-vertical icon when absent.
    std::optional<char32_t> icon;
    std::optional<QString> shortcutHint;
    PopoverDirection direction = PopoverDirection::bottom;
    // The primary colours instead of the light options colours.
    bool primary = false;
    bool autofocus = false;
    bool disabled = false;
};

class GlobalButtonOptions : public GlobalButtonBody {
    Q_OBJECT
public:
    explicit GlobalButtonOptions(GlobalButtonOptionsArgs args, QWidget *parent = nullptr);

    // Opens the entries left-aligned in a popover on the given side of anchor; the popover's
    // route, or nullptr without a route host above anchor.
    static Route *showOptions(QWidget *anchor, PopoverDirection direction, const QList<GlobalButtonOptionsItem> &items);
    // The same with the entries' content centred (the more button of other buttons) or not.
    static Route *showEntries(QWidget *anchor, PopoverDirection direction, const QList<GlobalButtonOptionsItem> &items,
                              bool leftAligned);

    const QList<GlobalButtonOptionsItem> &items() const { return items_; }
    // The entries the next press shows (an open popover keeps those it was opened with).
    void setItems(QList<GlobalButtonOptionsItem> items) { items_ = std::move(items); }

private:
    QList<GlobalButtonOptionsItem> items_;
    PopoverDirection direction_;
};

} // namespace palvik
