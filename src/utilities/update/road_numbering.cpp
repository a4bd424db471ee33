/*
 * Numbers the roads anew when the road counter is missing, in steps that can be undone if they are
 * cut off. One class copies a table's `recnum`, together with a field that identifies the record,
 * into a second table and can write it back. The other runs two of these around the installation
 * and the numbering. The copy of rdmast doubles as the mark of an unfinished run, so the order in
 * which copies are made and deleted carries the whole recovery. Each call first undoes what an
 * earlier run left, and only then looks for the counter.
 */
#include "utilities/update/road_numbering.hpp"

#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "roads/numbering.hpp"
#include "shell/data/data_folder.hpp"
#include "utilities/update/folders.hpp"

using tables::Cursor;
using tables::Path;

namespace utilities {
namespace {

/// A table with road numbers, and the record of what they were.
class OldNumbers {
public:
    /// `witness` is a field by which the records are known again.
    OldNumbers(const Upkeep& upkeep, const std::string& table, std::string witness)
        : files_(tables::orSystem(upkeep.files)), table_(shell::tableFile(upkeep.workspace, table)),
          record_(shell::tableFile(upkeep.workspace, table + "no")), witness_(std::move(witness)) {}

    bool areKept() const { return files_.exists(record_); }
    void forget() const { tables::removeTable(record_, &files_); }

    /// Throws `InUse` when anybody has the table open.
    void keep() const {
        forget();
        if (!files_.exists(table_))
            return;
        tables::HeldTable held(table_, &files_);
        Cursor numbered = held.cursor();
        tables::copyTable(numbered, record_, {"recnum", witness_}, &files_);
    }

    void requireSameRecords() const {
        // Old numbers go back by position alone, so the witness must agree in every pair before
        // anything is written.
        const bool same =
            pairUp([this](Cursor& now, Cursor& before) { return now.get(witness_) == before.get(witness_); });
        if (!same)
            throw tables::Error("A numbering of the roads was cut off, and " + tables::pathText(table_) +
                                " has changed since. Check the road history against the old numbers in "
                                "rdmastno.dbf and rdhistno.dbf, then delete those two files.");
    }

    void putBack() const {
        pairUp([](Cursor& now, Cursor& before) {
            // Writes only where the number differs, so records that the run never reached stay
            // untouched, and a putting back that was itself cut off can be repeated.
            if (now.number("recnum") != before.number("recnum"))
                now.set("recnum", before.get("recnum"));
            return true;
        });
    }

private:
    /// Walks the table beside the record; false when `visit` says so, or one of them ends before the other.
    bool pairUp(const std::function<bool(Cursor&, Cursor&)>& visit) const {
        if (!areKept())
            return true;
        Cursor now(table_, {.exclusive = true, .files = &files_});
        Cursor before(record_, {.files = &files_});
        for (; !now.eof() && !before.eof(); now.skip(), before.skip())
            if (!visit(now, before))
                return false;
        // With four records now and three kept, the loop stops at the shorter one, and this makes
        // the walk false although every pair agreed.
        return now.eof() && before.eof();
    }

    tables::FileSystem& files_;
    Path table_;
    Path record_;
    std::string witness_;
};

/// It is under way for as long as the roads' old numbers are kept: they are written last and deleted first.
class Numbering {
public:
    explicit Numbering(const Upkeep& upkeep)
        : upkeep_(upkeep), roads_(upkeep, "rdmast", "loccode"), history_(upkeep, "rdhist", "date") {}

    void run(const std::function<void()>& install) const {
        // The history goes first: once the roads' copy marks the run, both copies are there. A
        // process that dies between the two leaves only `rdhistno`, which tidyUp deletes.
        history_.keep();
        roads_.keep();
        install();
        if (const shell::Draw draw = roads::assrdrec(upkeep_.workspace); !draw)
            throw tables::Error(draw.refusal + ".");
        roads_.forget();
    }

    bool isUnderWay() const { return roads_.areKept(); }

    void undoIfUnderWay() const {
        if (!isUnderWay())
            return;
        // Both tables are checked before either is written, so a changed history leaves the roads
        // alone too.
        roads_.requireSameRecords();
        history_.requireSameRecords();
        roads_.putBack();
        history_.putBack();
        // The counter goes before the mark. In the other order, a process that died in between
        // would leave a counter beside the old numbers, and the next call would take the numbering
        // for finished.
        tables::removeTable(shell::tableFile(upkeep_.workspace, "rdrec"), upkeep_.files);
        roads_.forget();
    }

    void tidyUp() const {
        // If undoing failed, the mark still stands and the next call needs the history's copy.
        if (!isUnderWay())
            history_.forget();
    }

private:
    const Upkeep& upkeep_;
    OldNumbers roads_;
    OldNumbers history_;
};

} // namespace

void ensureRoadCounter(const Upkeep& upkeep, const std::function<void()>& install) {
    tables::FileSystem& files = tables::orSystem(upkeep.files);
    const Numbering numbering(upkeep);
    numbering.undoIfUnderWay();
    // Asked after the undoing, which removes the counter of an unfinished run and so leads to a
    // fresh numbering here.
    if (!files.exists(shell::tableFile(upkeep.workspace, "rdrec"))) {
        if (!files.exists(templateFile("rdrec")))
            throw tables::Error("The road counter is missing, and the update folder has no template for it.");
        try {
            numbering.run(install);
        } catch (const tables::Error&) {
            tables::attempt([&] {
                numbering.undoIfUnderWay();
                numbering.tidyUp();
            });
            // Passes on the error that stopped the numbering, after trying to undo it.
            throw;
        }
    }
    numbering.tidyUp();
}

bool roadNumberingIsUnfinished(const Upkeep& upkeep) {
    return Numbering(upkeep).isUnderWay();
}

} // namespace utilities
