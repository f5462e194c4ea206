#pragma once
// Short builders for the control tables: K("key") is a translated piece, A(" +15%") a literal
// appended as is, V(fn) a value computed from the state when the label is built.
#include "calculator/options_controls.h"

namespace optlabel {

inline LabelPiece K(const char* key) {
    return {LabelPiece::Key, key, nullptr};
}
inline LabelPiece A(const char* text) {
    return {LabelPiece::AsIs, text, nullptr};
}
inline LabelPiece V(ValueFn fn) {
    return {LabelPiece::Value, "", fn};
}

}  // namespace optlabel
