#include "platform/tables/error.hpp"
#include "platform/tables/files/bytes.hpp"
#include "platform/tables/index/index_file.hpp"
#include "platform/tables/index/page_cache.hpp"
#include "platform/tables/maintenance.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"
#include "support/files/forwarding_files.hpp"
#include "support/files/other_readers.hpp"
#include "support/files/table_checks.hpp"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

namespace tables {
namespace {

/// The process ends with 0 when `work` returns.
pid_t spawn(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("Cannot start a process");
    if (child > 0)
        return child;
    try {
        work();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        _exit(1);
    }
    _exit(0);
}

int waitFor(pid_t child) {
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

/// Every field follows from the two numbers, so a mixture of two versions shows.
Row rowOf(int id, int version) {
    const std::string text = std::to_string((id * 31 + version) * 7919 % 10007) +
                             std::string(50, static_cast<char>('a' + version % 26));
    return {{"id", id}, {"name", text}, {"note", text}, {"filler", text}, {"version", version}};
}

/// The other programs' engine as it appends: under the header lock, after the records that the file's length
/// holds, and then it counts them.
class OtherEngine {
public:
    explicit OtherEngine(const Path& table) : file_(::open(table.c_str(), O_RDWR)) {
        if (file_ < 0 || flock(file_, LOCK_SH | LOCK_NB) != 0)
            throw Error("Cannot open the table");
        std::array<unsigned char, 12> header{};
        if (pread(file_, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size()))
            throw Error("Cannot read the header");
        start_ = header[8] | header[9] << 8;
        length_ = header[10] | header[11] << 8;
    }
    ~OtherEngine() { ::close(file_); }
    OtherEngine(const OtherEngine&) = delete;
    OtherEngine& operator=(const OtherEngine&) = delete;

    void append(int n) const {
        lock(file_, F_WRLCK);
        struct stat status {};
        fstat(file_, &status);
        const auto count = static_cast<std::uint32_t>((status.st_size - start_) / length_);
        std::string record(static_cast<std::size_t>(length_), ' ');
        const std::string id = std::to_string(9000000 + n);
        record.replace(1, id.size(), id);
        record.replace(8, 9, "appended ");
        record += '\x1A';
        const std::array<char, 4> counted{
            static_cast<char>((count + 1) & 0xFF), static_cast<char>((count + 1) >> 8 & 0xFF),
            static_cast<char>((count + 1) >> 16 & 0xFF), static_cast<char>((count + 1) >> 24)};
        if (pwrite(file_, record.data(), record.size(), start_ + count * length_) !=
                static_cast<ssize_t>(record.size()) ||
            pwrite(file_, counted.data(), counted.size(), 4) != 4)
            throw Error("Cannot append");
        lock(file_, F_UNLCK);
    }

    /// What an engine that keeps an index does after `append`, once it has the index: its keys go in, and the
    /// change counter moves. Here the keys come from `keyed`, the same index with them added.
    static void addKeys(const Path& index, std::string keyed) {
        const int file = ::open(index.c_str(), O_RDWR);
        lock(file, F_WRLCK);
        std::array<unsigned char, 4> counter{};
        if (pread(file, counter.data(), counter.size(), 8) != 4 || ++counter[3] == 0)
            throw Error("Cannot read the counter");
        keyed.replace(8, 4, reinterpret_cast<const char*>(counter.data()), counter.size());
        if (pwrite(file, keyed.data(), keyed.size(), 0) != static_cast<ssize_t>(keyed.size()))
            throw Error("Cannot add the keys");
        lock(file, F_UNLCK);
        ::close(file);
    }

    /// Moves the change counter, as a program that keeps the index does with every change of its keys.
    static void moveCounter(const Path& index) { addKeys(index, support::readFile(index).substr(0, 512)); }

    /// As it appends when held up between its steps, as on a slow share: it counts a blank record under the
    /// header lock and locks it before it lets go of the header, and only after `held` writes it as `record`
    /// and gives it the keys of `keyed`.
    void appendHeldUp(const std::string& record, const std::string& keyed, std::chrono::milliseconds held,
                      std::atomic<bool>& counted) const {
        lock(file_, F_WRLCK);
        struct stat status {};
        fstat(file_, &status);
        const auto count = static_cast<std::uint32_t>((status.st_size - start_) / length_);
        const off_t at = start_ + count * length_;
        std::string blank(static_cast<std::size_t>(length_), ' ');
        blank += '\x1A';
        std::string counted4(4, '\0');
        putLittleEndian(counted4, 0, 4, count + 1);
        if (pwrite(file_, blank.data(), blank.size(), at) != static_cast<ssize_t>(blank.size()) ||
            pwrite(file_, counted4.data(), 4, 4) != 4)
            throw Error("Cannot append");
        lock(file_, F_WRLCK, 0x7FFFFFFE - (count + 1));
        lock(file_, F_UNLCK);
        counted = true;
        std::this_thread::sleep_for(held);
        if (pwrite(file_, record.data(), record.size(), at) != static_cast<ssize_t>(record.size()))
            throw Error("Cannot write the record");
        addKeys("t.cdx", keyed);
        lock(file_, F_UNLCK, 0x7FFFFFFE - (count + 1));
    }

    /// As it changes a record when held up between writing it and its keys: under the record's lock it
    /// writes `changed`, and after `held` puts the record back as it was, which needs no keys.
    void changeHeldUp(RecordNumber record, const std::string& changed, std::chrono::milliseconds held,
                      std::atomic<bool>& written) const {
        const off_t at = start_ + (record - 1) * length_;
        std::string before(static_cast<std::size_t>(length_), '\0');
        lock(file_, F_WRLCK, 0x7FFFFFFE - record);
        if (pread(file_, before.data(), before.size(), at) != length_ ||
            pwrite(file_, changed.data(), changed.size(), at) != static_cast<ssize_t>(changed.size()))
            throw Error("Cannot change the record");
        written = true;
        std::this_thread::sleep_for(held);
        if (pwrite(file_, before.data(), before.size(), at) != length_)
            throw Error("Cannot put the record back");
        lock(file_, F_UNLCK, 0x7FFFFFFE - record);
    }

private:
    static void lock(int file, short type, off_t at = 0x7FFFFFFE) {
        struct flock lock {};
        lock.l_type = type;
        lock.l_whence = SEEK_SET;
        lock.l_start = at;
        lock.l_len = 1;
        while (fcntl(file, F_OFD_SETLKW, &lock) != 0)
            if (errno != EINTR)
                throw Error("Cannot lock the header");
    }

    int file_;
    off_t start_ = 0;
    off_t length_ = 0;
};

/// Appends as the other programs' engine does, knowing nothing of an index, until `stop` is set.
void appendLikeOthers(const Path& table, const std::atomic<bool>& stop) {
    const OtherEngine engine(table);
    for (int n = 0; !stop; ++n) {
        engine.append(n);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

class Processes : public testing::Test {
protected:
    Processes() {
        createTable("t.dbf",
                    {numeric("id", 7, 0), character("name", 60), memo("note"), character("filler", 250),
                     numeric("version", 7, 0)},
                    {{"id", "id"}, {"name", "name"}, {"version", "version"}});
    }

    Cursor open() { return Cursor("t.dbf", {.files = &unflushed, .patience = std::chrono::seconds(30)}); }

    support::TemporaryFolder folder;
    support::FailingFiles unflushed; // the death of a process loses nothing that it has written
};

TEST_F(Processes, EightWritersLoseNoRecordAndNoChange) {
    constexpr int writers = 8;
    constexpr int rounds = 120;
    open().append(rowOf(0, 0));
    const auto work = [&](int writer) {
        Cursor cursor = open();
        cursor.setOrder("id");
        for (int round = 0; round < rounds; ++round) {
            const int id = 1 + writer * rounds + round;
            cursor.append(rowOf(id, 0));
            if (!cursor.seek(id))
                throw Error("A record is missing from a tag");
            cursor.set(rowOf(id, 1));
            cursor.goTo(1);
            if (!cursor.lock())
                throw Error("The counter stays locked");
            cursor.set(rowOf(0, static_cast<int>(cursor.number("version")) + 1));
            cursor.unlock();
        }
    };
    std::vector<pid_t> children(writers);
    for (int writer = 0; writer < writers; ++writer)
        children[writer] = spawn([&] { work(writer); });
    for (const pid_t child : children)
        EXPECT_EQ(waitFor(child), 0);

    Cursor cursor = open();
    ASSERT_EQ(cursor.recordCount(), 1U + writers * rounds);
    cursor.setOrder("id");
    for (int id = 0; id <= writers * rounds; ++id, cursor.skip())
        ASSERT_EQ(cursor.row(), rowOf(id, id == 0 ? writers * rounds : 1));
    EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
}

TEST_F(Processes, AWriterKilledTwoHundredTimesLosesNoAcknowledgedSave) {
    // Step n appends record n + 1 while there are few, and afterwards gives one of them the version n.
    constexpr int records = 150;
    void* const shared =
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<int>& acknowledged = *new (shared) std::atomic<int>(0);
    const auto write = [&] {
        for (Cursor cursor = open();; ++acknowledged) {
            const int step = acknowledged;
            cursor.goTo(step % records + 1);
            cursor.eof() ? cursor.append(rowOf(step, step)) : cursor.set(rowOf(step % records, step));
        }
    };

    Cursor bystander = open();
    bystander.setOrder("name");
    std::mt19937 random(1);
    for (int kills = 0; kills < 200 && !HasFailure(); ++kills) {
        const int start = acknowledged;
        const pid_t child = spawn(write);
        while (acknowledged == start && waitpid(child, nullptr, WNOHANG) == 0)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
        ASSERT_NE(acknowledged, start);
        kill(child, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(waitFor(child)));
        EXPECT_TRUE(support::lengthCounterAccepts("t.dbf", false)) << "before the repair, kill " << kills;

        // The repair falls in turn to a cursor that was open all along, and to a new one.
        if (kills % 2 == 0) {
            EXPECT_EQ(support::shownRecords(bystander).size(), bystander.recordCount());
        }
        EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
        EXPECT_TRUE(support::lengthCounterAccepts("t.dbf")) << "kill " << kills;
        const std::vector<Row> rows = support::visibleRows("t.dbf");
        ASSERT_GE(rows.size(), static_cast<std::size_t>(std::min<int>(acknowledged, records)));
        for (int id = 0; id < static_cast<int>(rows.size()); ++id) {
            const int version = static_cast<int>(rows[id].back().second.number());
            EXPECT_EQ(rows[id], rowOf(id, version));
            EXPECT_GE(version + records, acknowledged);
        }
    }
    munmap(shared, sizeof(std::atomic<int>));
}

TEST_F(Processes, AWriterKilledBesideAnotherProgramThatAppendsLeavesTagsOfEveryRecord) {
    void* const shared =
        mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<bool>& stop = *new (shared) std::atomic<bool>(false);
    open().append(rowOf(0, 0));
    const auto write = [&] {
        Cursor cursor = open();
        for (int step = 1;; ++step) {
            cursor.append(rowOf(step, step));
            cursor.goTo(step / 2 + 1);
            cursor.set(rowOf(step, step + 1));
        }
    };
    std::mt19937 random(2);
    for (int round = 0; round < 20 && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        stop = false;
        const pid_t appender = spawn([&] { appendLikeOthers("t.dbf", stop); });
        const pid_t writer = spawn(write);
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 250));
        kill(writer, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(waitFor(writer)));
        stop = true;
        ASSERT_EQ(waitFor(appender), 0);

        open().goTop(); // our next use
        EXPECT_TRUE(support::lengthCounterAccepts("t.dbf"));
        EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
    }
    munmap(shared, sizeof(std::atomic<bool>));
}

/// The index that a program that keeps one gives the table as it is now, kept aside for
/// `OtherEngine::addKeys`.
/// `write` is what that program writes first, to the table in the folder that it is given.
std::string keyedIndex(const std::vector<Tag>& tags, const std::function<void(const Path&)>& write = {}) {
    std::filesystem::remove_all("keyed");
    std::filesystem::create_directory("keyed");
    for (const char* name : {"t.dbf", "t.fpt", "t.cdx"})
        std::filesystem::copy(name, std::string("keyed/") + name);
    if (write)
        write("keyed/t.dbf");
    HeldTable("keyed/t.dbf").buildTags(tags);
    return support::readFile("keyed/t.cdx");
}

TEST_F(Processes, AProgramThatKeepsAnIndexIsGivenTheTimeToAddItsOwnKeys) {
    open().append(rowOf(0, 0));
    OtherEngine("t.dbf").append(1);
    const std::string keyed =
        keyedIndex(open().tags()); // as that program leaves it, with the keys of its record
    const std::string before = support::readFile("t.cdx");
    bool rebuiltMeanwhile = false;
    std::thread keys([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        rebuiltMeanwhile = support::readFile("t.cdx") != before;
        OtherEngine::addKeys("t.cdx", keyed);
    });
    open().goTop(); // between the other program's count and its keys
    keys.join();
    // Had the tags been rebuilt with its record, it would have added the keys a second time.
    EXPECT_FALSE(rebuiltMeanwhile);
    EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
}

// Another program writes records, and adds their keys only after our opening has judged the index.
TEST_F(Processes, AnotherProgramsRecordsAreGivenTheTimeForTheirKeysWhileOurOpeningJudges) {
    for (int id = 0; id < 20; ++id)
        open().append(rowOf(id, 0));
    const std::vector<Tag> tags = open().tags();
    const struct {
        const char* what;
        std::function<void()> before; ///< what the program has written as our opening starts
        std::function<void()> during; ///< 400 ms later, while our opening waits; else its keys come then
    } cases[] = {
        // Its change of the first record and its append make the tag look as if it disagreed with its
        // expression, which would keep the table from changes for the whole run.
        {"a change of the first record's key",
         [] {
             std::string table = support::readFile("t.dbf");
             table.replace(littleEndian(table, 8, 2) + 1, 7, "   9999");
             support::writeFile("t.dbf", table);
             OtherEngine("t.dbf").append(1);
         },
         {}},
        // Records appended without keys are waited for as the other program's are, and so is what it
        // counts while the opening waits.
        {"an append while records lack keys", [] { OtherEngine("t.dbf").append(1); },
         [] { OtherEngine("t.dbf").append(2); }},
        // A save of ours that died left its mark, as it leaves it: the records that the other program counted
        // since are not ours to rebuild over either.
        {"an append after a save of ours died",
         [] {
             std::string index = support::readFile("t.cdx");
             index.replace(1016, 8, "UNSAVED!");
             putBigEndian(index, 8, 4, bigEndian(index, 8, 4) + 1);
             support::writeFile("t.cdx", index);
             OtherEngine("t.dbf").append(1);
         },
         {}},
    };
    const std::string table = support::readFile("t.dbf");
    const std::string index = support::readFile("t.cdx");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        PageCache::forgetDamage("t.cdx"); // as in a run of its own
        support::writeFile("t.dbf", table);
        support::writeFile("t.cdx", index);
        each.before();
        const std::string started = support::readFile("t.cdx");
        std::string keyed = each.during ? std::string() : keyedIndex(tags);
        bool rebuiltMeanwhile = false;
        std::string written;
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            if (each.during) { // and its keys after our opening's wait for the first
                each.during();
                keyed = keyedIndex(tags);
                std::this_thread::sleep_for(std::chrono::milliseconds(900));
            }
            rebuiltMeanwhile = support::readFile("t.cdx") != started;
            OtherEngine::addKeys("t.cdx", keyed);
            written = support::readFile("t.cdx");
        });
        Cursor cursor = open();
        cursor.goTop();
        other.join();
        EXPECT_FALSE(rebuiltMeanwhile);
        EXPECT_TRUE(support::readFile("t.cdx") == written) << "the tags were rebuilt after its keys";
        EXPECT_THAT(cursor.findings(), testing::IsEmpty());
        cursor.goTo(1);
        EXPECT_NO_THROW(cursor.set(rowOf(1, 7)));
        EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
    }
}

