// Text operations, the alphabetical ordering of names and HTML stripping.
#include "core/string_x.h"

#include "core/current_language.h"

#include <QHash>
#include <QRegularExpression>

namespace palvik {

namespace {

bool isBlank(const QString &text) { return text.trimmed().isEmpty(); }

enum class NameTable { none, norwegianDanish, swedishFinnish };

NameTable tableForLanguage(const QString &code) {
    if (code == u"nb" || code == u"nn" || code == u"no" || code == u"da") return NameTable::norwegianDanish;
    if (code == u"sv" || code == u"fi") return NameTable::swedishFinnish;
    return NameTable::none;
}

// Letters that sort after z, in each language's own order.
std::optional<char16_t> languageReplacement(char16_t c, NameTable table) {
    switch (table) {
    case NameTable::norwegianDanish:
        switch (c) {
        case u'æ': case u'ä': return u'{';
        case u'ø': case u'ö': return u'|';
        case u'å': return u'}';
        default: return std::nullopt;
        }
    case NameTable::swedishFinnish:
        switch (c) {
        case u'å': return u'{';
        case u'ä': case u'æ': return u'|';
        case u'ö': case u'ø': return u'}';
        default: return std::nullopt;
        }
    case NameTable::none: return std::nullopt;
    }
    return std::nullopt;
}

const QHash<char16_t, QString> &foldingTable() {
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> t;
        auto add = [&](const char16_t *from, const char16_t *to) {
            for (const char16_t *p = from; *p; ++p) t.insert(*p, QString::fromUtf16(to));
        };
        add(u"àáâãäåā", u"a");
        add(u"æ", u"ae");
        add(u"çč", u"c");
        add(u"èéêë", u"e");
        add(u"ìíîï", u"i");
        add(u"ñ", u"n");
        add(u"òóôõöø", u"o");
        add(u"œ", u"oe");
        add(u"ß", u"ss");
        add(u"š", u"s");
        add(u"ùúûü", u"u");
        add(u"ýÿ", u"y");
        add(u"ž", u"z");
        return t;
    }();
    return table;
}

QString nameSortKey(const QString &text, NameTable table) {
    const QString lower = text.toLower();
    const auto &folding = foldingTable();
    QString key;
    key.reserve(lower.size());
    for (const QChar qc : lower) {
        const char16_t c = qc.unicode();
        if (c >= 0x0300 && c <= 0x036F) continue; // combining marks
        if (const auto r = languageReplacement(c, table)) {
            key.append(QChar(*r));
        } else if (const auto it = folding.constFind(c); it != folding.constEnd()) {
            key.append(*it);
        } else {
            key.append(qc);
        }
    }
    return key;
}

QList<uint> codePoints(const QString &text) { return text.toUcs4(); }

} // namespace

namespace StringNullX {

bool isNullOrEmpty(const std::optional<QString> &text) { return !text || isBlank(*text); }

QString ifNullOrEmptyPlaceholder(const std::optional<QString> &text, const QString &placeholder) {
    return isNullOrEmpty(text) ? placeholder : *text;
}

QString normalized(const std::optional<QString> &text) { return text ? text->trimmed().toLower() : QString(); }

} // namespace StringNullX

namespace StringX {

QString ifEmptyPlaceholder(const QString &text, const QString &placeholder) {
    return isBlank(text) ? placeholder : text;
}

QString capitalize(const QString &text) {
    if (text.isEmpty()) return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

QString appendIf(const QString &text, bool condition, const QString &suffix) {
    return condition ? text + u' ' + suffix : text;
}

QString appendColonIf(const QString &text, bool condition) { return condition ? text + u':' : text; }

QString trimAll(const QString &text) {
    static const QRegularExpression space(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    QString out = text;
    return out.remove(space);
}

qint64 toInt(const QString &text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? value : 0;
}

std::optional<double> tryToDouble(const QString &text) {
    bool ok = false;
    const double value = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double toDouble(const QString &text) { return tryToDouble(text).value_or(0.0); }

bool isNumeric(const QString &text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

bool isEanNumberFormat(const QString &text) {
    static const QRegularExpression ean(QStringLiteral("^[0-9]{8}$|^[0-9]{12}$|^[0-9]{13}$"));
    return ean.match(text).hasMatch();
}

std::optional<QColor> tryToColor(const QString &text) {
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    const QString t = text.trimmed();
    if (!hex.match(t).hasMatch()) return std::nullopt;
    return QColor::fromRgb(t.mid(1).toUInt(nullptr, 16));
}

std::optional<TimeOfDay> tryToTimeOfDay(const QString &text) {
    const QStringList parts = text.split(u':');
    if (parts.size() < 2) return std::nullopt;
    bool okHour = false, okMinute = false;
    const int hour = parts[0].trimmed().toInt(&okHour);
    const int minute = parts[1].trimmed().toInt(&okMinute);
    if (!okHour || !okMinute || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    return TimeOfDay{hour, minute};
}

QString getInitials(const QString &text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList words = text.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty()) return QStringLiteral("?");
    auto first = [](const QString &word) {
        const QList<uint> cps = codePoints(word);
        const char32_t cp = cps.first();
        return QString::fromUcs4(&cp, 1).toUpper();
    };
    if (words.size() == 1) return first(words.first());
    return first(words.first()) + first(words.last());
}

int compareAsName(const QString &a, const QString &b) {
    const NameTable table = tableForLanguage(currentLanguageCode());
    const int byKey = QString::compare(nameSortKey(a, table), nameSortKey(b, table), Qt::CaseSensitive);
    return byKey != 0 ? byKey : QString::compare(a, b, Qt::CaseSensitive);
}

QString foldedForSearch(const QString &text) { return nameSortKey(text, NameTable::none); }

} // namespace StringX

namespace HtmlX {

QString removeHtmlTags(const QString &text) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const std::pair<const char16_t *, const char16_t *> entities[] = {
        {u"&amp;", u"&"},     {u"&lt;", u"<"},     {u"&gt;", u">"},      {u"&quot;", u"\""},
        {u"&#39;", u"'"},     {u"&nbsp;", u" "},   {u"&#43;", u"+"},     {u"&apos;", u"'"},
        {u"&hellip;", u"…"},  {u"&ndash;", u"-"},  {u"&mdash;", u"—"},   {u"&lsquo;", u"'"},
        {u"&rsquo;", u"'"},   {u"&ldquo;", u"\""}, {u"&rdquo;", u"\""},  {u"&copy;", u"©"},
        {u"&reg;", u"®"},     {u"&trade;", u"™"},  {u"&euro;", u"€"},    {u"&cent;", u"¢"},
        {u"&pound;", u"£"},   {u"&yen;", u"¥"},    {u"&sect;", u"§"},    {u"&bull;", u"•"},
        {u"&middot;", u"·"},  {u"&deg;", u"°"},    {u"&plusmn;", u"±"},  {u"&para;", u"¶"},
        {u"&times;", u"×"},   {u"&divide;", u"÷"},
    };
    QString out = text;
    out.remove(tag);
    for (const auto &[from, to] : entities) out.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    return out;
}

} // namespace HtmlX

} // namespace palvik
