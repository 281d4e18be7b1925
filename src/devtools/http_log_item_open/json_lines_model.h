// JsonTree, a JSON value shown in an exchange's details (its type stays in the .cpp files), and
// JsonLinesModel, its visible lines: the tree flattened under the expanded state of a panel's
// controller, re-flattened only when the data or the controller's revision changes.
#pragma once

#include "devtools/http_log_item_open/json_view_controller.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace palvik {

struct JsonTree;
using JsonTreePtr = std::shared_ptr<const JsonTree>;

// Compact JSON, or indented by the given number of blanks per level.
QString jsonTreeText(const JsonTree &tree, std::optional<int> indent = std::nullopt);

// The paths of the matching nodes in tree order (a node before its children).
QStringList collectJsonMatches(const JsonTree &tree, const QString &query, JsonSearchScope scope,
                               bool caseSensitive);

struct FlatRow {
    enum class Kind { map, list, plain };
    QString path;
    QString key;
    int depth = 0;
    Kind kind = Kind::plain;
    bool expandable = false;
    bool expanded = false;
    // "[3]" for a list.
    std::optional<QString> summary;
    // A plain value's text ("null" for null, texts without quotes).
    QString valueText;
    // The text after the key: the summary or the value text.
    QString tail() const { return summary.value_or(valueText); }
};

class JsonLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit JsonLinesModel(const JsonViewController *controller, QObject *parent = nullptr);
    ~JsonLinesModel() override;

    void setTree(JsonTreePtr tree);
    const JsonTreePtr &tree() const { return tree_; }
    // Flattens again when the tree was replaced or the controller's revision moved.
    void refresh();

    const QList<FlatRow> &rows() const { return rows_; }
    // The row of a path, or -1 when it has no visible line.
    int rowOf(const QString &path) const;
    // The line's node as JSON indented by two blanks ("null" when it cannot be written).
    QString nodeCopyText(int row) const;
    // How often the lines were rebuilt.
    int flattenCount() const { return flattenCount_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Nodes;
    void flatten();

    const JsonViewController *controller_;
    JsonTreePtr tree_;
    QList<FlatRow> rows_;
    std::unique_ptr<Nodes> nodes_;
    int flattenedRevision_ = -1;
    bool dirty_ = true;
    int flattenCount_ = 0;
};

} // namespace palvik
