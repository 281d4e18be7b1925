// The customer type icon.
#include "core/ui/list/global_list_item_body_customer_type_icon.h"

#include "core/color_theme.h"
#include "core/theme/theme_widgets.h"

namespace palvik {

namespace {
constexpr char32_t personIcon = 0xE7FD;
constexpr char32_t companyIcon = 0xE0AF;
} // namespace

char32_t GlobalListItemBodyCustomerTypeIcon::iconFor(CustomerTypeENUM type) {
    return type == CustomerTypeENUM::person ? personIcon : companyIcon;
}

GlobalListItemBodyCustomerTypeIcon::GlobalListItemBodyCustomerTypeIcon(CustomerTypeENUM type, QWidget *parent)
    : QLabel(parent) {
    setIcon(this, iconFor(type), size, currentColorTheme().hint);
    setAlignment(Qt::AlignCenter);
}

} // namespace palvik
