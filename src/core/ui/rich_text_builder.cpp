// Runs, emphasis and the label that joins them.
#include "core/ui/rich_text_builder.h"

#include "core/ui/global_clipboard_copy_with_feedback_widget.h"

#include "core/app_theme.h"

#include <QEvent>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>

namespace palvik {

SimpleTextSpanItem SimpleTextSpanItem::color(const QColor &c) const {
    SpanStyle s = style.value_or(SpanStyle{});
    s.color = c;
    return {text, s, false, std::nullopt};
}

namespace SimpleRichTextX {

namespace {
SimpleTextSpanItem weighted(const QString &text, std::optional<int> weight, bool copyable = false,
                            std::optional<QString> feedback = std::nullopt) {
    std::optional<SpanStyle> style;
    if (weight) style = SpanStyle{.weight = weight};
    return {text, style, copyable, std::move(feedback)};
}

bool isWordCharacter(const QString &text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size())
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text.at(i + 1)));
    if (c.isLowSurrogate() && i > 0)
        return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text.at(i - 1), c));
    return c.isLetterOrNumber();
}
} // namespace

SimpleTextSpanItem normal(const QString &text) { return weighted(text, std::nullopt); }
SimpleTextSpanItem slim(const QString &text) { return weighted(text, 300); }
SimpleTextSpanItem medium(const QString &text) { return weighted(text, 500); }
SimpleTextSpanItem semiBold(const QString &text) { return weighted(text, 600); }
SimpleTextSpanItem bold(const QString &text) { return weighted(text, 700); }
SimpleTextSpanItem normalWithStyle(const QString &text, const TextStyle &style) {
    return {text, SpanStyle{.base = style}, false, std::nullopt};
}
SimpleTextSpanItem semiBoldWithStyle(const QString &text, const TextStyle &style) {
    return normalWithStyle(text, style);
}
SimpleTextSpanItem normalCopyable(const QString &text, const std::optional<QString> &feedback) {
    return weighted(text, std::nullopt, true, feedback);
}
SimpleTextSpanItem semiBoldCopyable(const QString &text, const std::optional<QString> &feedback) {
    return weighted(text, 600, true, feedback);
}
SimpleTextSpanItem boldCopyable(const QString &text, const std::optional<QString> &feedback) {
    return weighted(text, 700, true, feedback);
}

qsizetype indexOfStandalone(const QString &text, const QString &term, qsizetype start) {
    if (term.isEmpty()) return -1;
    for (qsizetype i = text.indexOf(term, start); i >= 0; i = text.indexOf(term, i + 1)) {
        const qsizetype end = i + term.size();
        const bool before = i > 0 && isWordCharacter(text, i - 1);
        const bool after = end < text.size() && isWordCharacter(text, end);
        if (!before && !after) return i;
    }
    return -1;
}

QList<SimpleTextSpanItem> emphasizing(const QString &text, const QStringList &terms,
                                      const std::function<SimpleTextSpanItem(const QString &)> &builder) {
    QList<SimpleTextSpanItem> runs;
    qsizetype pos = 0;
    for (const QString &term : terms) {
        if (term.isEmpty()) continue;
        const qsizetype found = indexOfStandalone(text, term, pos);
        if (found < 0) return {normal(text)};
        if (found > pos) runs << normal(text.mid(pos, found - pos));
        runs << builder(term);
        pos = found + term.size();
    }
    if (pos < text.size()) runs << normal(text.mid(pos));
    return runs;
}

} // namespace SimpleRichTextX

namespace {
QString css(const SpanStyle &s) {
    QString out = s.base ? s.base->toStyleSheet() : QString();
    if (s.weight) out += QStringLiteral("font-weight: %1;").arg(*s.weight);
    if (s.color) out += QStringLiteral("color: %1;").arg(cssColor(*s.color));
    return out;
}

QString escaped(const QString &text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}
} // namespace

