// Locale: a language code with an optional script and country, as the application chooses its
// language. Deprecated language subtags are replaced on reading ("iw" is "he"). Mapped to
// QLocale only for formatting, since QLocale turns "no" into Bokmål and loses the code.
#pragma once

#include <QLocale>
#include <QString>

namespace palvik {

class Locale {
public:
    Locale() = default;
    explicit Locale(const QString &languageCode, const QString &scriptCode = {},
                    const QString &countryCode = {});
    // Reads "nb", "en_US", "en-US" or "zh_Hant_TW".
    static Locale fromString(const QString &text);

    // With deprecated subtags replaced.
    QString languageCode() const;
    QString scriptCode() const { return script_; }
    QString countryCode() const;

    // The language code, then "_" and the script and "_" and the country where they exist.
    QString toString() const;
    // The locale to format with; "no" formats as Norwegian Bokmål.
    QLocale toQLocale() const;

    bool operator==(const Locale &o) const;

private:
    QString language_;
    QString script_;
    QString country_;
};

} // namespace palvik
