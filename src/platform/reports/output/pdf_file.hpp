#pragma once

#include "platform/tables/files/whole_file.hpp"

#include <QIODevice>

#include <exception>

namespace reports {

/// Takes the PDF writer's output, which may be larger than memory should hold, into a draft of the file. The
/// writer does not notice a failed write, so the first failure is kept for `putInPlace` to throw.
class PdfFile : public QIODevice {
public:
    explicit PdfFile(const tables::Path& file);

    /// Until this returns, an earlier file of the name is as it was.
    void putInPlace();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void writePending();

    tables::DraftFile draft_;
    std::string pending_;
    std::uint64_t written_ = 0;
    std::exception_ptr failure_;
};

} // namespace reports
