// The initiating view and the splash page.
#include "auth/app_auth_initiating_widget.h"

#include "app/app_init_error_widget.h"
#include "auth/app_information_and_onboarding_widget.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_select_or_reset_onboarding_widget.h"
#include "core/ui/global_teskal_logo_widgets.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace palvik {

namespace {

QWidget *initiatingView() {
    auto *view = new QWidget;
    auto *column = new QVBoxLayout(view);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(20);
    // The working indicator circles over the mark.
    auto *mark = new QWidget;
    auto *layers = new QGridLayout(mark);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addWidget(new GlobalTeskalLogoMarkWidget(75), 0, 0, Qt::AlignCenter);
    layers->addWidget(
        new GlobalWorkingIndicatorWidget(90, Qt::AlignCenter, currentColorTheme().primaryBright()), 0, 0,
        Qt::AlignCenter);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    QLabel *text =
        plainLabel(AppLocalizations::current().appInitInProgressText(), currentTextTheme().titleMedium);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text, 0, Qt::AlignHCenter);
    return view;
}

} // namespace

AppAuthInitiatingWidget::AppAuthInitiatingWidget(AuthCubit &cubit, QWidget *child, QWidget *parent)
    : QWidget(parent), cubit_(&cubit), child_(child) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *content = new QWidget;
    stack_ = new QStackedLayout(content);
    initiating_ = initiatingView();
    stack_->addWidget(initiating_);
    errorHolder_ = new QWidget;
    auto *errorLayout = new QVBoxLayout(errorHolder_);
    errorLayout->setAlignment(Qt::AlignCenter);
    stack_->addWidget(errorHolder_);
    // Nothing once the status is known, unless a page was given.
    empty_ = child_ ? child_ : new QWidget;
    stack_->addWidget(empty_);
    column->addWidget(content, 1);

    bottomRow_ = new QWidget;
    auto *row = new QHBoxLayout(bottomRow_);
    row->setContentsMargins(20, 0, 20, 20);
    row->addWidget(new AppInformationAndOnboardingWidget, 0, Qt::AlignLeft | Qt::AlignBottom);
    row->addStretch(1);
    row->addWidget(new GlobalSelectOrResetOnboardingWidget, 0, Qt::AlignRight | Qt::AlignBottom);
    column->addWidget(bottomRow_);

    cubit.listen(this, [this](const AuthState &, const AuthState &current) { update(current); });
    update(cubit.state());
}

void AppAuthInitiatingWidget::update(const AuthState &state) {
    if (state.error) {
        shown_ = Shown::error;
        delete errorView_;
        errorView_ = new AppInitErrorWidget(*state.error, *cubit_, errorHolder_);
        errorHolder_->layout()->addWidget(errorView_);
        stack_->setCurrentWidget(errorHolder_);
        bottomRow_->show();
        return;
    }
    delete errorView_;
    if (state.status == AuthStatus::initiating) {
        shown_ = Shown::initiating;
        stack_->setCurrentWidget(initiating_);
        bottomRow_->show();
        return;
    }
    shown_ = Shown::child;
    stack_->setCurrentWidget(empty_);
    bottomRow_->hide();
}

SplashPage::SplashPage(AuthCubit &cubit, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SplashPage"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, currentColorTheme().pageBackground);
    setPalette(palette);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    initiating_ = new AppAuthInitiatingWidget(cubit, nullptr, this);
    layout->addWidget(initiating_);
}

} // namespace palvik
