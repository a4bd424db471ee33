// The table engine against SQLite, on the same guardrails with the same six orders.

#include "harness/guardrails.hpp"
#include "harness/timing.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/text.hpp"
#include "platform/tables/view/held_record.hpp"
#include "support/files/folder.hpp"
#include "tables/database.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string_view>

using namespace tables;

namespace bench {
namespace {

constexpr std::size_t recordCount = 100'000;

const std::map<std::string, std::string> indexes{{"route", "route_no, log_point"},
                                                 {"material", "material, route_no, log_point"},
                                                 {"railtype", "railtype, route_no, log_point"},
                                                 {"gfeet", "endfeet - begfeet, route_no, log_point"},
                                                 {"roadname", "road_name, log_point"},
                                                 {"guard_no", "guard_no"}};

/// The tables and databases of one size, in files of their own.
struct Size {
    std::size_t records;
    std::string prefix;

    std::string source() const { return prefix + "source.dbf"; }
    std::string guard() const { return prefix + "guard.dbf"; }
    std::string sourceDatabase() const { return prefix + "source.db"; }
    std::string guardDatabase() const { return prefix + "guard.db"; }
};

/// Times both sides of a work. Those that write are slow, and are timed fewer rounds where that matters.
/// Returns whether the work was done.
using Timer =
    std::function<bool(const std::string& name, const Work& ours, const Work& baseline, bool writes)>;

void createIndexes(Database& database) {
    std::string statements = "BEGIN;";
    for (const auto& [name, columns] : indexes)
        statements.append("CREATE INDEX ").append(name).append(" ON guard(").append(columns).append(");");
    database.run(statements + "COMMIT");
}

Database createDatabase(const std::string& file, const std::vector<Field>& fields = guardrailFields()) {
    std::filesystem::remove(file);
    std::string columns;
    for (const Field& field : fields)
        columns += ",\"" + field.name + (field.holdsNumber() ? "\" REAL" : "\" TEXT");
    Database database(file);
    database.run("CREATE TABLE guard(" + columns.substr(1) + ")");
    return database;
}

/// Copies every record of the table into SQLite's table of guardrails, in one transaction.
void copyInto(Database& database, Cursor& source) {
    std::string parameters = "?";
    for (std::size_t i = 1; i < source.fields().size(); ++i)
        parameters += ",?";
    Statement insert(database, "INSERT INTO guard VALUES(" + parameters + ")");
    database.run("BEGIN");
    for (; !source.eof(); source.skip()) {
        int parameter = 0;
        for (const auto& [name, value] : source.row())
            insert.bind(++parameter, value);
        insert.step();
    }
    database.run("COMMIT");
}

void writeSources(const Size& size) {
    writeGuardrails(size.source(), size.records, {});
    Cursor source(size.source());
    Database database = createDatabase(size.sourceDatabase());
    copyInto(database, source);
}

void importInto(const Size& size) {
    Cursor source(size.source());
    require(Cursor(size.guard()).appendFrom(source) == size.records, "every record is imported");
}

void importAll(const Size& size, const Timer& time) {
    const auto theirs = [&] {
        Database(size.guardDatabase())
            .run("ATTACH '" + size.sourceDatabase() +
                 "' AS source; INSERT INTO guard SELECT * FROM source.guard");
    };
    const auto emptyDatabase = [&] {
        Database database = createDatabase(size.guardDatabase());
        createIndexes(database);
    };
    time("import",
         {[&] { importInto(size); }, [&] { createTable(size.guard(), guardrailFields(), guardrailTags()); }},
         {theirs, emptyDatabase}, true);
}

void reindex(const Size& size, const Timer& time) {
    const std::vector<Tag> tags = guardrailTags();
    Database database(size.guardDatabase());
    const auto dropIndexes = [&] {
        for (const auto& [name, columns] : indexes)
            database.run("DROP INDEX " + name);
    };
    time("reindex",
         {[&] { HeldTable(size.guard()).buildTags(tags); }, [&] { HeldTable(size.guard()).dropIndex(); }},
         {[&] { createIndexes(database); }, dropIndexes}, true);
}

/// What a pass has read, to show that both sides did the same work.
struct Totals {
    std::size_t characters = 0;
    double value = 0;

