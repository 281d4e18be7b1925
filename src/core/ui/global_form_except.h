// GlobalForm::validateExcept: the form check without some of its fields, for choices whose
// absence the screen reports itself on submission.
#pragma once

#include "core/ui/global_form.h"

#include <QList>
#include <QWidget>

namespace palvik::GlobalForm {

// Every field inside area but those inside (or equal to) a skipped widget; all are checked.
inline bool validateExcept(QWidget *area, const QList<QWidget *> &skipped) {
    if (!area) return true;
    bool valid = true;
    for (QWidget *w : area->findChildren<QWidget *>()) {
        auto *field = dynamic_cast<GlobalFormField *>(w);
        if (!field) continue;
        bool skip = false;
        for (QWidget *s : skipped)
            if (s && (s == w || s->isAncestorOf(w))) skip = true;
        if (!skip) valid = field->validate() && valid;
    }
    return valid;
}

} // namespace palvik::GlobalForm
