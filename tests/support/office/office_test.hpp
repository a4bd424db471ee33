#pragma once

#include "shell/application.hpp"
#include "shell/catalog.hpp"
#include "shell/framework/app_application.hpp"
#include "support/files/folder.hpp"
#include "support/operator/operator.hpp"

#include <gmock/gmock.h>

namespace support {

/// A fresh, empty installation in a temporary folder, the whole program running in it, and a clerk.
class OfficeTest : public testing::Test {
protected:
    OfficeTest();

    /// Runs a program as its menu bar does.
    void open(const std::string& program);
    /// Runs a picker or dispatcher for a target in the test's own `workspace`.
    void popUp(const std::string& program, const std::string& popfield);

    /// A cursor of the test's own, as another user would have, on the first record of the order.
    tables::Cursor table(const std::string& name, const std::string& order = {});
    void add(const std::string& name, const tables::Row& row);
    /// One field of every saved record, as a user reads it.
    std::vector<std::string> column(const std::string& name, const std::string& field,
                                    const std::string& order = {});
    /// Makes a table in the data folder, replacing any of that name.
    void create(const tables::TableDeclaration& declaration, const std::vector<tables::Row>& rows = {});
    /// Puts the sample county that another engine wrote, DATA/ and control.mem, in place of this office's.
    /// Its tables are first brought to this program's declarations by the program's own structure update and
    /// re-indexing, as an office's are after a new version; where they match already, as they do until a
    /// declaration changes, every file stays as the other engine wrote it.
    void useCounty();
    /// Stands in for a sibling program's record: a buffered cursor in `workspace`, on one new row whose
    /// fields are those given, typed by their values.
    tables::Cursor& record(const std::string& alias, const tables::Row& row);

    TemporaryFolder folder;
    shell::Catalog catalog;
    shell::Application application{catalog};
    shell::app_application goApp{application};
    tables::Workspace workspace{application.settings()};
    Operator clerk{application.desktop()};
};

} // namespace support
