// Value: a small dynamic value for data files, scenario commands and operation arguments. The loader
// turns JSON into Values so that only one translation unit parses JSON; field setters and operation
// wrappers read Values.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    using Array = std::vector<Value>;
    using Object = std::map<std::string, Value, std::less<>>;

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(int64_t(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(float f) : data_(double(f)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Object o) : data_(std::move(o)) {}

    Kind kind() const { return Kind(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsArray() const { return kind() == Kind::Array; }
    bool IsObject() const { return kind() == Kind::Object; }

    bool AsBool() const { return std::get<bool>(data_); }
    int64_t AsInt() const { return IsInt() ? std::get<int64_t>(data_) : int64_t(std::get<double>(data_)); }
    double AsNumber() const { return IsInt() ? double(std::get<int64_t>(data_)) : std::get<double>(data_); }
    const std::string& AsString() const { return std::get<std::string>(data_); }
    const Array& AsArray() const { return std::get<Array>(data_); }
    const Object& AsObject() const { return std::get<Object>(data_); }
    Array& AsArray() { return std::get<Array>(data_); }
    Object& AsObject() { return std::get<Object>(data_); }

    // Member of an object value, or null when absent or not an object.
    const Value* Find(std::string_view key) const;

    // Readable form for messages and scenario output: 3, 2.5, true, "text", [1, 2].
    std::string ToString() const;
    static const char* KindName(Kind kind);

    bool operator==(const Value& o) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> data_;
};

}  // namespace engine
