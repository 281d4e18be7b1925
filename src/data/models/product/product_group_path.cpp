// Reading a product group path step, and the walk from the root.
#include "data/models/product/product_group_path.h"

#include "api/gen/product_group_path_schema.h"

#include <QStringList>
#include <algorithm>

namespace palvik {

ProductGroupPath ProductGroupPath::fromTeskalCore(const api::ProductGroupPathSchema &schema) {
    return {schema.name, schema.parentUid, schema.productGroupUid};
}

QString productGroupPathFromRoot(const QList<ProductGroupPath> &path) {
    const auto firstWithParent = [&path](const QString &parentUid) {
        return std::find_if(path.cbegin(), path.cend(), [&parentUid](const ProductGroupPath &step) {
            return step.parentUid == parentUid;
        });
    };
    auto step = firstWithParent(QString());
    QStringList names;
    while (step != path.cend() && names.size() < path.size()) {
        names.append(step->name);
        step = firstWithParent(step->productGroupUid);
    }
    return names.join(QStringLiteral(" / "));
}

} // namespace palvik
