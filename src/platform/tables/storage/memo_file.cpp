#include "platform/tables/storage/memo_file.hpp"

#include "platform/tables/files/bytes.hpp"

#include <algorithm>

namespace tables {
namespace {

constexpr std::size_t headerSize = 512;
constexpr std::size_t usualBlockSize = 64;
constexpr std::size_t prefixSize = 8;
constexpr std::uint64_t farLockAt = 0x7FFFFFFE;
/// Another program may have taken blocks that it has not filled yet, but not this many bytes of them.
constexpr std::uint64_t mostUnfilled = 16 << 20;

} // namespace

MemoFile::MemoFile(Path path, File& file) : path_(std::move(path)), file_(file) {
    // Byte 0 is left out: while a writer has it locked, Windows would refuse the read.
    std::string bytes(2, '\0');
    if (file_.read(6, bytes) == bytes.size())
        blockSize_ = bigEndian(bytes, 0, 2);
    if (blockSize_ == 0)
        throw Damaged(path_, "it is not a memo file");
}

void MemoFile::initialise(File& file) {
    std::string header(headerSize, '\0');
    putBigEndian(header, 0, 4, headerSize / usualBlockSize);
    putBigEndian(header, 6, 2, usualBlockSize);
    file.write(0, header);
    file.flush();
}

std::uint64_t MemoFile::firstBlock() const {
    return blocksFor(headerSize);
}

Memo MemoFile::read(std::uint64_t block) {
    const std::uint64_t offset = block * blockSize_;
    std::string bytes(256, '\0'); // enough for most memos
    bytes.resize(offset < headerSize ? 0 : file_.read(offset, bytes));
    if (bytes.size() < prefixSize)
        throw Damaged(path_, "a memo lies outside it");

    const std::uint64_t size = prefixSize + bigEndian(bytes, 4, 4);
    if (size > bytes.size()) {
        if (offset + size <= file_.size()) {
            bytes.resize(size);
            bytes.resize(file_.read(offset, bytes));
        }
        if (size > bytes.size())
            throw Damaged(path_, "a memo runs past its end");
    }
    return {bytes.substr(prefixSize, size - prefixSize), static_cast<std::uint32_t>(bigEndian(bytes, 0, 4))};
}

void MemoFile::setNextFree(std::uint64_t block) {
    std::string bytes(4, '\0');
    putBigEndian(bytes, 0, 4, block);
    file_.write(0, bytes);
}

void MemoWriter::begin() {
    File& file = memos_->file();
    headerLock_ = Lock(file, {0}, Sharing::Exclusive, forWriters(patience_));
    if (headerLock_)
        farLock_ = Lock(file, {farLockAt}, Sharing::Exclusive, forWriters(patience_));
    if (!farLock_)
        throw inUse(memos_->path());

    std::string bytes(4, '\0');
    formerSize_ = file.size();
    if (file.read(0, bytes) != bytes.size() ||
        bigEndian(bytes, 0, 4) * memos_->blockSize() > formerSize_ + mostUnfilled)
        throw Damaged(memos_->path(), "its next free block lies far past its end");
    // A writer that died may have left the header behind the file's end.
    start_ = end_ = std::max({bigEndian(bytes, 0, 4), memos_->blocksFor(formerSize_), memos_->firstBlock()});
    out_.emplace(file, start_ * memos_->blockSize());
}

std::uint64_t MemoWriter::add(const Memo& memo) {
    if (!out_)
        begin();
    const std::uint64_t blocks = memos_->blocksFor(prefixSize + memo.bytes.size());
    if ((end_ + blocks) * memos_->blockSize() >= farLockAt)
        throw Error("The file " + pathText(memos_->path()) + " is full.");
    std::string bytes(blocks * memos_->blockSize(), '\0');
    putBigEndian(bytes, 0, 4, memo.kind);
    putBigEndian(bytes, 4, 4, memo.bytes.size());
    bytes.replace(prefixSize, memo.bytes.size(), memo.bytes);
    out_.value().write(bytes);
    end_ += blocks;
    return end_ - blocks;
}

void MemoWriter::flush() {
    if (!out_)
        return;
    out_->drain();
    memos_->setNextFree(end_);
    memos_->file().flush();
}

void MemoWriter::finish() {
    if (!out_)
        return;
    flush();
    farLock_ = {};
    headerLock_ = {};
}

void MemoWriter::undo() {
    if (out_)
        attempt([this] {
            memos_->setNextFree(start_);
            memos_->file().truncate(formerSize_);
        });
}

} // namespace tables
