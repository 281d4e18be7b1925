// Rich text runs and the copy controls: emphasis, blanks between runs, escaping, copyable runs,
// the copy action's banner and the animated copy button on the fake clock.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/rich_text_builder.h"
#include "core/ui/route_host.h"
#include "kit_panel.h"
#include "support/fake_time_source.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPointer>
#include <QTextDocument>
#include <QVBoxLayout>

using namespace palvik;
using namespace palvik::test;

namespace {

QStringList texts(const QList<SimpleTextSpanItem> &runs) {
    QStringList out;
    for (const SimpleTextSpanItem &run : runs)
        out << run.text;
    return out;
}

SimpleTextSpanItem strong(const QString &t) { return SimpleRichTextX::semiBold(t); }

QString bannerText() {
    BannerWidget *banner = GlobalBanner::instance().currentBanner();
    return banner ? banner->text() : QString();
}

using RichTextTest = KitPanelTest;

TEST(RichText, EmphasizingFindsStandaloneTermsInOrder) {
    struct Case {
        QString text;
        QStringList terms;
        QStringList runs;
        // Positions of the emphasized runs.
        QList<int> strong;
    };
    const QList<Case> cases = {
        {"Order 12 of 120", {"12"}, {"Order ", "12", " of 120"}, {1}},
        {"A and B", {"B", "A"}, {"A and B"}, {}},
        {"Order A12", {"12"}, {"Order A12"}, {}},
        {"Order 123", {"12"}, {"Order 123"}, {}},
        {"Order 12.", {"12"}, {"Order ", "12", "."}, {1}},
        {"12 and 12", {"12", "12"}, {"12", " and ", "12"}, {0, 2}},
        {"Ærø 5 øl", {"5"}, {"Ærø ", "5", " øl"}, {1}},
        {"5ø", {"5"}, {"5ø"}, {}},
        {"Text", {}, {"Text"}, {}},
        {"Text", {"", "Text"}, {"Text"}, {0}},
        {"", {}, {}, {}},
    };
    for (const Case &c : cases) {
        const QList<SimpleTextSpanItem> runs = SimpleRichTextX::emphasizing(c.text, c.terms, strong);
        EXPECT_EQ(texts(runs), c.runs) << c.text.toStdString();
        for (int i = 0; i < runs.size(); ++i)
            EXPECT_EQ(runs.at(i).style.has_value(), c.strong.contains(i))
                << c.text.toStdString() << " run " << i;
    }
}

TEST(RichText, BlanksGoBetweenRunsButNotAfterALineBreakOrTheLast) {
    RichTextBuilder builder{.spans = {SimpleRichTextX::normal("Total:"), SimpleRichTextX::bold("100,00"),
                                      SimpleRichTextX::normal("Line\n"), SimpleRichTextX::normal("Next")},
                            .addSpaces = true};
    const QString html = builder.html();
    EXPECT_TRUE(html.contains("Total: <span")) << html.toStdString();
    EXPECT_TRUE(html.contains("100,00</span> Line<br>Next</span>")) << html.toStdString();
    builder.addSpaces = false;
    EXPECT_FALSE(builder.html().contains("Total: ")) << builder.html().toStdString();
}

TEST(RichText, RunsAreEscapedAndLinksCarryOnlyTheirIndex) {
    const RichTextBuilder builder{
        .spans = {SimpleRichTextX::normal("<b>A</b>"), SimpleRichTextX::boldCopyable("\"x\" run:0 <i>")}};
    const QString html = builder.html();
    EXPECT_TRUE(html.contains("&lt;b&gt;A&lt;/b&gt;")) << html.toStdString();
    EXPECT_FALSE(html.contains("<b>"));
    EXPECT_TRUE(html.contains("href=\"run:1\"")) << html.toStdString();
    EXPECT_TRUE(html.contains("&quot;x&quot; run:0 &lt;i&gt;")) << html.toStdString();
    // The label shows the tags as text.
    std::unique_ptr<QLabel> shown(builder.build());
    QTextDocument doc;
    doc.setHtml(shown->text());
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("<b>A</b> \"x\" run:0 <i>"));
}

