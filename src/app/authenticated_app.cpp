// The signed-in shell.
#include "app/authenticated_app.h"

#include "app/app_bar_widget.h"
#include "app/app_main_menu_page.h"
#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "app/app_view_registry.h"
#include "auth/auth_cubit.h"
#include "core/color_theme.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_error_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "features/sale/sale_cubit.h"
#include "features/till/till_cubit.h"
#include "l10n/app_localizations.h"

#include <QVBoxLayout>

namespace palvik {

namespace {

void paintBackground(QWidget *widget, const QColor &color) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
}

// What decides the page area's content: a change of anything else keeps the page as it is.
bool samePageView(const AppPageState &a, const AppPageState &b) {
    const auto shown = [](const AppPageState &s) {
        return s.initState.isInProgress() || s.initState.isIdle() ? AsyncStatus::inProgress : s.initState.status;
    };
    if (shown(a) != shown(b)) return false;
    if (shown(a) == AsyncStatus::error) return a.initState.error == b.initState.error;
    if (shown(a) == AsyncStatus::complete) return a.activePage == b.activePage;
    return true;
}

} // namespace

AuthenticatedApp::AuthenticatedApp(AppScope &scope, QWidget *parent) : QWidget(parent), scope_(&scope) {
    setObjectName(QStringLiteral("AuthenticatedApp"));
    const ColorTheme &colors = currentColorTheme();
    paintBackground(this, colors.pageBackground);

    appBarSlot_ = new QWidget(this);
    appBarSlot_->setObjectName(QStringLiteral("AppBarSlot"));
    paintBackground(appBarSlot_, colors.surface);
    auto *appBarLayout = new QVBoxLayout(appBarSlot_);
    appBarLayout->setContentsMargins(0, 0, 0, 0);
    appBarLayout->addWidget(new AppBarWidget(scope, appBarSlot_));

    pageArea_ = new QWidget(this);
    pageArea_->setObjectName(QStringLiteral("AppPageArea"));
    auto *pageLayout = new QVBoxLayout(pageArea_);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBarSlot_);
    column->addWidget(new GlobalHDividerWidget({.thickness = 1}, this));
    column->addWidget(pageArea_, 1);

    AppPageCubit &pages = scope.appPageCubit();
    pages.listen(this, [this](const AppPageState &previous, const AppPageState &current) {
        onPageState(previous, current);
    });
    showPage(pages.state());

    // Started together; none waits for another.
    scope.tillCubit().onFetchTill();
    scope.saleCubit().onInit();
    pages.onInit();
}

void AuthenticatedApp::closeMainMenuDialog(const QWidget *from) {
    AppViewRegistry::closeDialog(from, QStringLiteral("AppMainMenuDialog"));
}

void AuthenticatedApp::onPageState(const AppPageState &previous, const AppPageState &current) {
    if (previous.isTouchModeEnabled != current.isTouchModeEnabled) closeMainMenuDialog(this);
    if (!samePageView(previous, current)) showPage(current);
}

void AuthenticatedApp::showPage(const AppPageState &state) {
    // Later: the view's own retry button may be what changed the state.
    if (pageView_) {
        pageView_->hide();
        pageView_->deleteLater();
        pageView_ = nullptr;
    }
    QWidget *view = nullptr;
    const AppLocalizations &l10n = AppLocalizations::current();
    switch (state.initState.status) {
    case AsyncStatus::idle:
    case AsyncStatus::inProgress:
        view = new GlobalWorkingIndicatorWidget(50, Qt::AlignCenter, std::nullopt, pageArea_);
        break;
    case AsyncStatus::error:
        view = GlobalErrorWidget::retry(
            [self = QPointer(this)] {
                if (self && self->scope_) self->scope_->appPageCubit().onInit();
            },
            l10n.somethingWentWrong(), state.initState.error);
        break;
    case AsyncStatus::complete:
        if (state.activePage && state.activePage->builder)
            view = state.activePage->builder(pageArea_);
        else
            view = scope_ ? new AppMainMenuPage(*scope_, pageArea_) : nullptr;
        break;
    }
    pageView_ = view;
    if (view) pageArea_->layout()->addWidget(view);
}

} // namespace palvik
