// The card of one logged exchange, its status colours and the URL as rich text.
#include "devtools/http_log_item_details_widget.h"

#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/day_boundaries.h"
#include "core/service_type_icons.h"
#include "core/text_theme.h"
#include "core/ui/global_chip_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "l10n/locale_formatting.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace palvik {

QString httpLogStatusText(const HTTPLogEntry &entry) {
    if (entry.error) return QStringLiteral("ERR");
    if (entry.statusCode) return QString::number(*entry.statusCode);
    return QStringLiteral("—");
}

HTTPStatusChipColors httpLogStatusColors(const HTTPLogEntry &entry, const ColorTheme &theme) {
    const HTTPStatusChipColors failure{QColor::fromRgba(0xFFC20A0A), QColor::fromRgba(0xFFF8DDD7)};
    if (entry.error) return failure;
    const int status = entry.statusCode.value_or(0);
    if (status >= 200 && status <= 299)
        return {QColor::fromRgba(0xFF066F2C),
                theme.isClassic() ? QColor::fromRgba(0xFF089F3F) : QColor::fromRgba(0xFFDAF1E2)};
    if (status >= 300 && status <= 399) return {QColor::fromRgba(0xFF8F6600), QColor::fromRgba(0xFFF7E8D3)};
    if (status >= 400 && status <= 599) return failure;
    return {theme.mainText, theme.backgroundHighlight};
}

QList<SimpleTextSpanItem> uriToRichText(const QUrl &url) {
    QList<SimpleTextSpanItem> spans;
    QStringList segments = url.path(QUrl::FullyEncoded).split(u'/');
    if (!segments.isEmpty() && segments.first().isEmpty()) segments.removeFirst();
    for (const QString &segment : segments)
        spans.append(SimpleRichTextX::normal(u'/' + QUrl::fromPercentEncoding(segment.toUtf8())));
    HTTPLogEntry probe;
    probe.url = url;
    const auto params = probe.queryParams();
    if (!params.isEmpty()) {
        spans.append(SimpleRichTextX::normal(QStringLiteral("?")));
        const QColor blue = currentColorTheme().blue;
        for (qsizetype i = 0; i < params.size(); ++i) {
            if (i > 0) spans.append(SimpleRichTextX::normal(QStringLiteral("&")));
            spans.append(SimpleRichTextX::semiBold(params[i].first));
            spans.append(SimpleRichTextX::normal(QStringLiteral("=")));
            spans.append(SimpleRichTextX::bold(params[i].second).color(blue));
        }
    }
    return spans;
}

QString httpLogTimeText(const DateTime &time) {
    return DateTimeX::toUserFacedTime(time, {.includeMilliseconds = true, .includeSeconds = true});
}

HTTPLogItemDetailsWidget::HTTPLogItemDetailsWidget(HTTPLogEntry entry, std::function<void()> onTap,
                                                   QWidget *parent)
    : GlobalPressable(parent), entry_(std::move(entry)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("httpLogItem"));
    setFocusPolicy(onTap_ ? Qt::StrongFocus : Qt::NoFocus);
    if (onTap_) {
        setCursor(Qt::PointingHandCursor);
        connect(this, &QAbstractButton::clicked, this, [this] {
            const auto tap = onTap_; // the tap may delete the card
            tap();
        });
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    // Laid out for the width it will most likely get, so a resize rarely has to build it again.
    build(parent && parent->width() >= wideFrom);
}

QWidget *HTTPLogItemDetailsWidget::chipOf(const QString &text, const QColor &background,
                                          std::optional<QColor> foreground, QLabel **label) {
    auto *child = plainLabel(text);
    child->setAlignment(Qt::AlignCenter);
    if (foreground) {
        QPalette palette = child->palette();
        palette.setColor(QPalette::WindowText, *foreground);
        child->setPalette(palette);
    }
    if (label) *label = child;
    return new GlobalChipWidget(
        {.backgroundColor = background, .foregroundColor = foreground, .child = child, .dense = true});
}

QWidget *HTTPLogItemDetailsWidget::timestampsBlock() {
    const auto end = entry_.endTimestamp();
    timestamps_ = plainLabel(QStringLiteral("Start: ") + httpLogTimeText(entry_.timestamp) +
                             QStringLiteral("\nEnd: ") + (end ? httpLogTimeText(*end) : QString()));
    timestamps_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return timestamps_;
}

QWidget *HTTPLogItemDetailsWidget::timeBlock() {
    const ColorTheme &colors = currentColorTheme();
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    age_ = plainLabel(timeAgo(entry_.timestamp));
    age_->setAlignment(Qt::AlignRight);
    column->addWidget(age_);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addStretch();
    if (entry_.durationMs)
        row->addWidget(chipOf(QString::number(*entry_.durationMs) + QStringLiteral("ms"),
                              colors.backgroundHighlight, std::nullopt, &duration_));
    row->addWidget(timestampsBlock());
    column->addLayout(row);
    return block;
}

