#include "support/files/failing_files.hpp"

#include "platform/tables/error.hpp"

#include <utility>

using namespace tables;

namespace support {

// Flushes are counted but not made, which would only slow the tests down.
class FailingFiles::FailingFile final : public File {
public:
    FailingFile(FailingFiles& owner, Path path, std::unique_ptr<File> real)
        : owner_(owner), path_(std::move(path)), real_(std::move(real)) {}

    bool writable() const override { return real_->writable(); }
    std::uint64_t size() override { return counted().size(); }
    std::size_t read(std::uint64_t offset, std::span<char> into) override {
        return counted().read(offset, into);
    }
    void truncate(std::uint64_t size) override { counted().truncate(size); }
    void flush() override { counted(); }
    bool tryLock(ByteRange range, Sharing sharing) override { return counted().tryLock(range, sharing); }
    void unlock(ByteRange range) noexcept override { real_->unlock(range); }
    void giveWay() noexcept override { real_->giveWay(); }

    void write(std::uint64_t offset, std::string_view bytes) override {
        owner_.count(path_, [&] {
            if (const std::size_t firstPage = 4096 - offset % 4096; firstPage < bytes.size())
                real_->write(offset, bytes.substr(0, firstPage));
        });
        real_->write(offset, bytes);
    }

private:
    File& counted() {
        owner_.count(path_);
        return *real_;
    }

    FailingFiles& owner_;
    Path path_;
    std::unique_ptr<File> real_;
};

void FailingFiles::count(const Path& file, const std::function<void()>& partly) {
    const std::lock_guard lock(counting_);
    const bool strikes = remaining_ > 0 && --remaining_ == 0;
    if (strikes && partly)
        partly();
    if (strikes) {
        if (struck_ || fault_ == Fault::Death)
            dead_ = true;
        else
            remaining_ = std::exchange(dieAt_, 0);
        struck_ = true;
    }
    if (strikes || dead_)
        throw Error("Cannot use " + pathText(file) + ": the disk has failed");
}

std::unique_ptr<File> FailingFiles::open(const Path& file, Access access, Sharing sharing) {
    count(file);
    return std::make_unique<FailingFile>(*this, file, real_.open(file, access, sharing));
}

bool FailingFiles::exists(const Path& file) {
    count(file);
    return real_.exists(file);
}

void FailingFiles::rename(const Path& from, const Path& to) {
    count(to);
    real_.rename(from, to);
}

void FailingFiles::remove(const Path& file) {
    count(file);
    real_.remove(file);
}

void FailingFiles::flushFolderOf(const Path& file) {
    count(file);
}

} // namespace support
