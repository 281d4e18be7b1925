// GlobalChoiceRow: the full-width pressable row that the checkbox and radio rows share: a
// display-only mark, a gap of 8 and the title view, inside an outline that turns to the
// focused input border while the row has the focus. Also the painting of the marks, shared
// with the compact checkbox.
#pragma once

#include "core/ui/global_pressable.h"
#include "core/ui/kit_animations.h"

#include <QColor>
#include <functional>
#include <optional>

namespace palvik {

namespace ChoiceMarks {
inline constexpr int boxSize = 18;
// A square box: ticked, empty, or mixed (none).
void paintCheckbox(QPainter &painter, const QRectF &box, std::optional<bool> value, const QColor &outline,
                   const QColor &fill, bool disabled);
void paintRadio(QPainter &painter, const QRectF &box, bool selected, const QColor &outline, const QColor &fill);
} // namespace ChoiceMarks

class GlobalChoiceRow : public GlobalPressable {
    Q_OBJECT
public:
    // The row takes the title; dense rows are 42 high, others 48.
    GlobalChoiceRow(QWidget *title, bool dense, QColor background, int radius, bool expandTitle,
                    QWidget *parent = nullptr);

    QWidget *title() const { return title_; }
    bool hasFocusFlag() const { return focused_; }
    // The outline colour drawn now (moving towards the focused one while focus comes).
    QColor outlineColor() const;
    void setFocusCallback(std::function<void(bool)> callback) { onFocusChange_ = std::move(callback); }

protected:
    virtual void paintMark(QPainter &painter, const QRectF &box) = 0;
    // The title's colour: disabled rows grey it out.
    virtual QColor titleColor() const;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setFocusFlag(bool focused);
    void applyTitleColor();

    QWidget *title_;
    QColor background_;
    int radius_;
    bool focused_ = false;
    double focusAmount_ = 0;
    double focusFrom_ = 0;
    KitAnimation outline_;
    std::function<void(bool)> onFocusChange_;
};

} // namespace palvik
