// GlobalFocusChangeWidget: shows the content its builder makes for whether a given widget (or
// one inside it) holds the focus, and builds it anew only when that changes.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace palvik {

class GlobalFocusChangeWidget : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(bool hasFocus)>;

    // The node stays the caller's and must not be part of what the builder makes, since the
    // old content is deleted when focus changes.
    GlobalFocusChangeWidget(QWidget *focusNode, Builder builder, QWidget *parent = nullptr);

    bool nodeHasFocus() const { return hasFocus_; }
    QWidget *content() const { return content_; }

private:
    void onFocusChanged(QWidget *now);
    void rebuild();

    QPointer<QWidget> focusNode_;
    Builder builder_;
    bool hasFocus_ = false;
    QPointer<QWidget> content_;
};

} // namespace palvik
