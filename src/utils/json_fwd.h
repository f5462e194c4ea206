#pragma once
// The JSON type by name only, for headers that hold a JSON value without parsing or writing one.
#include <nlohmann/json_fwd.hpp>

using Json = nlohmann::ordered_json;
