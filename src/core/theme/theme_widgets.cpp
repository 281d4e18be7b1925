// Icon font loading and applying the theme to widgets.
#include "core/theme/theme_widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

#include "core/service_type_icons.h"

namespace palvik {

QString iconFontFamily() {
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/MaterialIcons-Regular.ttf"));
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        return families.isEmpty() ? QStringLiteral("Material Icons") : families.first();
    }();
    return family;
}

QFont iconFont(double pixelSize) {
    QFont font(iconFontFamily());
    font.setPixelSize(std::max(1, int(pixelSize + 0.5)));
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void setIcon(QLabel *label, char32_t symbol, double pixelSize, const QColor &color) {
    label->setFont(iconFont(pixelSize));
    label->setTextFormat(Qt::PlainText);
    label->setText(iconText(symbol));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

void applyAppTheme(QApplication &app, const AppTheme &theme) {
    QApplication::setPalette(theme.palette);
    QApplication::setFont(theme.text.bodyMedium.toFont());
    app.setStyleSheet(theme.styleSheet);
}

ThemeForTouch::ThemeForTouch(const AppTheme &theme, QWidget *child, QWidget *parent) : QWidget(parent), child_(child) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    setStyleSheet(themeForTouchStyleSheet(theme));
}

QWidget *disableInputDecorationBorder(bool disabled, QWidget *child) {
    if (disabled) child->setStyleSheet(child->styleSheet() + disabledInputDecorationBorderStyleSheet());
    return child;
}

} // namespace palvik
