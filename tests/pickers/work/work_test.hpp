#pragma once

#include "office/work_tables.hpp"
#include "support/office/office_test.hpp"

namespace support {

/// An office that has the sample tables of the work pickers.
class WorkTest : public OfficeTest {
protected:
    WorkTest() { office::addWorkTables(); }

    /// The first cell of each row of the list in view.
    std::vector<std::string> listed() const {
        std::vector<std::string> cells = clerk.rows();
        for (std::string& row : cells)
            row.erase(row.find('|'));
        return cells;
    }
};

} // namespace support
