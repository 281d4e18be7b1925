// The notification details dialog.
#include "features/notifications/notification_open/notification_open_dialog.h"

#include "core/date_time.h"
#include "core/day_boundaries.h"
#include "core/string_x.h"
#include "core/text_theme.h"
#include "core/ui/dialog/global_dialog.h"
#include "core/ui/global_button_primary.h"
#include "core/ui/global_button_secondary.h"
#include "core/ui/global_content_box_widget.h"
#include "core/ui/global_notification_state_chip_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "core/zoned_time.h"
#include "l10n/app_localizations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace palvik {

namespace {
constexpr int bodyMaxHeight = 700;
constexpr int bodyMaxHeightWithFooter = 600;

QLabel *selectable(QLabel *label) {
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QLabel *heading(const QString &text) { return plainLabel(text, currentTextTheme().bodyMedium.withWeight(700)); }
} // namespace

QColor NotificationOpenDialog::errorBackground() { return QColor(0xF8, 0xDD, 0xD7); }

bool NotificationOpenDialog::readsAsUncertainDelivery(const Notification &n, bool showsDeliveryUncertainty) {
    return showsDeliveryUncertainty && n.state == NotificationStateENUM::inProgress && !n.errorText.trimmed().isEmpty();
}

QString NotificationOpenDialog::createdAtText(const DateTime &createdAt, const std::optional<QTimeZone> &zone) {
    if (!zone) return DateTimeX::toUserFacedTime(createdAt, {.includeDate = true});
    const DateTime day = zonedDay(createdAt, zone);
    return DateTimeX::toUserFacedTime(day, {.excludeTime = true, .includeDate = true}) + QLatin1Char(' ') +
           zonedTimeOfDay(createdAt, zone).toTimeString();
}

QWidget *NotificationOpenDialog::textBox(const QString &text, bool error, QLabel **label) {
    QLabel *content = selectable(plainLabel(HtmlX::removeHtmlTags(text)));
    if (label) *label = content;
    GlobalContentBoxArgs box;
    if (error) box.color = errorBackground();
    box.child = content;
    return new GlobalContentBoxWidget(std::move(box));
}

NotificationOpenDialog::NotificationOpenDialog(Notification n, NotificationOpenDialogOptions options, QWidget *parent)
    : QWidget(parent) {
    setObjectName(routeName());
    const AppLocalizations &t = AppLocalizations::current();
    const bool uncertain = readsAsUncertainDelivery(n, options.showsDeliveryUncertainty);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!n.errorText.isEmpty()) {
        if (uncertain) {
            errorText_ = selectable(plainLabel(n.errorText.trimmed()));
            errorText_->setObjectName(QStringLiteral("notificationUncertainText"));
            column->addWidget(errorText_);
        } else {
            errorHeading_ = heading(t.notificationErrorHeading());
            errorHeading_->setObjectName(QStringLiteral("notificationErrorHeading"));
            column->addWidget(errorHeading_);
            column->addSpacing(4);
            errorBox_ = textBox(n.errorText, true, &errorText_);
            errorBox_->setObjectName(QStringLiteral("notificationErrorBox"));
            column->addWidget(errorBox_);
        }
        column->addSpacing(16);
    }

    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(4);
    rows->addWidget(heading(t.recipient()), 0, 0);
    QLabel *recipient = selectable(plainLabel(n.recipient));
    recipient->setObjectName(QStringLiteral("notificationRecipient"));
    rows->addWidget(recipient, 0, 1);
    rows->addWidget(heading(options.timeLabel.value_or(t.sent())), 1, 0);
    time_ = selectable(plainLabel(createdAtText(n.createdAt, options.timeZone)));
    time_->setObjectName(QStringLiteral("notificationTime"));
    rows->addWidget(time_, 1, 1);
    rows->setColumnStretch(1, 1);
    column->addLayout(rows);
    column->addSpacing(16);

    if (!n.subject.isEmpty()) {
        column->addWidget(heading(t.subject()));
        column->addSpacing(4);
        QWidget *subject = textBox(n.subject, false);
        subject->setObjectName(QStringLiteral("notificationSubjectBox"));
        column->addWidget(subject);
        column->addSpacing(16);
    }
    column->addWidget(heading(t.message()));
    column->addSpacing(4);
    QWidget *message = textBox(n.message, false);
    message->setObjectName(QStringLiteral("notificationMessageBox"));
    column->addWidget(message);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    // The dialog's own background shows through.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    const int maxHeight = options.footerAction ? bodyMaxHeightWithFooter : bodyMaxHeight;
    scroll->setMinimumHeight(qMin(body->sizeHint().height(), maxHeight));
    scroll->setMaximumHeight(maxHeight);
    outer->addWidget(scroll);

    if (options.footerAction) {
        const GlobalButtonOptionsItem action = *options.footerAction;
        QPointer<NotificationOpenDialog> self(this);
        footer_ = new QWidget;
        footer_->setObjectName(QStringLiteral("notificationFooter"));
        auto *row = new QHBoxLayout(footer_);
        row->setContentsMargins(0, 20, 0, 0);
        row->setSpacing(20);
        auto *close = GlobalButtonSecondary::closeOrDismiss(t.close(), [self] {
            if (!self) return;
            if (Route *r = Route::of(self)) r->dismiss();
        }, {.expandWidth = true});
        row->addWidget(close, 1);
        auto *primary = new GlobalButtonPrimary({.label = action.label,
                                                 .onPressed =
                                                     [self, action] {
                                                         if (!self) return;
                                                         // Closed first: the action may open another dialog.
                                                         if (Route *r = Route::of(self)) r->dismiss();
                                                         if (action.onPressed) action.onPressed();
                                                     },
                                                 .icon = action.icon,
                                                 .destructive = action.destructive,
                                                 .expandWidth = true,
                                                 .disabled = action.disabled});
        primary->setObjectName(QStringLiteral("notificationFooterAction"));
        row->addWidget(primary, 1);
        outer->addWidget(footer_);
        QPointer<QWidget> focus(primary);
        QTimer::singleShot(0, this, [focus] {
            if (focus) focus->setFocus(Qt::OtherFocusReason);
        });
    } else {
        // Holds the focus so the frame's Escape reaches it.
        setFocusPolicy(Qt::StrongFocus);
        QTimer::singleShot(0, this, [self = QPointer<NotificationOpenDialog>(this)] {
            if (self) self->setFocus(Qt::OtherFocusReason);
        });
    }
}

QCoro::Task<> NotificationOpenDialog::open(QWidget *from, Notification notification,
                                           NotificationOpenDialogOptions options) {
    const bool uncertainty = options.showsDeliveryUncertainty;
    auto *chip = new GlobalNotificationStateChipWidget(
        notification.state, uncertainty ? std::optional<QString>(notification.errorText) : std::nullopt);
    chip->setObjectName(QStringLiteral("notificationStateChip"));
    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(chip);
    headerRow->addStretch(1);
    GlobalDialogArgs frame;
    frame.header = header;
    frame.width = width;
    frame.child = new NotificationOpenDialog(std::move(notification), std::move(options));
    co_await GlobalDialog::open<bool>(from, new GlobalDialog(std::move(frame)), routeName());
}

} // namespace palvik
