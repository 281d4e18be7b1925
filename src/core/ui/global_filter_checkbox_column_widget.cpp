// The checkbox column's title, gap and children.
#include "core/ui/global_filter_checkbox_column_widget.h"

#include "core/color_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/rich_text_builder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

GlobalFilterCheckboxColumnWidget::GlobalFilterCheckboxColumnWidget(const QString &title,
                                                                   std::optional<int> gap,
                                                                   const QList<QWidget *> &children,
                                                                   QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("filterCheckboxColumn"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setText(title);
    const ColorTheme &colors = currentColorTheme();
    title_->setFont(currentTextTheme().bodyLarge.withWeight(500).withColor(colors.mainText).toFont());
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, colors.mainText);
    title_->setPalette(palette);
    column->addWidget(title_);
    if (gap) column->addSpacing(*gap);
    for (QWidget *child : children) {
        child->setParent(this);
        column->addWidget(child);
    }
    disableInputDecorationBorder(true, this);
}

} // namespace palvik
