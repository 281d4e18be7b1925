// The form operations over the fields found inside a widget.
#include "core/ui/global_form.h"

#include <QWidget>

namespace palvik {

namespace {
template <typename F>
void forEachField(QWidget *area, F f) {
    if (!area) return;
    for (QWidget *w : area->findChildren<QWidget *>())
        if (auto *field = dynamic_cast<GlobalFormField *>(w)) f(*field);
}
} // namespace

bool GlobalForm::validate(QWidget *area) {
    bool valid = true;
    forEachField(area, [&](GlobalFormField &field) { valid = field.validate() && valid; });
    return valid;
}

void GlobalForm::save(QWidget *area) {
    forEachField(area, [](GlobalFormField &field) { field.save(); });
}

void GlobalForm::reset(QWidget *area) {
    forEachField(area, [](GlobalFormField &field) { field.reset(); });
}

} // namespace palvik
