// GlobalCustomListTileWidget: a clickable, focusable framed box around any content, with an
// outline in the primary colour while it has the focus.
#pragma once

#include "core/ui/global_pressable.h"
#include "core/ui/kit_animations.h"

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

class GlobalCustomListTileWidget : public GlobalPressable {
    Q_OBJECT
public:
    explicit GlobalCustomListTileWidget(GlobalCustomListTileArgs args, QWidget *parent = nullptr);

    static constexpr int radius = 6;
    static constexpr qint64 outlineMs = 200;

    bool hasFocusFlag() const { return focused_; }
    QColor outlineColor() const;
    int outlineWidth() const { return focused_ ? 2 : 1; }
    QWidget *content() const { return args_.content; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setFocusFlag(bool focused);

    GlobalCustomListTileArgs args_;
    bool focused_ = false;
    double focusAmount_ = 0;
    double focusFrom_ = 0;
    KitAnimation outline_;
};

} // namespace palvik
