// GlobalBoundedHeightWidget: a dialog body that is as high as its content up to a limit; beyond
// it the content (a scroll area) scrolls. GlobalFittingScrollArea: a scroll area that asks for
// its content's whole height (QScrollArea's own hint stops at a few hundred pixels).
#pragma once

#include <QFrame>
#include <QScrollArea>
#include <QWidget>

namespace palvik {

class GlobalBoundedHeightWidget : public QWidget {
public:
    explicit GlobalBoundedHeightWidget(int limit, QWidget *parent = nullptr) : QWidget(parent), limit_(limit) {
        setMaximumHeight(limit);
    }
    int limit() const { return limit_; }
    QSize sizeHint() const override {
        QSize hint = QWidget::sizeHint();
        hint.setHeight(qMin(hint.height(), limit_));
        return hint;
    }
    bool hasHeightForWidth() const override { return false; }

private:
    int limit_;
};

class GlobalFittingScrollArea : public QScrollArea {
public:
    explicit GlobalFittingScrollArea(QWidget *content, QWidget *parent = nullptr) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(content);
        // The dialog's own background shows through.
        viewport()->setAutoFillBackground(false);
        if (content) content->setAutoFillBackground(false);
    }
    QSize sizeHint() const override {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return {content.width(), content.height() + 2 * frameWidth()};
    }
};

} // namespace palvik
