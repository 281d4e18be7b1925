// The settings dialog and the theme dialog.
#include "app/settings/app_settings_open_dialog.h"

#include "app/app_cubit.h"
#include "app/app_scope.h"
#include "app/device_manager.h"
#include "app/settings/app_settings_cubit.h"
#include "app/settings/app_settings_form_cubit.h"
#include "auth/auth_cubit.h"
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/global_assets.h"
#include "core/shortcuts/global_callback_shortcuts.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_drop_down_button_widget.h"
#include "core/ui/global_keyboard_traversal_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_teskal_logo_widgets.h"
#include "core/ui/global_version_widget.h"
#include "core/user_manager.h"
#include "data/repository/repositories.h"
#include "init_auto_updater.h"
#include "l10n/app_localizations.h"
#include "l10n/locale_formatting.h"

#include <QFocusEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace palvik {

namespace {

GlobalDialogArgs settingsFrame() {
    GlobalDialogArgs frame;
    frame.title = AppLocalizations::current().settings();
    frame.width = 400;
    frame.child = new QWidget;
    return frame;
}

} // namespace

const QStringList &LaunguageDropdownWidget::languageCodes() {
    static const QStringList codes{"da", "de", "en", "fi", "nb", "nn", "sv"};
    return codes;
}

LaunguageDropdownWidget::LaunguageDropdownWidget(const QString &languageCode,
                                                 std::function<void(const QString &)> onChanged,
                                                 QWidget *parent)
    : QWidget(parent) {
    const AppLocalizations &l10n = AppLocalizations::current();
    GlobalDropDownArgs<QString> args;
    args.items = languageCodes();
    args.itemLabel = [](const QString &code) { return languageCodeToDisplayable(code); };
    args.label = l10n.language();
    args.searchHintText = l10n.languageSearchHintText();
    args.showSearch = true;
    args.variant = DropdownVariant::outlined;
    const QString wanted = languageCode.toLower();
    if (languageCodes().contains(wanted)) args.value = wanted;
    args.onChanged = [onChanged = std::move(onChanged)](const std::optional<QString> &code) {
        if (code && onChanged) onChanged(*code);
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    dropDown_ = new GlobalDropDownButtonWidget<QString>(std::move(args));
    layout->addWidget(dropDown_);
}

AppSettingsOpenDialog::AppSettingsOpenDialog(AppScope &scope, QWidget *parent)
    : GlobalDialog(settingsFrame(), parent), scope_(&scope),
      form_(new AppSettingsFormCubit(scope.repositories().tenantRepository(), UserManager::instance().user(),
                                     this)) {
    setObjectName(QStringLiteral("AppSettingsOpenDialog"));
    opening_ = std::make_unique<AppSettingsFormState>(form_->state());
    const AppLocalizations &l10n = AppLocalizations::current();
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    QPointer<AppSettingsOpenDialog> self(this);
    language_ = new LaunguageDropdownWidget(form_->state().languageCode, [self](const QString &code) {
        if (self) self->form_->onLanguageCodeChanged(code);
    });
    column->addWidget(language_);
    GlobalButtonArgs named;
    named.expandWidth = true;
    named.disabled = true;
    const auto submit = [self] {
        if (self && !self->save_->isButtonDisabled()) self->form_->onSubmitted();
    };
    save_ = GlobalButtonPrimary::submit(submit, named, l10n.save());
    save_->setObjectName(QStringLiteral("saveSettingsButton"));
    column->addWidget(save_);

    column->addWidget(new GlobalTeskalLogoHorizontalWidget(50), 0, Qt::AlignHCenter);
    column->addWidget(new GlobalDeviceInfoWidget, 0, Qt::AlignHCenter);
    version_ = new GlobalVersionWidget({.color = std::nullopt,
                                        .onTap =
                                            [self] {
                                                if (self) self->onVersionTapped();
                                            },
                                        .showApiVersion = true});
    column->addWidget(version_, 0, Qt::AlignHCenter);

    if (!scope.deviceManager().isAutoUpdateDisabled()) {
        GlobalButtonArgs check;
        check.label = l10n.appSettingsCheckForUpdatesButtonText();
        check.expandWidth = true;
        check.onPressed = [self] {
            if (!self || !self->scope_) return;
            if (AutoUpdater *updater = self->scope_->autoUpdater()) updater->checkForUpdates(false);
        };
        updates_ = new GlobalButtonSecondary(std::move(check));
        updates_->setObjectName(QStringLiteral("checkForUpdatesButton"));
        column->addWidget(updates_);
    }

    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    auto *keys = new GlobalKeyboardTraversalWidget(content, traversal);
    outer->addWidget(keys);
    new GlobalFormShortcuts(keys, {.submit = submit});

    form_->listen(this, [this](const AppSettingsFormState &, const AppSettingsFormState &current) {
        onFormState(current);
    });
    scope.appCubit().listen(this, [](const AppState &previous, const AppState &current) {
        if (previous.isLabFeaturesEnabled == current.isLabFeaturesEnabled) return;
        // Fixed texts: the lab features are for the developers.
        GlobalBanner::showInfoBanner(current.isLabFeaturesEnabled ? QStringLiteral("Lab Features enabled")
                                                                  : QStringLiteral("Lab Features disabled"),
                                     10);
    });
}

AppSettingsOpenDialog::~AppSettingsOpenDialog() {
    form_->close();
    // The overlay is the window's: it does not stay up for a save of a dialog that went away.
    if (form_->state().saveSettingsState.isInProgress())
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this)) overlay->hide();
}