QString RichTextBuilder::html() const {
    QString out = QStringLiteral("<span style=\"white-space: pre-wrap;\">");
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const SimpleTextSpanItem &run = spans.at(i);
        QString styleText = run.style ? css(*run.style) : QString();
        QString body = escaped(run.text);
        if (run.copyable) {
            // Links take the text's colour, not the palette's link colour, and carry only the
            // run's index.
            if (!run.style || (!run.style->color && !run.style->base))
                styleText += QStringLiteral("color: %1;")
                                 .arg(cssColor(style ? style->color : currentColorTheme().mainText));
            styleText += QStringLiteral("text-decoration: none;");
            out += QStringLiteral("<a href=\"run:%1\" style='%2'>%3</a>").arg(i).arg(styleText, body);
        } else if (!styleText.isEmpty()) {
            out += QStringLiteral("<span style='%1'>%2</span>").arg(styleText, body);
        } else {
            out += body;
        }
        if (addSpaces && i + 1 < spans.size() && !run.text.endsWith(QLatin1Char('\n')))
            out += QLatin1Char(' ');
    }
    return out + QStringLiteral("</span>");
}

namespace {

// A word-wrapping rich label answers the layout's height-for-width questions from a small memo:
// each answer lays the whole document out again, and one layout pass asks several times.
class RichTextLabel final : public QLabel {
public:
    int heightForWidth(int width) const override {
        const QString shown = text();
        if (shown != memoText_ || font() != memoFont_ || margin() != memoMargin_ || indent() != memoIndent_) {
            memo_.clear();
            memoText_ = shown;
            memoFont_ = font();
            memoMargin_ = margin();
            memoIndent_ = indent();
        }
        if (const auto found = memo_.constFind(width); found != memo_.cend()) return found.value();
        const int height = QLabel::heightForWidth(width);
        if (memo_.size() >= 16) memo_.clear();
        memo_.insert(width, height);
        return height;
    }

protected:
    void changeEvent(QEvent *event) override {
        // The contents margins and the style reach the height through these.
        if (event->type() == QEvent::StyleChange || event->type() == QEvent::ContentsRectChange) memo_.clear();
        QLabel::changeEvent(event);
    }

private:
    mutable QHash<int, int> memo_;
    mutable QString memoText_;
    mutable QFont memoFont_;
    mutable int memoMargin_ = 0;
    mutable int memoIndent_ = -1;
};

} // namespace

QLabel *RichTextBuilder::build() const {
    auto *label = new RichTextLabel;
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    if (style) applyTextStyle(label, *style);
    label->setText(html());
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
                                              : Qt::LinksAccessibleByMouse);
    if (!selectable) label->setContextMenuPolicy(Qt::NoContextMenu);
    if (maxLines && !selectable) label->setMaximumHeight(label->fontMetrics().lineSpacing() * *maxLines);
    const QList<SimpleTextSpanItem> runs = spans;
    QObject::connect(label, &QLabel::linkActivated, label, [runs](const QString &link) {
        if (!link.startsWith(QLatin1String("run:"))) return;
        bool ok = false;
        const int index = link.mid(4).toInt(&ok);
        if (!ok || index < 0 || index >= runs.size() || !runs.at(index).copyable) return;
        GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(runs.at(index).text,
                                                                runs.at(index).copiedFeedbackText);
    });
    return label;
}

void applyTextStyle(QWidget *widget, const TextStyle &style) {
    // A widget with a style of its own keeps it.
    if (!widget->testAttribute(Qt::WA_SetFont)) widget->setFont(style.toFont());
    if (widget->testAttribute(Qt::WA_SetPalette)) return;
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, style.color);
    p.setColor(QPalette::Text, style.color);
    widget->setPalette(p);
}

TextTheme currentTextTheme() {
    const ColorTheme &colors = currentColorTheme();
    return getTextTheme(colors, TextStyle{}, colors.setting);
}

QLabel *plainLabel(const QString &text, const std::optional<TextStyle> &style, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    if (style) applyTextStyle(label, *style);
    return label;
}

QString labelPlainText(const QLabel *label) {
    if (label->textFormat() == Qt::PlainText) return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

} // namespace palvik
