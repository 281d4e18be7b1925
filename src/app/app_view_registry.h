// AppViewRegistry: the pages and dialogs of other areas that the main menu and the shell open,
// by name. An area registers its real view; a name nobody registered opens a titled placeholder.
#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace palvik {

class AppViewRegistry {
public:
    using PageBuilder = std::function<QWidget *(QWidget *parent)>;
    using DialogOpener = std::function<QCoro::Task<>(QWidget *from, QVariantMap args)>;

    static AppViewRegistry &instance();

    void registerPage(const QString &name, PageBuilder builder) { pages_.insert(name, std::move(builder)); }
    void registerDialog(const QString &name, DialogOpener opener) { dialogs_.insert(name, std::move(opener)); }
    void unregister(const QString &name) {
        pages_.remove(name);
        dialogs_.remove(name);
    }

    bool hasPage(const QString &name) const { return pages_.contains(name); }
    bool hasDialog(const QString &name) const { return dialogs_.contains(name); }
    // The registered page, or a placeholder page showing title.
    QWidget *buildPage(const QString &name, const QString &title, QWidget *parent) const;
    // The registered dialog, or a placeholder dialog titled title; completes when it closes.
    QCoro::Task<> openDialog(QWidget *from, const QString &name, const QString &title, QVariantMap args = {}) const;
    // Dismisses the open dialogs of that name on the route host above from.
    static void closeDialog(const QWidget *from, const QString &name);

private:
    QHash<QString, PageBuilder> pages_;
    QHash<QString, DialogOpener> dialogs_;
};

// Lets the kit's views open the registered dialogs (KitDialogOpener); once at start.
void installKitDialogOpener();

} // namespace palvik