void AppSettingsOpenDialog::onVersionTapped() {
    if (taps_ == 4) {
        taps_ = 0;
        if (scope_) scope_->appCubit().onToggleLabFeatures();
        return;
    }
    ++taps_;
}

void AppSettingsOpenDialog::onFormState(const AppSettingsFormState &state) {
    save_->setButtonDisabled(state == *opening_);
    if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
        state.saveSettingsState.isInProgress() ? overlay->show() : overlay->hide();
    if (state.saveSettingsState.isError() && state.saveSettingsState.error)
        GlobalBanner::showErrorBanner(*state.saveSettingsState.error);
    if (state.saveSettingsState.isComplete() && state.saveSettingsState.data) {
        const TenantUser saved = *state.saveSettingsState.data;
        QPointer<AppScope> scope = scope_;
        if (Route *r = route()) r->pop(true);
        if (scope) scope->appSettingsCubit().onInitSettingsFromUser(saved);
    }
}

QCoro::Task<> AppSettingsOpenDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    co_await GlobalDialog::open<bool>(from, new AppSettingsOpenDialog(*scope),
                                      QStringLiteral("AppSettingsOpenDialog"));
}

namespace {

constexpr QRgb quelanBackground = 0xFF000088;

QFont quelanFont(int pixelSize) {
    QFont font(QStringLiteral("IBMPlexMono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelSize);
    return font;
}

QLabel *quelanText(const QString &text, int size = 14) {
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(quelanFont(size));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

// A text button marked while it has the focus: a lighter row and an arrow on each side.
class QuelanButton : public QPushButton {
public:
    QuelanButton(const QString &text, std::function<void()> onPressed) : text_(text) {
        setFlat(true);
        setFocusPolicy(Qt::StrongFocus);
        setFont(quelanFont(16));
        setCursor(Qt::PointingHandCursor);
        connect(this, &QPushButton::clicked, this, [onPressed] { onPressed(); });
        mark(false);
    }

protected:
    void focusInEvent(QFocusEvent *event) override {
        QPushButton::focusInEvent(event);
        mark(true);
    }
    void focusOutEvent(QFocusEvent *event) override {
        QPushButton::focusOutEvent(event);
        mark(false);
    }

private:
    void mark(bool focused) {
        setText(focused ? QStringLiteral("▶ ") + text_ + QStringLiteral(" ◀") : text_);
        setStyleSheet(
            focused ? QStringLiteral("QPushButton { color: white; background: rgba(255, 255, 255, 40); "
                                     "border: none; padding: 8px; }")
                    : QStringLiteral("QPushButton { color: white; background: transparent; border: none; "
                                     "padding: 8px; }"));
    }
    QString text_;
};

GlobalDialogArgs quelanFrame() {
    GlobalDialogArgs frame;
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("quelanHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#quelanHeader { background: #000088; }"));
    auto *row = new QVBoxLayout(header);
    row->addWidget(quelanText(QStringLiteral("Quelan Mode"), 20));
    frame.header = header;
    frame.backgroundColor = QColor::fromRgba(quelanBackground);
    frame.width = 400;
    frame.child = new QWidget;
    return frame;
}

} // namespace

ChangeToQuelanThemeDialog::ChangeToQuelanThemeDialog(AppScope &scope, QWidget *parent)
    : GlobalDialog(quelanFrame(), parent) {
    setObjectName(QStringLiteral("ChangeToQuelanThemeDialog"));
    auto *outer = new QVBoxLayout(body());
    outer->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(12);
    column->addWidget(quelanText(QStringLiteral("Enable Quelan-mode?")));
    auto *picture = new QLabel;
    const QPixmap image(GlobalAssets::resourcePath(GlobalAssets::images().classicThemeDialogPicture));
    if (!image.isNull()) picture->setPixmap(image.scaledToWidth(150, Qt::SmoothTransformation));
    column->addWidget(picture, 0, Qt::AlignHCenter);
    QPointer<AppScope> scopeRef(&scope);
    QPointer<ChangeToQuelanThemeDialog> self(this);
    auto *yes = new QuelanButton(QStringLiteral("Yes, please!"), [self, scopeRef] {
        if (scopeRef) scopeRef->appSettingsCubit().onChangeThemeToQuelan();
        if (self && self->route()) self->route()->pop(true);
    });
    yes_ = yes;
    column->addWidget(yes);
    auto *cancel = new QuelanButton(AppLocalizations::current().cancel(), [self] {
        if (self && self->route()) self->route()->pop(false);
    });
    cancel_ = cancel;
    column->addWidget(cancel);
    column->addWidget(
        quelanText(QStringLiteral("Just log out and back in to return back to the future (Palvik)")));
    column->addWidget(quelanText(QStringLiteral("Heads up that Quelan-mode is optimized for... nothing.")));
    GlobalKeyboardTraversalConfig traversal;
    traversal.mode = KeyboardTraversalModeENUM::direction;
    outer->addWidget(new GlobalKeyboardTraversalWidget(content, traversal));
    QMetaObject::invokeMethod(
        yes, [yes] { yes->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

QCoro::Task<> ChangeToQuelanThemeDialog::open(QWidget *from) {
    AppScope *scope = AppScope::of(from);
    if (!scope) co_return;
    co_await GlobalDialog::open<bool>(from, new ChangeToQuelanThemeDialog(*scope),
                                      QStringLiteral("ChangeToQuelanThemeDialog"));
}

} // namespace palvik
