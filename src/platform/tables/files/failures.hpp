#pragma once

#include "platform/tables/error.hpp"
#include "platform/tables/paths.hpp"

#include <string>
#include <system_error>

namespace tables {

/// A file does not hold what its kind should.
class Damaged : public Error {
public:
    Damaged(const Path& file, const std::string& fault)
        : Error("The file " + pathText(file) + " is damaged: " + fault + "."), file_(file) {}
    /// With the sentence that says what mends it.
    Damaged(const Path& file, const std::string& fault, const std::string& mend)
        : Error("The file " + pathText(file) + " is damaged: " + fault + ". " + mend), file_(file) {}

    const Path& file() const { return file_; }

private:
    Path file_;
};

inline InUse inUse(const Path& file) {
    return InUse{"The file " + pathText(file) + " is in use."};
}

/// Another program holds the table's index for as long as it writes, as through a large import.
inline InUse beingWritten(const Path& table) {
    return InUse{"Another program is writing the table " + pathText(table) +
                 ". Please try again when it is done."};
}

/// `code` is the operating system's.
inline Error systemFailure(const std::string& action, const Path& file, int code) {
    return Error{"Cannot " + action + " " + pathText(file) + ": " + std::system_category().message(code)};
}

/// Runs a step whose failure leaves nothing worse than it found, such as tidying up; says whether it worked.
template <class Step>
bool attempt(Step step) {
    try {
        step();
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace tables
