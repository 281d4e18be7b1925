// Texts of mixed weight: SimpleTextSpanItem (one run, optionally copyable), SimpleRichTextX (the
// house weights and emphasis of given words) and RichTextBuilder, which joins runs into one
// label. Every run is escaped: backend text never becomes markup.
#pragma once

#include "core/text_theme.h"

#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace palvik {

// What a run changes of the surrounding style; unset parts are inherited.
struct SpanStyle {
    std::optional<int> weight;
    std::optional<QColor> color;
    // A whole style of the caller's; weight and colour above win over it.
    std::optional<TextStyle> base;
    bool operator==(const SpanStyle &) const = default;
};

struct SimpleTextSpanItem {
    QString text;
    std::optional<SpanStyle> style;
    // Copyable runs copy their own text on a click, then show this feedback ("Copied" when none).
    bool copyable = false;
    std::optional<QString> copiedFeedbackText;

    // The same text with the colour replaced; the copy never copies.
    SimpleTextSpanItem color(const QColor &color) const;
    bool operator==(const SimpleTextSpanItem &) const = default;
};

namespace SimpleRichTextX {
SimpleTextSpanItem normal(const QString &text);
SimpleTextSpanItem slim(const QString &text);
SimpleTextSpanItem medium(const QString &text);
SimpleTextSpanItem semiBold(const QString &text);
SimpleTextSpanItem bold(const QString &text);
SimpleTextSpanItem normalWithStyle(const QString &text, const TextStyle &style);
// The given style wins, its weight included.
SimpleTextSpanItem semiBoldWithStyle(const QString &text, const TextStyle &style);
SimpleTextSpanItem normalCopyable(const QString &text,
                                  const std::optional<QString> &onCopiedFeedbackText = {});
SimpleTextSpanItem semiBoldCopyable(const QString &text,
                                    const std::optional<QString> &onCopiedFeedbackText = {});
SimpleTextSpanItem boldCopyable(const QString &text, const std::optional<QString> &onCopiedFeedbackText = {});

// The terms found in order, each as a standalone word after the previous one, made by builder;
// the rest plain. A term that is missing gives up the emphasis: one plain run of the whole text.
QList<SimpleTextSpanItem> emphasizing(const QString &text, const QStringList &terms,
                                      const std::function<SimpleTextSpanItem(const QString &)> &builder);
// The first position at or after start where term stands between non-letters and non-digits
// (Unicode), or -1.
qsizetype indexOfStandalone(const QString &text, const QString &term, qsizetype start);
} // namespace SimpleRichTextX

struct RichTextBuilder {
    QList<SimpleTextSpanItem> spans;
    std::optional<TextStyle> style;
    // Lines beyond this are cut off (not with selectable).
    std::optional<int> maxLines;
    bool addSpaces = true;
    bool selectable = false;

    // The markup of the runs, each escaped; copyable runs link to their index.
    QString html() const;
    // A word-wrapping label; a click on a copyable run copies that run's text.
    QLabel *build() const;
};

// The text styles of the colour theme in use.
TextTheme currentTextTheme();

// Gives a widget a default text style (font and text colour), unless it has its own.
void applyTextStyle(QWidget *widget, const TextStyle &style);

// A label that shows text exactly as given (backend text is never read as markup).
QLabel *plainLabel(const QString &text, const std::optional<TextStyle> &style = {},
                   QWidget *parent = nullptr);

// A label's text as the user reads it: plain text as it stands, rich text without its markup.
QString labelPlainText(const QLabel *label);

} // namespace palvik
