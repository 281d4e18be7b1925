// The parent customer's section.
#include "features/customers/customer_info_dialog/sections/customer_parent_section.h"

#include "core/color_theme.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_pressable.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/customer_info_dialog.h"
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace palvik {

namespace {

constexpr char32_t parentIcon = 0xE7EF; // a group of people

// The icon and name; pressable, with a ring while it has the focus.
class ParentLink : public GlobalPressable {
public:
    using GlobalPressable::GlobalPressable;

protected:
    void paintEvent(QPaintEvent *) override {
        if (!hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(currentColorTheme().primary);
        pen.setWidth(2);
        p.setPen(pen);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

CustomerParentSection::CustomerParentSection(CustomerInfoCubit &cubit, CustomerParentSectionArgs args,
                                             QWidget *parent)
    : QWidget(parent), cubit_(&cubit), args_(std::move(args)) {
    setObjectName(QStringLiteral("customerParentSection"));
    const ColorTheme &colors = currentColorTheme();
    const QColor color = args_.isParentLoaded ? colors.primary : colors.hint;

    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    QLabel *label =
        plainLabel(AppLocalizations::current().primaryParentCustomer(), args_.textStyle.withWeight(700));
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(label, 2);

    link_ = new ParentLink;
    link_->setObjectName(QStringLiteral("customerParentLink"));
    link_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (args_.isParentLoaded) link_->setCursor(Qt::PointingHandCursor);
    auto *inner = new QHBoxLayout(link_);
    inner->setContentsMargins(4, 2, 4, 2);
    inner->setSpacing(8);
    auto *icon = new QLabel;
    setIcon(icon, parentIcon, 24, color);
    inner->addWidget(icon);
    name_ = plainLabel(args_.parentName, args_.textStyle.withColor(color));
    name_->setObjectName(QStringLiteral("customerParentName"));
    name_->setWordWrap(true);
    inner->addWidget(name_, 1);
    line->addWidget(link_, 3);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomerInfoSectionContainer(row));

    connect(link_, &QAbstractButton::clicked, this, [this] {
        if (args_.isParentLoaded) onOpenParent();
    });
}

QCoro::Task<> CustomerParentSection::onOpenParent() {
    if (!cubit_ || !args_.isParentLoaded) co_return;
    QPointer<CustomerParentSection> self(this);
    auto nested = CustomerInfoDialog::open(this, args_.parentCustomerUid, true, cubit_->updatesOpenSale());
    const std::optional<CustomerInfoDialogResult> result = co_await std::move(nested);
    // Only a changed service case matters here: the parent's own changes are the parent's.
    if (!self || !self->cubit_ || !result || !result->hasChangedServiceOrder) co_return;
    self->cubit_->onServiceOrderChanged();
}

} // namespace palvik
