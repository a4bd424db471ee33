/*
 * Puts a table and a variable file, one file of them possibly damaged, through reading, searching,
 * changing and packing. Each step runs inside attempt, so that an error ends that step and the
 * next still gets its turn. The sound files are made once per process and serve as the background
 * for each damaged one. Around the changes stands one check of its own: damage that a read
 * reported before must still be reported afterwards if the table's bytes have changed.
 */
#include "support/files/exercise.hpp"

#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/storage/store.hpp"
#include "platform/tables/variables.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"

#include <map>

using namespace tables;

namespace support {
namespace {

std::map<std::string_view, std::string> makeSoundFiles() {
    const TemporaryFolder folder;
    createTable(
        "t.dbf", {character("name", 60), numeric("feet", 6, 1), date("day"), memo("note")},
        {{"name", "UPPER(name)+STR(feet,6,1)"}, {"day", "day", "feet > 2 .AND. !DELETED()", true, true}});
    Cursor cursor("t.dbf");
    int n = 0;
    // Sixteen records, n from 0 to 15, named a to p. Two neighbours share each day, every fourth
    // record has a memo, and the filter of the day tag lets n from 3 up through.
    appendAll(cursor, [&](Row& row) {
        row = {{"name", std::string(60, static_cast<char>('a' + n))},
               {"feet", n},
               {"day", Date(2020, 1, 1 + n / 2)},
               {"note", n % 4 == 0 ? "a note" : ""}};
        return n++ < 16;
    });
    return {{"dbf", readFile("t.dbf")},
            {"fpt", readFile("t.fpt")},
            {"cdx", readFile("t.cdx")},
            {"mem", readFile(fixture("county/control.mem"))}};
}

void read(Cursor& cursor) {
    cursor.goToFraction(0.5);
    cursor.fraction();
    for (cursor.goBottom(); !cursor.bof(); cursor.skip(-1))
        cursor.visible();
    // The inner attempt keeps one unreadable row from ending the walk.
    cursor.forEach([&] { attempt([&] { cursor.row(); }); });
}

void use(Cursor cursor) {
    attempt([&] { read(cursor); });
    for (const Tag& tag : cursor.tags())
        attempt([&] {
            cursor.setOrder(tag.name);
            read(cursor);
            cursor.seek(cursor.evaluate(tag.key));
        });
    attempt([&] {
        cursor.goTo(4);
        cursor.append(cursor.row());
    });
    // Record 5 is n = 4, which has a memo, so the change replaces an existing memo and the removal
    // follows on the same record.
    attempt([&] {
        cursor.goTo(5);
        cursor.set({{"name", "changed"}, {"note", "changed"}});
        cursor.remove();
    });
}

/// Whether the table's count, or a record or memo that a read in stored order meets, is found damaged.
bool damageReported() {
    // Opens the files anew, so the answer comes from what is on file and not from a cursor's
    // memory.
    try {
        TableFiles files{orSystem(nullptr), "t.dbf", Sharing::Shared, OpenOptions().patience};
        Store store(files);
        const bool found = store.records().countFinding() || (store.memos() && store.memos()->finding());
        store.scan(1, store.records().count(), [&](RecordNumber, const RecordView& record) {
            for (const Column& column : store.layout().columns())
                if (column.pointsToMemo() && memoPointer(column, record.bytes) != 0)
                    record.memo(column);
        });
        return found;
    } catch (const Error&) {
        return true;
    }
}

std::string tableBytes() {
    return readFile("t.dbf") + readFile("t.fpt");
}

} // namespace

const std::string& soundFile(std::string_view kind) {
    // Built at the first call and kept until the program ends, so the reference stays valid. A
    // kind outside the four throws.
    static const auto files = makeSoundFiles();
    return files.at(kind);
}

void exerciseFiles(std::string_view kind, std::string_view bytes) {
    for (const std::string_view each : fileKinds)
        writeFile("t." + std::string(each), each == kind ? bytes : soundFile(each));

    // Set to no failure; it serves to leave out the flushes, which would slow the many runs.
    FailingFiles unflushed;
    attempt([&] {
        Variables variables;
        variables.restore("t.mem");
        variables.save("t.mem", "", &unflushed);
    });
    // Damage of the table or its memos that a read reports stays reported whatever is written.
    const bool reported = (kind == "dbf" || kind == "fpt") && damageReported();
    const std::string before = tableBytes();
    attempt([&] { use(Cursor("t.dbf", {.files = &unflushed, .patience = {}})); });
    // Unchanged bytes cannot have hidden anything, so they are not held against the writes. The
    // throw stands outside attempt and so reaches the caller.
    if (reported && !damageReported() && tableBytes() != before)
        throw std::logic_error("A write has made the damage of the file t." + std::string(kind) + " silent");
    // Comes after the check, as packing rewrites the table.
    attempt([&] {
        HeldTable table("t.dbf", &unflushed);
        table.pack();
        table.buildTags({{"name", "name"}});
    });
}

} // namespace support
