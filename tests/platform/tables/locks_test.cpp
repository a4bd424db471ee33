#include "platform/tables/posts.hpp"

namespace tables {
namespace {

using Locks = Posts;

TEST_F(Locks, AnExclusiveOpeningAndAnyOtherExcludeEachOther) {
    {
        const Cursor shared = open();
        EXPECT_THROW(Cursor(file, {.exclusive = true}), InUse);
        EXPECT_THROW(HeldTable{file}, InUse);
        EXPECT_THROW(createTable(file, fields), InUse);
        EXPECT_THROW(removeTable(file), InUse);
    }
    HeldTable held(file);
    held.pack();
    held.buildTags(tags);
    EXPECT_THROW(open(), InUse);
}

TEST_F(Locks, ARecordStaysLockedThroughItsHoldersWritesAndOthersClosing) {
    Cursor holder = open();
    open().set("feet", 1);
    ASSERT_TRUE(holder.lock());
    EXPECT_EQ(holder.number("feet"), 1);
    holder.set("feet", 2);

    Cursor other = open({}, true);
    EXPECT_FALSE(other.lock());
    EXPECT_THROW(open().set("feet", 3), InUse);
    other.set("feet", 4);
    EXPECT_EQ(other.update(), Update::Locked);
    open().append();

    holder.unlock();
    EXPECT_EQ(other.update(), Update::Saved);
}

TEST_F(Locks, AreWhereTheSiblingProgramsTakeThem) {
    Cursor posts = open();
    copyTable(posts, "plain.dbf");
    const std::uint64_t secondRecord = 129 + 24;
    enum Blocks { Nothing, Appending, Changing, Both };
    const struct {
        const char* table;
        const char* locked;
        ByteRange range;
        Blocks blocks;
    } cases[] = {{"posts.dbf", "posts.dbf", {0x7FFFFFFE}, Appending},
                 {"posts.dbf", "posts.dbf", {0x7FFFFFFE - 2}, Changing},
                 {"posts.dbf", "posts.dbf", {0x7FFFFFFE - 3}, Nothing},
                 {"posts.dbf", "posts.dbf", {0x77FFFFFF, 0x07FFFFFF}, Both},
                 {"posts.dbf", "posts.cdx", {0x7FFFFFFE}, Both},
                 {"posts.dbf", "posts.fpt", {0}, Both},
                 {"plain.dbf", "plain.dbf", {0x40000000}, Appending},
                 {"plain.dbf", "plain.dbf", {0x40000000 + secondRecord}, Changing},
                 {"plain.dbf", "plain.dbf", {0x40000000 + secondRecord + 24}, Nothing},
                 {"plain.dbf", "plain.dbf", {0x40000001, 0x3FFFFFFD}, Both}};
    int round = 0;
    for (const auto& each : cases) {
        Cursor cursor(each.table, {.patience = std::chrono::milliseconds(1)});
        const auto sibling = orSystem(nullptr).open(each.locked, Access::Update, Sharing::Shared);
        ASSERT_TRUE(sibling->tryLock(each.range, Sharing::Exclusive));
        const Row values{{"feet", ++round}, {"note", std::to_string(round)}};
        int blocked = Nothing;
        try {
            cursor.append(values);
        } catch (const InUse&) {
            blocked |= Appending;
        }
        try {
            cursor.goTo(2);
            cursor.set(values);
        } catch (const InUse&) {
            blocked |= Changing;
        }
        EXPECT_EQ(blocked, each.blocks) << "case " << round;
    }
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

} // namespace
} // namespace tables