TEST(RichText, PlainLabelsShowTagsAsText) {
    std::unique_ptr<QLabel> label(plainLabel(QStringLiteral("<b>A</b>")));
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("<b>A</b>"));
    QFont bold = label->font();
    bold.setBold(true);
    // Drawn as seven plain characters, not as one bold letter.
    EXPECT_GT(label->sizeHint().width(), QFontMetrics(bold).horizontalAdvance(QStringLiteral("A")) * 3);
}

// The built label remembers its heights per width: they must stay those of a plain rich label,
// also after its text, font or indent changes.
TEST(RichText, TheBuiltLabelsHeightsFollowItsTextAndFont) {
    std::unique_ptr<QLabel> built(RichTextBuilder{.spans = {{.text = QStringLiteral("A few words that wrap")}}}.build());
    QLabel reference;
    reference.setTextFormat(Qt::RichText);
    reference.setWordWrap(true);
    const auto same = [&](const char *when) {
        reference.setText(built->text());
        reference.setFont(built->font());
        for (int width : {40, 80, 400, 80, 40})
            EXPECT_EQ(built->heightForWidth(width), reference.heightForWidth(width)) << when << " at " << width;
    };
    same("first");
    built->setText(built->text() + QStringLiteral(" and then a good many more words that wrap again"));
    same("longer text");
    QFont large = built->font();
    large.setPointSize(large.pointSize() * 2);
    built->setFont(large);
    same("larger font");
    built->setIndent(30);
    reference.setIndent(30);
    same("indented");
}

TEST(RichText, ColorKeepsTheTextAndDropsTheCopy) {
    const SimpleTextSpanItem run = SimpleRichTextX::boldCopyable("42").color(Qt::red);
    EXPECT_EQ(run.text, QStringLiteral("42"));
    EXPECT_FALSE(run.copyable);
    ASSERT_TRUE(run.style);
    EXPECT_EQ(run.style->weight, 700);
    EXPECT_EQ(run.style->color, QColor(Qt::red));
    EXPECT_EQ(SimpleRichTextX::normal("x").color(Qt::blue).style, (SpanStyle{.color = QColor(Qt::blue)}));
}

TEST_F(RichTextTest, ACopyableRunCopiesItsOwnTextWithItsFeedback) {
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QLabel *label =
        RichTextBuilder{.spans = {SimpleRichTextX::normalCopyable("10042", QStringLiteral("Order copied"))},
                        .addSpaces = true}
            .build();
    show({label});
    clickAt(label, QPoint(8, label->height() / 2));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("10042"));
    EXPECT_EQ(bannerText(), QStringLiteral("Order copied"));
    saveScreenshot(label, QStringLiteral("rich_text_copyable"));
}

TEST_F(RichTextTest, CopyWithFeedbackSaysCopiedWithoutAFeedbackText) {
    GlobalClipboardCopyWithFeedbackWidget::copyWithFeedback(QStringLiteral("A-1"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A-1"));
    EXPECT_EQ(bannerText(), QStringLiteral("Copied"));
    auto *button = new GlobalCopyToClipboardButton(QStringLiteral("GC-77"));
    show({button});
    click(button->button());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("GC-77"));
    EXPECT_EQ(bannerText(), QStringLiteral("Copied"));
}

TEST_F(RichTextTest, TheAnimatedButtonIgnoresPressesForOneSecondAndShowsNoBanner) {
    FakeTimeSource clock;
    GlobalBanner::clearBanner();
    auto *button = new GlobalAnimatedCopyIconButton(QStringLiteral("P-1"));
    show({button});
    click(button);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("P-1"));
    EXPECT_TRUE(button->isCopied());
    EXPECT_EQ(GlobalBanner::instance().currentBanner(), nullptr);
    QApplication::clipboard()->setText(QStringLiteral("other"));
    clock.advance(999);
    button->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("other"));
    clock.advance(1);
    EXPECT_FALSE(button->isCopied());
    button->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("P-1"));
    // Gone within the second: its reset dies with it.
    delete button;
    clock.advance(2000);
}

} // namespace
