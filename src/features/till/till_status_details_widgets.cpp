// The till's detail rows.
#include "features/till/till_status_details_widgets.h"

#include "core/day_boundaries.h"
#include "core/price.h"
#include "core/text_theme.h"
#include "core/ui/global_intrinsic_key_values_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/till/till_status_label.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {
using Rows = QList<std::pair<QWidget *, QWidget *>>;

QWidget *value(const QString &text, const char *name) {
    QLabel *label = plainLabel(text, currentTextTheme().bodyMedium);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QWidget *key(const QString &text) { return plainLabel(text, currentTextTheme().bodyMedium.withWeight(600)); }

void fill(QWidget *box, Rows rows) {
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    GlobalIntrinsicKeyValuesArgs args;
    args.values = std::move(rows);
    column->addWidget(new GlobalIntrinsicKeyValuesWidget(std::move(args)));
}

QString orDash(const QString &text) { return text.trimmed().isEmpty() ? QStringLiteral("-") : text; }
} // namespace

TillOpenDetailsWidget::TillOpenDetailsWidget(const Till &till, const TillCashReport &cashReport, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TillOpenDetailsWidget"));
    const AppLocalizations &l10n = AppLocalizations::current();
    Rows rows{
        {key(l10n.name()), value(till.name, "tillName")},
        {key(l10n.number()), value(QString::number(till.tillNumber), "tillNumber")},
        {key(l10n.tillStatusRowLabel()),
         tillStatusDotLabel(tillStatusDotColor(TillStatusENUM::open, {}), l10n.tillStatusOpenLabel())},
        {key(l10n.openedBy()), value(cashReport.openByDisplayName, "openedBy")},
        {key(l10n.openedDate()),
         value(DateTimeX::toUserFacedTime(cashReport.openAt, {.includeDate = true}), "openedDate")},
    };
    if (till.hasCashDrawer())
        rows << std::pair<QWidget *, QWidget *>(key(l10n.tillStatusDialogOpenTillCashFloatAtOpening()),
                                                 value(Price::fromInt(cashReport.changeAmount).displayable(), "changeAmount"));
    fill(this, std::move(rows));
}

TillClosedDetailsWidget::TillClosedDetailsWidget(const Till &till, const TillCashReport &cashReport, QWidget *parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TillClosedDetailsWidget"));
    const AppLocalizations &l10n = AppLocalizations::current();
    const TillStatusENUM status = cashReport.status;
    // Every status but closed not counted is red here, an unknown one too.
    const QColor dot = tillStatusDotColor(status == TillStatusENUM::closedNotCounted ? status : TillStatusENUM::closed, {});
    const QString closedAt =
        cashReport.closedAt ? DateTimeX::toUserFacedTime(*cashReport.closedAt, {.includeDate = true}) : QString();
    fill(this, {
                   {key(l10n.name()), value(till.name, "tillName")},
                   {key(l10n.number()), value(QString::number(till.tillNumber), "tillNumber")},
                   {key(l10n.tillStatusRowLabel()), tillStatusDotLabel(dot, tillStatusText(status))},
                   {key(l10n.closedBy()), value(orDash(cashReport.closedByDisplayName), "closedBy")},
                   {key(l10n.closedDate()), value(orDash(closedAt), "closedDate")},
               });
}

} // namespace palvik
