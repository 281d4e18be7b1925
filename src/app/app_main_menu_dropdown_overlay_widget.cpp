// AppMainMenuDropdownOverlayWidget.
#include "app/app_main_menu_dropdown_overlay_widget.h"

#include "app/app_bar_widget.h"
#include "app/app_main_menu_dialog.h"
#include "app/app_page_cubit.h"
#include "app/app_scope.h"
#include "auth/auth_cubit.h"
#include "core/ui/global_button_secondary.h"
#include "main.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr char32_t listIcon = 0xE896;
} // namespace

AppMainMenuDropdownOverlayWidget::AppMainMenuDropdownOverlayWidget(AppScope &scope, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AppMainMenuDropdownOverlayWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    scope.appPageCubit().listen(this, [this](const AppPageState &previous, const AppPageState &current) {
        if (previous.activePage != current.activePage) rebuild(current.activePage);
    });
    rebuild(scope.appPageCubit().state().activePage);
}

void AppMainMenuDropdownOverlayWidget::rebuild(const std::shared_ptr<const AppPage> &page) {
    delete content_;
    button_ = nullptr;
    if (!page) {
        auto *label = new QLabel(productName(), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        content_ = label;
    } else {
        GlobalButtonArgs args;
        args.label = page->title;
        args.icon = listIcon;
        args.fixedWidth = buttonWidth;
        args.onPressed = [self = QPointer(this)] {
            if (self) AppMainMenuDialog::open(self);
        };
        auto *button = new GlobalButtonSecondary(std::move(args), this);
        // As high as the bar allows: a button of the usual height would stand out below it.
        button->setFixedHeight(AppBarWidget::barHeight - 2 * verticalPadding);
        button_ = content_ = button;
    }
    layout()->addWidget(content_);
    layout()->setAlignment(content_, Qt::AlignCenter);
}

} // namespace palvik