// A program held up between its steps holds the record that it writes locked throughout, as the siblings do.
// Its work in flight is waited for, by an opening whose patience outlasts it and by a walk that meets the
// record; one whose patience runs out first says so, and neither rebuilds over it nor keeps a verdict.
TEST_F(Processes, ARecordThatAnotherProgramHoldsLockedIsWaitedForAndNeverRebuiltOverOrJudged) {
    for (int id = 0; id < 20; ++id)
        open().append(rowOf(id, 0));
    const std::vector<Tag> tags = open().tags();
    const std::string table = support::readFile("t.dbf");
    const std::string index = support::readFile("t.cdx");
    const std::size_t start = littleEndian(table, 8, 2);
    const std::size_t length = littleEndian(table, 10, 2);
    std::string appended;
    const std::string keyed = keyedIndex(tags, [&](const Path& copy) {
        OtherEngine(copy).append(1);
        appended = support::readFile(copy).substr(start + 20 * length, length);
    });
    std::string changed = table.substr(start, length);
    changed.replace(1, 7, "   9999");
    std::string changedTenth = table.substr(start + 9 * length, length);
    changedTenth.replace(1, 7, "   9999");
    OtherEngine("t.dbf").append(30);
    const std::string keylessTable = support::readFile("t.dbf");
    const std::string keylessIndex = support::readFile("t.cdx");

    void* const shared =
        mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<bool>& written = *new (shared) std::atomic<bool>(false);
    const struct {
        const char* what;
        std::function<void(std::chrono::milliseconds)> other;
        std::size_t records; ///< once it is done
        const std::string& table;
        const std::string& index;
    } cases[] = {
        {"a record counted, and written with its keys later",
         [&](std::chrono::milliseconds held) {
             OtherEngine("t.dbf").appendHeldUp(appended, keyed, held, written);
         },
         21, table, index},
        {"a record changed, and put back before its keys",
         [&](std::chrono::milliseconds held) {
             OtherEngine("t.dbf").changeHeldUp(1, changed, held, written);
         },
         20, table, index},
        // Far from the last records, which one appended without keys leaves to be rebuilt.
        {"a record among the others changed, and put back, past a record appended without keys",
         [&](std::chrono::milliseconds held) {
             OtherEngine("t.dbf").changeHeldUp(10, changedTenth, held, written);
         },
         21, keylessTable, keylessIndex},
    };
    const auto walk = [](Cursor& cursor) {
        cursor.setOrder("id");
        return support::shownRecords(cursor).size();
    };
    for (const auto& each : cases)
        for (const std::chrono::milliseconds held : {std::chrono::seconds(2), std::chrono::seconds(3)}) {
            SCOPED_TRACE(std::string(each.what) + ", held " + std::to_string(held.count()) + " ms");
            PageCache::forgetDamage("t.cdx");
            support::writeFile("t.dbf", each.table);
            support::writeFile("t.cdx", each.index);
            written = false;
            const pid_t other = spawn([&] { each.other(held); });
            while (!written)
                std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            const std::string inFlight = support::readFile("t.dbf");

            // Patient for a second: past that, the opening or the walk says that another program is writing.
            std::optional<Cursor> brief;
            EXPECT_THAT(
                [&] {
                    brief.emplace("t.dbf",
                                  OpenOptions{.files = &unflushed, .patience = std::chrono::seconds(1)});
                    walk(*brief);
                },
                testing::ThrowsMessage<InUse>(testing::HasSubstr("Another program is writing the table")));
            EXPECT_TRUE(support::readFile("t.cdx") == each.index) << "the tags were rebuilt over the record";
            EXPECT_TRUE(support::readFile("t.dbf") == inFlight);

            Cursor patient = open();
            EXPECT_EQ(walk(patient), each.records);
            EXPECT_THAT(patient.findings(), testing::IsEmpty());
            ASSERT_EQ(waitFor(other), 0);
            // Judged again on the cursor that the other program kept waiting, as on a new one.
            for (Cursor* cursor : {brief ? &*brief : nullptr, &patient}) {
                if (!cursor)
                    continue;
                EXPECT_EQ(walk(*cursor), each.records);
                cursor->goTo(2);
                EXPECT_NO_THROW(cursor->set(rowOf(1, 7)));
            }
            EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
            EXPECT_TRUE(support::otherReadersAgree("t.dbf"));
        }
    munmap(shared, sizeof(std::atomic<bool>));
}

