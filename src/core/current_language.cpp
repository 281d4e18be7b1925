// The installable reader of the current catalogue's locale name.
#include "core/current_language.h"

namespace palvik {

namespace {
std::function<QString()> &localeNameReader() {
    static std::function<QString()> reader;
    return reader;
}
} // namespace

QString currentCatalogueLocaleName() {
    const auto &reader = localeNameReader();
    return reader ? reader() : QStringLiteral("nb");
}

QString currentLanguageCode() { return currentCatalogueLocaleName().section(u'_', 0, 0); }

void setCatalogueLocaleNameReader(std::function<QString()> reader) { localeNameReader() = std::move(reader); }

} // namespace palvik
