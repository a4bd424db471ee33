#include "platform/tables/index/page_cache.hpp"
#include "platform/tables/posts.hpp"
#include "platform/tables/text.hpp"
#include "platform/tables/view/held_record.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/forwarding_files.hpp"

namespace tables {
namespace {

using Moving = Posts;
using support::shownRecords;

/// The system's files, with the names of those made new through them.
class MadeNew final : public support::ForwardingFiles {
public:
    std::vector<Path> made;

    std::unique_ptr<File> open(const Path& file, Access access, Sharing sharing) override {
        auto opened = system_.open(file, access, sharing);
        if (access == Access::CreateNew)
            made.push_back(file);
        return opened;
    }
};

/// The files in the folder, and those that the process has open there, removed or not, where the system
/// tells.
std::ptrdiff_t filesIn(const Path& folder) {
    std::ptrdiff_t count =
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    std::error_code unknown;
    for (std::filesystem::directory_iterator open("/proc/self/fd", unknown), end; !unknown && open != end;
         open.increment(unknown))
        if (const Path target = std::filesystem::read_symlink(open->path(), unknown);
            !unknown && target.parent_path() == folder)
            ++count;
    return count;
}

TEST_F(Moving, FieldsAreReadByNameInAnyLetterCaseAsTheirValuesGiveThem) {
    Cursor cursor = open();
    cursor.set("name", "Café");
    EXPECT_EQ(cursor.text("NAME"), "Café    ");
    EXPECT_EQ(cursor.text("Note"), "About BIRCH");
    EXPECT_EQ(cursor.number("fEEt"), 10);
    EXPECT_THAT([&] { cursor.text("feet"); }, throwsNaming("\"10.00\" is not a text"));
    EXPECT_THAT([&] { cursor.number("name"); }, throwsNaming("\"Café\" is not a number"));
    EXPECT_THAT([&] { cursor.text("height"); }, throwsNaming("has no field height"));
    cursor.goBottom();
    cursor.skip();
    EXPECT_EQ(cursor.text("name"), std::string(8, ' '));
    EXPECT_EQ(cursor.number("feet"), 0);
}

TEST_F(Moving, StopsAtBothEnds) {
    Cursor cursor = open("name");
    cursor.skip(3);
    EXPECT_EQ(cursor.recordNumber(), 5U);
    cursor.skip(-9);
    EXPECT_TRUE(cursor.bof() && !cursor.eof());
    EXPECT_EQ(cursor.recordNumber(), 2U);
    cursor.skip(9);
    EXPECT_TRUE(cursor.eof() && !cursor.bof());
    EXPECT_EQ(cursor.recordNumber(), 6U);
    EXPECT_TRUE(cursor.get("name").isBlank() && cursor.get("note").isBlank());
    EXPECT_THROW(cursor.set("name", "ELM"), Error);
    cursor.skip(-1);
    EXPECT_EQ(cursor.recordNumber(), 3U);

    cursor.setFilter("feet > 99");
    EXPECT_FALSE(cursor.visible());
    cursor.skip();
    EXPECT_TRUE(cursor.eof() && cursor.bof());
}

TEST_F(Moving, SeeksWholeKeysAndLeadingParts) {
    const struct {
        const char* order;
        bool reversed;
        Value key;
        RecordNumber found;
    } cases[] = {{"name", false, "B", 4},
                 {"name", true, "B", 5},
                 {"name", false, "BIRCH", 1},
                 {"name", false, "BIR     ", 6},
                 {"name", false, "OAK         ", 3},
                 {"name", false, "OAK     X", 6},
                 {"name", false, "", 2},
                 {"name", false, "oak", 6},
                 {"feet", false, 20, 2},
                 {"feet", false, 20.5, 6}};
    Cursor cursor = open();
    for (const auto& each : cases) {
        cursor.setOrder(each.order, each.reversed);
        EXPECT_EQ(cursor.seek(each.key), each.found != 6) << each.key;
        EXPECT_EQ(cursor.recordNumber(), each.found) << each.key;
    }
    EXPECT_THAT([&] { cursor.seek("20"); }, throwsNaming("feet"));
    EXPECT_THROW(cursor.setOrder("nothing"), MissingTag);
}

TEST_F(Moving, ASeekReadsTheEntryBeforeWhereItLandsWhereThatEntryCouldHideTheRowSought) {
    // A record is changed behind the index: its entry keeps the key it had, just before where the seek lands.
    const struct {
        RecordNumber changed;
        const char* name;
        const char* sought;
        const char* filter;
        RecordNumber found; ///< 0 where the seek reports the index damaged
    } cases[] = {// The seek lands on a row shown of the key that it seeks, whole or followed by blanks.
                 {4, "BIRCH", "BIRCH   ", "", 1},
                 {4, "BIRCH", "BIRCH", "", 1},
                 {2, "BEECH", "BEECH", "", 4},
                 // The row landed on is not shown, or its key goes on past the bytes sought with more than
                 // blanks, where the record hidden would have come first.
                 {4, "BIRCH", "BIRCH   ", "feet <> 10", 0},
                 {4, "BIRCH", "BIR", "", 0},
                 {2, "BEE", "BEE", "", 0}};
    const std::string table = support::readFile("posts.dbf");
    const std::string index = support::readFile("posts.cdx");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sought + std::string(" ") + each.filter);
        support::writeFile("posts.dbf", table);
        support::writeFile("posts.cdx", index);
        PageCache::forgetDamage("posts.cdx");
        {
            Cursor cursor = open();
            cursor.goTo(each.changed);
            cursor.set("name", each.name);
        }
        support::writeFile("posts.cdx", index);
        Cursor cursor = open();
        cursor.setOrder("name");
        cursor.setFilter(each.filter);
        if (each.found == 0) {
            EXPECT_THAT([&] { cursor.seek(each.sought); }, throwsNaming("posts.cdx"));
        } else {
            EXPECT_TRUE(cursor.seek(each.sought));
            EXPECT_EQ(cursor.recordNumber(), each.found);
        }
    }
}

