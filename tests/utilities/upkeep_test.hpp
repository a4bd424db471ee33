/*
 * Lets the re-indexing and the update run in a test without windows. UpkeepTest sets up an
 * installation, passes its workspace, a fresh Transcript and, if wanted, a failing file system to
 * the program, and hands back the transcript for checking. Its helpers fill tables, mark records
 * deleted and list what is visible. failEachCall repeats a trial for each file call that can go
 * wrong.
 */
#pragma once

#include "office/office.hpp"
#include "shell/data/settings.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"
#include "support/files/snapshot.hpp"
#include "support/files/table_checks.hpp"
#include "utilities/reindex/reindex.hpp"
#include "utilities/update/update.hpp"

#include <gmock/gmock.h>

namespace support {

/// Keeps every message, the passing ones too, which no clerk would be quick enough to read.
class Transcript : public forms::Prompts {
public:
    // Messages that pass by without waiting for an answer.
    std::vector<std::string> mentioned;
    // Messages that wait for an answer, in the order they came.
    std::vector<std::string> told;
    std::vector<forms::Key> typed;
    // Given to every question, so the update goes ahead unless a test changes it.
    char answer = 'y';

    char tell(const std::string& text) override {
        told.push_back(text);
        return answer;
    }
    void mention(const std::string& text) override { mentioned.push_back(text); }
    void typeKey(forms::Key key) override { typed.push_back(key); }
    bool openDocument(const std::string&) override { return false; }

    // The calls from here on leave no trace in the transcript, and a confirmation is declined.
    void tellFor(const std::string&, std::chrono::milliseconds) override {}
    void progress(const std::string&) override {}
    void status(const std::string&) override {}
    void print(const std::string&) override {}
    void clearPrinted() override {}
    void alert(const std::string&, forms::Icon, const std::string&) override {}
    bool confirm(const std::string&, forms::Icon, const std::string&) override { return false; }
    std::string chooseFile(const forms::FileChoice&) override { return {}; }
    std::string chooseFolder(const std::string&, const std::string&) override { return {}; }
    void log(const std::string&) override {}
};

/// An empty installation in which the re-indexing and the update run without windows.
class UpkeepTest : public testing::Test {
protected:
    using Rows = std::vector<tables::Row>;

    // The members exist before this body runs, so the temporary folder is in place when the
    // installation is written.
    UpkeepTest() {
        office::install();
        shell::restoreSettings(settings);
    }

    // With null the test puts no file system of its own under the program.
    Transcript reindex(tables::FileSystem* files = nullptr) { return run(utilities::tbvdidx, files); }
    Transcript update(tables::FileSystem* files = nullptr) { return run(utilities::updtbvd, files); }

    static tables::Path file(const std::string& table) { return "DATA/" + table + ".dbf"; }

    static void append(const tables::Path& table, const Rows& rows) {
        // The cursor ends with the function. One left open would make the table count as in use.
        tables::Cursor cursor(table);
        for (const tables::Row& row : rows)
            cursor.append(row);
    }

    // Records count from 1. The record is only marked and stays in the table until it is packed.
    static void markDeleted(const tables::Path& table, tables::RecordNumber record) {
        tables::Cursor cursor(table);
        cursor.goTo(record);
        cursor.remove();
    }

    /// Each visible record as its fields with "|" between them.
    static std::vector<std::string> listed(const tables::Path& table,
                                           const std::vector<std::string>& fields) {
        std::vector<std::string> lines;
        for (tables::Cursor cursor(table); !cursor.eof(); cursor.skip()) {
            std::string line;
            for (const std::string& field : fields)
                line += "|" + cursor.get(field).display(cursor.field(field).decimals);
            // Drops the leading separator: "|A|First|" becomes "A|First|", whose empty end is an
            // empty third field. At least one field must be asked for, since substr(1) throws on
            // an empty line.
            lines.push_back(line.substr(1));
        }
        return lines;
    }

    /// From the files as they are now, runs `trial` with each file call in turn failing, and then with the
    /// process dying there.
    static void failEachCall(const std::function<void(FailingFiles&, FailingFiles::Fault)>& trial) {
        const Snapshot start = snapshot(".");
        for (const auto fault : {FailingFiles::Fault::Once, FailingFiles::Fault::Death}) {
            bool struck = true;
            // Ends with the first trial whose call number is higher than the calls made. If a
            // program makes five, trials 1 to 5 are struck and the sixth runs undisturbed. A
            // failed expectation ends the search at once, so the trace names the call that caused
            // it.
            for (int call = 1; struck && !HasFailure(); ++call) {
                SCOPED_TRACE((fault == FailingFiles::Fault::Once ? "failure of call " : "death at call ") +
                             std::to_string(call));
                restore(".", start);
                FailingFiles files(call, fault);
                trial(files, fault);
                struck = files.struck();
            }
        }
    }

    // The order matters: the workspace is built on the settings, so they must be declared before
    // it, and the folder outlives both.
    TemporaryFolder folder;
    tables::Variables settings;
    tables::Workspace workspace{settings};

private:
    // The workspace is shared by the runs of one test, but each run gets a transcript of its own.
    Transcript run(void (*program)(const utilities::Upkeep&), tables::FileSystem* files) {
        Transcript transcript;
        program({workspace, transcript, files});
        return transcript;
    }
};

} // namespace support
