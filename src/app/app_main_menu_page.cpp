// AppMainMenuPage.
#include "app/app_main_menu_page.h"

#include "app/app_main_menu.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>

namespace palvik {

AppMainMenuPage::AppMainMenuPage(AppScope &scope, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AppMainMenuPage"));
    menu_ = new AppMainMenu(scope, {}, this);
    auto *shadow = new QGraphicsDropShadowEffect(menu_);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 60));
    menu_->setGraphicsEffect(shadow);
    auto *layout = new QGridLayout(this);
    layout->addWidget(menu_, 0, 0, Qt::AlignCenter);
}

} // namespace palvik