TEST_F(Moving, KeepsToTheKeyRangeAndTheFilterAndPassesDeletedRecords) {
    Cursor cursor = open("name");
    cursor.setKeyRange("B");
    EXPECT_EQ(shownRecords(cursor), (Records{4, 1, 5}));
    EXPECT_FALSE(cursor.seek("OAK"));
    cursor.goTo(1);
    cursor.remove();
    EXPECT_TRUE(cursor.deleted() && !cursor.visible());
    cursor.setFilter({"feet <> ?", {40}});
    EXPECT_EQ(shownRecords(cursor), Records{5});
    cursor.clearKeyRange();
    EXPECT_EQ(shownRecords(cursor), (Records{2, 5, 3}));
}

TEST_F(Moving, NoticesAnotherCursorsChangesAtTheNextStep) {
    Cursor reader = open("name");
    Cursor inStoredOrder = open();
    inStoredOrder.goBottom();
    Cursor writer = open();
    writer.append({{"name", "ASPEN"}});
    writer.goTo(4);
    writer.set("name", "YEW");
    inStoredOrder.skip();
    EXPECT_EQ(inStoredOrder.get("name"), Value("ASPEN"));
    reader.skip();
    EXPECT_EQ(reader.recordNumber(), 6U);
    reader.skip();
    EXPECT_EQ(reader.recordNumber(), 1U);
}

TEST_F(Moving, FractionsAndPassesFollowTheOrderOfALargeTable) {
    Cursor cursor = open();
    int n = 0;
    appendAll(cursor, [&](Row& row) {
        row = {{"name", "N" + padLeft(std::to_string(n * 7919 % 6000), 4, '0')}, {"feet", n % 10}};
        return n++ < 6000;
    });
    for (const bool reversed : {false, true}) {
        cursor.setOrder("name", reversed);
        cursor.setKeyRange("N");
        for (const double fraction : {0.0, 0.3, 0.8, 1.0}) {
            cursor.goToFraction(fraction);
            EXPECT_NEAR(val(cursor.text("name").substr(1)) / 6000, reversed ? 1 - fraction : fraction, 0.03);
            cursor.goTo(cursor.recordNumber());
            EXPECT_NEAR(cursor.fraction(), fraction, 0.001);
        }
    }

    cursor.setKeyRange("N12");
    cursor.setFilter("feet < 7");
    cursor.setBuffered(true);
    cursor.append({{"name", "N1250+"}});
    Records passed;
    cursor.forEach([&] { passed.push_back(cursor.recordNumber()); });
    EXPECT_TRUE(cursor.eof());
    EXPECT_EQ(passed.size(), 71U);
    EXPECT_EQ(passed, shownRecords(cursor));
}

