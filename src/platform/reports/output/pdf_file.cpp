/*
 * Gathers the output into batches of at least 64 KiB and writes them to the draft one after
 * another.
 */
#include "platform/reports/output/pdf_file.hpp"

#include "platform/tables/error.hpp"

namespace reports {

PdfFile::PdfFile(const tables::Path& file) : draft_(tables::orSystem(nullptr), file) {
    QIODevice::open(WriteOnly);
}

void PdfFile::putInPlace() {
    // Comes before the check, since this last, smaller batch can fail too.
    writePending();
    if (failure_)
        std::rethrow_exception(failure_);
    draft_.putInPlace();
}

qint64 PdfFile::writeData(const char* data, qint64 size) {
    constexpr std::size_t batch = 1 << 16;
    pending_.append(data, size);
    if (pending_.size() >= batch)
        writePending();
    return size;
}

void PdfFile::writePending() {
    try {
        if (!failure_)
            draft_.file().write(written_, pending_);
    } catch (const tables::Error&) {
        failure_ = std::current_exception();
    }
    // Done after a failure as well, so the output still to come does not pile up in memory.
    written_ += pending_.size();
    pending_.clear();
}

} // namespace reports
