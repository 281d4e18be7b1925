// How the catalogue writes parameters that are not text: used by the generated language classes.
#pragma once

#include <QString>
#include <QStringList>

namespace palvik::l10n_detail {

// Items joined by ", " inside square brackets.
inline QString listText(const QStringList &items) { return u'[' + items.join(QStringLiteral(", ")) + u']'; }

} // namespace palvik::l10n_detail
