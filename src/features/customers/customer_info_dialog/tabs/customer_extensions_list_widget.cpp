// The extensions list of a company customer.
#include "features/customers/customer_info_dialog/tabs/customer_extensions_list_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/empty_layout.h"
#include "core/ui/global_button_text.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_loading_overlay_widget.h"
#include "core/ui/global_section_widget.h"
#include "core/ui/rich_text_builder.h"
#include "features/customers/customer_info_dialog/customer_info_cubit.h"
#include "features/customers/customer_info_dialog/sections/customer_info_section_container.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

const QColor activeBackground(0xFFE3F4E5);

QWidget *extensionRow(const CustomerInfoState &state, CustomerExtensionCodeENUM code,
                      const std::function<void()> &onActivate) {
    const AppLocalizations &t = AppLocalizations::current();
    const ColorTheme &colors = currentColorTheme();
    const Customer &customer = state.customer.value();
    const bool active = std::any_of(customer.extensions.begin(), customer.extensions.end(),
                                    [&](const CustomerExtension &e) { return e.extensionCode == code; });
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    if (active) {
        auto *check = new QLabel;
        check->setObjectName(QStringLiteral("customerExtensionActiveIcon"));
        setIcon(check, Icons::checkCircle, 24, colors.green);
        row->addWidget(check, 0, Qt::AlignVCenter);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QString caption = label(code);
    if (active) caption += QLatin1Char(' ') + t.activated().toLower();
    QLabel *title = plainLabel(caption, currentTextTheme().bodyLarge.withWeight(600));
    title->setObjectName(QStringLiteral("customerExtensionLabel"));
    texts->addWidget(title);
    if (active && code == CustomerExtensionCodeENUM::twoInvoice) {
        const QString line = state.customerHasContactWithExtension(code)
                                 ? t.customerInfoDialogDetailsReadyToPayWithTwoInvoice()
                                 : t.customerInfoDialogDetailsTwoInvoiceNotReadyToPayTip();
        QLabel *hint = plainLabel(line, currentTextTheme().bodyMedium.withColor(colors.secondaryText));
        hint->setObjectName(QStringLiteral("customerExtensionReadyLine"));
        hint->setWordWrap(true);
        texts->addWidget(hint);
    }
    row->addLayout(texts, 1);
    if (!active) {
        GlobalButtonTextArgs button;
        button.label = t.activate();
        button.onPressed = onActivate;
        auto *activate = new GlobalButtonText(std::move(button));
        activate->setObjectName(QStringLiteral("customerExtensionActivateButton"));
        row->addWidget(activate, 0, Qt::AlignVCenter);
    }
    GlobalContentBoxArgs box;
    if (active) box.color = activeBackground;
    box.child = content;
    auto *boxed = new GlobalContentBoxWidget(std::move(box));
    boxed->setObjectName(QStringLiteral("customerExtensionRow"));
    boxed->setProperty("extensionActive", active);
    return boxed;
}

} // namespace

CustomerExtensionsListWidget::CustomerExtensionsListWidget(CustomerInfoCubit &cubit,
                                                           OnAddExtension onAddExtension, QWidget *parent)
    : QWidget(parent), cubit_(&cubit), onAddExtension_(std::move(onAddExtension)) {
    setObjectName(QStringLiteral("customerExtensionsList"));
    auto *body = new CustomerInfoFullWidthColumn;
    rowsLayout_ = new QVBoxLayout(body);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    GlobalFormSectionArgs section;
    section.title = AppLocalizations::current().extensions();
    section.children = {body};
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new GlobalFormSectionWidget(std::move(section)));

    cubit.listen(this, [this](const CustomerInfoState &previous, const CustomerInfoState &now) {
        if (previous.customer != now.customer) rebuildRows();
        if (previous.customerExtensionAddState == now.customerExtensionAddState) return;
        const AppLocalizations &t = AppLocalizations::current();
        const AsyncState<CustomerExtensionCodeENUM> &add = now.customerExtensionAddState;
        if (GlobalLoadingOverlayWidget *overlay = GlobalLoadingOverlayWidget::of(this))
            add.isInProgress() ? overlay->show() : overlay->hide();
        if (add.isError())
            GlobalBanner::showErrorBanner(add.error && !add.error->isEmpty() ? *add.error
                                                                             : t.somethingWentWrong());
        if (add.isComplete() && add.data)
            GlobalBanner::showSuccessBanner(
                t.customerInfoDialogExtensionsExtensionActivatedBannerText(label(*add.data)));
    });
    rebuildRows();
}

QList<QWidget *> CustomerExtensionsListWidget::rows() const {
    return rows_ ? rows_->findChildren<QWidget *>(QStringLiteral("customerExtensionRow"))
                 : QList<QWidget *>();
}

void CustomerExtensionsListWidget::rebuildRows() {
    replaceRebuiltContent(rowsLayout_, rows_, [this]() -> QWidget * {
        if (!cubit_ || !cubit_->state().customer.data) return nullptr;
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        QPointer<CustomerExtensionsListWidget> self(this);
        for (CustomerExtensionCodeENUM code : validValues<CustomerExtensionCodeENUM>()) {
            column->addWidget(extensionRow(cubit_->state(), code, [self, code] {
                if (self && self->onAddExtension_) self->onAddExtension_(code);
            }));
        }
        return list;
    });
}

} // namespace palvik
