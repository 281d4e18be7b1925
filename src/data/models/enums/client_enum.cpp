// The toolkit texts that client enumeration labels borrow.
#include "data/models/enums/client_enum.h"

#include <QCoreApplication>

namespace palvik {

QString toolkitDeleteLabel() {
    // The text of the delete action in the toolkit's own editing menu, in its installed language.
    return QCoreApplication::translate("QLineEdit", "Delete");
}

} // namespace palvik
