#pragma once
// A record part that has no default: it is unset until stored, and reading it before then is an
// error that names the field, so a half-read record cannot pass for a complete one.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

class NotInitializedError : public std::logic_error {
public:
    explicit NotInitializedError(const std::string& field)
        : std::logic_error("Field '" + field + "' has not been initialized.") {}
};

template <class T>
class Required {
public:
    explicit Required(const char* fieldName) : name_(fieldName) {}

    bool isSet() const { return value_.has_value(); }
    const T& value() const {
        if (!value_) throw NotInitializedError(name_);
        return *value_;
    }
    T& value() {
        if (!value_) throw NotInitializedError(name_);
        return *value_;
    }
    void set(T value) { value_ = std::move(value); }
    void reset() { value_.reset(); }
    const char* fieldName() const { return name_; }

    bool operator==(const Required& other) const { return value_ == other.value_; }

private:
    const char* name_;
    std::optional<T> value_;
};
