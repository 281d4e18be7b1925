// GlobalCustomListTileWidget: a clickable, focusable framed box around any content, with an
// outline in the primary colour while it has the focus.
#pragma once

#include "core/ui/global_outlined_pressable.h"

#include <QColor>
#include <functional>
#include <optional>

namespace palvik {

struct GlobalCustomListTileArgs {
    std::function<void()> onTap;
    // The theme's surface colour when none.
    std::optional<QColor> backgroundColor;
    // The tile takes it.
    QWidget *content = nullptr;
};

class GlobalCustomListTileWidget : public GlobalOutlinedPressable {
    Q_OBJECT
public:
    explicit GlobalCustomListTileWidget(GlobalCustomListTileArgs args, QWidget *parent = nullptr);

    QColor outlineColor() const;
    QWidget *content() const { return args_.content; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlobalCustomListTileArgs args_;
};

} // namespace palvik