// A walk that finds the mark of a save of ours that died, and another program holding a record past what that
// save keyed, waits for it within the cursor's patience alone, all of its waits together.
TEST_F(Processes, AWalkThatMeetsAHeldRecordWaitsNoLongerThanItsPatience) {
    for (int id = 0; id < 20; ++id)
        open().append(rowOf(id, 0));
    Cursor brief("t.dbf", OpenOptions{.files = &unflushed, .patience = std::chrono::seconds(1)});
    brief.setOrder("id");
    support::shownRecords(brief);
    std::string header = support::readFile("t.cdx").substr(0, 1024);
    putLittleEndian(header, 1008, 4, 19);
    header.replace(1016, 8, "UNSAVED!");
    header[11] = static_cast<char>(header[11] + 1);

    void* const shared =
        mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    std::atomic<bool>& held = *new (shared) std::atomic<bool>(false);
    const pid_t other = spawn([&] {
        const int file = ::open("t.dbf", O_RDWR);
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = 0x7FFFFFFE - 20;
        lock.l_len = 1;
        fcntl(file, F_OFD_SETLKW, &lock);
        held = true;
        std::this_thread::sleep_for(std::chrono::seconds(5));
    });
    while (!held)
        std::this_thread::yield();
    const std::string table = support::readFile("t.dbf");
    std::string index = support::readFile("t.cdx");
    index.replace(0, header.size(), header);
    support::writeFile("t.cdx", index);

    const auto began = std::chrono::steady_clock::now();
    EXPECT_THAT([&] { support::shownRecords(brief); },
                testing::ThrowsMessage<InUse>(testing::HasSubstr("Another program is writing the table")));
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
    EXPECT_TRUE(support::readFile("t.cdx") == index) << "the tags were rebuilt over the record";
    EXPECT_TRUE(support::readFile("t.dbf") == table);
    ASSERT_EQ(waitFor(other), 0);
    munmap(shared, sizeof(std::atomic<bool>));
}

