// AppSettingsOpenDialog: the settings dialog: the language, Save, the logo with the device and
// the version (five taps switch the lab features), and the update check.
// LaunguageDropdownWidget: the language drop-down of the catalogue's seven languages.
#pragma once

#include "core/ui/dialog/global_dialog.h"

#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace palvik {

class AppScope;
class AppSettingsFormCubit;
class GlobalButtonPrimary;
class GlobalButtonSecondary;
class GlobalDropDownButtonCore;
class GlobalVersionWidget;
struct AppSettingsFormState;

class LaunguageDropdownWidget : public QWidget {
    Q_OBJECT
public:
    // The seven codes in the order of the drop-down.
    static const QStringList &languageCodes();

    // The item shown first is the one equal to languageCode, letter case ignored.
    LaunguageDropdownWidget(const QString &languageCode, std::function<void(const QString &)> onChanged,
                            QWidget *parent = nullptr);
    GlobalDropDownButtonCore *dropDown() const { return dropDown_; }

private:
    GlobalDropDownButtonCore *dropDown_;
};

class AppSettingsOpenDialog : public GlobalDialog {
    Q_OBJECT
public:
    AppSettingsOpenDialog(AppScope &scope, QWidget *parent = nullptr);
    ~AppSettingsOpenDialog() override;

    static QCoro::Task<> open(QWidget *from);

    AppSettingsFormCubit &formCubit() const { return *form_; }
    GlobalButtonPrimary *saveButton() const { return save_; }
    GlobalVersionWidget *versionWidget() const { return version_; }
    // nullptr while updates are switched off on this device.
    GlobalButtonSecondary *checkForUpdatesButton() const { return updates_; }
    LaunguageDropdownWidget *languageDropdown() const { return language_; }
    int versionTaps() const { return taps_; }
    void onVersionTapped();

private:
    void onFormState(const AppSettingsFormState &state);

    QPointer<AppScope> scope_;
    AppSettingsFormCubit *form_;
    std::unique_ptr<AppSettingsFormState> opening_;
    GlobalButtonPrimary *save_ = nullptr;
    GlobalVersionWidget *version_ = nullptr;
    GlobalButtonSecondary *updates_ = nullptr;
    LaunguageDropdownWidget *language_ = nullptr;
    int taps_ = 0;
};

// The playful theme's question: "Yes, please!" switches the application to it.
class ChangeToQuelanThemeDialog : public GlobalDialog {
    Q_OBJECT
public:
    explicit ChangeToQuelanThemeDialog(AppScope &scope, QWidget *parent = nullptr);
    static QCoro::Task<> open(QWidget *from);
    QWidget *yesButton() const { return yes_; }
    QWidget *cancelButton() const { return cancel_; }

private:
    QWidget *yes_ = nullptr;
    QWidget *cancel_ = nullptr;
};

} // namespace palvik
