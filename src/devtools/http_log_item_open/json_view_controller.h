// The search options shared by the two JSON panels of the exchange details, and the state of
// one panel's tree: its matches, the nodes forced open around them, the user's expanded nodes
// and the current match. Node paths name nodes from the root "$", one "." per level.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace palvik {

enum class JsonPanel { request, response };
enum class JsonSearchScope { both, keysOnly, valuesOnly };
enum class JsonSearchTarget { both, request, response };

QString jsonSearchScopeLabel(JsonSearchScope scope);
QString jsonSearchTargetLabel(JsonSearchTarget target);

// The path of a child: "%" and "." in its key are escaped so that "." only separates levels.
QString jsonChildPath(const QString &parentPath, const QString &key);
// "$" down to the parent, in that order; none for "$".
QStringList jsonPathAncestors(const QString &path);

struct TextRun {
    QString text;
    bool highlighted = false;
    bool operator==(const TextRun &) const = default;
};
// The text cut at each occurrence of query, searched left to right and resumed after each
// occurrence, so occurrences never overlap. One plain run without a query.
QList<TextRun> splitWithHighlights(const QString &text, const QString &query, bool caseSensitive);

class JsonSearchOptionsController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QString query() const { return query_; }
    JsonSearchScope scope() const { return scope_; }
    bool caseSensitive() const { return caseSensitive_; }
    JsonSearchTarget target() const { return target_; }

    // Each does nothing on an equal value.
    void setQuery(const QString &query);
    void setScope(JsonSearchScope scope);
    void setCaseSensitive(bool caseSensitive);
    void setTarget(JsonSearchTarget target);

    // The query as typed for a panel the target covers, else empty.
    QString effectiveQuery(JsonPanel panel) const;

Q_SIGNALS:
    void changed();

private:
    QString query_;
    JsonSearchScope scope_ = JsonSearchScope::both;
    bool caseSensitive_ = false;
    JsonSearchTarget target_ = JsonSearchTarget::both;
};

class JsonViewController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Keeps the current match when it is still one, else goes to the first; scrolls only when
    // the current match changed to another node.
    void setMatches(const QStringList &matches);
    std::optional<QString> currentMatchPath() const;
    int matchCount() const { return int(matches_.size()); }
    int currentIndex() const { return currentIndex_; }
    const QStringList &matches() const { return matches_; }
    bool isMatch(const QString &path) const { return matchSet_.contains(path); }
    bool isForcedOpen(const QString &path) const { return forcedOpen_.contains(path); }

    bool isExpanded(const QString &path) const;
    void togglePath(const QString &path);
    void expandAll();
    void collapseAll();
    // Nothing without matches; wrap around at the ends.
    void next();
    void prev();

    // Moves on every change of what is expanded or matched.
    int revision() const { return revision_; }
    // Set by the view that shows the tree; run to bring the current match into view.
    void setScrollRequest(std::function<void()> request) { scrollRequest_ = std::move(request); }

Q_SIGNALS:
    void changed();

private:
    void scrollToCurrentMatch();

    QStringList matches_;
    QSet<QString> matchSet_;
    QSet<QString> forcedOpen_;
    int currentIndex_ = 0;
    bool defaultExpanded_ = true;
    QHash<QString, bool> overrides_;
    int revision_ = 0;
    std::function<void()> scrollRequest_;
};

} // namespace palvik