TEST_F(Processes, RecordsAppendedWithoutKeysAfterAnotherProgramWroteTheIndexAreKeyed) {
    for (int id = 0; id < 20; ++id)
        open().append(rowOf(id, 0));
    OtherEngine::moveCounter("t.cdx");
    const OtherEngine engine("t.dbf");
    for (int n = 0; n < 5; ++n)
        engine.append(n);
    Cursor cursor = open();
    cursor.setOrder("id");
    EXPECT_EQ(support::shownRecords(cursor).size(), 25U);
    EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
    EXPECT_TRUE(support::otherReadersAgree("t.dbf"));
}

/// The index with the keys of `record` added to every tag, and nothing else: what a program that keeps the
/// index leaves when it keys only the record that it appends.
std::string withKeysOf(const Path& table, RecordNumber record) {
    TableFiles files{.system = orSystem(nullptr), .path = table};
    Store store(files);
    const Path path = files.indexPath();
    const std::string before = support::readFile(path);
    IndexFile index(path, files.system.open(path, Access::Read, Sharing::Shared), store);
    support::writeFile("keys.cdx", before);
    const std::unique_ptr<File> copy = files.system.open("keys.cdx", Access::Update, Sharing::Shared);
    PageCache pages("keys.cdx", *copy, [] {});
    std::string bytes;
    store.records().read(record, bytes);
    for (const IndexTag& tag : index.tags()) {
        const std::string key = tag.keyOf(store.view(bytes));
        Tree(pages, tag.offset(), tag.format()).insert({key, record});
    }
    pages.writeAdded();
    pages.writeChanged();
    return support::readFile("keys.cdx");
}

