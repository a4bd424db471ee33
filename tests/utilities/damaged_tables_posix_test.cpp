#include "office/office.hpp"
#include "platform/tables/files/bytes.hpp"
#include "support/files/other_readers.hpp"
#include "support/files/snapshot.hpp"
#include "support/files/table_checks.hpp"
#include "support/office/office_test.hpp"
#include "utilities/update/folders.hpp"

namespace fs = std::filesystem;
using namespace testing;

// The county that another engine wrote, its guardrail table damaged, run through the System menu as a clerk
// would: nothing may lose a record or an index byte, and every refusal names the table and why.
namespace {

const tables::Path guard = "DATA/guard.dbf";
const tables::Path notes = "DATA/guard.fpt";

/// What the clerk's first message says mends the table.
enum class Mend { None, IndexAgain, RestoreFile, UpdateStructure };

/// Where a field lies in each record of the table, and how wide it is.
std::pair<std::size_t, std::size_t> fieldOf(const std::string& table, std::string_view name) {
    std::size_t offset = 1;
    for (std::size_t at = 32; table[at] != '\r'; at += 32) {
        const std::size_t width = static_cast<unsigned char>(table[at + 16]);
        if (std::string(table.data() + at, ::strnlen(table.data() + at, 11)) == name)
            return {offset, width};
        offset += width;
    }
    throw std::logic_error("no field " + std::string(name));
}

/// Gives the first field of a record of the table other bytes.
void setField(std::string& table, tables::RecordNumber record, std::string_view name,
              std::string_view bytes) {
    const auto [offset, width] = fieldOf(table, name);
    const std::size_t at =
        tables::littleEndian(table, 8, 2) + (record - 1) * tables::littleEndian(table, 10, 2);
    table.replace(at + offset, width, std::string(bytes).append(width - bytes.size(), ' '));
}

/// The table as an older version of the program left it, without the field.
void dropField(std::string& table, std::string_view name) {
    const auto [offset, width] = fieldOf(table, name);
    const std::size_t start = tables::littleEndian(table, 8, 2);
    const std::size_t length = tables::littleEndian(table, 10, 2);
    const std::size_t count = tables::littleEndian(table, 4, 4);
    for (std::size_t record = count; record-- > 0;)
        table.erase(start + record * length + offset, width);
    std::size_t descriptor = 32;
    while (std::string(table.data() + descriptor, ::strnlen(table.data() + descriptor, 11)) != name)
        descriptor += 32;
    table.erase(descriptor, 32);
    tables::putLittleEndian(table, 8, 2, start - 32);
    tables::putLittleEndian(table, 10, 2, length - width);
}

/// The table with a field renamed, and one of text added after its last, which leaves it as long as the
/// template's records: the update has nothing to change in it.
void renameField(std::string& table, std::string_view name, std::string_view to) {
    std::size_t descriptor = 32;
    while (std::string(table.data() + descriptor, ::strnlen(table.data() + descriptor, 11)) != name)
        descriptor += 32;
    table.replace(descriptor, to.size(), to);
    const std::size_t start = tables::littleEndian(table, 8, 2);
    const std::size_t length = tables::littleEndian(table, 10, 2);
    const std::size_t count = tables::littleEndian(table, 4, 4);
    constexpr std::size_t width = 10;
    for (std::size_t record = count; record-- > 0;)
        table.insert(start + record * length + length, width, ' ');
    std::string added(32, '\0');
    added.replace(0, 5, "ADDED");
    added[11] = 'C';
    added[16] = static_cast<char>(width);
    std::size_t end = 32;
    while (table[end] != '\r')
        end += 32;
    table.insert(end, added);
    tables::putLittleEndian(table, 8, 2, start + 32);
    tables::putLittleEndian(table, 10, 2, length + width);
}

struct Damage {
    const char* what;
    std::function<void(std::string& table, std::string& memos, std::size_t start, std::size_t length)> apply;
    Mend mend;
    // The texts say {short} for ten records fewer than the table holds, {next} for the record after its
    // last, {count} for its last, {whole} for the one before, and {zeros} for the length of ten records, so
    // that a field added to the table changes no case.
    const char* opened = nullptr;        ///< what the clerk is told when the form opens; none for nothing
    const char* updateReason = nullptr;  ///< none when the update completes
    const char* reindexReason = nullptr; ///< none when Index Data Files completes
    const char* reindexMended = nullptr; ///< what Index Data Files says it set right, if anything
    const char* previewTells = nullptr;  ///< what a preview of the guardrail report tells, if it stops
    /// The damage is in the table file alone, so that the memo file restored by itself changes nothing.
    bool inTheTableAlone = false;
    /// What the form says when it cannot open, after what was found.
    const char* formRefuses = nullptr;
    /// The last record is torn, and the mend keeps what is left of it in the file that Index Data Files
    /// names.
    bool torn = false;
    /// Why an import takes nothing of the table as its source; none when it takes the source whole.
    const char* importRefuses = nullptr;
};

const char* const restoreMemos =
    "It was left as it is. Restoring the table's files together from one copy, then System > Index Data "
    "Files, mends this.";
const char* const pastTheMemos =
    "The file DATA/guard.dbf is damaged: record 4 points past the end of the memos. It was left as it is. "
    "Restoring the table's files together from one copy, then System > Index Data Files, mends this.";
const char* const unreadablePointer =
    "The file DATA/guard.dbf is damaged: record 4 points to its memo with bytes that are no number. It was "
    "left as it is. Restoring the table's files together from one copy, then System > Index Data Files, mends "
    "this.";
const char* const restoreRecord =
    "its record 7 begins with neither a blank nor a deletion mark. Restoring the table's files together from "
    "one copy, then System > Index Data Files, mends this.";

const Damage damages[] = {
    {.what = "no damage",
     .apply = [](std::string&, std::string&, std::size_t, std::size_t) {},
     .mend = Mend::None},
    {.what = "a count ten short",
     .apply =
         [](std::string& table, std::string&, std::size_t, std::size_t) {
             tables::putLittleEndian(table, 4, 4, tables::littleEndian(table, 4, 4) - 10);
         },
     .mend = Mend::IndexAgain,
     .opened = "The file DATA/guard.dbf is damaged: it holds 10 whole records past the {short} that it "
               "counts.\nSystem > Index Data Files mends this",
     .updateReason = "holds 10 whole records past the {short}",
     .importRefuses =
         "The file source/guard.dbf is damaged: it holds 10 whole records past the {short} that it "
         "counts."},
    {.what = "zeros after the count, as a power cut leaves",
     .apply =
         [](std::string& table, std::string&, std::size_t, std::size_t length) {
             table.pop_back(); // the end mark
             table.append(10 * length, '\0');
         },
     .mend = Mend::IndexAgain,
     .opened =
         "The file DATA/guard.dbf is damaged: it holds {zeros} bytes of zeros after its last record, as a "
         "power cut leaves them.\nSystem > Index Data Files mends this",
     .updateReason = "holds {zeros} bytes of zeros",
     .reindexMended = "of zeros after its last record, as a power cut leaves",
     .importRefuses = "The file source/guard.dbf is damaged: it holds {zeros} bytes of zeros after its last "
                      "record, as a power cut leaves them."},
    {.what = "zeros after the count with a byte among them",
     .apply =
         [](std::string& table, std::string&, std::size_t, std::size_t length) {
             table.pop_back();
             table.append(10 * length, '\0');
             table[table.size() - 3 * length] = 'x';
         },
     .mend = Mend::RestoreFile,
     .opened =
         "The file DATA/guard.dbf is damaged: nothing here can read back its record {next}.\nRestoring the "
         "table's files together from one copy, then System > Index Data Files, mends this",
     .updateReason =
         "nothing here can read back its record {next}. It was left as it is. Restoring the table's "
         "files together from one copy, then System > Index Data Files, mends this.",
     .reindexReason =
         "nothing here can read back its record {next}. Restoring the table's files together from "
         "one copy, then System > Index Data Files, mends this.",
     .importRefuses = "The file source/guard.dbf is damaged: nothing here can read back its record {next}."},
    {.what = "a record that begins with neither a blank nor a deletion mark",
     .apply = [](std::string& table, std::string&, std::size_t start,
                 std::size_t length) { table[start + 6 * length] = 'X'; },
     .mend = Mend::RestoreFile,
     .updateReason = restoreRecord,
     .reindexReason = restoreRecord,
     // The record's own damage: the report shows it as it is, and the other records with it.
     .importRefuses =
         "The file source/guard.dbf is damaged: its record 7 begins with neither a blank nor a deletion mark."},
    {.what = "a memo file cut short",
     .apply = [](std::string&, std::string& memos, std::size_t,
                 std::size_t) { memos.resize(memos.size() / 2); },
     .mend = Mend::RestoreFile,
     .opened =
         "The file DATA/guard.fpt is damaged: it is cut short, before the end of its memos.\nRestoring the "
         "table's files together from one copy, then System > Index Data Files, mends this",
     .updateReason = restoreMemos,
     .reindexReason = restoreMemos,
     .importRefuses = "The file source/guard.fpt is damaged: it is cut short, before the end of its memos."},
    {.what = "a memo that runs past the end of the memo file, which a pack would meet half-way",
     .apply =
         [](std::string&, std::string& memos, std::size_t, std::size_t) {
             const std::size_t blockSize = tables::bigEndian(memos, 6, 2);
             const std::size_t second =
                 (512 / blockSize + (8 + tables::bigEndian(memos, 512 + 4, 4) + blockSize - 1) / blockSize) *
                 blockSize;
             tables::putBigEndian(memos, second + 4, 4, memos.size() - second - 8 + 100);
         },
     .mend = Mend::RestoreFile,
     .updateReason = restoreMemos,
     .reindexReason = restoreMemos,
     .importRefuses = "The file source/guard.fpt is damaged: a memo runs past its end."},
    {.what = "a memo pointer past the end of the memo file",
     .apply =
         [](std::string& table, std::string& memos, std::size_t, std::size_t) {
             setField(table, 4, "NOTES", std::to_string(memos.size() / tables::bigEndian(memos, 6, 2) + 100));
         },
     .mend = Mend::RestoreFile,
     .updateReason = pastTheMemos,
     .reindexReason = pastTheMemos,
     .inTheTableAlone = true,
     .importRefuses = "The file source/guard.dbf is damaged: record 4 points past the end of the memos."},
    {.what = "a memo pointer of text that holds no number",
     .apply = [](std::string& table, std::string&, std::size_t,
                 std::size_t) { setField(table, 4, "NOTES", std::string("\x80\x96\x98\0", 4)); },
     .mend = Mend::RestoreFile,
     .updateReason = unreadablePointer,
     .reindexReason = unreadablePointer,
     .inTheTableAlone = true,
     .importRefuses =
         "The file source/guard.dbf is damaged: record 4 points to its memo with bytes that are no number."},
    {.what = "a live record torn part-way, and a memo pointer past the end of the memo file",
     .apply =
         [](std::string& table, std::string& memos, std::size_t start, std::size_t length) {
             setField(table, 4, "NOTES", std::to_string(memos.size() / tables::bigEndian(memos, 6, 2) + 100));
             const std::size_t last = start + (tables::littleEndian(table, 4, 4) - 1) * length;
             table[last] = ' ';
             table.resize(last + 317);
         },
     .mend = Mend::RestoreFile,
     .opened = "The file DATA/guard.dbf is damaged: it holds {whole} whole records of the {count} that it "
               "counts.\nSystem > Index Data Files mends this",
     .updateReason =
         "it holds {whole} whole records of the {count} that it counts. It was left as it is. System "
         "> Index Data Files mends this.",
     .reindexReason = pastTheMemos,
     .inTheTableAlone = true,
     .importRefuses =
         "The file source/guard.dbf is damaged: it holds {whole} whole records of the {count} that "
         "it counts."},
    {.what = "a table without a field of this version",
     .apply = [](std::string& table, std::string&, std::size_t,
                 std::size_t) { dropField(table, "GUARD_NO"); },
     .mend = Mend::UpdateStructure,
     .opened = "This program cannot keep its tag guard_no up to date. Cannot evaluate \"guard_no\" on "
               "DATA/guard.dbf: there is no field guard_no.\nSystem > Run System Update, then System > Index "
               "Data Files, mends this",
     .formRefuses =
         "The table DATA/guard.dbf has no field guard_no.\nSystem > Run System Update, then System > "
         "Index Data Files, mends this."},
    {.what = "a field renamed in a table that the update leaves as it is",
     .apply = [](std::string& table, std::string&, std::size_t,
                 std::size_t) { renameField(table, "GUARD_NO", "GUARD_NX"); },
     .mend = Mend::RestoreFile,
     .opened =
         "This program cannot keep its tag guard_no up to date. Cannot evaluate \"guard_no\" on "
         "DATA/guard.dbf: there is no field guard_no.\nRestoring the table's files together from one copy, "
         "then System > Index Data Files, mends this",
     .reindexReason = "there is no field guard_no. Restoring the table's files together from one copy, then "
                      "System > Index Data Files, mends this.",
     .formRefuses =
         "The table DATA/guard.dbf has no field guard_no.\nRestoring the table's files together from "
         "one copy, then System > Index Data Files, mends this."},
    {.what = "a live record torn part-way",
     .apply =
         [](std::string& table, std::string&, std::size_t start, std::size_t length) {
             const std::size_t last = start + (tables::littleEndian(table, 4, 4) - 1) * length;
             table[last] = ' ';
             table.resize(last + 317);
         },
     .mend = Mend::IndexAgain,
     .opened = "The file DATA/guard.dbf is damaged: it holds {whole} whole records of the {count} that it "
               "counts.\nSystem > Index Data Files mends this",
     .updateReason =
         "it holds {whole} whole records of the {count} that it counts. It was left as it is. System "
         "> Index Data Files mends this.",
     .reindexMended =
         "The file DATA/guard.dbf ends 317 bytes into its record {count}, which could not be kept "
         "whole. Those bytes are kept in DATA/guard.torn, and the table holds the {whole} records "
         "before it.",
     .torn = true,
     .importRefuses =
         "The file source/guard.dbf is damaged: it holds {whole} whole records of the {count} that "
         "it counts."},
};

/// Each case in a run of its own, since the clerk is told once per table and run.
class DamagedTablesTest : public support::OfficeTest, public WithParamInterface<Damage> {
protected:
    DamagedTablesTest() {
        useCounty();
        office::installUpdateFolders();
        // A template with one more field, so that the update upgrades the table.
        std::vector<tables::Field> fields = tables::Cursor(utilities::templateFile("guard")).fields();
        fields.push_back(tables::character("added", 10));
        tables::createTable(utilities::templateFile("guard"), fields);
        sound = support::snapshot(".");
        rows = support::visibleRows(guard);
        const std::string table = support::readFile(guard);
        count = tables::littleEndian(table, 4, 4);
        length = tables::littleEndian(table, 10, 2);
    }

