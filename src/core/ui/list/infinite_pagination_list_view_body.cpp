// The views of the list body that do not depend on the item type, and the column cells.
#include "core/ui/list/infinite_pagination_list_view_body.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_keyboard_handler_widget.h"
#include "core/ui/global_pressable.h"
#include "core/ui/global_scroll_shadow_widget.h"
#include "core/ui/global_working_indicator_widget.h"
#include "core/ui/global_working_widget.h"
#include "core/ui/rich_text_builder.h"
#include "l10n/app_localizations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

namespace {

// The tappable row that ends a list whose next page failed.
class NextPageErrorRow final : public GlobalPressable {
public:
    explicit NextPageErrorRow(std::function<void()> onRetry) {
        setObjectName(QStringLiteral("nextPageErrorRow"));
        setFocusPolicy(Qt::StrongFocus);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(16, 16, 16, 16);
        QLabel *text = plainLabel(QStringLiteral("Something went wrong. Tap to try again."));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        connect(this, &QAbstractButton::clicked, this, [onRetry = std::move(onRetry)] { onRetry(); });
    }

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

namespace infinite_pagination_view {

GlobalButtonSecondary *filterButton(qint64 activeCount, std::function<void()> onPressed) {
    GlobalButtonArgs named;
    named.suffixWidget = new GlobalCountBubbleWidget(int(activeCount), 20);
    auto *button = GlobalButtonSecondary::withShortcutHint(AppLocalizations::current().filter(), std::move(onPressed),
                                                           ShortcutsHelper::defined().search, named);
    button->setObjectName(QStringLiteral("filterButton"));
    return button;
}

QWidget *loadingIndicator() {
    auto *indicator = new GlobalWorkingIndicatorWidget(50, Qt::AlignCenter);
    indicator->setObjectName(QStringLiteral("pagedListLoading"));
    return indicator;
}

QWidget *firstPageError(std::function<void()> onRetry) {
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("firstPageError"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(16, 32, 16, 16);
    column->setSpacing(0);
    const TextTheme text = currentTextTheme();
    QLabel *title = plainLabel(QStringLiteral("Something went wrong"), text.titleLarge);
    title->setObjectName(QStringLiteral("firstPageErrorTitle"));
    QLabel *message = plainLabel(
        QStringLiteral("The application has encountered an unknown error.\nPlease try again later."), text.bodyLarge);
    message->setObjectName(QStringLiteral("firstPageErrorMessage"));
    for (QLabel *l : {title, message}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    column->addWidget(title);
    column->addSpacing(16);
    column->addWidget(message);
    column->addSpacing(48);
    auto *button = new GlobalButtonPrimary({.label = QStringLiteral("Try Again"), .onPressed = std::move(onRetry)});
    button->setObjectName(QStringLiteral("firstPageErrorRetry"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    return view;
}

QWidget *nextPageError(std::function<void()> onRetry) { return new NextPageErrorRow(std::move(onRetry)); }

QWidget *noItems(const QString &text, QWidget *filterButton) {
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("noItems"));
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(36);
    QLabel *label = plainLabel(text);
    label->setObjectName(QStringLiteral("noItemsText"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    if (filterButton) {
        column->addSpacing(20);
        column->addWidget(filterButton, 0, Qt::AlignHCenter);
    }
    return view;
}

QWidget *firstPageSearching() { return new GlobalWorkingWidget(AppLocalizations::current().loadingText()); }

QWidget *itemFrame(QWidget *item, int index, const std::function<void()> &onArrowUpAtTop) {
    GlobalKeyboardHandlerConfig config;
    if (index == 0 && onArrowUpAtTop) {
        config.onArrowUpPressedDown = [onArrowUpAtTop] {
            onArrowUpAtTop();
            return KeyResult::handled;
        };
    }
    return new GlobalKeyboardHandlerWidget(item, std::move(config));
}

QWidget *selectedColumn(const QList<QWidget *> &items, QMargins insets) {
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *item : items) column->addWidget(item);
    column->addStretch();
    return new GlobalSingleChildScrollViewWidget(content, {.showShadows = true, .padding = insets});
}

void showError(const QString &message) { GlobalBanner::showErrorBanner(message); }

QString defaultNoItemsText() { return AppLocalizations::current().listNoMoreResultsTip(); }

} // namespace infinite_pagination_view

QWidget *listColumnCell(QWidget *content, const ListColumnConfig &config) {
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content, 0, config.alignment);
    if (config.width) {
        cell->setFixedWidth(*config.width);
    } else {
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHorizontalStretch(config.flex.value_or(1));
        cell->setSizePolicy(policy);
    }
    return cell;
}

QWidget *listColumnHeaderLabel(const QString &text) { return plainLabel(text, currentTextTheme().labelLarge); }

} // namespace palvik
