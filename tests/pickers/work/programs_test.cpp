/*
 * Runs the numbering and warning programs through the OfficeTest fixture and reads wave data with
 * pickers::readWave. Each numbering case creates a one-row counter table, pops the program up on a
 * target, then compares the target, the table and any refusal. The warning test makes two passes,
 * and urgent.wav is written between them.
 */
#include "pickers/work/bell.hpp"
#include "support/office/office_test.hpp"

#include <QApplication>

#include <fstream>

using testing::ElementsAre;

namespace {

struct NumberCase {
    std::string target;
    std::string counter;
    std::string number;  ///< empty when none is drawn
    std::string refusal; ///< a part of it
};

class WorkProgramsTest : public support::OfficeTest {
protected:
    void check(const std::string& program, const std::string& name, const std::string& field,
               const std::vector<NumberCase>& cases) {
        for (const NumberCase& one : cases) {
            SCOPED_TRACE(one.target + " from '" + one.counter + "'");
            create({name, {tables::character(field, 20)}}, {{{field, one.counter}}});
            workspace.set(one.target, "OLD");
            popUp(program, one.target);
            if (!one.refusal.empty()) {
                EXPECT_THAT(clerk.message(), testing::HasSubstr(one.refusal));
                clerk.expectMessage(clerk.message());
            }
            const bool drawn = !one.number.empty();
            EXPECT_EQ(workspace.text(one.target), drawn ? one.number : "OLD");
            // The counter holds the number last drawn, so "00041" becomes "00042" in both the
            // target and the table; without a draw both stay as they were.
            EXPECT_THAT(column(name, field), ElementsAre(drawn ? one.number : one.counter));
        }
    }
};

TEST_F(WorkProgramsTest, AWorkOrderNumberNeedsACounterAboveZero) {
    record("zlog", {{"wonumber", ""}});
    // Leading digits count and the width is kept: "12A" reads as 12 and gives "013". "W12" reads
    // as zero and draws nothing, while "999" is refused because 1000 needs a fourth character.
    check("wonumass", "znumber", "lstwonum",
          {
              {"zlog.wonumber", "00041", "00042"},
              {"zlog.wonumber", "12A", "013"},
              {"zlog.wonumber", " 99", "100"},
              {"zlog.wonumber", "0"},
              {"zlog.wonumber", ""},
              {"zlog.wonumber", "W12"},
              {"zlog.wonumber", "999", "", "is full"},
          });
    EXPECT_EQ(workspace.text("workwo"), "100");
}

TEST_F(WorkProgramsTest, AnInvoiceNumberIsNeverCutToFit) {
    record("rm3head", {{"invoice", ""}});
    record("vjob", {{"invnbr", ""}});
    // Here zero is a valid start, so "000" and "W12" both give "001", but "-1" draws nothing.
    // Leading blanks are kept, and an empty counter gives "1". A 16-digit number fits vjob.invnbr
    // but is refused for rm3head.invoice, which leaves the counter unchanged.
    check("invnoass", "nextinv", "assinv",
          {
              {"vjob.invnbr", "000", "001"},
              {"vjob.invnbr", "1000000000000007", "1000000000000008"},
              {"rm3head.invoice", "100000000000007", "100000000000008"},
              {"rm3head.invoice", "1000000000000007", "", "wider than 15"},
              {"vjob.invnbr", "-1"},
              {"vjob.invnbr", "", "1"},
              {"vjob.invnbr", "W12", "001"},
              {"vjob.invnbr", "12A", "013"},
              {"vjob.invnbr", "  W", "  1"},
              {"vjob.invnbr", "999", "", "is full"},
              {"vjob.invnbr", "99X", "100"},
              {"batchno", "  7", "  8"},
          });
}

TEST_F(WorkProgramsTest, AnInvoiceNumberIsDrawnForAnyNameOnceThereIsACounter) {
    popUp("invnoass", "batch2");
    EXPECT_FALSE(workspace.has("batchno"));

    create({"nextinv", {tables::character("assinv", 16)}}, {{{"assinv", "041"}}});
    popUp("invnoass", "batch2");
    popUp("invnoass", "other");
    // Both calls draw, taking the counter from 041 to 043, yet batchno keeps the number of the
    // first.
    EXPECT_EQ(workspace.get("batchno").text(), "042             ");
    EXPECT_FALSE(workspace.has("batch2") || workspace.has("other"));
    EXPECT_THAT(column("nextinv", "assinv"), ElementsAre("043"));
}

/// Two samples of 16 bits, 8,000 to the second, behind a chunk of odd length.
QByteArray wave() {
    return "RIFF" + QByteArray::fromHex("32000000") + "WAVEfmt " +
           QByteArray::fromHex("10000000 0100 0100 401f0000 803e0000 0200 1000") + "note" +
           QByteArray::fromHex("01000000 2100") + "data" + QByteArray::fromHex("04000000 0020 00e0");
}

TEST(BellTest, AWaveFileIsReadUnlessItIsCutShortOrCompressed) {
    const auto sound = pickers::readWave(wave());
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples.toHex(), "002000e0");
    EXPECT_EQ(sound->format.bytesForDuration(1'000'000), 16'000);

    // The longest cut keeps the header of the data chunk and loses just its four bytes of samples.
    for (qsizetype size = 0; size <= wave().size() - 4; ++size)
        EXPECT_FALSE(pickers::readWave(wave().left(size))) << size;
    // Byte 20 starts the format tag, behind 12 bytes of RIFF header and 8 of chunk header; 2
    // stands for compressed samples.
    EXPECT_FALSE(pickers::readWave(wave().replace(20, 1, "\x02")));
}

TEST_F(WorkProgramsTest, AWarningWaitsForTheUserWithOrWithoutItsSound) {
    for (const char* program : {"warnemp", "warnvend"}) {
        bool resumed = false;
        // The program is still inside its modal box when run() comes back; resumed turns true once
        // the box is answered.
        clerk.run([&] {
            application.run(program);
            resumed = true;
        });
        EXPECT_FALSE(resumed);
        EXPECT_EQ(QApplication::activeModalWidget()->windowTitle(), "W A R N I N G");
        clerk.expectBox("Not Found in");
        EXPECT_TRUE(resumed);
        // Written at the end of a pass, so warnemp runs before the file is there and warnvend
        // after.
        std::ofstream("urgent.wav", std::ios::binary) << wave().toStdString();
    }
}

} // namespace
