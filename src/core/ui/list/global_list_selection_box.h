// GlobalListSelectionBox: the selection box in front of list rows and their header: painted
// only, never a focus stop, keeps its room while hidden; a click toggles.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace palvik {

class GlobalListSelectionBox final : public QWidget {
    Q_OBJECT
public:
    // value is read on every paint (none is mixed).
    GlobalListSelectionBox(std::function<std::optional<bool>()> value, std::function<void()> onToggle,
                           QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<std::optional<bool>()> value_;
    std::function<void()> onToggle_;
};

} // namespace palvik
