// AppPageWidget.
#include "app/app_page_widget.h"

#include "app/app_view_registry.h"
#include "core/focus/exclude_focus_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace palvik {

AppPageWidget::AppPageWidget(QWidget *child, QWidget *parent) : QWidget(parent) {
    auto *body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(child);

    GlobalKeyboardHandlerConfig keys;
    // A key held with an activator belongs to the shortcuts; the handler passes those on.
    keys.onEscapePressedDown = [self = QPointer(this)] {
        if (self)
            AppViewRegistry::instance().openDialog(self, QStringLiteral("AppMainMenuDialog"),
                                                   AppLocalizations::current().menu());
        return KeyResult::handled;
    };
    auto *handler = new GlobalKeyboardHandlerWidget(body, std::move(keys));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ExcludeFocusWidget(handler, this));
}

} // namespace palvik
