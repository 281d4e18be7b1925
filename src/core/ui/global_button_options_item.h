// GlobalButtonOptionsItem: one entry of an options list (label, action, look) with its common
// kinds; MoreOptions: the entries of a button's small more button and the side they open on.
#pragma once

#include "core/service_type_icons.h"
#include "core/ui/global_popover.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace palvik {

struct GlobalButtonOptionsItem {
    QString label;
    std::function<void()> onPressed;
    bool destructive = false;
    bool disabled = false;
    std::optional<char32_t> icon;

    // Named after the catalogue's delete label; C++ keeps delete for itself.
    static GlobalButtonOptionsItem delete_(std::function<void()> onPressed, bool disabled = false);
    static GlobalButtonOptionsItem edit(QString label, std::function<void()> onPressed, bool disabled = false);
    static GlobalButtonOptionsItem scan(std::function<void()> onPressed);
    static GlobalButtonOptionsItem search(std::function<void()> onPressed);
};

struct MoreOptions {
    QList<GlobalButtonOptionsItem> options;
    PopoverDirection direction = PopoverDirection::top;
};

} // namespace palvik
