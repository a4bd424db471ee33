#pragma once

#include "platform/reports/reports.hpp"

namespace reports {

/// Gives a definition the values of its source, for pages and spreadsheets alike.
class Reader {
public:
    Reader(const Definition& definition, const Source& source) : definition_(definition), source_(source) {}

    std::string owner() const { return variable("cfcompany"); }
    std::string date() const;
    std::string title() const;
    std::string subtitle() const;

    /// Calls `visit` on each record, with the related table on its partner or at its end.
    void forEachRecord(const std::function<void()>& visit) const;
    /// Over the current record; blank for an empty expression.
    tables::Value value(const std::string& expression) const;

private:
    std::string variable(const std::string& name) const;

    const Definition& definition_;
    const Source& source_;
};

} // namespace reports
