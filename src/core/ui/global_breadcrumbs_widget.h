// GlobalBreadcrumbsWidget: the path of a drill-down, root first, wrapping onto the next line
// when the width runs out; a click on a step runs its onTap, never on the last (current) one.
#pragma once

#include <QLayout>
#include <QList>
#include <QWidget>
#include <functional>

namespace palvik {

struct GlobalBreadcrumbItem {
    QString label;
    std::function<void()> onTap;
};

// Lays its items out left to right, wrapping to a new line at the width.
class KitFlowLayout : public QLayout {
public:
    explicit KitFlowLayout(QWidget *parent = nullptr, int spacing = 0, int lineSpacing = 4);
    ~KitFlowLayout() override;
    void addItem(QLayoutItem *item) override;
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int index) const override { return items_.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    // Each line centred in the width rather than starting at the left.
    void setCentred(bool centred) { centred_ = centred; }

private:
    int place(const QRect &rect, bool apply) const;
    QList<QLayoutItem *> items_;
    int spacing_;
    int lineSpacing_;
    bool centred_ = false;
};

class GlobalBreadcrumbsWidget : public QWidget {
    Q_OBJECT
public:
    explicit GlobalBreadcrumbsWidget(QList<GlobalBreadcrumbItem> items, QWidget *parent = nullptr);
    // The drawn steps, in order.
    QList<QWidget *> steps() const { return steps_; }
    // Whether a step shows the forward arrow.
    static bool hasArrow(QWidget *step);

private:
    QList<QWidget *> steps_;
};

} // namespace palvik