// Another program has keyed a record of its own since we wrote the index, then one that keeps none appended
// five, and then the first keyed only its own again: the last record and the first after ours hold their
// keys.
TEST_F(Processes, RecordsWithoutKeysAmongThoseOfAnotherProgramThatKeepsTheIndexAreKeyed) {
    for (int id = 0; id < 20; ++id)
        open().append(rowOf(id, 0));
    const OtherEngine engine("t.dbf");
    engine.append(0);
    OtherEngine::addKeys("t.cdx", withKeysOf("t.dbf", 21));
    for (int n = 1; n <= 5; ++n)
        engine.append(n);
    engine.append(6);
    OtherEngine::addKeys("t.cdx", withKeysOf("t.dbf", 27));
    ASSERT_EQ(support::tagByOtherReader("t.dbf", "id").size(), 22U);

    Cursor cursor = open();
    cursor.setOrder("id");
    EXPECT_EQ(support::shownRecords(cursor).size(), 27U);
    EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
    EXPECT_TRUE(support::otherReadersAgree("t.dbf"));
}

TEST_F(Processes, AnIndexThatAnotherProgramCreatedIsNotRebuiltAfterOurChanges) {
    for (int id = 0; id < 20; ++id)
        open().append(rowOf(id, 0));
    // As that program creates an index: its counter and the bytes where we keep ours are zeros.
    std::string index = support::readFile("t.cdx");
    index.replace(8, 4, 4, '\0');
    index.replace(1008, 16, 16, '\0');
    support::writeFile("t.cdx", index);
    {
        Cursor cursor = open();
        cursor.goTo(3);
        cursor.set(rowOf(3, 5)); // a save that changes keys and appends nothing
    }
    const std::string saved = support::readFile("t.cdx");
    {
        Cursor cursor = open();
        cursor.setOrder("version");
        cursor.goBottom();
        EXPECT_EQ(cursor.recordNumber(), 3U);
    }
    EXPECT_EQ(support::readFile("t.cdx"), saved) << "the tags were rebuilt";
    EXPECT_TRUE(support::tagsEqualRecords("t.dbf"));
}