    void add(const std::string& number, double replacementValue) {
        characters += trimRight(number).size();
        value += replacementValue;
    }
    bool operator==(const Totals&) const = default;
};

/// The filter of a pass: ours, and SQLite's with the same values in it.
struct ScanFilter {
    std::string name;
    std::string ours;
    std::string theirs;
};

const std::array scanFilters{
    ScanFilter{"ordered_scan", "unit <= ? .AND. cond <> ?", "unit <= '010' AND cond <> 'Unknown'"},
    // As a browse's filter would be, with a function in it.
    ScanFilter{"ordered_scan_upper", "UPPER(unit) <= ? .AND. cond <> ?",
               "UPPER(unit) <= '010' AND cond <> 'Unknown'"}};

/// The least that a pass of `ordered_scan_upper` could do: the file read once in its own order, in calls of
/// 1,000 records, the filter's fields tested where they lie and the number added up decoded. Without `cond`
/// the filter is `UPPER(unit) <= most` alone.
struct MinimalDecode {
    MinimalDecode(const std::string& table, std::string most, bool withCond)
        : file(::open(table.c_str(), O_RDONLY)), most_(std::move(most)), withCond_(withCond) {
        require(file >= 0, "the table opens");
        unsigned char header[12];
        require(::pread(file, header, sizeof header, 0) == sizeof header, "its header is read");
        const auto number = [&](int at, int bytes) {
            std::size_t value = 0;
            for (int nth = bytes - 1; nth >= 0; --nth)
                value = value << 8 | header[at + nth];
            return value;
        };
        count = number(4, 4);
        start = number(8, 2);
        length = number(10, 2);
        std::size_t offset = 1; // past the mark of a deleted record
        for (const Field& field : Cursor(table).fields()) {
            for (const auto& [name, at] :
                 {std::pair{"unit", &unit}, {"cond", &cond}, {"guard_no", &number_}, {"replacev", &value}})
                if (field.name == name)
                    *at = {offset, static_cast<std::size_t>(field.width)};
            offset += static_cast<std::size_t>(field.width);
        }
        require(offset == length, "the fields are all the record");
    }
    MinimalDecode(const MinimalDecode&) = delete;
    MinimalDecode& operator=(const MinimalDecode&) = delete;
    ~MinimalDecode() { ::close(file); }

    void operator()(Totals& totals) const {
        constexpr std::size_t each = 1000;
        std::vector<char> records(each * length);
        for (std::size_t first = 0; first < count; first += each) {
            const std::size_t taken = std::min(each, count - first);
            require(
                ::pread(file, records.data(), taken * length, static_cast<off_t>(start + first * length)) ==
                    static_cast<ssize_t>(taken * length),
                "the records are read");
            for (std::size_t nth = 0; nth < taken; ++nth) {
                const char* record = records.data() + nth * length;
                if (record[0] == '*' || !unitAtMost(record, most_) ||
                    (withCond_ && trimmed(record, cond) == "Unknown"))
                    continue;
                char digits[32] = {};
                std::memcpy(digits, record + value.first, std::min<std::size_t>(value.second, 31));
                totals.characters += trimmed(record, number_).size();
                totals.value += std::strtod(digits, nullptr);
            }
        }
    }

private:
    using Place = std::pair<std::size_t, std::size_t>; ///< offset and width

