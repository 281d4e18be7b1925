// The locale value and the replacement of deprecated language and region subtags.
#include "l10n/locale.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace palvik {

namespace {

// Deprecated subtags of the IANA language subtag registry with a preferred value.
QString replaceLanguage(const QString &code) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("in"), QStringLiteral("id")}, {QStringLiteral("iw"), QStringLiteral("he")},
        {QStringLiteral("ji"), QStringLiteral("yi")}, {QStringLiteral("jw"), QStringLiteral("jv")},
        {QStringLiteral("mo"), QStringLiteral("ro")}, {QStringLiteral("tl"), QStringLiteral("fil")},
    };
    return table.value(code, code);
}

QString replaceRegion(const QString &code) {
    static const QHash<QString, QString> table = {
        {QStringLiteral("BU"), QStringLiteral("MM")}, {QStringLiteral("DD"), QStringLiteral("DE")},
        {QStringLiteral("FX"), QStringLiteral("FR")}, {QStringLiteral("TP"), QStringLiteral("TL")},
        {QStringLiteral("YD"), QStringLiteral("YE")}, {QStringLiteral("ZR"), QStringLiteral("CD")},
    };
    return table.value(code, code);
}

} // namespace

Locale::Locale(const QString &languageCode, const QString &scriptCode, const QString &countryCode)
    : language_(languageCode), script_(scriptCode), country_(countryCode) {}

Locale Locale::fromString(const QString &text) {
    QStringList parts = text.split(QRegularExpression(QStringLiteral("[_-]")));
    Locale l;
    if (parts.isEmpty()) return l;
    l.language_ = parts.takeFirst();
    if (!parts.isEmpty() && parts.first().size() == 4) l.script_ = parts.takeFirst();
    if (!parts.isEmpty()) l.country_ = parts.takeFirst();
    return l;
}

QString Locale::languageCode() const { return replaceLanguage(language_); }

QString Locale::countryCode() const { return replaceRegion(country_); }

QString Locale::toString() const {
    QString s = languageCode();
    if (!script_.isEmpty()) s += u'_' + script_;
    if (!country_.isEmpty()) s += u'_' + countryCode();
    return s;
}

QLocale Locale::toQLocale() const {
    // Qt reads "no" as Bokmål too, but say so rather than rely on its alias table.
    QString name = languageCode();
    if (name == u"no") name = QStringLiteral("nb");
    if (!script_.isEmpty()) name += u'_' + script_;
    if (!country_.isEmpty()) name += u'_' + countryCode();
    return QLocale(name);
}

bool Locale::operator==(const Locale &o) const {
    return languageCode() == o.languageCode() && script_ == o.script_ && countryCode() == o.countryCode();
}

} // namespace palvik
