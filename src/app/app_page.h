// AppPage: a page that the signed-in shell shows, with its title and the builder of its view.
#pragma once

#include "data/models/enums/screens_enums.h"

#include <QString>
#include <functional>

class QWidget;

namespace palvik {

struct AppMenuItem;

struct AppPage {
    QString title;
    AppPageENUM pageValue = AppPageENUM::sale;
    std::function<QWidget *(QWidget *parent)> builder;

    static AppPage fromAppMenuNavigationItem(const AppMenuItem &item);
};

} // namespace palvik
