/*
 * Wraps two files, the slow one and the one whose refused lock lets go, and hands out any other as
 * the system opened it. A write that lengthens the slow file is carried out first and then waits,
 * while the test can wait for that moment. Both waits share one mutex and one condition variable,
 * and neither flag is ever reset, so once let go, later writes pass at once.
 */
#include "support/files/slow_files.hpp"

#include <chrono>

using namespace tables;

namespace support {

class SlowFiles::SlowFile final : public File {
public:
    SlowFile(SlowFiles& owner, Path path, std::unique_ptr<File> real)
        : owner_(owner), path_(std::move(path)), real_(std::move(real)) {}

    bool writable() const override { return real_->writable(); }
    std::uint64_t size() override { return real_->size(); }
    std::size_t read(std::uint64_t offset, std::span<char> into) override {
        return real_->read(offset, into);
    }
    void truncate(std::uint64_t size) override { real_->truncate(size); }
    void flush() override { real_->flush(); }
    bool tryLock(ByteRange range, Sharing sharing) override {
        const bool locked = real_->tryLock(range, sharing);
        // Only a refused lock lets the writer go; one that is granted changes nothing.
        if (!locked && path_ == owner_.letGoBy_)
            owner_.letGo();
        return locked;
    }
    void unlock(ByteRange range) noexcept override { real_->unlock(range); }
    bool lockedElsewhere(ByteRange range) override { return real_->lockedElsewhere(range); }
    std::optional<WriteStamp> markWritten() override { return real_->markWritten(); }
    std::optional<WriteStamp> writeStamp() override { return real_->writeStamp(); }
    void giveWay() noexcept override { real_->giveWay(); }

    void write(std::uint64_t offset, std::string_view bytes) override {
        // The size is asked before the write, which would change it: in a file of 100 bytes, 20
        // bytes at 90 make it longer, but 10 at 90 do not.
        const bool longer = path_ == owner_.slow_ && offset + bytes.size() > real_->size();
        real_->write(offset, bytes);
        if (longer)
            owner_.holdOn();
    }

private:
    SlowFiles& owner_;
    Path path_;
    std::unique_ptr<File> real_;
};

std::unique_ptr<File> SlowFiles::open(const Path& file, Access access, Sharing sharing) {
    std::unique_ptr<File> real = real_.open(file, access, sharing);
    if (file != slow_ && file != letGoBy_)
        return real;
    return std::make_unique<SlowFile>(*this, file, std::move(real));
}

void SlowFiles::holdOn() {
    std::unique_lock lock(lock_);
    // Checked under the mutex, so a `letGo` that came before this write is not missed.
    if (letGo_)
        return;
    holding_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return letGo_; });
}

bool SlowFiles::awaitHeldWrite() {
    std::unique_lock lock(lock_);
    // The condition is tested before any waiting, so a write that is already held is noticed
    // though its notification has passed.
    return changed_.wait_for(lock, std::chrono::seconds(10), [this] { return holding_; });
}

void SlowFiles::letGo() {
    const std::scoped_lock lock(lock_);
    letGo_ = true;
    changed_.notify_all();
}

} // namespace support