void HTTPLogItemDetailsWidget::build(bool wide) {
    wide_ = wide;
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    method_ = status_ = summary_ = url_ = group_ = duration_ = timestamps_ = age_ = nullptr;
    statusChip_ = nullptr;
    const ColorTheme &colors = currentColorTheme();

    auto *content = new QWidget(this);
    content_ = content;
    static_cast<QVBoxLayout *>(layout())->addWidget(content);

    QWidget *methodChip =
        chipOf(methodName(entry_.method), colors.backgroundHighlight, std::nullopt, &method_);
    methodChip->setMinimumWidth(64);
    const HTTPStatusChipColors statusColors = httpLogStatusColors(entry_, colors);
    auto *statusChip =
        chipOf(httpLogStatusText(entry_), statusColors.background, statusColors.text, &status_);
    statusChip->setMinimumWidth(48);
    statusChip_ = static_cast<GlobalChipWidget *>(statusChip);

    auto *copy = new KitIconPressable(Icons::contentCopy, 18, true);
    copy->setObjectName(QStringLiteral("copyUrl"));
    copy->setToolTip(QStringLiteral("Copy URL"));
    const QString fullUrl = entry_.url.toString(QUrl::FullyEncoded);
    connect(copy, &QAbstractButton::clicked, copy, [fullUrl] {
        QGuiApplication::clipboard()->setText(fullUrl);
        GlobalBanner::showInfoBanner(QStringLiteral("URLen ble kopiert"));
    });
    copyUrl_ = copy;

    // The operation label above the URL.
    auto *texts = new QWidget;
    auto *textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(4);
    if (entry_.apiOperationDetails && !entry_.apiOperationDetails->summary.trimmed().isEmpty()) {
        summary_ = RichTextBuilder{.spans = {SimpleRichTextX::normal(QStringLiteral("Palvik API:")),
                                             SimpleRichTextX::semiBold(entry_.apiOperationDetails->summary)},
                                   .addSpaces = true}
                       .build();
        summary_->setWordWrap(false);
        auto *summaryRow = new QHBoxLayout;
        summaryRow->addWidget(new GlobalChipWidget(
            {.backgroundColor = colors.backgroundHighlight, .child = summary_, .dense = true}));
        summaryRow->addStretch();
        textColumn->addLayout(summaryRow);
    }
    url_ = RichTextBuilder{.spans = uriToRichText(entry_.url), .addSpaces = false, .selectable = !onTap_}
               .build();
    url_->setObjectName(QStringLiteral("httpLogUrl"));
    // With a tap action the URL is part of the pressable surface.
    if (onTap_) url_->setTextInteractionFlags(Qt::NoTextInteraction);
    textColumn->addWidget(url_);

    if (wide) {
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(methodChip, 0, Qt::AlignVCenter);
        row->addWidget(statusChip, 0, Qt::AlignVCenter);
        row->addWidget(copy, 0, Qt::AlignVCenter);
        row->addWidget(texts, 1);
        if (entry_.groupCount.value_or(0) < 2) {
            row->addWidget(timeBlock(), 0, Qt::AlignVCenter);
        } else {
            if (entry_.durationMs)
                row->addWidget(chipOf(QString::number(*entry_.durationMs) + QStringLiteral("ms"),
                                      colors.backgroundHighlight, std::nullopt, &duration_),
                               0, Qt::AlignVCenter);
            row->addWidget(
                chipOf(QString::number(entry_.groupCount.value_or(1)), colors.primary, colors.white, &group_),
                0, Qt::AlignVCenter);
        }
    } else {
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(6);
        auto *first = new QHBoxLayout;
        first->setSpacing(8);
        first->addWidget(methodChip, 0, Qt::AlignVCenter);
        first->addWidget(statusChip, 0, Qt::AlignVCenter);
        first->addWidget(copy, 0, Qt::AlignVCenter);
        first->addStretch();
        if (entry_.durationMs)
            first->addWidget(chipOf(QString::number(*entry_.durationMs) + QStringLiteral("ms"),
                                    colors.backgroundHighlight, std::nullopt, &duration_),
                             0, Qt::AlignVCenter);
        first->addWidget(timestampsBlock());
        column->addLayout(first);
        column->addWidget(texts);
    }
    content->show();
}

void HTTPLogItemDetailsWidget::resizeEvent(QResizeEvent *event) {
    GlobalPressable::resizeEvent(event);
    const bool wide = event->size().width() >= wideFrom;
    if (wide != wide_) build(wide);
}

void HTTPLogItemDetailsWidget::paintEvent(QPaintEvent *) {
    const ColorTheme &colors = currentColorTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = colors.white;
    if (onTap_ && (isHovered() || isDown())) fill = ColorUtils::withDarkOverlay(colors.white, Emphasis::low);
    if (onTap_ && hasFocus()) fill = colors.focusedBackground();
    p.setPen(QPen(colors.outlineFaint, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace palvik
