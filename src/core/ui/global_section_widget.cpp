// The section, its title row and the form section.
#include "core/ui/global_section_widget.h"

#include "core/color_theme.h"
#include "core/ui/rich_text_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace palvik {

GlobalSectionTitleWidget::GlobalSectionTitleWidget(const QString &title, QWidget *trailing, QWidget *parent)
    : QWidget(parent), text_(title) {
    title_ = plainLabel(
        title, currentTextTheme().titleMedium.withWeight(700).withColor(currentColorTheme().mainText));
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 4);
    row->setSpacing(0);
    row->addWidget(title_, 1);
    if (trailing) {
        row->addSpacing(16);
        trailing->setSizePolicy(QSizePolicy::Preferred, trailing->sizePolicy().verticalPolicy());
        row->addWidget(trailing);
    }
}

void GlobalSectionTitleWidget::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // One line, cut with an ellipsis.
    title_->setText(title_->fontMetrics().elidedText(text_, Qt::ElideRight, std::max(0, title_->width())));
}

GlobalSectionWidget::GlobalSectionWidget(const QString &title, QWidget *child, QWidget *trailing,
                                         QWidget *parent)
    : QWidget(parent), titleRow_(new GlobalSectionTitleWidget(title, trailing)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(0);
    column->addWidget(titleRow_);
    column->addWidget(child);
}

void GlobalSectionWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(currentColorTheme().surface);
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}

GlobalFormSectionWidget::GlobalFormSectionWidget(GlobalFormSectionArgs args, QWidget *parent)
    : QWidget(parent) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(
        plainLabel(args.title, currentTextTheme().titleLarge.withColor(currentColorTheme().mainText)), 1);
    for (QWidget *w : args.trailing)
        titleRow->addWidget(w);
    column->addLayout(titleRow);
    column->addSpacing(20);
    auto *children = new QVBoxLayout;
    children->setContentsMargins(args.noIndent ? 0 : 16, 0, 0, 0);
    for (QWidget *w : args.children)
        children->addWidget(w, 0, Qt::AlignLeft);
    column->addLayout(children);
}

} // namespace palvik