    /// A text of the damages with the figures of the sound table in it.
    std::string told(const char* text) const {
        std::string said = text;
        for (const auto& [name, figure] : {std::pair{"{short}", count - 10},
                                           {"{next}", count + 1},
                                           {"{count}", count},
                                           {"{whole}", count - 1},
                                           {"{zeros}", 10 * length}})
            for (std::size_t at = said.find(name); at != std::string::npos; at = said.find(name))
                said.replace(at, std::string_view(name).size(), std::to_string(figure));
        return said;
    }

    static std::map<std::string, std::string> guardFiles() {
        std::map<std::string, std::string> files;
        for (const char* name : {"guard.dbf", "guard.fpt", "guard.cdx"})
            files.emplace(name, support::readFile(fs::path("DATA") / name));
        return files;
    }

    /// Damages the table where it stands, or a copy of it in another folder.
    void damage(const Damage& how, const fs::path& folder = "DATA") {
        support::restore(".", sound);
        std::string table = support::readFile(guard);
        std::string memos = support::readFile(notes);
        how.apply(table, memos, tables::littleEndian(table, 8, 2), tables::littleEndian(table, 10, 2));
        fs::create_directories(folder);
        support::writeFile(folder / "guard.dbf", table);
        support::writeFile(folder / "guard.fpt", memos);
        if (folder != "DATA")
            fs::copy_file("DATA/guard.cdx", folder / "guard.cdx");
    }

