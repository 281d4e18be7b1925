// CampaignSearchFilterDialog: the filter panel of the campaigns page: the validity period, then
// a checkbox column each for status, campaign type and discount type, each only while its
// criterion is shown. It works on the page's search state holder and follows it at once.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace palvik {

class CampaignInfinitePaginationCubit;
class DateRangeFilterListItem;
class GlobalCheckboxListTileWidget;
struct CampaignSearchFilter;

class CampaignSearchFilterDialog : public QWidget {
    Q_OBJECT
public:
    // Completes when the panel closes; nothing opens without the campaign list above from.
    static QCoro::Task<> open(QWidget *from);

    explicit CampaignSearchFilterDialog(CampaignInfinitePaginationCubit *cubit, QWidget *parent = nullptr);

    // Null, or empty, while the criterion is hidden; the boxes in the order of the values.
    DateRangeFilterListItem *validDateRangeEntry() const { return range_; }
    const QList<GlobalCheckboxListTileWidget *> &statusBoxes() const { return statuses_; }
    const QList<GlobalCheckboxListTileWidget *> &typeBoxes() const { return types_; }
    const QList<GlobalCheckboxListTileWidget *> &discountTypeBoxes() const { return discountTypes_; }

    // Back to the preset the list began with, then the focus on the first entry.
    void onResetFilter();
    void focusFirst();

private:
    using Refresh = std::function<void(const CampaignSearchFilter &)>;
    GlobalCheckboxListTileWidget *addBox(const QString &text, std::function<bool(const CampaignSearchFilter &)> ticked,
                                         std::function<void()> toggle);
    void addColumn(const QString &title, const QList<GlobalCheckboxListTileWidget *> &boxes);

    QPointer<CampaignInfinitePaginationCubit> cubit_;
    std::vector<Refresh> refreshers_;
    DateRangeFilterListItem *range_ = nullptr;
    QList<GlobalCheckboxListTileWidget *> statuses_;
    QList<GlobalCheckboxListTileWidget *> types_;
    QList<GlobalCheckboxListTileWidget *> discountTypes_;
};

} // namespace palvik