/// The files as a read-only share gives them.
class ReadOnlyFiles final : public support::ForwardingFiles {
public:
    std::unique_ptr<File> open(const Path& file, Access access, Sharing sharing) override {
        return system_.open(file, access == Access::Update ? Access::Read : access, sharing);
    }
};

TEST_F(Processes, AnOpeningThatCannotWriteOrdersStaleTagsInMemoryAndSaysSo) {
    for (int id = 0; id < 20; ++id)
        open().append(rowOf(id, 0));
    const OtherEngine engine("t.dbf");
    for (int n = 0; n < 5; ++n)
        engine.append(n);
    const std::string table = support::readFile("t.dbf");
    const std::string index = support::readFile("t.cdx");
    ReadOnlyFiles readOnly;
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "a writer died" : "records without keys");
        if (marked)
            support::writeFile("t.cdx", std::string(index).replace(1016, 8, "UNSAVED!"));
        Cursor cursor("t.dbf", {.files = &readOnly});
        EXPECT_THAT(cursor.findings(),
                    testing::ElementsAre(testing::Field(&Finding::mend, Finding::Mend::FolderRights)));
        EXPECT_THAT(cursor.findings().front().found, testing::HasSubstr("t.cdx"));
        for (const char* tag : {"id", "name", "version"}) {
            cursor.setOrder(tag);
            EXPECT_EQ(support::shownRecords(cursor).size(), 25U) << tag;
        }
        cursor.setOrder("id");
        EXPECT_TRUE(cursor.seek(9000003));
        EXPECT_THROW(cursor.append(rowOf(99, 0)), Error);
        EXPECT_EQ(support::readFile("t.dbf"), table);
    }
    // What is appended meanwhile is ordered too.
    Cursor cursor("t.dbf", {.files = &readOnly});
    cursor.setOrder("id");
    engine.append(5);
    EXPECT_EQ(support::shownRecords(cursor).size(), 26U);
}

} // namespace
} // namespace tables
