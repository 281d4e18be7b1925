// Search options, paths, highlights and the tree state of a JSON panel.
#include "devtools/http_log_item_open/json_view_controller.h"

namespace palvik {

QString jsonSearchScopeLabel(JsonSearchScope scope) {
    switch (scope) {
    case JsonSearchScope::both:
        return QStringLiteral("Both");
    case JsonSearchScope::keysOnly:
        return QStringLiteral("Keys");
    case JsonSearchScope::valuesOnly:
        return QStringLiteral("Values");
    }
    return {};
}

QString jsonSearchTargetLabel(JsonSearchTarget target) {
    switch (target) {
    case JsonSearchTarget::both:
        return QStringLiteral("Both");
    case JsonSearchTarget::request:
        return QStringLiteral("Request");
    case JsonSearchTarget::response:
        return QStringLiteral("Response");
    }
    return {};
}

QString jsonChildPath(const QString &parentPath, const QString &key) {
    QString escaped = key;
    escaped.replace(u'%', QStringLiteral("%25"));
    escaped.replace(u'.', QStringLiteral("%2E"));
    return parentPath + u'.' + escaped;
}

QStringList jsonPathAncestors(const QString &path) {
    QStringList out;
    qsizetype at = path.indexOf(u'.');
    while (at >= 0) {
        out.append(path.left(at));
        at = path.indexOf(u'.', at + 1);
    }
    return out;
}

QList<TextRun> splitWithHighlights(const QString &text, const QString &query, bool caseSensitive) {
    if (query.isEmpty()) return {{text, false}};
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QList<TextRun> runs;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(query, from, cs);
        if (at < 0) break;
        if (at > from) runs.append({text.mid(from, at - from), false});
        runs.append({text.mid(at, query.size()), true});
        from = at + query.size();
    }
    if (from < text.size() || runs.isEmpty()) runs.append({text.mid(from), false});
    return runs;
}

void JsonSearchOptionsController::setQuery(const QString &query) {
    if (query == query_) return;
    query_ = query;
    Q_EMIT changed();
}

void JsonSearchOptionsController::setScope(JsonSearchScope scope) {
    if (scope == scope_) return;
    scope_ = scope;
    Q_EMIT changed();
}

void JsonSearchOptionsController::setCaseSensitive(bool caseSensitive) {
    if (caseSensitive == caseSensitive_) return;
    caseSensitive_ = caseSensitive;
    Q_EMIT changed();
}

void JsonSearchOptionsController::setTarget(JsonSearchTarget target) {
    if (target == target_) return;
    target_ = target;
    Q_EMIT changed();
}

QString JsonSearchOptionsController::effectiveQuery(JsonPanel panel) const {
    const bool covered = target_ == JsonSearchTarget::both ||
                         (target_ == JsonSearchTarget::request && panel == JsonPanel::request) ||
                         (target_ == JsonSearchTarget::response && panel == JsonPanel::response);
    return covered ? query_ : QString();
}

void JsonViewController::setMatches(const QStringList &matches) {
    const std::optional<QString> previous = currentMatchPath();
    const qsizetype kept = previous ? matches.indexOf(*previous) : -1;
    currentIndex_ = kept >= 0 ? int(kept) : 0;
    matches_ = matches;
    matchSet_ = QSet<QString>(matches.begin(), matches.end());
    forcedOpen_.clear();
    for (const QString &match : matches)
        for (const QString &ancestor : jsonPathAncestors(match))
            forcedOpen_.insert(ancestor);
    ++revision_;
    Q_EMIT changed();
    if (!matches_.isEmpty() && kept < 0) scrollToCurrentMatch();
}

std::optional<QString> JsonViewController::currentMatchPath() const {
    if (matches_.isEmpty()) return std::nullopt;
    return matches_.at(currentIndex_);
}

bool JsonViewController::isExpanded(const QString &path) const {
    if (forcedOpen_.contains(path)) return true;
    const auto found = overrides_.constFind(path);
    return found != overrides_.constEnd() ? *found : defaultExpanded_;
}

void JsonViewController::togglePath(const QString &path) {
    overrides_.insert(path, !isExpanded(path));
    ++revision_;
    Q_EMIT changed();
}

void JsonViewController::expandAll() {
    defaultExpanded_ = true;
    overrides_.clear();
    ++revision_;
    Q_EMIT changed();
}

void JsonViewController::collapseAll() {
    defaultExpanded_ = false;
    overrides_.clear();
    ++revision_;
    Q_EMIT changed();
}

void JsonViewController::next() {
    if (matches_.isEmpty()) return;
    currentIndex_ = (currentIndex_ + 1) % int(matches_.size());
    Q_EMIT changed();
    scrollToCurrentMatch();
}

void JsonViewController::prev() {
    if (matches_.isEmpty()) return;
    currentIndex_ = (currentIndex_ - 1 + int(matches_.size())) % int(matches_.size());
    Q_EMIT changed();
    scrollToCurrentMatch();
}

void JsonViewController::scrollToCurrentMatch() {
    if (scrollRequest_) {
        const auto request = scrollRequest_; // the request may replace itself
        request();
    }
}

} // namespace palvik
