#pragma once
// The five common keys, read first and written first by every top-level record.
#include "generated/json/base/json_field.h"
#include "utils/base_entity.h"

template <class R>
constexpr std::array<JsonField<R>, 5> baseEntityFields() {
    return {{
        jsonField<R, &R::id>("id"),
        jsonField<R, &R::eNname>("ENname"),
        jsonField<R, &R::cNname>("CNname"),
        jsonField<R, &R::jAname>("JAname"),
        jsonField<R, &R::imageurl>("imageurl"),
    }};
}
