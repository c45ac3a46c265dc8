/*
 * Derives a category's numeric priority from its stored text, uncached.
 */
#include "core/models/CategoryModel.h"

#include "engine/base/Invariant.h"

int CategoryModel::Priority() const {
    return engine::Invariant::ParseInt(Prior).value_or(0);
}
