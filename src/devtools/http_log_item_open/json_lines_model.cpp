// Matching, flattening and the line texts of a JSON tree.
#include "devtools/http_log_item_open/json_lines_model.h"

#include "devtools/http_log_item_open/json_tree.h"

#include <QHash>
#include <vector>

namespace palvik {

using Json = nlohmann::ordered_json;

QString jsonValueText(const Json &value) {
    if (value.is_null()) return QStringLiteral("null");
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QString jsonTreeText(const JsonTree &tree, std::optional<int> indent) {
    try {
        return QString::fromStdString(
            tree.value.dump(indent.value_or(-1), ' ', false, Json::error_handler_t::replace));
    } catch (...) {
        return jsonValueText(tree.value);
    }
}

namespace {

bool containsQuery(const QString &text, const QString &query, bool caseSensitive) {
    return (caseSensitive ? text : text.toLower()).contains(query);
}

void walk(const Json &node, const QString &path, const std::optional<QString> &key, const QString &query,
          JsonSearchScope scope, bool caseSensitive, QStringList &out) {
    bool matches = scope != JsonSearchScope::valuesOnly && key && containsQuery(*key, query, caseSensitive);
    if (!matches && scope != JsonSearchScope::keysOnly && !node.is_object() && !node.is_array())
        matches = containsQuery(jsonValueText(node), query, caseSensitive);
    if (matches) out.append(path);
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            const QString childKey = QString::fromStdString(it.key());
            walk(it.value(), jsonChildPath(path, childKey), childKey, query, scope, caseSensitive, out);
        }
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) {
            const QString childKey = QString::number(i);
            walk(node[i], jsonChildPath(path, childKey), childKey, query, scope, caseSensitive, out);
        }
    }
}

} // namespace

QStringList collectJsonMatches(const JsonTree &tree, const QString &query, JsonSearchScope scope,
                               bool caseSensitive) {
    QStringList out;
    if (query.isEmpty()) return out;
    walk(tree.value, QStringLiteral("$"), std::nullopt, caseSensitive ? query : query.toLower(), scope,
         caseSensitive, out);
    return out;
}

struct JsonLinesModel::Nodes {
    std::vector<const Json *> byRow;
    QHash<QString, int> rowByPath;
};

JsonLinesModel::JsonLinesModel(const JsonViewController *controller, QObject *parent)
    : QAbstractListModel(parent), controller_(controller), nodes_(std::make_unique<Nodes>()) {}

JsonLinesModel::~JsonLinesModel() = default;

void JsonLinesModel::setTree(JsonTreePtr tree) {
    tree_ = std::move(tree);
    dirty_ = true;
    refresh();
}

void JsonLinesModel::refresh() {
    if (!dirty_ && flattenedRevision_ == controller_->revision()) return;
    beginResetModel();
    flatten();
    endResetModel();
}

void JsonLinesModel::flatten() {
    dirty_ = false;
    flattenedRevision_ = controller_->revision();
    ++flattenCount_;
    rows_.clear();
    nodes_->byRow.clear();
    nodes_->rowByPath.clear();
    if (!tree_) return;

    const std::function<void(const Json &, const QString &, int)> addChildren =
        [&](const Json &parent, const QString &parentPath, int depth) {
            auto add = [&](const QString &key, const Json &node) {
                FlatRow row;
                row.key = key;
                row.path = jsonChildPath(parentPath, key);
                row.depth = depth;
                row.kind = node.is_object()  ? FlatRow::Kind::map
                           : node.is_array() ? FlatRow::Kind::list
                                             : FlatRow::Kind::plain;
                row.expandable = (node.is_object() || node.is_array()) && !node.empty();
                if (node.is_array()) row.summary = u'[' + QString::number(node.size()) + u']';
                if (row.kind == FlatRow::Kind::plain) row.valueText = jsonValueText(node);
                row.expanded = row.expandable && controller_->isExpanded(row.path);
                nodes_->rowByPath.insert(row.path, int(rows_.size()));
                nodes_->byRow.push_back(&node);
                rows_.append(row);
                if (row.expanded) addChildren(node, row.path, depth + 1);
            };
            if (parent.is_object()) {
                for (auto it = parent.begin(); it != parent.end(); ++it)
                    add(QString::fromStdString(it.key()), it.value());
            } else if (parent.is_array()) {
                for (std::size_t i = 0; i < parent.size(); ++i)
                    add(QString::number(i), parent[i]);
            }
        };
    addChildren(tree_->value, QStringLiteral("$"), 0);
}

int JsonLinesModel::rowOf(const QString &path) const { return nodes_->rowByPath.value(path, -1); }

QString JsonLinesModel::nodeCopyText(int row) const {
    if (row < 0 || row >= int(nodes_->byRow.size())) return QStringLiteral("null");
    const Json &node = *nodes_->byRow[std::size_t(row)];
    try {
        return QString::fromStdString(node.dump(2));
    } catch (...) {
        return jsonValueText(node);
    }
}

int JsonLinesModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant JsonLinesModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const FlatRow &row = rows_.at(index.row());
    if (role == Qt::DisplayRole) {
        const QString tail = row.tail();
        return tail.isEmpty() ? row.key + u':' : row.key + QStringLiteral(": ") + tail;
    }
    return {};
}

} // namespace palvik
