// GlobalWrapItem: the touch tile of wrapping grids: a fixed-size focusable button with a body,
// an optional information button in its top-right corner (Ctrl+I does the same) and an
// optional selection mark in its top-left corner. Neither corner takes focus or clicks of its
// own; Space on a selectable tile runs its tap.
#pragma once

#include "core/focus/focus_node.h"
#include "core/ui/global_pressable.h"
#include "data/models/enums/screens_enums.h"

#include <QPointer>
#include <QSize>
#include <functional>
#include <optional>

namespace palvik {

struct GlobalWrapItemArgs {
    WrapItemTypeENUM type = WrapItemTypeENUM::feature;
    // The body; taken by the tile.
    QWidget *child = nullptr;
    std::function<void()> onTap;
    // The caller's node; the tile attaches itself to it.
    FocusNode *focusNode = nullptr;
    bool autofocus = false;
    // Given: the information button and Ctrl+I run it.
    std::function<void()> onOption;
    // Given: the tile is selectable and its mark shows this value.
    std::optional<bool> selected;
    SelectionTypeENUM selectionType = SelectionTypeENUM::checkbox;
};

class GlobalWrapItem : public GlobalPressable {
    Q_OBJECT
public:
    explicit GlobalWrapItem(GlobalWrapItemArgs args, QWidget *parent = nullptr);
    ~GlobalWrapItem() override;

    // The fixed size of a tile type, by the type's position in the enumeration.
    static QSize sizeFor(WrapItemTypeENUM type);

    const GlobalWrapItemArgs &args() const { return args_; }
    bool isSelectable() const { return args_.selected.has_value(); }
    QWidget *optionButton() const { return option_; }
    QWidget *selectionMark() const { return mark_; }
    QWidget *body() const { return args_.child; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    GlobalWrapItemArgs args_;
    QWidget *option_ = nullptr;
    QWidget *mark_ = nullptr;
    QPointer<FocusNode> node_;
};

} // namespace palvik
