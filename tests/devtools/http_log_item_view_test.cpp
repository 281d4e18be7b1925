// One logged exchange: the card's status colours, URL text and layouts by width, the copy of the
// URL, and the details dialog: structured maps, node paths, the search over both panels with its
// scope, target, highlights, counter and navigation, expanding and collapsing, and scrolling to
// the current match.
#include "core/banners/banner_widget.h"
#include "core/banners/global_banner.h"
#include "core/color_theme.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_clipboard_copy_with_feedback_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "devtools/http_log_item_details_widget.h"
#include "devtools/http_log_item_open/http_log_item_open_dialog.h"
#include "devtools/http_log_item_open/json_lines_model.h"
#include "http/sanitize_body.h"
#include "l10n/localization_scope.h"
#include "support/fake_time_source.h"
#include "support/key_input.h"
#include "support/own_process.h"
#include "support/screenshot.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

using namespace palvik;
using namespace palvik::test;

namespace {

HTTPLogEntry exchange(std::optional<int> status,
                      const QString &url = QStringLiteral("https://api.test/v2/path")) {
    HTTPLogEntry e;
    e.id = QStringLiteral("1-1");
    e.timestamp = DateTime::fromMicrosecondsSinceEpoch(1'765'000'000'123'000, false);
    e.method = Method::POST;
    e.url = QUrl(url);
    e.requestHeaders.set(QStringLiteral("Content-type"), QStringLiteral("application/json"));
    e.requestHeaders.set(QStringLiteral("x-auth-token"), QStringLiteral("******"));
    e.requestBody =
        HTTPLogBody::json(QStringLiteral(R"({"note":"my token here","items":[{"a":1},{"a":2}]})"));
    e.statusCode = status;
    if (status) {
        e.responseHeaders = HttpHeaders{{QStringLiteral("Server"), QStringLiteral("stand-in")}};
        e.responseBody = HTTPLogBody::json(QStringLiteral(R"({"ok":true,"value":null})"));
    }
    e.durationMs = 42;
    return e;
}

HTTPLogEntry failed() {
    HTTPLogEntry e = exchange(std::nullopt);
    e.error = QStringLiteral("NoInternetConnectionException: No internet connection");
    return e;
}

QString plainText(const QList<SimpleTextSpanItem> &spans) {
    QString out;
    for (const auto &s : spans)
        out += s.text;
    return out;
}

QStringList rowPaths(const JsonPanelView *panel) {
    QStringList out;
    for (const FlatRow &row : panel->model()->rows())
        out << row.path;
    return out;
}

class HTTPLogItemViewTest : public UiTest {
protected:
    HTTPLogItemOpenDialog *openDetails(HTTPLogEntry entry) {
        HTTPLogItemOpenDialog::open(root.pageField, std::move(entry));
        settle();
        Route *route = root.host->topRoute();
        return route ? route->findChild<HTTPLogItemOpenDialog *>() : nullptr;
    }

    LocalizationScope english{Locale(QStringLiteral("en"))};
};

} // namespace

TEST_F(HTTPLogItemViewTest, StatusChipTextAndColours) {
    const ColorTheme &normal = ColorTheme::teskalDefault();
    const ColorTheme &classic = ColorTheme::quelanClassic();
    const QColor red = QColor::fromRgba(0xFFC20A0A), pink = QColor::fromRgba(0xFFF8DDD7);
    const struct {
        HTTPLogEntry entry;
        const ColorTheme &theme;
        QString text;
        HTTPStatusChipColors colors;
    } cases[] = {
        {failed(), normal, QStringLiteral("ERR"), {red, pink}},
        {exchange(404), normal, QStringLiteral("404"), {red, pink}},
        {exchange(500), normal, QStringLiteral("500"), {red, pink}},
        {exchange(302),
         normal,
         QStringLiteral("302"),
         {QColor::fromRgba(0xFF8F6600), QColor::fromRgba(0xFFF7E8D3)}},
        {exchange(201),
         normal,
         QStringLiteral("201"),
         {QColor::fromRgba(0xFF066F2C), QColor::fromRgba(0xFFDAF1E2)}},
        {exchange(201),
         classic,
         QStringLiteral("201"),
         {QColor::fromRgba(0xFF066F2C), QColor::fromRgba(0xFF089F3F)}},
        {exchange(101), normal, QStringLiteral("101"), {normal.mainText, normal.backgroundHighlight}},
        {exchange(std::nullopt),
         classic,
         QStringLiteral("—"),
         {classic.mainText, classic.backgroundHighlight}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(httpLogStatusText(c.entry), c.text);
        EXPECT_EQ(httpLogStatusColors(c.entry, c.theme), c.colors);
    }
}

TEST_F(HTTPLogItemViewTest, UrlShowsPathAndDecodedQueryWithAmpersandsOnlyBetween) {
    const auto spans = uriToRichText(QUrl(QStringLiteral("https://api.test/v2/my%20path?a=1&b=x%26y&a=3")));
    EXPECT_EQ(plainText(spans), QStringLiteral("/v2/my path?a=3&b=x&y"));
    // name semi-bold, "=", value bold blue
    ASSERT_EQ(spans.size(), 3 + 7);
    EXPECT_EQ(spans[3].text, QStringLiteral("a"));
    EXPECT_EQ(spans[3].style->weight, SimpleRichTextX::semiBold(QString()).style->weight);
    EXPECT_EQ(spans[5].text, QStringLiteral("3"));
    EXPECT_EQ(spans[5].style->color, currentColorTheme().blue);
    EXPECT_EQ(spans.last().text, QStringLiteral("x&y"));
    EXPECT_EQ(plainText(uriToRichText(QUrl(QStringLiteral("https://api.test/path?a=1&b=2")))),
              QStringLiteral("/path?a=1&b=2"));
    EXPECT_EQ(plainText(uriToRichText(QUrl(QStringLiteral("https://api.test/v2/list/")))),
              QStringLiteral("/v2/list/"));
}

TEST_F(HTTPLogItemViewTest, CardIsOneRowFromAThousandPixelsAndTwoBelowWithoutTheGroupChip) {
    HTTPLogEntry grouped = exchange(200).copyWith(std::nullopt, 3);
    HTTPLogItemDetailsWidget card(grouped, {}, root.window->centralWidget());
    card.show();
    card.resize(999, 80);
    EXPECT_FALSE(card.isWide());
    EXPECT_EQ(card.groupLabel(), nullptr);
    ASSERT_NE(card.timestampsLabel(), nullptr);
    const QString start = httpLogTimeText(grouped.timestamp);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d\\d\\d$")).match(start).hasMatch())
        << start.toStdString();
    EXPECT_EQ(card.timestampsLabel()->text(), QStringLiteral("Start: ") + start + QStringLiteral("\nEnd: ") +
                                                  httpLogTimeText(*grouped.endTimestamp()));
    EXPECT_EQ(card.durationLabel()->text(), QStringLiteral("42ms"));

    card.resize(1000, 80);
    EXPECT_TRUE(card.isWide());
    ASSERT_NE(card.groupLabel(), nullptr);
    EXPECT_EQ(card.groupLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(card.timestampsLabel(), nullptr);

    // Ungrouped and wide: the age above the duration and the times; no end time without a duration.
    HTTPLogEntry single = failed();
    single.durationMs.reset();
    HTTPLogItemDetailsWidget plain(single, {}, root.window->centralWidget());
    plain.show();
    plain.resize(1200, 80);
    ASSERT_TRUE(plain.isWide());
    EXPECT_EQ(plain.groupLabel(), nullptr);
    ASSERT_NE(plain.ageLabel(), nullptr);
    EXPECT_EQ(plain.durationLabel(), nullptr);
    EXPECT_TRUE(plain.timestampsLabel()->text().endsWith(QStringLiteral("\nEnd: ")));
    EXPECT_EQ(plain.summaryLabel(), nullptr);
}

TEST_F(HTTPLogItemViewTest, CopyUrlPutsTheFullUrlOnTheClipboardWithTheBanner) {
    HTTPLogEntry entry = exchange(200, QStringLiteral("https://api.test/v2/orders?q=a%20b"));
    bool tapped = false;
    auto *card = new HTTPLogItemDetailsWidget(
        entry, [&] { tapped = true; }, root.window->centralWidget());
    card->setGeometry(10, 10, 1100, 80);
    card->show();
    settle();
    click(card->copyUrlButton());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("https://api.test/v2/orders?q=a%20b"));
    ASSERT_NE(GlobalBanner::instance().currentBanner(), nullptr);
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->text(), QStringLiteral("URLen ble kopiert"));
    EXPECT_FALSE(tapped);
    click(card->urlLabel());
    EXPECT_TRUE(tapped);
    delete card;
}

TEST_F(HTTPLogItemViewTest, StructuredMapsKeepTheirKeyOrder) {
    HTTPLogEntry entry = exchange(201, QStringLiteral("https://api.test/v2/path?a=1&b=2"));
    EXPECT_EQ(
        jsonTreeText(*buildStructuredRequest(entry)),
        QStringLiteral(
            R"({"url":"https://api.test/v2/path?a=1&b=2","method":"POST","queryParams":{"a":"1","b":"2"},)"
            R"("headers":{"Content-type":"application/json","x-auth-token":"******"},)"
            R"("body":{"note":"my token here","items":[{"a":1},{"a":2}]}})"));
    EXPECT_EQ(
        jsonTreeText(*buildStructuredResponse(entry)),
        QStringLiteral(
            R"({"status":201,"durationMs":42,"headers":{"Server":"stand-in"},"body":{"ok":true,"value":null}})"));

    HTTPLogEntry bare;
    bare.url = QUrl(QStringLiteral("https://api.test/v2/device"));
    bare.requestBody = HTTPLogBody::plain(QStringLiteral("<html>"));
    bare.statusCode = 204;
    bare.responseHeaders = HttpHeaders{};
    EXPECT_EQ(jsonTreeText(*buildStructuredRequest(bare)),
              QStringLiteral(R"({"url":"https://api.test/v2/device","method":"GET","body":"<html>"})"));
    EXPECT_EQ(jsonTreeText(*buildStructuredResponse(bare)), QStringLiteral(R"({"status":204})"));

    EXPECT_EQ(jsonTreeText(*buildStructuredResponse(failed())),
              QStringLiteral(
                  R"({"error":"NoInternetConnectionException: No internet connection","durationMs":42})"));
    HTTPLogEntry early = failed();
    early.durationMs.reset();
    EXPECT_EQ(jsonTreeText(*buildStructuredResponse(early)),
              QStringLiteral(R"({"error":"NoInternetConnectionException: No internet connection"})"));
}

TEST_F(HTTPLogItemViewTest, HighlightsNeverOverlapAndPathsEscapeTheirSeparators) {
    EXPECT_EQ(splitWithHighlights(QStringLiteral("aaaa"), QStringLiteral("aa"), false),
              (QList<TextRun>{{"aa", true}, {"aa", true}}));
    EXPECT_EQ(splitWithHighlights(QStringLiteral("aaa"), QStringLiteral("aa"), false),
              (QList<TextRun>{{"aa", true}, {"a", false}}));
    EXPECT_EQ(splitWithHighlights(QStringLiteral("x-Auth-TOKEN"), QStringLiteral("token"), false),
              (QList<TextRun>{{"x-Auth-", false}, {"TOKEN", true}}));
    EXPECT_EQ(splitWithHighlights(QStringLiteral("x-Auth-TOKEN"), QStringLiteral("token"), true),
              (QList<TextRun>{{"x-Auth-TOKEN", false}}));

    EXPECT_EQ(jsonChildPath(QStringLiteral("$"), QStringLiteral("a.b%2E")), QStringLiteral("$.a%2Eb%252E"));
    EXPECT_EQ(jsonPathAncestors(QStringLiteral("$.a%2Eb.c.0")),
              (QStringList{QStringLiteral("$"), QStringLiteral("$.a%2Eb"), QStringLiteral("$.a%2Eb.c")}));
}

TEST_F(HTTPLogItemViewTest, DottedKeysOpenExactlyTheirRealAncestors) {
    HTTPLogEntry entry = exchange(200);
    entry.responseBody =
        HTTPLogBody::json(QStringLiteral(R"({"a.b":{"c":"needle"},"a":{"b":{"c":"hay"}},"50%":"x"})"));
    HTTPLogItemOpenDialog *dialog = openDetails(entry);
    ASSERT_NE(dialog, nullptr);
    JsonPanelView *response = dialog->responsePanel();
    click(response->collapseAllButton());
    dialog->options()->setQuery(QStringLiteral("needle"));
    JsonViewController *c = response->controller();
    ASSERT_EQ(c->matches(), QStringList{QStringLiteral("$.body.a%2Eb.c")});
    EXPECT_TRUE(c->isExpanded(QStringLiteral("$.body")));
    EXPECT_TRUE(c->isExpanded(QStringLiteral("$.body.a%2Eb")));
    EXPECT_FALSE(c->isExpanded(QStringLiteral("$.body.a")));
    EXPECT_FALSE(c->isExpanded(QStringLiteral("$.body.a.b")));
    EXPECT_EQ(rowPaths(response),
              (QStringList{"$.status", "$.durationMs", "$.headers", "$.body", "$.body.a%2Eb",
                           "$.body.a%2Eb.c", "$.body.a", "$.body.50%25"}));
}

TEST_F(HTTPLogItemViewTest, KeysOnlyFindsTheHeaderNameNotTheValue) {
    HTTPLogItemOpenDialog *dialog = openDetails(exchange(200));
    ASSERT_NE(dialog, nullptr);
    dialog->options()->setScope(JsonSearchScope::keysOnly);
    dialog->options()->setQuery(QStringLiteral("token"));
    EXPECT_EQ(dialog->requestPanel()->controller()->matches(),
              QStringList{QStringLiteral("$.headers.x-auth-token")});
    EXPECT_EQ(dialog->responsePanel()->controller()->matchCount(), 0);
    // The value "my token here" is found only when values are searched.
    dialog->options()->setScope(JsonSearchScope::valuesOnly);
    EXPECT_EQ(dialog->requestPanel()->controller()->matches(), QStringList{QStringLiteral("$.body.note")});
    const JsonLinesView *lines = dialog->requestPanel()->lines();
    const FlatRow &header =
        lines->linesModel()->rows().at(lines->linesModel()->rowOf("$.headers.x-auth-token"));
    EXPECT_EQ(lines->keyRuns(header), (QList<TextRun>{{"x-auth-token", false}}));
    const FlatRow &note = lines->linesModel()->rows().at(lines->linesModel()->rowOf("$.body.note"));
    EXPECT_EQ(lines->tailRuns(note), (QList<TextRun>{{"my ", false}, {"token", true}, {" here", false}}));

    // "Aa" makes the search case sensitive.
    dialog->options()->setQuery(QStringLiteral("Token"));
    EXPECT_EQ(dialog->requestPanel()->controller()->matchCount(), 1);
    click(dialog->matchCaseBox());
    EXPECT_TRUE(dialog->options()->caseSensitive());
    EXPECT_TRUE(dialog->matchCaseBox()->value());
    EXPECT_EQ(dialog->requestPanel()->controller()->matchCount(), 0);
}

TEST_F(HTTPLogItemViewTest, TargetRequestLeavesTheResponsePanelWithoutCounterOrHighlights) {
    HTTPLogItemOpenDialog *dialog = openDetails(exchange(200));
    ASSERT_NE(dialog, nullptr);
    JsonPanelView *request = dialog->requestPanel();
    JsonPanelView *response = dialog->responsePanel();
    EXPECT_TRUE(request->counter()->isHidden());
    dialog->options()->setQuery(QStringLiteral("e"));
    ASSERT_GT(response->controller()->matchCount(), 0);
    EXPECT_FALSE(response->counter()->isHidden());

    // Pressing "Request" among the target's segments.
    auto *segments = dialog->targetButtons()->findChild<GlobalSegmentedRadioButtonsBase *>();
    ASSERT_NE(segments, nullptr);
    click(segments->segments().at(1));
    EXPECT_EQ(dialog->options()->target(), JsonSearchTarget::request);
    EXPECT_TRUE(response->counter()->isHidden());
    EXPECT_TRUE(response->nextButton()->parentWidget()->isHidden());
    EXPECT_EQ(response->controller()->matchCount(), 0);
    EXPECT_FALSE(response->controller()->isForcedOpen(QStringLiteral("$")));
    const FlatRow &server = response->model()->rows().at(response->model()->rowOf("$.headers"));
    EXPECT_EQ(response->lines()->keyRuns(server), (QList<TextRun>{{"headers", false}}));
    EXPECT_FALSE(request->counter()->isHidden());
    EXPECT_EQ(request->counter()->text(), QStringLiteral("1 / %1").arg(request->controller()->matchCount()));
    EXPECT_TRUE(request->controller()->isForcedOpen(QStringLiteral("$")));

    // No match at all: "0 / 0" and the arrows disabled.
    dialog->options()->setQuery(QStringLiteral("zzz"));
    EXPECT_EQ(request->counter()->text(), QStringLiteral("0 / 0"));
    EXPECT_FALSE(request->nextButton()->isEnabled());
    EXPECT_FALSE(request->previousButton()->isEnabled());
}

TEST_F(HTTPLogItemViewTest, CollapseAllKeepsMatchesOpenAndNavigationWraps) {
    HTTPLogItemOpenDialog *dialog = openDetails(exchange(200));
    ASSERT_NE(dialog, nullptr);
    JsonPanelView *request = dialog->requestPanel();
    JsonViewController *c = request->controller();
    dialog->options()->setQuery(QStringLiteral("a"));
    click(request->collapseAllButton());
    // Every ancestor of every match is open; other nodes are shut.
    for (const QString &match : c->matches())
        for (const QString &ancestor : jsonPathAncestors(match))
            EXPECT_TRUE(c->isExpanded(ancestor)) << ancestor.toStdString();
    EXPECT_TRUE(c->isExpanded(QStringLiteral("$.body.items.1")));
    for (const QString &match : c->matches())
        EXPECT_GE(request->model()->rowOf(match), 0) << match.toStdString();

    const int n = c->matchCount();
    ASSERT_GE(n, 3);
    // Moving between matches changes nothing that is shown: the lines are not rebuilt.
    const int flattened = request->model()->flattenCount();
    click(request->previousButton());
    EXPECT_EQ(request->model()->flattenCount(), flattened);
    EXPECT_EQ(c->currentIndex(), n - 1);
    EXPECT_EQ(request->counter()->text(), QStringLiteral("%1 / %1").arg(n));
    click(request->nextButton());
    EXPECT_EQ(c->currentIndex(), 0);
    EXPECT_EQ(request->counter()->text(), QStringLiteral("1 / %1").arg(n));

    // Without a search, the collapsed default holds again: only the top lines.
    dialog->options()->setQuery(QString());
    EXPECT_EQ(rowPaths(request), (QStringList{"$.url", "$.method", "$.headers", "$.body"}));
    click(request->expandAllButton());
    EXPECT_EQ(request->model()->rows().size(), 12);

    // Tapping an expandable line shuts it.
    const QRect bodyLine =
        request->lines()->visualRect(request->model()->index(request->model()->rowOf("$.body")));
    clickAt(request->lines()->viewport(), bodyLine.center());
    EXPECT_FALSE(c->isExpanded(QStringLiteral("$.body")));
    EXPECT_EQ(rowPaths(request), (QStringList{"$.url", "$.method", "$.headers", "$.headers.Content-type",
                                              "$.headers.x-auth-token", "$.body"}));
}

TEST_F(HTTPLogItemViewTest, OnlyAChangeOfTheCurrentMatchScrolls) {
    HTTPLogEntry entry = exchange(200);
    QString body = QStringLiteral("{");
    for (int i = 0; i < 120; ++i)
        body += QStringLiteral(R"("k%1":"v%1",)").arg(i);
    body += QStringLiteral(R"("last":"target"})");
    entry.responseBody = HTTPLogBody::json(body);
    HTTPLogItemOpenDialog *dialog = openDetails(entry);
    ASSERT_NE(dialog, nullptr);
    JsonPanelView *response = dialog->responsePanel();
    QScrollBar *bar = response->lines()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    dialog->options()->setQuery(QStringLiteral("targ"));
    const int row = response->model()->rowOf(QStringLiteral("$.body.last"));
    const int expected = std::clamp(
        int(std::lround(row * JsonLinesView::rowHeight - 0.3 * response->lines()->viewport()->height())), 0,
        bar->maximum());
    EXPECT_EQ(bar->value(), expected);

    // Still the current match: the view stays where the user put it.
    bar->setValue(0);
    dialog->options()->setQuery(QStringLiteral("target"));
    EXPECT_EQ(response->controller()->currentMatchPath(), QStringLiteral("$.body.last"));
    EXPECT_EQ(bar->value(), 0);
    // Dropped: the first match becomes current and is scrolled to.
    bar->setValue(bar->maximum());
    dialog->options()->setQuery(QStringLiteral("v11"));
    EXPECT_EQ(response->controller()->currentMatchPath(), QStringLiteral("$.body.k11"));
    const int first = response->model()->rowOf(QStringLiteral("$.body.k11"));
    EXPECT_EQ(bar->value(), std::clamp(int(std::lround(first * JsonLinesView::rowHeight -
                                                       0.3 * response->lines()->viewport()->height())),
                                       0, bar->maximum()));
}

TEST_F(HTTPLogItemViewTest, CopyActionsAndTheirBanners) {
    HTTPLogItemOpenDialog *dialog = openDetails(exchange(200));
    ASSERT_NE(dialog, nullptr);
    JsonPanelView *response = dialog->responsePanel();
    click(response->copyJsonButton());
    EXPECT_EQ(
        QApplication::clipboard()->text(),
        QStringLiteral(
            "{\n \"status\": 200,\n \"durationMs\": 42,\n \"headers\": {\n  \"Server\": \"stand-in\"\n },\n"
            " \"body\": {\n  \"ok\": true,\n  \"value\": null\n }\n}"));
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->text(), QStringLiteral("JSON copied to clipboard"));

    // A line's own copy button shows while the pointer is over the line.
    JsonLinesView *lines = response->lines();
    const int row = response->model()->rowOf(QStringLiteral("$.headers"));
    const QRect line = lines->visualRect(response->model()->index(row));
    QTest::mouseMove(root.window->windowHandle(), lines->viewport()->mapTo(root.window, line.center()));
    settle();
    ASSERT_EQ(lines->hoveredRow(), row);
    clickAt(lines->viewport(), lines->copyButtonRect(row).center());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("{\n  \"Server\": \"stand-in\"\n}"));
    EXPECT_EQ(GlobalBanner::instance().currentBanner()->text(), QStringLiteral("Copied to clipboard"));
    EXPECT_TRUE(response->controller()->isExpanded(QStringLiteral("$.headers")));
}

TEST_F(HTTPLogItemViewTest, LongPressOnCopyJsonCopiesCompactly) {
    HTTPLogItemOpenDialog *dialog = openDetails(failed());
    ASSERT_NE(dialog, nullptr);
    FakeTimeSource clock;
    QWidget *button = dialog->responsePanel()->copyJsonButton();
    const QPoint at = button->mapTo(root.window, button->rect().center());
    QTest::mousePress(root.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    clock.advance(500);
    QTest::mouseRelease(root.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral(
                  R"({"error":"NoInternetConnectionException: No internet connection","durationMs":42})"));
    // The banner's timer runs on this clock: it goes with it.
    GlobalBanner::clearBanner();
    settle();
}

TEST_F(HTTPLogItemViewTest, SelectedLinesCopyAsTheyRead) {
    HTTPLogItemOpenDialog *dialog = openDetails(exchange(200));
    ASSERT_NE(dialog, nullptr);
    JsonLinesView *lines = dialog->responsePanel()->lines();
    lines->setFocus();
    lines->selectionModel()->select(QItemSelection(lines->model()->index(2, 0), lines->model()->index(3, 0)),
                                    QItemSelectionModel::Select);
    tap(Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("headers:\n  Server: stand-in"));
}

TEST_F(HTTPLogItemViewTest, Screenshot) {
    HTTPLogEntry entry =
        exchange(201, QStringLiteral("https://api.test/v2/tenants/t1/orders?page=1&size=20"));
    entry.apiOperationDetails = ApiSpecOperationDetails{.path = QStringLiteral("/tenants/{tenantUid}/orders"),
                                                        .method = QStringLiteral("POST"),
                                                        .summary = QStringLiteral("Create order")};
    HTTPLogItemOpenDialog *dialog = openDetails(entry);
    ASSERT_NE(dialog, nullptr);
    dialog->searchField()->setFocus();
    typeText(QApplication::focusWindow(), QStringLiteral("a"));
    settle();
    EXPECT_EQ(dialog->options()->query(), QStringLiteral("a"));
    click(dialog->requestPanel()->nextButton());
    EXPECT_EQ(dialog->requestPanel()->controller()->currentIndex(), 1);
    saveScreenshot(root.window, QStringLiteral("HTTPLogItemOpenDialog.search"));
}

// 50,000 nested arrays, as the log would keep them had it not replaced them, and as it keeps
// them: the details show the log's short text in both cases, and their search runs. In a
// process of its own, so a walk that still recursed per level fails this test alone.
TEST_F(HTTPLogItemViewTest, ABodyNestedTooDeeplyShowsTheShortText) {
    const QString deep = QString(50000, u'[') + QString(50000, u']');
    expectInOwnProcess([&]() -> std::string {
        HTTPLogEntry entry = exchange(200);
        entry.requestBody = *processBody(deep, entry.url);
        entry.responseBody = HTTPLogBody::json(deep);
        HTTPLogItemOpenDialog *dialog = openDetails(entry);
        if (!dialog) return "no details";
        dialog->options()->setQuery(QStringLiteral("deeply"));
        for (JsonPanelView *panel : {dialog->requestPanel(), dialog->responsePanel()}) {
            const int row = panel->model()->rowOf(QStringLiteral("$.body"));
            if (row < 0) return "no body line";
            if (panel->model()->rows()[row].valueText != nestedTooDeeplyText())
                return "body line: " + panel->model()->rows()[row].valueText.left(80).toStdString();
            if (panel->controller()->currentMatchPath() != QStringLiteral("$.body")) return "no match";
        }
        return {};
    });
}
