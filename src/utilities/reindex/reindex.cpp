#include "utilities/reindex/reindex.hpp"

#include "guardrail/tables.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "roads/tables.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/saved_filters.hpp"
#include "utilities/passed_over.hpp"
#include "utilities/reindex/renumbering.hpp"
#include "utilities/reindex/work_files.hpp"
#include "utilities/tables.hpp"
#include "utilities/update/update.hpp"

namespace utilities {
namespace {

/// One table's re-index program. The tags are those of its declaration.
struct Reindexing {
    const tables::TableDeclaration& table;
    std::string title;
    std::string titleInUse; ///< where that message spells it otherwise
    /// The short way: in the current folder, with a single message, and packed every time.
    bool brief = false;
    /// A table without tags, such as a counter, whose whole records are counted without a word.
    bool quiet = false;
    void (*afterwards)(const Upkeep&, const tables::Path&) = nullptr;
};

std::vector<Reindexing> programs() {
    const Reindexing dfilteridx{.table = shell::dfilter(), .title = "Filter Definition File", .brief = true};
    const Reindexing guardidx{guardrail::guardTable(), "Guardrail Master List"};
    const Reindexing rdmastidx{
        .table = roads::rdmastTable(), .title = "Road Master List", .afterwards = renumberRoads};
    const Reindexing townidx{roads::townTable(), "Township List"};
    const Reindexing rinvlocidx{rinvlocTable(), "Inventory Locations File"};
    const Reindexing rdhistidx{roads::rdhistTable(), "Road History File"};
    const Reindexing rdclassidx{roads::rdclassTable(), "Road Class Table File"};
    const Reindexing rdtypeidx{roads::rdtypeTable(), "Road Type Table File"};
    const Reindexing filestatidx{filestatTable(), "File Listing File", "File listing File"};
    // The road counter first, since the road master's renumbering draws on it.
    const auto quiet = [](const tables::TableDeclaration& table, const char* title) {
        return Reindexing{.table = table, .title = title, .quiet = true};
    };
    return {quiet(roads::rdrecTable(), "Road Record Counter"),
            quiet(guardrail::gardnumTable(), "Guardrail Number Counter"),
            dfilteridx,
            guardidx,
            rdmastidx,
            townidx,
            rinvlocidx,
            rdhistidx,
            rdclassidx,
            rdtypeidx,
            filestatidx};
}

tables::Path fileOf(const Upkeep& upkeep, const Reindexing& program) {
    if (program.brief)
        return tables::resolvePath(shell::dfilterFile);
    return tables::resolvePath(shell::dataFolder(upkeep.workspace, "cfv") + program.table.name + ".dbf");
}

/// Makes a table openable without its index file, and deletes that. A table that lacks a field of its tags
/// throws instead: it could not be given another index.
void RemCdx(tables::HeldTable& table, const std::vector<tables::Tag>& tags) {
    for (const tables::Tag& tag : tags)
        table.cursor().evaluate(tag.key);
    table.dropIndex();
}

void packAndTag(tables::HeldTable& table, const std::vector<tables::Tag>& tags) {
    try {
        table.pack();
    } catch (const tables::Error&) {
        // The old table stands, and the forms cannot open it without its tags.
        tables::attempt([&] { table.buildTags(tags); });
        throw;
    }
    table.buildTags(tags);
}

bool soundForReaders(const tables::Path& file, tables::FileSystem* files) {
    return tables::Cursor(file, {.readOnly = true, .files = files}).findings().empty();
}

/// Counts the whole records of a table without tags, and writes nothing to one that is sound.
void recount(tables::HeldTable& table, const std::function<void(tables::HeldTable&)>& setRight) {
    table.countDeleted(); // refuses a record that is damaged, as a rebuild does
    setRight(table);
    if (!table.cursor().findings().empty())
        table.buildTags({});
}

/// `setRight` keeps what the table holds of a torn record once nothing can refuse the table any more.
void rebuild(const Upkeep& upkeep, const Reindexing& program, tables::HeldTable table,
             const std::function<void(tables::HeldTable&)>& setRight) {
    const std::vector<tables::Tag>& tags = program.table.tags;
    if (program.quiet)
        return recount(table, setRight);
    upkeep.prompts.mention(program.brief ? "Indexing " + program.title + " -- Please Wait" : program.title);
    // Reads every record and the memos that a pack keeps first: one that would stop the work refuses the
    // table with its index as it was.
    // Deleted records are packed away, or there are none.
    const tables::RecordNumber deleted = table.countDeleted(true);
    RemCdx(table, tags);
    setRight(table);
    if (program.brief) {
        packAndTag(table, tags);
    } else if (deleted > 0) {
        upkeep.prompts.mention("File Maintenance In Progress - Please Wait");
        packAndTag(table, tags);
    } else {
        table.buildTags(tags);
    }
}

void run(const Upkeep& upkeep, const Reindexing& program, PassedOver& passedOver, std::string& mended) {
    if (!program.brief && !program.quiet)
        upkeep.prompts.mention("Indexing " + program.title + " -- Please Wait");
    const tables::Path file = fileOf(upkeep, program);
    const std::string name = program.title + " (" + program.table.name + ")";
    bool rebuilt = false;
    const auto outcome = passedOver.attempt(name, [&] {
        if (!tables::orSystem(upkeep.files).exists(file))
            return;
        // Other windows keep the counters open: one that is sound is only read.
        if (program.quiet && soundForReaders(file, upkeep.files))
            return;
        tables::HeldTable table(file, upkeep.files);
        // Zeros held nothing, and would be read as records that nothing can read back.
        if (const std::optional<std::string> cut = table.cutZerosPastCount())
            mended += "\n" + name + ": " + *cut;
        rebuild(upkeep, program, std::move(table), [&](tables::HeldTable& checked) {
            if (const std::optional<std::string> kept = checked.keepTornRecord())
                mended += "\n" + name + ": " + *kept;
        });
        rebuilt = true;
    });
    if (rebuilt && program.afterwards)
        passedOver.attempt("Numbering of the " + name, [&] { program.afterwards(upkeep, file); });
    if (outcome == PassedOver::Outcome::InUse && !program.quiet)
        upkeep.prompts.mention((program.titleInUse.empty() ? program.title : program.titleInUse) +
                               " in Use-Can Not Index");
}

} // namespace

void tbvdidx(const Upkeep& upkeep) {
    shell::expectDataFolder(upkeep.workspace);
    // A table of an older version lacks a field that its tags need, which the update may give it.
    PassedOver passedOver(upkeep.prompts, "Index Data Files", [](const tables::MissingField& missing) {
        return mendOfMissingField(missing.table(), missing.field());
    });
    std::string mended;
    for (const Reindexing& program : programs())
        run(upkeep, program, passedOver, mended);
    delwork(upkeep, passedOver);

    if (!mended.empty())
        upkeep.prompts.tell("Indexing set right what it found:\n" + mended);
    if (passedOver.any())
        passedOver.tell("Indexing is NOT complete:", "The other tables were indexed.");
    else
        upkeep.prompts.mention("Indexing completed");
    upkeep.prompts.typeKey(forms::Key::AltS);
}

} // namespace utilities
