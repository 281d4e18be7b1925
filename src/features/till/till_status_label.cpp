// The till status word and dot.
#include "features/till/till_status_label.h"

#include "core/text_theme.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>

namespace palvik {

QString tillStatusText(TillStatusENUM status) {
    const AppLocalizations &l10n = AppLocalizations::current();
    switch (status) {
    case TillStatusENUM::open:
        return l10n.tillStatusOpenLabel();
    case TillStatusENUM::closed:
        return l10n.tillStatusClosedLabel();
    case TillStatusENUM::closedNotCounted:
        return l10n.tillStatusClosedNotCountedLabel();
    case TillStatusENUM::unknown:
        break;
    }
    return l10n.unknown();
}

QColor tillStatusDotColor(TillStatusENUM status, const QColor &other) {
    switch (status) {
    case TillStatusENUM::open:
        return QColor(0x08, 0x9F, 0x3F);
    case TillStatusENUM::closedNotCounted:
        return QColor(0xF7, 0x87, 0x07);
    case TillStatusENUM::closed:
        return QColor(0xD5, 0x11, 0x0F);
    case TillStatusENUM::unknown:
        break;
    }
    return other;
}

QWidget *tillStatusDotLabel(const QColor &dot, const QString &text) {
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *mark = new QLabel(QStringLiteral("\u25CF"));
    mark->setObjectName(QStringLiteral("tillStatusDot"));
    mark->setStyleSheet(QStringLiteral("color: %1;").arg(dot.name()));
    row->addWidget(mark);
    QLabel *word = plainLabel(text, currentTextTheme().bodyMedium);
    word->setObjectName(QStringLiteral("tillStatusText"));
    row->addWidget(word);
    row->addStretch(1);
    return box;
}

} // namespace palvik
