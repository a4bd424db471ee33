#pragma once

#include "platform/tables/paths.hpp"
#include "platform/tables/value.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

class FileSystem;

/// Values by name, in any letter case, that can be saved to a variable file (.mem) and restored from one.
class Variables {
public:
    bool has(std::string_view name) const;
    /// Throws `Error`, naming the variable, when there is none.
    const Value& get(std::string_view name) const;
    void set(std::string_view name, Value value);
    void release(std::string_view name);
    std::vector<std::string> names() const; ///< in lower case

    /// Adds the file's variables to these. A missing or damaged file throws, and adds nothing.
    void restore(const Path& file);
    /// Replaces the file, whole or not at all, with the variables whose names begin with `prefix`. One that
    /// was restored and not set since is written back byte for byte, whatever its type.
    void save(const Path& file, std::string_view prefix = {}, FileSystem* files = nullptr) const;

private:
    struct Entry {
        Value value;
        std::string stored; ///< as the file held it; empty once set
    };
    std::map<std::string, Entry> entries_;
};

} // namespace tables
