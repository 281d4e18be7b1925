// The exchange details dialog: the structured request and response, the search bar and the two
// panels side by side.
#include "devtools/http_log_item_open/http_log_item_open_dialog.h"

#include "api/gen/schema_json.h"
#include "core/json_nesting.h"
#include "core/service_type_icons.h"
#include "core/theme/theme_widgets.h"
#include "core/ui/global_checkbox_widget.h"
#include "core/ui/global_divider_widget.h"
#include "core/ui/global_segmented_radio_buttons_widget.h"
#include "core/ui/global_text_field_widget.h"
#include "core/ui/global_tooltip.h"
#include "core/ui/rich_text_builder.h"
#include "devtools/http_log_item_details_widget.h"
#include "devtools/http_log_item_open/json_tree.h"
#include "http/sanitize_body.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace palvik {

using Json = nlohmann::ordered_json;

namespace {

std::string utf8(const QString &text) { return text.toStdString(); }

Json headersJson(const HttpHeaders &headers) {
    Json out = Json::object();
    for (const auto &[name, value] : headers.entries())
        out[utf8(name)] = utf8(value);
    return out;
}

// The tree and its lines are walked once per level: a body nested deeper than the log masks
// shows as the log's short text.
Json bodyJson(const HTTPLogBody &body) {
    if (body.kind == HTTPLogBody::Kind::Json) {
        const std::string text = utf8(body.text);
        try {
            return api::detail::parseJson(text.data(), text.data() + text.size());
        } catch (const JsonNestingError &) {
            return utf8(nestedTooDeeplyText());
        } catch (const Json::exception &) {
        }
    }
    return utf8(body.text);
}

std::shared_ptr<JsonTree> treeOf(Json value) {
    auto tree = std::make_shared<JsonTree>();
    tree->value = std::move(value);
    return tree;
}

// The segments of one search choice; rebuilt when the choice changes, keeping the focus on the
// segment that had it.
template <typename T>
void fillSegments(QWidget *holder, const QList<RadioButtonOption<T>> &options, T selected,
                  std::function<void(T)> onChanged) {
    int focusedIndex = -1;
    QWidget *old = holder->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (old) {
        if (auto *segments = dynamic_cast<GlobalSegmentedRadioButtonsBase *>(old)) {
            const auto list = segments->segments();
            for (int i = 0; i < list.size(); ++i)
                if (list[i]->hasFocus()) focusedIndex = i;
        }
        old->setParent(nullptr);
        old->deleteLater();
    }
    auto *segments = new GlobalSegmentedRadioButtonsWidget<T>(options, selected, std::move(onChanged));
    segments->setParent(holder);
    holder->layout()->addWidget(segments);
    segments->show();
    if (focusedIndex >= 0 && focusedIndex < segments->segments().size())
        segments->segments()[focusedIndex]->setFocus(Qt::OtherFocusReason);
}

} // namespace

JsonTreePtr buildStructuredRequest(const HTTPLogEntry &entry) {
    Json out = Json::object();
    out["url"] = utf8(entry.url.toString(QUrl::FullyEncoded));
    out["method"] = utf8(methodName(entry.method));
    const auto params = entry.queryParams();
    if (!params.isEmpty()) {
        Json query = Json::object();
        for (const auto &[name, value] : params)
            query[utf8(name)] = utf8(value);
        out["queryParams"] = std::move(query);
    }
    if (!entry.requestHeaders.isEmpty()) out["headers"] = headersJson(entry.requestHeaders);
    if (entry.requestBody) out["body"] = bodyJson(*entry.requestBody);
    return treeOf(std::move(out));
}

JsonTreePtr buildStructuredResponse(const HTTPLogEntry &entry) {
    Json out = Json::object();
    if (entry.error) {
        out["error"] = utf8(*entry.error);
        if (entry.durationMs) out["durationMs"] = *entry.durationMs;
        return treeOf(std::move(out));
    }
    if (entry.statusCode) out["status"] = *entry.statusCode;
    if (entry.durationMs) out["durationMs"] = *entry.durationMs;
    if (entry.responseHeaders && !entry.responseHeaders->isEmpty())
        out["headers"] = headersJson(*entry.responseHeaders);
    if (entry.responseBody) out["body"] = bodyJson(*entry.responseBody);
    return treeOf(std::move(out));
}

namespace {
GlobalDialogArgs frameArgs() {
    GlobalDialogArgs args;
    args.title = QStringLiteral("Details");
    args.fullWidth = true;
    args.expanded = true;
    args.contentPadding = QMargins(0, 0, 0, 0);
    args.child = new QWidget;
    return args;
}
} // namespace

