// Random operations on a table and on a plain list of rows must come to the same.

#include "platform/tables/maintenance.hpp"
#include "platform/tables/text.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"
#include "support/files/table_checks.hpp"

#include <algorithm>
#include <random>

namespace tables {
namespace {

// Puts a table cursor and a plain vector of rows through the same seeded random operations and
// compares order, contents and tags along the way. The item at index i stands for record i + 1,
// deleted ones included. One vector mirrors the cursor with its unsaved changes, the other what
// was last saved; reverting or reopening copies the second over the first.
struct Item {
    std::string name;
    int amount = 0;
    std::string note;
    bool deleted = false;

    Row row() const { return {{"name", name}, {"amount", amount}, {"note", note}}; }
};

// Four of the long keys fill an inner page, so a few hundred records make a deep tree.
const std::vector<Tag> tags{{"name", "name"},
                            {"amount", "amount", "", false, true},
                            {"first", "LEFT(name,2)", "", true},
                            {"positive", "name", "amount > 0 .AND. !DELETED()"}};

class Model : public testing::TestWithParam<unsigned> {
protected:
    Model() {
        createTable("t.dbf", {character("name", 110), numeric("amount", 6, 0), memo("note")}, tags, &files);
        reopen();
    }

    int below(std::size_t limit) { return static_cast<int>(random() % limit); }

    Item randomItem() {
        Item item{.amount = below(41) - 20, .note = std::string(below(3) == 0 ? below(200) : 0, 'n')};
        // A quarter of the names get 0 to 2 letters, which makes blank and equal keys likely; the
        // others run up to 110, the field's full width.
        for (int letters = below(4) == 0 ? below(3) : below(111); letters > 0; --letters)
            item.name += "ab c"[below(4)];
        return item;
    }

    void reopen() {
        cursor.reset();
        cursor = std::make_unique<Cursor>("t.dbf", OpenOptions{.files = &files});
        cursor->setOrder(tags[below(2)].name);
        cursor->setBuffered(below(3) != 0);
        items = saved;
    }

    void pack() {
        // The cursor is closed before the table is held, and the inner scope releases the table
        // before reopening. Erasing the deleted rows from the saved list renumbers the later ones
        // as packing does; unsaved changes are dropped.
        cursor.reset();
        {
            HeldTable table("t.dbf", &files);
            table.pack();
            table.buildTags(tags);
        }
        std::erase_if(saved, [](const Item& item) { return item.deleted; });
        reopen();
    }

    void changeOne(int kind) {
        const int at = below(items.size());
        cursor->goTo(at + 1);
        if (kind < 6) {
            items[at].deleted = !items[at].deleted;
            items[at].deleted ? cursor->remove() : cursor->recall();
        } else {
            const bool deleted = items[at].deleted;
            items[at] = randomItem();
            items[at].deleted = deleted;
            cursor->set(items[at].row());
        }
    }

    void step() {
        const int kind = below(100);
        // While there are no items, kinds below 45 go on to append, because changeOne would take a
        // remainder by zero.
        if (kind < 45 && !items.empty()) {
            changeOne(kind);
        } else if (kind < 85) {
            cursor->append(items.emplace_back(randomItem()).row());
        } else if (kind < 96) {
            ASSERT_EQ(cursor->update(), Update::Saved);
            saved = items;
        } else if (kind < 98) {
            cursor->revert();
            items = saved;
        } else {
            below(8) == 0 ? pack() : reopen();
        }
        // Without buffering a change is in the table at once, so the saved rows must follow it.
        if (!cursor->buffered())
            saved = items;
    }

    std::vector<RecordNumber> expectedOrder() const {
        std::vector<RecordNumber> records;
        for (RecordNumber record = 1; record <= items.size(); ++record)
            if (!items[record - 1].deleted)
                records.push_back(record);
        const bool byName = cursor->order() == "name";
        std::ranges::stable_sort(records, [&](RecordNumber a, RecordNumber b) {
            return byName ? compareText(items[a - 1].name, items[b - 1].name) < 0
                          : items[a - 1].amount < items[b - 1].amount;
        });
        // Reversing after a stable sort also turns equal amounts round: 5, 7, 5 in records 1 to 3
        // sort as 1, 3, 2 and come out as 2, 3, 1.
        if (!byName)
            std::ranges::reverse(records);
        return records;
    }

    void compare() {
        const std::vector<RecordNumber> order = expectedOrder();
        ASSERT_EQ(support::shownRecords(*cursor), order);
        // Relies on shownRecords leaving the cursor past the last row, so that the first step back
        // lands on it.
        for (auto record = order.rbegin(); record != order.rend(); ++record) {
            cursor->skip(-1);
            ASSERT_EQ(cursor->recordNumber(), *record);
            ASSERT_EQ(cursor->row(), items[*record - 1].row());
        }
        ASSERT_TRUE(support::tagsEqualRecords("t.dbf"));
    }

    support::TemporaryFolder folder;
    support::FailingFiles files; // never fails, and saves the time of flushing
    std::mt19937 random{GetParam()};
    // Declared after the folder and the files, so it is destroyed before them.
    std::unique_ptr<Cursor> cursor;
    std::vector<Item> items;
    std::vector<Item> saved;
};

TEST_P(Model, RandomOperationsKeepRecordsAndTagsRight) {
    // A fatal assertion in step or compare only leaves that function, so the loop has to ask for
    // it.
    for (int done = 1; done <= 2000 && !HasFatalFailure(); ++done) {
        step();
        if (done < 30 || done % 100 == 0)
            compare();
    }
    EXPECT_GT(saved.size(), 300U);

    // Moving every key to one place empties page after page, and makes many equal keys.
    reopen();
    cursor->setBuffered(false);
    for (RecordNumber record = 1; record <= items.size(); ++record) {
        cursor->goTo(record);
        // Amount and note fall back to 0 and empty, so the amount keys become equal too; the
        // deletion mark is carried over because row() does not write it.
        items[record - 1] = {.name = "same", .deleted = items[record - 1].deleted};
        cursor->set(items[record - 1].row());
    }
    compare();
}

INSTANTIATE_TEST_SUITE_P(Seeds, Model, testing::Values(1, 2, 3));

} // namespace
} // namespace tables
