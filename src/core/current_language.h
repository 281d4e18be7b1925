// The language the texts are shown in, as the message catalogue names it. The localisation
// layer installs the reader; until then Norwegian Bokmål, the language of a fresh device.
#pragma once

#include <QString>
#include <functional>

namespace palvik {

// The catalogue's locale name ("nb", "sv_SE", ...).
QString currentCatalogueLocaleName();
// The part of the locale name before "_".
QString currentLanguageCode();
void setCatalogueLocaleNameReader(std::function<QString()> reader);

} // namespace palvik