    /// Answers the message that lists what was passed over, which must name the table and the reason.
    void expectPassedOver(const std::string& heading, const std::string& reason) {
        const std::string report = clerk.message();
        EXPECT_THAT(report, AllOf(StartsWith(heading), HasSubstr("guard"), HasSubstr(reason)));
        clerk.expectMessage(report);
    }

    /// Runs the update and Index Data Files over a county that should then be sound.
    void updateAndIndex() {
        clerk.menu({"System", "Run System Update"});
        clerk.expectMessage("Press Y to Confirm System Update", "Y");
        clerk.expectMessage("System Update Completed - Please run Index Data Files");
        clerk.click("Index Data Files");
        EXPECT_EQ(clerk.message(), "Indexing completed");
        clerk.press("Esc");
    }

    void index() {
        clerk.menu({"System", "Index Data Files"});
        EXPECT_EQ(clerk.message(), "Indexing completed");
        clerk.press("Esc");
    }

    support::Snapshot sound;
    std::vector<tables::Row> rows;
    std::size_t count = 0;  ///< of the sound table's records
    std::size_t length = 0; ///< of one record
};

TEST_P(DamagedTablesTest, EveryPathTellsAndTheMendItNamesLeavesTheTableSound) {
    const Damage& damaged = GetParam();
    damage(damaged);
    const auto before = guardFiles();

    for (int opening = 1; opening <= 2; ++opening) {
        clerk.menu({"Data Entry", "Guardrail File Form"});
        if (damaged.opened && opening == 1)
            clerk.expectBox("The table guard was found amiss:\n\n" + told(damaged.opened));
        if (damaged.formRefuses)
            clerk.expectBox(damaged.formRefuses);
        else
            clerk.click("Exit");
    }
    if (damaged.previewTells) {
        clerk.menu({"Reports", "Guardrail Master File Reports"});
        clerk.press("Alt+S");
        clerk.expectBox(told(damaged.previewTells));
        clerk.click("Exit");
    }

    EXPECT_TRUE(guardFiles() == before);

    clerk.menu({"System", "Run System Update"});
    clerk.expectMessage("Press Y to Confirm System Update", "Y");
    if (damaged.updateReason) {
        expectPassedOver("The System Update is NOT complete:", told(damaged.updateReason));
        EXPECT_TRUE(guardFiles() == before);
        for (const char* left : {"guard.dbf", "guard.fpt", "guard.cdx"})
            EXPECT_FALSE(fs::exists(tables::resolvePath(std::string(utilities::backupFolder) + left)))
                << left;
    } else {
        clerk.expectMessage("System Update Completed - Please run Index Data Files");
    }

    clerk.click("Index Data Files"); // the System menu is down again
    if (damaged.reindexMended) {
        EXPECT_THAT(clerk.message(), AllOf(StartsWith("Indexing set right what it found:"),
                                           HasSubstr("guard"), HasSubstr(told(damaged.reindexMended))));
        clerk.expectMessage(clerk.message());
    }
    if (damaged.reindexReason) {
        EXPECT_THAT(clerk.message(), Not(HasSubstr("run Index Data Files again")));
        expectPassedOver("Indexing is NOT complete:", told(damaged.reindexReason));
        EXPECT_TRUE(guardFiles() == before);
        EXPECT_FALSE(fs::exists("DATA/guard.torn")) << "nothing kept of a table that was left as it is";
    } else {
        EXPECT_EQ(clerk.message(), "Indexing completed");
    }
    clerk.press("Esc");

    // The mend that the first message named, with the program left running. The memo file restored alone
    // is no mend of damage in the table file, and no message may claim it is.
    if (damaged.inTheTableAlone) {
        support::writeFile(notes, sound.at(tables::pathText(notes)));
        clerk.menu({"System", "Index Data Files"});
        expectPassedOver("Indexing is NOT complete:", told(damaged.reindexReason));
        clerk.press("Esc");
        EXPECT_FALSE(fs::exists("DATA/guard.torn"));
    }
    if (damaged.mend == Mend::RestoreFile) {
        // Just the table's files, from the copy made before the damage, and then Index Data Files.
        for (const char* name : {"guard.dbf", "guard.fpt", "guard.cdx"})
            support::writeFile(fs::path("DATA") / name, sound.at("DATA/" + std::string(name)));
        index();
    } else if (damaged.reindexReason) {
        ADD_FAILURE() << "Index Data Files was named, and did not mend it";
    } else if (damaged.updateReason) {
        updateAndIndex();
    }
    // The update and Index Data Files above were the mend of a table of another version.
    EXPECT_EQ(support::visibleRows(guard).size(), rows.size());
    if (damaged.torn) {
        const std::string& table = sound.at(tables::pathText(guard));
        const std::size_t last = tables::littleEndian(table, 8, 2) + (count - 1) * length;
        EXPECT_TRUE(support::readFile("DATA/guard.torn") == " " + table.substr(last + 1, 316));
    }
    EXPECT_TRUE(support::otherReadersAgree(guard));
    clerk.menu({"Data Entry", "Guardrail File Form"}); // without a word
    clerk.click("Exit");
}

// An import takes a source whole or not at all, and says how many records it appended.
TEST_P(DamagedTablesTest, AnImportTakesEveryWholeRecordOfTheSourceOrNone) {
    const Damage& damaged = GetParam();
    damage(damaged, "source");
    tables::Cursor parameters(utilities::templateFile("tbvdparm"), {.readOnly = true});
    tables::copyTable(parameters, "DATA/tbvdparm.dbf"); // which the update adds
    const std::size_t before = support::visibleRows(guard).size();

    const auto append = [&] {
        clerk.menu({"Data Entry", "Import Guardrail Records"});
        clerk.fill("getfile1", "source/guard.dbf");
        using Range = std::pair<const char*, std::string>;
        for (const auto& [box, text] : {Range{"routeb6", ""},
                                        {"routee6", "ZZZZZZZ"},
                                        {"roadnameb6", ""},
                                        {"roadnamee6", std::string(32, 'Z')},
                                        {"unitb6", ""},
                                        {"unite6", "ZZZ"},
                                        {"dateb6", ""},
                                        {"datee6", "12319999"}})
            clerk.fill(box, text);
        clerk.click("Append Records");
    };
    const auto appendedWhole = [&](std::size_t already) {
        clerk.expectMessage("Guardrail records have been appended: " + std::to_string(rows.size()) +
                            " records.");
        EXPECT_EQ(support::visibleRows(guard).size(), already + rows.size());
    };
    append();
    if (!damaged.importRefuses) {
        // Each field is taken by its name, and one that the source lacks stays blank.
        appendedWhole(before);
    } else {
        // Named with what was found there, not a failure of some other kind.
        clerk.expectBox("No guardrail records were appended, since the table source/guard.dbf could not be "
                        "read whole:\n\n" +
                        told(damaged.importRefuses));
        clerk.click("Exit");
        EXPECT_EQ(support::visibleRows(guard).size(), before);
        // The source's files copied back from the copy, with the program left running.
        for (const char* name : {"guard.dbf", "guard.fpt", "guard.cdx"})
            support::writeFile(fs::path("source") / name, sound.at("DATA/" + std::string(name)));
        append();
        appendedWhole(before);
    }
    EXPECT_TRUE(support::otherReadersAgree(guard));
}

INSTANTIATE_TEST_SUITE_P(, DamagedTablesTest, ValuesIn(damages), [](const TestParamInfo<Damage>& info) {
    return "case" + std::to_string(info.index);
});

// The clerk is told of a table that the engine found amiss by whatever opens it first: here a picker, a
// report's related table and the export, over tables that the form around them does not open.
struct Opening {
    const char* what;
    const char* table;
    std::function<void(support::Operator&)> open;  ///< up to where the clerk is to be told
    std::function<void(support::Operator&)> close; ///< back to the menus
};

const Opening openings[] = {
    {"a picker", "rdmast",
     [](support::Operator& clerk) {
         clerk.menu({"Reports", "Guardrail Master File Reports"});
         clerk.clickBox("roadnameb6");
         clerk.press("F10");
     },
     [](support::Operator& clerk) {
         clerk.expectWindow("Select Road Section");
         clerk.press("Esc");
         clerk.click("Exit");
     }},
    {"a report's related table", "town",
     [](support::Operator& clerk) {
         clerk.menu({"Reports", "Road Master File Reports"});
         clerk.click("Create File");
     },
     [](support::Operator& clerk) { clerk.click("Exit"); }},
    {"the export", "guard",
     [](support::Operator& clerk) {
         clerk.menu({"System", "Export Tables to Excel"});
         clerk.expectWindow("DBXEXCEL");
         clerk.fill("xlsfile.filename", "DATA/guard.dbf");
         clerk.click("Continue");
     },
     [](support::Operator& clerk) {
         clerk.expectBox("Your Excel File is Ready!");
         clerk.expectMessage(clerk.message()); // the work file deleted
         clerk.press("Ctrl+F4");
     }},
};

class TellingTest : public support::OfficeTest, public WithParamInterface<Opening> {
protected:
    TellingTest() {
        useCounty();
        office::installUpdateFolders();
        tables::Cursor xlsfile(utilities::templateFile("xlsfile"), {.readOnly = true});
        tables::copyTable(xlsfile, "DATA/xlsfile.dbf"); // which the update adds
        application.desktop().openInDesktop = [](const std::string&) { return true; };
    }
};

TEST_P(TellingTest, TheClerkIsToldOnceWhicheverOpensATableFirst) {
    const Opening& opening = GetParam();
    const fs::path table = fs::path("DATA") / (std::string(opening.table) + ".dbf");
    std::string bytes = support::readFile(table);
    const std::string sound = bytes;
    tables::putLittleEndian(bytes, 4, 4, tables::littleEndian(bytes, 4, 4) - 2);
    support::writeFile(table, bytes);

    for (int time = 1; time <= 2; ++time) {
        opening.open(clerk);
        if (time == 1)
            clerk.expectBox(std::string("The table ") + opening.table + " was found amiss:\n\nThe file " +
                            tables::pathText(table) + " is damaged: it holds 2 whole records past the");
        opening.close(clerk);
    }
    EXPECT_EQ(support::readFile(table), bytes);
    // Found amiss otherwise later in the run, it is told again.
    tables::putLittleEndian(bytes, 4, 4, tables::littleEndian(bytes, 4, 4) - 1);
    support::writeFile(table, bytes);
    opening.open(clerk);
    clerk.expectBox(std::string("The table ") + opening.table + " was found amiss:\n\nThe file " +
                    tables::pathText(table) + " is damaged: it holds 3 whole records past the");
    opening.close(clerk);
    // Found sound in between, as after a mend, the same damage coming back is told again.
    const std::string damaged = support::readFile(table);
    support::writeFile(table, sound);
    opening.open(clerk);
    opening.close(clerk);
    support::writeFile(table, damaged);
    opening.open(clerk);
    clerk.expectBox(std::string("The table ") + opening.table + " was found amiss:\n\nThe file " +
                    tables::pathText(table) + " is damaged: it holds 3 whole records past the");
    opening.close(clerk);
}

INSTANTIATE_TEST_SUITE_P(, TellingTest, ValuesIn(openings), [](const TestParamInfo<Opening>& info) {
    return "case" + std::to_string(info.index);
});

} // namespace
