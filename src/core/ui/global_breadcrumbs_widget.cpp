// The flow layout and the breadcrumb steps.
#include "core/ui/global_breadcrumbs_widget.h"

#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace palvik {

KitFlowLayout::KitFlowLayout(QWidget *parent, int spacing, int lineSpacing)
    : QLayout(parent), spacing_(spacing), lineSpacing_(lineSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

KitFlowLayout::~KitFlowLayout() { qDeleteAll(items_); }

void KitFlowLayout::addItem(QLayoutItem *item) { items_ << item; }

QLayoutItem *KitFlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int KitFlowLayout::heightForWidth(int width) const { return place(QRect(0, 0, width, 0), false); }

QSize KitFlowLayout::sizeHint() const {
    int width = 0;
    for (QLayoutItem *item : items_)
        width += item->sizeHint().width() + spacing_;
    return {std::max(0, width - spacing_), heightForWidth(std::max(1, width))};
}

QSize KitFlowLayout::minimumSize() const {
    QSize size;
    for (QLayoutItem *item : items_)
        size = size.expandedTo(item->minimumSize());
    return size;
}

void KitFlowLayout::setGeometry(const QRect &rect) {
    QLayout::setGeometry(rect);
    place(rect, true);
}

int KitFlowLayout::place(const QRect &rect, bool apply) const {
    int x = rect.x(), y = rect.y(), lineHeight = 0;
    // The current line's items with their places, shifted into the middle when it ends.
    QList<std::pair<QLayoutItem *, QRect>> line;
    const auto endLine = [&] {
        const int used = line.isEmpty() ? 0 : line.last().second.right() + 1 - rect.x();
        const int shift = centred_ ? std::max(0, (rect.width() - used) / 2) : 0;
        if (apply)
            for (const auto &[item, at] : line) item->setGeometry(at.translated(shift, 0));
        line.clear();
    };
    for (QLayoutItem *item : items_) {
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            endLine();
            x = rect.x();
            y += lineHeight + lineSpacing_;
            lineHeight = 0;
        }
        line.append({item, QRect(QPoint(x, y), hint)});
        x += hint.width() + spacing_;
        lineHeight = std::max(lineHeight, hint.height());
    }
    endLine();
    return y + lineHeight - rect.y();
}

namespace {

class BreadcrumbItem final : public QWidget {
public:
    BreadcrumbItem(const GlobalBreadcrumbItem &item, bool isLast) : onTap_(isLast ? nullptr : item.onTap) {
        const ColorTheme &colors = currentColorTheme();
        const TextTheme text = currentTextTheme();
        const TextStyle base = TextThemeX::tableCell(text, colors);
        const TextStyle style = isLast ? base.withColor(colors.onSurface).withWeight(500)
                                       : base.withColor(colors.primary).withWeight(400);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(plainLabel(item.label, style));
        if (!isLast) {
            row->addSpacing(4);
            auto *arrow = new QLabel;
            arrow->setObjectName(QStringLiteral("breadcrumbArrow"));
            setIcon(arrow, Icons::arrowForward, 16, colors.primary);
            row->addWidget(arrow);
            row->addSpacing(4);
        }
        if (onTap_) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_)
            onTap_();
    }

private:
    std::function<void()> onTap_;
};

} // namespace

GlobalBreadcrumbsWidget::GlobalBreadcrumbsWidget(QList<GlobalBreadcrumbItem> items, QWidget *parent)
    : QWidget(parent) {
    auto *flow = new KitFlowLayout(this);
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *step = new BreadcrumbItem(items.at(i), i + 1 == items.size());
        flow->addWidget(step);
        steps_ << step;
    }
}

bool GlobalBreadcrumbsWidget::hasArrow(QWidget *step) {
    return step->findChild<QLabel *>(QStringLiteral("breadcrumbArrow")) != nullptr;
}

} // namespace palvik
