#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tables {

/// Anything that stops a table operation. The text is fit to show to a user, and names the file, tag,
/// alias, field or variable concerned.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Another user or program holds the file in a way that excludes this opening.
class InUse : public Error {
public:
    using Error::Error;
};

/// The table lacks a field that was asked for by name, as one of an older version of the program does.
class MissingField : public Error {
public:
    MissingField(const std::string& what, std::filesystem::path table, std::string field)
        : Error(what), table_(std::move(table)), field_(std::move(field)) {}

    /// The table that lacks it, where known.
    const std::filesystem::path& table() const { return table_; }
    /// As it was asked for.
    const std::string& field() const { return field_; }

private:
    std::filesystem::path table_;
    std::string field_;
};

/// The table has no index tag of that name, or its index file is missing or damaged.
class MissingTag : public Error {
public:
    using Error::Error;
};

} // namespace tables