    static std::string_view trimmed(const char* record, Place place) {
        std::string_view text(record + place.first, place.second);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    /// `UPPER(unit) <= most`, the shorter filled up with blanks.
    bool unitAtMost(const char* record, std::string_view most) const {
        for (std::size_t at = 0; at < unit.second; ++at) {
            const int letter = std::toupper(static_cast<unsigned char>(record[unit.first + at]));
            const int bound = at < most.size() ? static_cast<unsigned char>(most[at]) : ' ';
            if (letter != bound)
                return letter < bound;
        }
        return true;
    }

    int file;
    std::string most_;
    bool withCond_;
    std::size_t count = 0, start = 0, length = 0;
    Place unit, cond, number_, value;
};

void orderedScan(const Size& size, const Timer& time, const ScanFilter& filter, bool stepByStepToo) {
    Totals our;
    Cursor guard(size.guard());
    guard.setOrder("route");
    guard.setFilter({filter.ours, {"010", "Unknown"}});
    const auto read = [&] { our.add(guard.text("guard_no"), guard.number("replacev")); };
    const auto stepByStep = [&] {
        for (guard.goTop(); !guard.eof(); guard.skip())
            read();
    };

    Totals their;
    Database database(size.guardDatabase());
    Statement select(database, "SELECT guard_no, replacev FROM guard WHERE " + filter.theirs +
                                   " ORDER BY route_no, log_point");
    const auto theirs = [&] {
        while (select.step())
            their.add(select.text(0), select.number(1));
    };
    bool done = time(filter.name, {[&] { guard.forEach(read); }}, {theirs}, false);
    if (filter.name == "ordered_scan_upper") {
        // Against the least that any pass could do, as a measure of what the engine adds to it.
        Totals again;
        Totals least;
        const MinimalDecode decode(size.guard(), "010", true);
        const auto pass = [&] {
            again = {};
            guard.forEach([&] { again.add(guard.text("guard_no"), guard.number("replacev")); });
        };
        const auto leastPass = [&] {
            least = {};
            decode(least);
        };
        const bool decoded = time("scan_against_decode", {pass}, {leastPass}, false);
        require(!decoded || (again.characters == least.characters && again.value > 0 &&
                             std::abs(again.value - least.value) <= 1e-9 * std::abs(least.value)),
                "both pass the same records");
    }
    // The baseline's one statement sees no other user's changes; here every step looks for them.
    if (stepByStepToo)
        done = time("ordered_steps", {stepByStep}, {theirs}, false) || done;
    require(!done || (our == their && our.value > 0), "both sides pass the same records");
}

/// Returns the peak of resident memory, in MB, of a process of its own that does `work`.
double peakMemoryOf(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    int status = -1;
    rusage usage{};
    require(child > 0 && wait4(child, &status, 0, &usage) == child && status == 0, "the process ends well");
    return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
}

/// Bytes that this process has asked the system for with its reads so far, from its caches or not.
std::size_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::size_t count = 0;
    while (io >> name >> count)
        if (name == "rchar:")
            return count;
    return 0;
}

/// A table of guardrails as wide as some counties keep, of which a pass shows half; see `Width::Wide`.
struct Wide {
    std::string table;
    std::string database;