TEST_F(Moving, APassThatHoldsLittleShowsEveryRowInOrderWhereverTheFilterShowsMore) {
    // In name order the filter shows one row in forty, and then every row: the records shown take far more
    // than the pass may hold. They go to a file of the pass's own, which is gone afterwards however the pass
    // ends; where the folder for it cannot be written, the pass reads the rows again in parts that fit.
    {
        Cursor cursor = open();
        int n = 0;
        appendAll(cursor, [&](Row& row) {
            const int nth = n * 7919 % 3000;
            row = {{"name", "N" + padLeft(std::to_string(nth), 4, '0')},
                   {"feet", nth >= 1500 || nth % 40 == 0 ? 1 : 0}};
            return n++ < 3000;
        });
    }
    const Path aside = std::filesystem::absolute("aside");
    std::filesystem::create_directory(aside);
    // Its name goes at once, and so it is also the files left open that tell whether it went.
    const auto filesAside = [&] { return filesIn(aside); };
    struct Stop {};
    for (const Path& folder : {aside, aside / "missing"}) {
        MadeNew files;
        Cursor cursor(file, {.files = &files, .holding = {.shownRecords = 1000, .overflowFolder = folder}});
        const auto passMadeOneFile = [&](std::size_t before) {
            EXPECT_EQ(files.made.size(), folder == aside ? before + 1 : 0);
            EXPECT_EQ(filesAside(), 0);
        };
        for (const bool reversed : {false, true}) {
            cursor.setOrder("name", reversed);
            cursor.setFilter("feet = 1");
            Records passed;
            std::vector<std::string> names; // as held and given back, against those read step by step
            const std::size_t before = files.made.size();
            cursor.forEach([&] {
                passed.push_back(cursor.recordNumber());
                names.push_back(cursor.text("name"));
            });
            passMadeOneFile(before);
            EXPECT_EQ(passed.size(), 1538U);
            EXPECT_EQ(passed, shownRecords(cursor));
            std::vector<std::string> stepped;
            for (cursor.goTop(); !cursor.eof(); cursor.skip())
                stepped.push_back(cursor.text("name"));
            EXPECT_EQ(names, stepped);
        }
        for (const bool error : {false, true}) {
            int visited = 0;
            const auto stopping = [&] {
                if (++visited < 700)
                    return;
                if (error)
                    throw Error("Stopped.");
                throw Stop{};
            };
            const std::size_t before = files.made.size();
            if (error)
                EXPECT_THROW(cursor.forEach(stopping), Error);
            else
                EXPECT_THROW(cursor.forEach(stopping), Stop);
            EXPECT_EQ(visited, 700);
            passMadeOneFile(before);
        }
    }

    // Whichever call fails, a pass that goes on gives the rows as step by step, and one that throws the first
    // of them. A read back that fails takes the rest from the table. The pass holds more here, so that it
    // makes hundreds of calls rather than thousands: each fails in turn in a pass of its own, and the time
    // grows as the square of a pass's calls. Holding 70,000 bytes, it sends every slice to the file, some
    // sixty times, and visits the table's last entries after the first rows, where a failure throws; holding
    // 118,000, it keeps the first slice in memory and shows it before it reads back the others.
    Cursor stepping(file);
    stepping.setOrder("name");
    stepping.setFilter("feet = 1");
    std::vector<std::string> stepped;
    for (stepping.goTop(); !stepping.eof(); stepping.skip())
        stepped.push_back(stepping.text("name"));
    bool shownBeforeFailure = false;
    bool wentOnPastFailure = false;
    for (const std::size_t holding : {70'000, 118'000})
        for (int n = 1;; ++n) {
            support::FailingFiles files;
            Cursor failing(file,
                           {.files = &files, .holding = {.shownRecords = holding, .overflowFolder = aside}});
            failing.setOrder("name");
            failing.setFilter("feet = 1");
            files.failAt(n);
            std::vector<std::string> names;
            const bool failed =
                !attempt([&] { failing.forEach([&] { names.push_back(failing.text("name")); }); });
            if (!files.struck())
                break;
            if (failed)
                EXPECT_TRUE(names.size() <= stepped.size() &&
                            std::equal(names.begin(), names.end(), stepped.begin()))
                    << holding << ", call " << n;
            else
                EXPECT_EQ(names, stepped) << holding << ", call " << n;
            shownBeforeFailure = shownBeforeFailure || (failed && !names.empty());
            wentOnPastFailure = wentOnPastFailure || !failed;
        }
    EXPECT_TRUE(shownBeforeFailure);
    EXPECT_TRUE(wentOnPastFailure);
    EXPECT_EQ(filesAside(), 0);
}

