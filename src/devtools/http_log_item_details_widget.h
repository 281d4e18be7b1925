// HTTPLogItemDetailsWidget: one logged exchange as a card: verb, status, copy-URL button,
// operation label, the URL with its query, duration and times; one row from 1000 logical pixels
// wide, else two. With a tap action the whole card is pressable.
#pragma once

#include "core/ui/global_pressable.h"
#include "core/ui/rich_text_builder.h"
#include "http/http_log_entry.h"

#include <QColor>
#include <QPointer>
#include <functional>

class QLabel;

namespace palvik {

struct ColorTheme;
class GlobalChipWidget;

struct HTTPStatusChipColors {
    QColor text;
    QColor background;
    bool operator==(const HTTPStatusChipColors &) const = default;
};

// "ERR" with an error, else the status, else "—".
QString httpLogStatusText(const HTTPLogEntry &entry);
HTTPStatusChipColors httpLogStatusColors(const HTTPLogEntry &entry, const ColorTheme &theme);
// The path segments and the decoded query, without scheme and host.
QList<SimpleTextSpanItem> uriToRichText(const QUrl &url);
// "hh:mm:ss:zzz" in local time.
QString httpLogTimeText(const DateTime &time);

class HTTPLogItemDetailsWidget : public GlobalPressable {
    Q_OBJECT
public:
    static constexpr int wideFrom = 1000;

    explicit HTTPLogItemDetailsWidget(HTTPLogEntry entry, std::function<void()> onTap = {},
                                      QWidget *parent = nullptr);

    const HTTPLogEntry &entry() const { return entry_; }
    bool isWide() const { return wide_; }

    // The parts shown now (nullptr when the layout leaves one out).
    QLabel *methodLabel() const { return method_; }
    GlobalChipWidget *statusChip() const { return statusChip_; }
    QLabel *statusLabel() const { return status_; }
    QWidget *copyUrlButton() const { return copyUrl_; }
    QLabel *summaryLabel() const { return summary_; }
    QLabel *urlLabel() const { return url_; }
    QLabel *groupLabel() const { return group_; }
    QLabel *durationLabel() const { return duration_; }
    QLabel *timestampsLabel() const { return timestamps_; }
    QLabel *ageLabel() const { return age_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(bool wide);
    QWidget *chipOf(const QString &text, const QColor &background, std::optional<QColor> foreground,
                    QLabel **label);
    QWidget *timestampsBlock();
    QWidget *timeBlock();

    HTTPLogEntry entry_;
    std::function<void()> onTap_;
    bool wide_ = false;
    QPointer<QWidget> content_;
    QLabel *method_ = nullptr;
    GlobalChipWidget *statusChip_ = nullptr;
    QLabel *status_ = nullptr;
    QWidget *copyUrl_ = nullptr;
    QLabel *summary_ = nullptr;
    QLabel *url_ = nullptr;
    QLabel *group_ = nullptr;
    QLabel *duration_ = nullptr;
    QLabel *timestamps_ = nullptr;
    QLabel *age_ = nullptr;
};

} // namespace palvik
