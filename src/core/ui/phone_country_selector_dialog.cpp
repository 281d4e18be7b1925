// The country selector of the phone input.
#include "core/ui/phone_country_selector_dialog.h"

#include "core/color_theme.h"
#include "core/keys/key_router.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/phone_number.h"
#include "core/ui/route_host.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

namespace palvik {

namespace {

constexpr int codeRole = Qt::UserRole;

QString rowText(const QString &code) {
    const QString dial = PhoneNumber{code, {}}.countryDialCode();
    return QStringLiteral("%1  +%2").arg(PhoneNumber::countryName(code), dial);
}

// Name, code or dial code: "nor", "no", "+47" and "47" all find Norway.
bool matches(const QString &code, const QString &needle) {
    if (needle.isEmpty()) return true;
    const QString dial = PhoneNumber{code, {}}.countryDialCode();
    const QString plain = needle.startsWith(u'+') ? needle.mid(1) : needle;
    return PhoneNumber::countryName(code).toLower().contains(needle) || code.toLower() == needle ||
           (!plain.isEmpty() && dial.startsWith(plain));
}

// The white sheet the selector sits on.
class SelectorFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(currentColorTheme().enabledBorder);
        p.setBrush(currentColorTheme().surface);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

} // namespace

const QStringList &PhoneCountrySelectorDialog::countries() {
    static const QStringList list = QStringLiteral("CZ FR AF AR BD BA BG HR CY EG US AU DE LT IL GE HU IS IR "
                                                   "IQ JO KE KW LV LB LU MT MX MA IE SK IN NG UA "
                                                   "PK PL RS ES LK TN TR VN NO FI SE DK NL IT BE EE NZ KR ZA "
                                                   "MY PH SG TH AL AT BR GR ID PT RO RU SI CN CA "
                                                   "JP CH")
                                        .split(u' ');
    return list;
}

const QStringList &PhoneCountrySelectorDialog::favourites() {
    static const QStringList list{QStringLiteral("NO"), QStringLiteral("SE"), QStringLiteral("DK"),
                                  QStringLiteral("FI"), QStringLiteral("GB")};
    return list;
}

QString PhoneCountrySelectorDialog::noResultsText() {
    const AppLocalizations &l10n = AppLocalizations::current();
    const QStringList lines{
        l10n.phoneCountryNoResultsTitle(),        QString(),
        l10n.phoneCountryNoResultsInstruction1(), l10n.phoneCountryNoResultsInstruction2(),
        l10n.phoneCountryNoResultsInstruction3(), QString(),
        l10n.phoneCountryNoResultsExample()};
    QStringList indented;
    for (const QString &line : lines)
        indented << QStringLiteral("   ") + line;
    return indented.join(u'\n') + QStringLiteral("   ");
}

PhoneCountrySelectorDialog::PhoneCountrySelectorDialog(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("phoneCountrySelector"));
    setFixedSize(dialogWidth, dialogHeight);
    auto *frame = new SelectorFrame(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 12, 12, 12);

    auto *icon = new QLabel;
    setIcon(icon, Icons::search, 20, currentColorTheme().secondaryText);
    GlobalTextFieldArgs searchArgs;
    searchArgs.label = AppLocalizations::current().search();
    searchArgs.prefixIcon = icon;
    searchArgs.focusedBorder = currentColorTheme().primary;
    searchArgs.onChanged = [this](const QString &text) { applyFilter(text); };
    search_ = new GlobalTextFieldWidget(std::move(searchArgs), frame);
    column->addWidget(search_);

    list_ = new QListWidget(frame);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setObjectName(QStringLiteral("phoneCountryList"));
    QStringList rest;
    for (const QString &code : countries())
        if (!favourites().contains(code)) rest << code;
    std::sort(rest.begin(), rest.end(), [](const QString &a, const QString &b) {
        return PhoneNumber::countryName(a).localeAwareCompare(PhoneNumber::countryName(b)) < 0;
    });
    for (const QString &code : favourites() + rest) {
        auto *item = new QListWidgetItem(rowText(code), list_);
        item->setData(codeRole, code);
    }
    column->addWidget(list_, 1);

    noResults_ = new QLabel(noResultsText(), frame);
    noResults_->setObjectName(QStringLiteral("phoneCountryNoResults"));
    noResults_->setTextFormat(Qt::PlainText);
    noResults_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    noResults_->hide();
    column->addWidget(noResults_, 1);

    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(item->data(codeRole).toString()); });
    KeyRouter &keys = KeyRouter::instance();
    keys.bindAction(list_, KeyCombination(Qt::Key_Return), [this] {
        if (QListWidgetItem *item = list_->currentItem(); item && !item->isHidden())
            choose(item->data(codeRole).toString());
    });
    // From the search: Enter takes the first row shown, Down goes into the list.
    keys.bindAction(searchField(), KeyCombination(Qt::Key_Return), [this] {
        const QStringList shown = shownCodes();
        if (!shown.isEmpty()) choose(shown.first());
    });
    keys.bindAction(searchField(), KeyCombination(Qt::Key_Down), [this] {
        for (int i = 0; i < list_->count(); ++i) {
            if (list_->item(i)->isHidden()) continue;
            list_->setCurrentRow(i);
            list_->setFocus(Qt::OtherFocusReason);
            return;
        }
    });
    keys.bindAction(this, KeyCombination(Qt::Key_Escape), [this] {
        if (Route *route = Route::of(this)) route->dismiss();
    });
    setFocusProxy(searchField());
}

QLineEdit *PhoneCountrySelectorDialog::searchField() const { return search_->lineEdit(); }

QStringList PhoneCountrySelectorDialog::shownCodes() const {
    QStringList codes;
    for (int i = 0; i < list_->count(); ++i)
        if (!list_->item(i)->isHidden()) codes << list_->item(i)->data(codeRole).toString();
    return codes;
}

void PhoneCountrySelectorDialog::applyFilter(const QString &text) {
    const QString needle = text.trimmed().toLower();
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem *item = list_->item(i);
        item->setHidden(!matches(item->data(codeRole).toString(), needle));
    }
    const bool none = shownCodes().isEmpty();
    list_->setVisible(!none);
    noResults_->setVisible(none);
}

void PhoneCountrySelectorDialog::choose(const QString &code) {
    if (Route *route = Route::of(this)) route->pop(code);
}

QCoro::Task<std::optional<QString>> PhoneCountrySelectorDialog::open(QWidget *from) {
    auto *dialog = new PhoneCountrySelectorDialog;
    QPointer<PhoneCountrySelectorDialog> focusLater(dialog);
    // After the route has placed its own focus.
    QMetaObject::invokeMethod(
        dialog,
        [focusLater] {
            if (focusLater) focusLater->searchField()->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    co_return co_await RouteHost::open<QString>(from, dialog,
                                                {.name = QStringLiteral("PhoneCountrySelector")});
}

} // namespace palvik
