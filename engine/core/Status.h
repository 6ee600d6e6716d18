// Status and Result: how an operation on outside input (a file, a configuration answer, the store, a
// device) says it failed. One message carries the whole story, naming the file and what is wrong, so
// the caller logs or shows it as it stands and never rebuilds it.
//
//   Status     ok, or failed with a message
//   Result<T>  a value, or failed with a message (the value is then default-constructed)
//
// A partial result is an outcome, not an error: an operation that always hands back something usable
// (a store opened fresh after a damaged file was kept aside, an empty navigation mesh) reports ok and
// says what happened in its own outcome type (PrefStore::OpenResult, NavBuildResult); Status is for
// "this did not work". Programming mistakes are asserts, not statuses (docs/engine.md, "Errors").
#pragma once

#include <string>
#include <utility>

namespace engine {

struct Status {
    bool ok = true;
    std::string message;  // empty when ok; otherwise what went wrong, naming the file or the input

    static Status Ok() { return {}; }
    static Status Fail(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

template <class T>
struct Result : Status {
    T value{};

    Result() = default;
    Result(T v) : value(std::move(v)) {}                    // NOLINT: a value reads as success
    Result(Status failure) : Status(std::move(failure)) {}  // NOLINT: carries a failure on
    static Result Fail(std::string message) { return Result(Status::Fail(std::move(message))); }

    T* operator->() { return &value; }
    const T* operator->() const { return &value; }
    T& operator*() { return value; }
    const T& operator*() const { return value; }
};

}  // namespace engine
