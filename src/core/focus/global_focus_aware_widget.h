// GlobalFocusAwareWidget: a container that knows whether focus lies inside it, tells its
// callback when focus enters or leaves, and draws the focus highlight of rows while it does.
#pragma once

#include <QWidget>
#include <functional>

namespace palvik {

class GlobalFocusAwareWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalFocusAwareWidget(QWidget *parent = nullptr);

    bool hasFocusInside() const { return focused_; }
    // Called with the new flag when focus enters or leaves; moves inside do not call it.
    void setOnFocusChange(std::function<void(bool)> callback) { onFocusChange_ = std::move(callback); }
    // Off: only report, draw nothing.
    void setDrawsHighlight(bool draws);

Q_SIGNALS:
    // The content should show the new flag (rebuilt once per change).
    void focusInsideChanged(bool focused);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFocusChanged(QWidget *now);

    bool focused_ = false;
    bool drawsHighlight_ = true;
    std::function<void(bool)> onFocusChange_;
};

} // namespace palvik