    explicit Wide(const Size& size) : table(size.prefix + "wide.dbf"), database(size.prefix + "wide.db") {}
};

constexpr const char* wideFilter = "UPPER(unit) <= ?";
constexpr const char* wideMost = "DOV";

/// Writes the wide table with its route order, and SQLite's with its own unless `oursOnly`, each in a process
/// of its own. Its records are of 633 bytes, without the three fields of the end's place, so that 3,000,000
/// of them fit in a table.
void writeWide(const Size& size, bool oursOnly) {
    const Wide wide(size);
    std::vector<Tag> route = guardrailTags();
    std::erase_if(route, [](const Tag& tag) { return tag.name != "route"; });
    require(route.size() == 1, "there is a route order");
    std::vector<Field> fields = guardrailFields();
    std::erase_if(fields, [](const Field& field) {
        return field.name == "endlat" || field.name == "endlong" || field.name == "station_d";
    });
    peakMemoryOf([&] { writeGuardrails(wide.table, size.records, route, Width::Wide, fields); });
    if (oursOnly)
        return;
    peakMemoryOf([&] {
        Cursor source(wide.table, {.readOnly = true});
        std::filesystem::remove(wide.database);
        Database database = createDatabase(wide.database, source.fields());
        copyInto(database, source);
        database.run("CREATE INDEX route ON guard(route_no, log_point)");
    });
}

/// What the records of the wide table keep on average once their words of blanks are dropped, from the first
/// 10,000; not a comparison, so to the standard error.
void describeWide(const Size& size) {
    std::ifstream file(Wide(size).table, std::ios::binary);
    std::string header(12, '\0');
    file.read(header.data(), 12);
    const auto number = [&](int at) {
        return std::size_t{static_cast<unsigned char>(header[at])} |
               std::size_t{static_cast<unsigned char>(header[at + 1])} << 8;
    };
    const std::size_t length = number(10);
    file.seekg(static_cast<std::streamoff>(number(8)));
    std::string record(length, '\0');
    std::string held(heldLength(length), '\0');
    std::size_t kept = 0;
    std::size_t records = 0;
    for (; records < 10'000 && file.read(record.data(), static_cast<std::streamsize>(length)); ++records)
        kept += holdRecord(record, held.data());
    std::fprintf(stderr, "The wide records keep %.0f of their %zu bytes without their words of blanks.\n",
                 static_cast<double>(kept) / static_cast<double>(std::max<std::size_t>(records, 1)), length);
}

/// The pass with `UPPER(unit) <= "DOV"` over the wide table in route order, against SQLite and against the
/// least that it could do; and the bytes that one pass reads.
void wideScan(const Size& size, const Timer& time) {
    const Wide wide(size);
    Totals our;
    Cursor guard(wide.table);
    guard.setOrder("route");
    guard.setFilter({wideFilter, {wideMost}});
    const auto read = [&] { our.add(guard.text("guard_no"), guard.number("replacev")); };
    Totals their;
    Database database(wide.database);
    Statement select(database, std::string("SELECT guard_no, replacev FROM guard WHERE UPPER(unit) <= '") +
                                   wideMost + "' ORDER BY route_no, log_point");
    const auto theirs = [&] {
        while (select.step())
            their.add(select.text(0), select.number(1));
    };
    const bool done = time("wide_scan_upper", {[&] { guard.forEach(read); }}, {theirs}, false);
    require(!done || (our == their && our.value > 0), "both sides pass the same records");

    Totals least;
    const MinimalDecode decode(wide.table, wideMost, false);
    const auto leastPass = [&] {
        least = {};
        decode(least);
    };
    our = {};
    const bool decoded = time("wide_against_decode", {[&] {
                                  our = {};
                                  guard.forEach(read);
                              }},
                              {leastPass}, false);
    require(!decoded || (our.characters == least.characters && our.value > 0 &&
                         std::abs(our.value - least.value) <= 1e-9 * std::abs(least.value)),
            "both pass the same records");
}

/// The bytes that one pass over the wide table reads, and the first pass of a process against the first
/// decode of another, each in a process of its own; to the standard error.
void widePassReads(const Size& size) {
    const Wide wide(size);
    const auto tableBytes = static_cast<double>(std::filesystem::file_size(wide.table));
    const double peak = peakMemoryOf([&] {
        Cursor guard(wide.table);
        guard.setOrder("route");
        guard.setFilter({wideFilter, {wideMost}});
        std::size_t shown = 0;
        const std::size_t before = bytesRead();
        const auto start = std::chrono::steady_clock::now();
        guard.forEach([&] { ++shown; });
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        const auto read = static_cast<double>(bytesRead() - before);
        std::fprintf(
            stderr,
            "The first pass over %zu wide records took %.0f ms, showed %zu and read %.0f MB of the %.0f MB "
            "table, %.2f times.\n",
            size.records, took.count(), shown, read / 1e6, tableBytes / 1e6, read / tableBytes);
    });
    std::fprintf(stderr, "Its process took %.0f MB of memory at its peak.\n", peak);
    peakMemoryOf([&] {
        const auto start = std::chrono::steady_clock::now();
        Totals least;
        MinimalDecode(wide.table, wideMost, false)(least);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::fprintf(stderr, "The first decode of %zu wide records took %.0f ms.\n", size.records,
                     took.count());
    });
}

/// 100,000 look-ups by number, whatever the size.
void seek(const Size& size, const Timer& time) {
    Totals our;
    Cursor guard(size.guard());
    guard.setOrder("guard_no");
    const auto numberSought = [&](std::size_t nth) { return guardrailNumber(nth * 48'271 % size.records); };
    const auto ours = [&] {
        for (std::size_t nth = 0; nth < recordCount; ++nth)
            if (guard.seek(numberSought(nth)))
                our.add(guard.text("guard_no"), guard.number("replacev"));
    };

    Totals their;
    Database database(size.guardDatabase());
    Statement select(database, "SELECT guard_no, replacev FROM guard WHERE guard_no = ?");
    const auto theirs = [&] {
        for (std::size_t nth = 0; nth < recordCount; ++nth) {
            select.bind(1, numberSought(nth));
            if (select.step())
                their.add(select.text(0), select.number(1));
            select.reset();
        }
    };
    bool done = time("seek", {ours}, {theirs}, false);
    require(!done || (our == their && our.value > 0), "both sides find the same records");
    // SQLite's look-ups in one statement after another inside one read transaction, which spares it looking
    // for other users' changes at each; ours still look at each.
    our = their = {};
    const auto theirsInOneRead = [&] {
        database.run("BEGIN");
        theirs();
        database.run("COMMIT");
    };
    done = time("seek_one_read", {ours}, {theirsInOneRead}, false);
    require(!done || (our == their && our.value > 0), "both sides find the same records");
}

/// A clerk's save of one record's notes, from an opening of its own.
void memoSave(const Size& size, const Timer& time) {
    const auto middle = static_cast<RecordNumber>(size.records / 2);
    int round = 0;
    const auto ours = [&] {
        Cursor guard(size.guard());
        guard.goTo(middle);
        guard.set("notes", "Looked at in round " + std::to_string(++round) + ".");
    };
    Database database(size.guardDatabase());
    const auto theirs = [&] {
        Statement update(database, "UPDATE guard SET notes = ? WHERE rowid = ?");
        update.bind(1, "Looked at in round " + std::to_string(++round) + ".");
        update.bind(2, static_cast<double>(middle));
        update.step();
    };
    time("memo_save", {ours}, {theirs}, true);
}

/// What an opening costs when another program has written the index since we did, which has it count the keys
/// of one tag against the records, beside one that need not. Not a comparison, so it goes to the standard
/// error.
void openingAfterAnotherProgram(const Size& size) {
    const std::string index = std::filesystem::path(size.guard()).replace_extension(".cdx").string();
    const auto moveCounter = [&] { // as another program does with every change of the index
        const int file = ::open(index.c_str(), O_RDWR);
        std::array<unsigned char, 4> counter{};
        require(file >= 0 && pread(file, counter.data(), counter.size(), 8) == 4, "the counter is read");
        for (std::size_t at = counter.size(); at-- > 0 && ++counter[at] == 0;) {
        }
        require(pwrite(file, counter.data(), counter.size(), 8) == 4, "the counter moves");
        ::close(file);
    };
    const auto opening = [&] {
        Cursor guard(size.guard());
        guard.setOrder("route");
        guard.goTop();
    };
    const Timings took = timeBoth({opening, moveCounter}, {opening});
    std::fprintf(stderr,
                 "An opening of %zu records took %.1f ms after another program wrote the index, and %.1f ms "
                 "when the keys were counted before.\n",
                 size.records, took.ours, took.baseline);
}

/// Not a comparison, so it goes to the standard error.
void reindexMemory() {
    peakMemoryOf([] { writeGuardrails("million.dbf", 1'000'000, {}); });
    const double peak = peakMemoryOf([] { HeldTable("million.dbf").buildTags(guardrailTags()); });
    std::fprintf(stderr, "Re-indexing 1,000,000 records took %.0f MB of memory.\n", peak);
    removeTable("million.dbf");
}

void measure() {
    const Size size{recordCount, ""};
    const Timer time = [](const std::string& name, const Work& ours, const Work& baseline, bool) {
        compare(name, ours, baseline);
        return true;
    };
    reindexMemory(); // first, while this process is small
    writeSources(size);
    importAll(size, time);
    reindex(size, time);
    orderedScan(size, time, scanFilters[0], true);
    orderedScan(size, time, scanFilters[1], false);
    seek(size, time);
    memoSave(size, time);
    writeWide(size, false);
    describeWide(size);
    wideScan(size, time);
    widePassReads(size);
}

// Growth: every work at 100,000 and at 1,000,000 runs, on both sides, so that a gain at one size cannot hide
// a loss at the other.

void growth(const std::set<std::string>& named) {
    const std::array sizes{Size{recordCount, "small_"}, Size{10 * recordCount, "large_"}};
    const bool wide =
        named.empty() || named.contains("wide_scan_upper") || named.contains("wide_against_decode");
    for (const Size& size : sizes)
        peakMemoryOf([&size] { writeSources(size); });
    if (wide)
        for (const Size& size : sizes)
            writeWide(size, false);
    // Each import in a process of its own, which is small when it starts.
    for (const Size& size : sizes) {
        const double peak = peakMemoryOf([&size] {
            createTable(size.guard(), guardrailFields(), guardrailTags());
            importInto(size);
        });
        std::fprintf(stderr, "Importing %zu records took %.0f MB of memory.\n", size.records, peak);
    }

    std::vector<std::string> names; // in their turn
    std::map<std::string, std::array<Timings, 2>> timings;
    for (std::size_t nth = 0; nth < sizes.size(); ++nth) {
        const Timer time = [&](const std::string& name, const Work& ours, const Work& baseline, bool writes) {
            if (named.empty() || named.contains(name)) {
                if (nth == 0)
                    names.push_back(name);
                timings[name][nth] = timeBoth(ours, baseline, writes ? 3 : 7);
                return true;
            }
            if (writes) // once, for what comes after
                timeBoth(ours, baseline, 1);
            return writes;
        };
        importAll(sizes[nth], time);
        reindex(sizes[nth], time);
        // The passes only read, and quickly: once what was written has reached the disk, so that the writing
        // back does not sway them.
        ::sync();
        for (const ScanFilter& filter : scanFilters)
            orderedScan(sizes[nth], time, filter, false);
        seek(sizes[nth], time);
        openingAfterAnotherProgram(sizes[nth]);
        // The first of a run, in a process of its own: later ones learn from what it found.
        peakMemoryOf([&] {
            const auto start = std::chrono::steady_clock::now();
            Cursor guard(sizes[nth].guard());
            guard.goTo(1);
            guard.set("notes", "Looked at first.");
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            std::fprintf(stderr, "The first memo save of a run into %zu records took %.1f ms.\n",
                         sizes[nth].records, took.count());
        });
        memoSave(sizes[nth], time);
        if (wide) {
            ::sync();
            wideScan(sizes[nth], time);
            widePassReads(sizes[nth]);
        }
    }
    if (wide) {
        describeWide(sizes[1]);
        // Only read, and only ours, at a size where the passes of old would read the table many times over.
        const Size largest{30 * recordCount, "largest_"};
        writeWide(largest, true);
        ::sync();
        widePassReads(largest);
        removeTable(Wide(largest).table);
    }
    for (const std::string& name : names) {
        const auto& [small, large] = timings[name];
        std::printf("%s %.1f %.1f %.2f %.1f %.1f %.2f %.1f %.1f\n", name.c_str(), small.ours, small.baseline,
                    small.ours / small.baseline, large.ours, large.baseline, large.ours / large.baseline,
                    large.ours / small.ours, large.baseline / small.baseline);
    }
    std::fflush(stdout);
}
} // namespace
} // namespace bench

int main(int argc, char** argv) try {
    const support::TemporaryFolder folder;
    // As on a processor without the instructions for holding records eight words at a time.
    if (argc > 1 && std::string_view(argv[1]) == "--word-by-word") {
        holdRecordsBy(HoldingWay::WordByWord);
        --argc;
        ++argv;
    }
    if (argc > 1 && std::string_view(argv[1]) == "--growth")
        bench::growth({argv + 2, argv + argc});
    else
        bench::measure();
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
