/*
 * Works out a picture's sorting date, keeping the parsed key in Timestamp.
 */
#include "core/models/ImageModel.h"

#include "engine/base/Invariant.h"

int64_t ImageModel::UpdateDate() {
    if (Timestamp > 0) {
        return Timestamp;
    }
    Timestamp = engine::Invariant::ParseInt64(Key).value_or(0);
    return Timestamp;
}
