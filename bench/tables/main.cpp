// The table engine against SQLite, on the same guardrails with the same six orders.

#include "harness/guardrails.hpp"
#include "harness/timing.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/text.hpp"
#include "support/files/folder.hpp"
#include "tables/database.hpp"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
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

void createIndexes(Database& database) {
    std::string statements = "BEGIN;";
    for (const auto& [name, columns] : indexes)
        statements.append("CREATE INDEX ").append(name).append(" ON guard(").append(columns).append(");");
    database.run(statements + "COMMIT");
}

Database createDatabase(const std::string& file) {
    std::filesystem::remove(file);
    std::string columns;
    for (const Field& field : guardrailFields())
        columns += ",\"" + field.name + (field.holdsNumber() ? "\" REAL" : "\" TEXT");
    Database database(file);
    database.run("CREATE TABLE guard(" + columns.substr(1) + ")");
    return database;
}

void writeSources() {
    writeGuardrails("source.dbf", recordCount, {});
    Cursor source("source.dbf");
    Database database = createDatabase("source.db");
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

void importAll() {
    const auto ours = [] {
        Cursor source("source.dbf");
        require(Cursor("guard.dbf").appendFrom(source) == recordCount, "every record is imported");
    };
    const auto theirs = [] {
        Database("guard.db")
            .run("ATTACH 'source.db' AS source; INSERT INTO guard SELECT * FROM source.guard");
    };
    const auto emptyDatabase = [] {
        Database database = createDatabase("guard.db");
        createIndexes(database);
    };
    compare("import", {ours, [] { createTable("guard.dbf", guardrailFields(), guardrailTags()); }},
            {theirs, emptyDatabase});
}

void reindex() {
    const std::vector<Tag> tags = guardrailTags();
    Database database("guard.db");
    const auto dropIndexes = [&] {
        for (const auto& [name, columns] : indexes)
            database.run("DROP INDEX " + name);
    };
    compare("reindex",
            {[&] { HeldTable("guard.dbf").buildTags(tags); }, [] { HeldTable("guard.dbf").dropIndex(); }},
            {[&] { createIndexes(database); }, dropIndexes});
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

void orderedScan() {
    Totals our;
    Cursor guard("guard.dbf");
    guard.setOrder("route");
    guard.setFilter({"unit <= ? .AND. cond <> ?", {"010", "Unknown"}});
    const auto read = [&] { our.add(guard.text("guard_no"), guard.number("replacev")); };
    const auto stepByStep = [&] {
        for (guard.goTop(); !guard.eof(); guard.skip())
            read();
    };

    Totals their;
    Database database("guard.db");
    Statement select(
        database,
        "SELECT guard_no, replacev FROM guard WHERE unit <= '010' AND cond <> 'Unknown' ORDER BY route_no, log_point");
    const auto theirs = [&] {
        while (select.step())
            their.add(select.text(0), select.number(1));
    };
    compare("ordered_scan", {[&] { guard.forEach(read); }}, {theirs});
    // The baseline's one statement sees no other user's changes; here every step looks for them.
    compare("ordered_steps", {stepByStep}, {theirs});
    require(our == their && our.value > 0, "both sides pass the same records");
}

void seek() {
    Totals our;
    Cursor guard("guard.dbf");
    guard.setOrder("guard_no");
    const auto numberSought = [](std::size_t nth) { return guardrailNumber(nth * 48'271 % recordCount); };
    const auto ours = [&] {
        for (std::size_t nth = 0; nth < recordCount; ++nth)
            if (guard.seek(numberSought(nth)))
                our.add(guard.text("guard_no"), guard.number("replacev"));
    };

    Totals their;
    Database database("guard.db");
    Statement select(database, "SELECT guard_no, replacev FROM guard WHERE guard_no = ?");
    const auto theirs = [&] {
        for (std::size_t nth = 0; nth < recordCount; ++nth) {
            select.bind(1, numberSought(nth));
            if (select.step())
                their.add(select.text(0), select.number(1));
            select.reset();
        }
    };
    compare("seek", {ours}, {theirs});
    require(our == their && our.value > 0, "both sides find the same records");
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

/// Not a comparison, so it goes to the standard error.
void reindexMemory() {
    peakMemoryOf([] { writeGuardrails("million.dbf", 1'000'000, {}); });
    const double peak = peakMemoryOf([] { HeldTable("million.dbf").buildTags(guardrailTags()); });
    std::fprintf(stderr, "Re-indexing 1,000,000 records took %.0f MB of memory.\n", peak);
    removeTable("million.dbf");
}

// Growth: the same work over 1,000,000 runs, against ten times what it takes over 100,000.

/// One size of the growth comparison, in files of its own.
struct Size {
    std::size_t records;
    std::string source;
    std::string guard;
};

const Size small{recordCount, "source_small.dbf", "guard_small.dbf"};
const Size large{10 * recordCount, "source_large.dbf", "guard_large.dbf"};

void importInto(const Size& size) {
    Cursor source(size.source);
    require(Cursor(size.guard).appendFrom(source) == size.records, "every record is imported");
}

void passInRouteOrder(const Size& size, Totals& totals) {
    Cursor guard(size.guard);
    guard.setOrder("route");
    guard.setFilter({"unit <= ? .AND. cond <> ?", {"010", "Unknown"}});
    guard.forEach([&] { totals.add(guard.text("guard_no"), guard.number("replacev")); });
}

/// Prints `name large_ms 10*small_ms ratio`: at 1 the work grows as the records do.
void compareGrowth(const std::string& name, const std::function<void(const Size&)>& work,
                   const std::function<void(const Size&)>& before = {}, int rounds = 3) {
    const auto side = [&](const Size& size) {
        Work each{[&work, &size] { work(size); }};
        if (before)
            each.before = [&before, &size] { before(size); };
        return each;
    };
    const Timings times = timeBoth(side(large), side(small), rounds);
    std::printf("%s_growth %.1f %.1f %.2f\n", name.c_str(), times.ours, 10 * times.baseline,
                times.ours / (10 * times.baseline));
    std::fflush(stdout);
}

void growth() {
    for (const Size* size : {&small, &large})
        peakMemoryOf([size] { writeGuardrails(size->source, size->records, {}); });
    // Each import in a process of its own, which is small when it starts.
    for (const Size* size : {&small, &large}) {
        const double peak = peakMemoryOf([size] {
            createTable(size->guard, guardrailFields(), guardrailTags());
            importInto(*size);
        });
        std::fprintf(stderr, "Importing %zu records took %.0f MB of memory.\n", size->records, peak);
    }

    compareGrowth("import", importInto,
                  [](const Size& size) { createTable(size.guard, guardrailFields(), guardrailTags()); });
    const std::vector<Tag> tags = guardrailTags();
    compareGrowth(
        "reindex", [&](const Size& size) { HeldTable(size.guard).buildTags(tags); },
        [](const Size& size) { HeldTable(size.guard).dropIndex(); });
    Totals smallTotals;
    Totals largeTotals;
    // The passes only read, and quickly: once what was written has reached the disk, and more often, so that
    // neither the writing back nor a single slow round sways them.
    ::sync();
    compareGrowth(
        "ordered_scan",
        [&](const Size& size) {
            passInRouteOrder(size, size.records == small.records ? smallTotals : largeTotals);
        },
        {}, 7);
    require(smallTotals.value > 0 && largeTotals.value > smallTotals.value, "both passes find records");
}
} // namespace
} // namespace bench

int main(int argc, char** argv) try {
    const support::TemporaryFolder folder;
    if (argc > 1 && std::string_view(argv[1]) == "--growth") {
        bench::growth();
        return 0;
    }
    bench::reindexMemory(); // first, while this process is small
    bench::writeSources();
    bench::importAll();
    bench::reindex();
    bench::orderedScan();
    bench::seek();
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
