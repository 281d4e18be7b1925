// AppViewRegistry and its placeholder page and dialog.
#include "app/app_view_registry.h"

#include "core/ui/dialog/global_dialog.h"
#include "core/ui/route_host.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

AppViewRegistry &AppViewRegistry::instance() {
    static AppViewRegistry registry;
    return registry;
}

QWidget *AppViewRegistry::buildPage(const QString &name, const QString &title, QWidget *parent) const {
    if (auto it = pages_.find(name); it != pages_.end()) return (*it)(parent);
    auto *page = new QWidget(parent);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    auto *label = new QLabel(title, page);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    return page;
}

QCoro::Task<> AppViewRegistry::openDialog(QWidget *from, const QString &name, const QString &title,
                                          QVariantMap args) const {
    if (auto it = dialogs_.find(name); it != dialogs_.end()) {
        DialogOpener opener = *it; // the registry may change while the dialog is open
        co_await opener(from, std::move(args));
        co_return;
    }
    GlobalDialogArgs dialogArgs;
    dialogArgs.title = title;
    auto *label = new QLabel(title);
    label->setTextFormat(Qt::PlainText);
    dialogArgs.child = label;
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(dialogArgs)), name);
}

void AppViewRegistry::closeDialog(const QWidget *from, const QString &name) {
    RouteHost *host = RouteHost::of(from);
    if (!host) return;
    for (Route *route : host->routes())
        if (route->isPending() && route->name() == name) route->dismiss();
}

} // namespace palvik