TEST(HeldRecords, ComeBackAsTheyWereWhateverTheirLengthAndBlanksAndAreHeldAlikeEitherWay) {
    // Lengths about the eight words that a byte of the mask covers; records all of blanks, of none, of some
    // whole words, and of single letters here and there. Each is held both ways that this processor can,
    // which must take the same bytes.
    const std::vector<HoldingWay> ways = holdingWays();
    for (const std::size_t length : {0, 1, 7, 8, 9, 63, 64, 65, 72, 127, 676})
        for (const int pattern : {0, 1, 2, 3}) {
            std::string record(length, ' ');
            for (std::size_t at = 0; at < length; ++at)
                if (pattern == 1 || (pattern == 2 && at / 8 % 3 == 0) || (pattern == 3 && at % 13 == 0))
                    record[at] = static_cast<char>('A' + at % 26);
            std::string first;
            for (const HoldingWay way : ways) {
                holdRecordsBy(way);
                std::string held(heldLength(length), '\0'); // no more room than promised
                const std::size_t taken = holdRecord(record, held.data());
                EXPECT_LE(taken, held.size());
                if (pattern == 0) {
                    EXPECT_EQ(taken, (length / 8 + 7) / 8 + length % 8) << length;
                }
                held.resize(taken);
                if (way == ways.front())
                    first = held;
                EXPECT_EQ(held, first) << length << ", " << pattern;
                std::string back = "left over";
                restoreRecord(held.data(), length, back);
                EXPECT_EQ(back, record) << length << ", " << pattern;
            }
            holdRecordsBy(ways.front());
        }
    if (ways.size() < 2)
        GTEST_SKIP()
            << "This processor holds records one way only: they came back, but there was none to compare.";
}

TEST_F(Moving, APassReadsFarApartRecordsAheadAndShowsNoneOfABatchWhoseReadFailed) {
    // Every 3,000th record is in the key range, too far from the next for one read to take in both.
    {
        Cursor cursor = open();
        int n = 0;
        appendAll(cursor, [&](Row& row) {
            const std::string name = "N" + padLeft(std::to_string(n / 3000 * 7 % 20), 2, '0');
            row = {{"name", n % 3000 == 0 ? name : "M"}, {"feet", n / 3000}};
            return n++ < 60'000;
        });
    }
    const auto orderByName = [](Cursor& cursor) {
        cursor.setOrder("name");
        cursor.setKeyRange("N");
    };
    Cursor whole = open();
    orderByName(whole);
    std::vector<double> expected;
    whole.forEach([&] { expected.push_back(whole.number("feet")); });
    ASSERT_EQ(expected.size(), 20U);
    EXPECT_TRUE(std::ranges::is_sorted(expected, {}, [](double feet) { return int(feet) * 7 % 20; }));

    // Each call of the pass fails in its turn, the reads made ahead among them.
    for (const auto fault : {support::FailingFiles::Fault::Once, support::FailingFiles::Fault::Death})
        for (int n = 1;; ++n) {
            support::FailingFiles files(0, fault);
            Cursor cursor(file, {.files = &files});
            orderByName(cursor);
            files.failAt(n);
            std::vector<double> feet;
            bool failed = false;
            try {
                cursor.forEach([&] { feet.push_back(cursor.number("feet")); });
            } catch (const Error&) {
                failed = true;
            }
            if (!files.struck()) {
                EXPECT_EQ(feet, expected);
                break;
            }
            EXPECT_TRUE(failed) << "call " << n;
            EXPECT_TRUE(feet.empty()) << "call " << n;
        }
}

TEST_F(Moving, ASelectionIsSortedReadOnlyAndOutlivesItsCursor) {
    Cursor selection = open("name").select({"feet >= ?", {20}}, {"LEFT(name,1)", "-feet"});
    std::vector<Value> notes;
    for (; !selection.eof(); selection.skip())
        notes.push_back(selection.get("note"));
    EXPECT_THAT(notes, testing::ElementsAre("About ASH", "About BIRCH", "About BEECH", "About OAK"));
    EXPECT_EQ(selection.recordCount(), 4U);
    EXPECT_EQ(selection.select("name < 'C'").recordCount(), 3U);
    selection.goTop();
    EXPECT_THROW(selection.remove(), Error);
}

} // namespace
} // namespace tables
