// nameAndDateCreatedColumns: the two columns of the lists of named records (price lists,
// customer groups): the name, and the creation time as local date and time; half the width each.
#pragma once

#include "core/day_boundaries.h"
#include "core/ui/global_elided_label.h"
#include "core/ui/list/infinite_pagination_list_data.h"
#include "l10n/app_localizations.h"

namespace palvik {

template <typename T>
QList<InfinitePaginationSearchColumn<T>> nameAndDateCreatedColumns(QString T::*name, DateTime T::*createdAt) {
    using Data = InfinitePaginationItemBuilderData<T>;
    const AppLocalizations &t = AppLocalizations::current();
    return {
        {t.name(), columnFlex(1), [name](QWidget *, const Data &d) { return new GlobalElidedLabel(d.item.*name, 1); }},
        {t.dateCreated(), columnFlex(1),
         [createdAt](QWidget *, const Data &d) {
             return new GlobalElidedLabel(DateTimeX::toUserFacedTime((d.item.*createdAt).toLocal(), {.includeDate = true}),
                                          1);
         }},
    };
}

} // namespace palvik
