/*
 * Makes the PDF and the workbook writer run out of room by lowering the process's file size limit,
 * then checks that an Error is thrown, the earlier file is intact and no partial file remains.
 */
#include "platform/reports/fixture.hpp"
#include "platform/reports/workbook/workbook.hpp"

#include <sys/resource.h>

#include <csignal>

namespace reports {
namespace {

/// While this lives, no file grows beyond `size`.
class SizeLimit {
public:
    // Exceeding the limit raises SIGXFSZ, which would end the process. When it is ignored, the
    // write fails with an error that the writer can report.
    explicit SizeLimit(rlim_t size) : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &before_);
        // Only the soft limit is lowered. A lowered hard limit could not be raised again without
        // privileges.
        const rlimit limit{size, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~SizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    void (*handler_)(int);
    rlimit before_{};
};

using FullDisk = ReportTest;

TEST_F(FullDisk, IsReportedAndLeavesTheEarlierFile) {
    const std::function<void()> writers[] = {[] { writePdf(numberedPages(200), "out"); },
                                             [] { Workbook("Sheet").save("out"); }};
    for (const auto& write : writers) {
        write();
        const std::uintmax_t size = std::filesystem::file_size("out");
        support::writeFile("out", "earlier");
        // The three limits make writing fail at the first byte, halfway and just before the end,
        // where an error may show only on flushing or closing.
        for (const std::uintmax_t room : {std::uintmax_t{0}, size / 2, size - 10}) {
            // The limit is a temporary that lives until the whole expression ends or throws, so it
            // is lifted before the files are checked.
            EXPECT_THROW((SizeLimit(room), write()), Error) << room;
            EXPECT_EQ(support::readFile("out"), "earlier");
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
        }
    }
}

} // namespace
} // namespace reports