HTTPLogItemOpenDialog::HTTPLogItemOpenDialog(HTTPLogEntry entry, QWidget *parent)
    : GlobalDialog(frameArgs(), parent), entry_(std::move(entry)),
      options_(new JsonSearchOptionsController(this)) {
    setObjectName(QStringLiteral("httpLogItemOpenDialog"));
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The search bar, centred.
    searchBar_ = new QWidget(body());
    auto *bar = new QHBoxLayout(searchBar_);
    bar->setContentsMargins(12, 8, 12, 8);
    bar->setSpacing(10);
    bar->addStretch();
    auto *searchIcon = new QLabel;
    setIcon(searchIcon, Icons::search, 18, currentColorTheme().secondaryText);
    search_ =
        new GlobalTextFieldWidget({.hint = QStringLiteral("Search"),
                                   .prefixIcon = searchIcon,
                                   .onChanged = [this](const QString &text) { options_->setQuery(text); }});
    search_->setMinimumWidth(320);
    bar->addWidget(search_);
    bar->addWidget(plainLabel(QStringLiteral("Match")));
    scope_ = new QWidget;
    scope_->setObjectName(QStringLiteral("scopeButtons"));
    (new QHBoxLayout(scope_))->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(scope_);
    matchCase_ =
        new GlobalCheckboxWidget({.onChanged = [this](bool value) { options_->setCaseSensitive(value); },
                                  .value = false,
                                  .label = QStringLiteral("Aa")});
    bar->addWidget(GlobalTooltip::custom(matchCase_, QStringLiteral("Match case")));
    bar->addWidget(plainLabel(QStringLiteral("Search in")));
    target_ = new QWidget;
    target_->setObjectName(QStringLiteral("targetButtons"));
    (new QHBoxLayout(target_))->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(target_);
    bar->addStretch();
    column->addWidget(searchBar_);
    column->addWidget(new GlobalHDividerWidget(body()));

    auto *panels = new QHBoxLayout;
    panels->setContentsMargins(0, 0, 0, 0);
    panels->setSpacing(0);
    request_ = new JsonPanelView(JsonPanel::request, buildStructuredRequest(entry_), options_,
                                 new HTTPLogItemDetailsWidget(entry_), body());
    response_ =
        new JsonPanelView(JsonPanel::response, buildStructuredResponse(entry_), options_, nullptr, body());
    panels->addWidget(request_, 1);
    panels->addWidget(new GlobalVDividerWidget(body()));
    panels->addWidget(response_, 1);
    column->addLayout(panels, 1);

    rebuildScope();
    rebuildTarget();
    connect(options_, &JsonSearchOptionsController::changed, this, [this] {
        matchCase_->setValue(options_->caseSensitive());
        rebuildScope();
        rebuildTarget();
    });
}

void HTTPLogItemOpenDialog::rebuildScope() {
    const auto selected = options_->scope();
    if (scope_->property("shown").isValid() && scope_->property("shown").toInt() == int(selected)) return;
    scope_->setProperty("shown", int(selected));
    QList<RadioButtonOption<JsonSearchScope>> options;
    for (JsonSearchScope s : {JsonSearchScope::both, JsonSearchScope::keysOnly, JsonSearchScope::valuesOnly})
        options.append({.value = s, .label = jsonSearchScopeLabel(s)});
    fillSegments<JsonSearchScope>(scope_, options, selected,
                                  [this](JsonSearchScope s) { options_->setScope(s); });
}

void HTTPLogItemOpenDialog::rebuildTarget() {
    const auto selected = options_->target();
    if (target_->property("shown").isValid() && target_->property("shown").toInt() == int(selected)) return;
    target_->setProperty("shown", int(selected));
    QList<RadioButtonOption<JsonSearchTarget>> options;
    for (JsonSearchTarget t : {JsonSearchTarget::both, JsonSearchTarget::request, JsonSearchTarget::response})
        options.append({.value = t, .label = jsonSearchTargetLabel(t)});
    fillSegments<JsonSearchTarget>(target_, options, selected,
                                   [this](JsonSearchTarget t) { options_->setTarget(t); });
}

QCoro::Task<> HTTPLogItemOpenDialog::open(QWidget *from, HTTPLogEntry entry) {
    co_await GlobalDialog::open<bool>(from, new HTTPLogItemOpenDialog(std::move(entry)));
}

} // namespace palvik
