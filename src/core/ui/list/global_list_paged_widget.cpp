// The paged list's frame: rounded clip and scroll shadows.
#include "core/ui/list/global_list_paged_widget.h"

#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/list/paged_list_view.h"

#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace palvik {

GlobalListPagedWidget::GlobalListPagedWidget(PagedListView *list, QWidget *parent)
    : QWidget(parent), list_(list), shadows_(new GlobalScrollShadowWidget(list, this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(shadows_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void GlobalListPagedWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

} // namespace palvik
