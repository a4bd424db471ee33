/*
 * Runs the named report definitions through loading, pagination and drawing, once with no records
 * and once with every field filled to its width. The filled run checks the drawn pages twice:
 * expectNothingCollides looks at where texts lie, and a count of the letter W shows whether any
 * value was cut or dropped. Listings generated from a table's fields pass through the same layout
 * check.
 */
#include "platform/reports/fixture.hpp"
#include "platform/reports/layout/typeface.hpp"

#include <QRegularExpression>

namespace reports {
namespace {

using tables::FieldType;
using namespace testing;

/// Every field as wide as it can be.
tables::Row fullRow(const std::vector<tables::Field>& fields) {
    tables::Row row;
    for (const tables::Field& field : fields) {
        // Character fields are filled with W, a wide letter that can also be counted on the page.
        // A number gets as many nines as fit before the decimal point: width 8 with 2 decimals
        // leaves 8 - 2 - 1 = 5, so 99999, which takes all 8 places when shown as 99999.00.
        if (field.type == FieldType::Character)
            row.emplace_back(field.name, std::string(field.width, 'W'));
        else if (field.type == FieldType::Memo)
            row.emplace_back(field.name, std::string(300, 'W'));
        else if (field.type == FieldType::Date)
            row.emplace_back(field.name, tables::Date(2028, 12, 28));
        else
            row.emplace_back(
                field.name, std::stod(std::string(field.width - field.decimals - (field.decimals > 0), '9')));
    }
    return row;
}

/// Fails for a text that is outside the margins, too small to read, or touches another or an upright line.
void expectNothingCollides(const Drawing& page, QSizeF paper) {
    const QRectF printable = QRectF({}, paper).adjusted(35, 35, -35, -30);
    std::vector<QRectF> taken;
    // Fills less than a point wide or high count as ruled lines that text must not touch. Larger
    // fills are left out, because text may stand on a shaded area.
    for (const Drawing::Fill& fill : page.fills)
        if (fill.area.width() < 1 || fill.area.height() < 1)
            taken.push_back(fill.area);
    for (const Drawing::Picture& picture : page.pictures)
        taken.push_back(picture.area);

    for (const auto& [baseline, text, style] : page.texts) {
        // The width is measured at size 100 and scaled down, so rounding of glyph widths at small
        // sizes hardly matters. The box runs from 0.75 of the size above the baseline to 0.2 below
        // it: size 10 on baseline 100 covers 92.5 to 102.
        const double width =
            QFontMetricsF(reportFont(100, style.bold)).horizontalAdvance(text) * style.size / 100;
        const QRectF area(baseline.x(), baseline.y() - 0.75 * style.size, width, 0.95 * style.size);
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(printable.contains(area));
        EXPECT_GE(style.size, 5.5);
        EXPECT_TRUE(std::ranges::none_of(taken, [&](const QRectF& other) { return other.intersects(area); }));
        // Added after the check, so that a text is not compared with itself and every pair is
        // still compared once.
        taken.push_back(area);
    }
}

class EveryDefinition : public ReportTest, public WithParamInterface<const char*> {
protected:
    const Definition definition = loadDefinition(GetParam());
};

TEST_P(EveryDefinition, PrintsItsHeadingsOverAnEmptySelection) {
    tables::Cursor records = table(definition.table).select({}, definition.order);
    EXPECT_THAT(printed(definition, records),
                ElementsAre(AllOf(HasSubstr("Harlow County Engineer 03/09/2026"), HasSubstr(definition.title),
                                  HasSubstr("Page 1 of 1"))));
}

TEST_P(EveryDefinition, LosesAndOverlapsNothingWithEveryFieldFull) {
    tables::Cursor records = table(definition.table);
    for (int i = 0; i < 20; ++i)
        records.append(fullRow(records.fields()));
    std::optional<tables::Cursor> town;
    if (definition.relation)
        town = table("town", {fullRow(sample("town").fields())});
    const Pages pages = paginate(definition, {records, variables, town ? &*town : nullptr});

    qsizetype printed = 0;
    for (const Drawing& page : pages.drawings) {
        expectNothingCollides(page, pages.paper);
        // Texts with a lower-case letter are passed over, so that a W in a mixed-case heading or
        // label does not make up for one lost from a value.
        for (const Drawing::Text& text : page.texts)
            if (!text.text.contains(QRegularExpression("[a-z]")))
                printed += text.text.count('W');
    }
    qsizetype stored = 0;
    // Counts the letters W that one value shows for the current record. A name such as town.tname
    // is read from the related table, after its prefix of 5 characters is removed; anything else
    // is evaluated on the main table.
    const auto countIn = [&](const std::string& value) {
        const bool related = value.starts_with("town.");
        stored += std::ranges::count(
            (related ? town->get(value.substr(5)) : records.evaluate(value)).display(), 'W');
    };
    // The values come from the current record, so the related cursor is first put on its single
    // row.
    if (town)
        town->goTop();
    for (const Cell* cell : definition.valueCells())
        countIn(cell->value);
    for (const PictureSource& picture : definition.pictures)
        countIn(picture.caption);
    // The 20 records are alike, so the letters of one record have to appear at least 20 times.
    // More is allowed, since a value may also be repeated, as in a group heading.
    EXPECT_GE(printed, 20 * stored);
}

constexpr const char* names[] = {"Guard",    "Guardp",  "Guard1l",  "Guard1lp", "Rdmast",   "Rdmastc",
                                 "Rdmastit", "Rdmasti", "Rdmstit2", "Rdmsti2",  "Rdmstit3", "Rdmsti3",
                                 "Rdmastde", "Rdmasts", "Rdmastc2", "RDMAST16", "Town",     "Townc",
                                 "Rdclass",  "rdtype",  "filestat", "filest1"};

// The definition's name becomes part of the test's name, so it may hold only letters, digits and
// underscores and must not occur twice.
INSTANTIATE_TEST_SUITE_P(Reports, EveryDefinition, ValuesIn(names),
                         [](const auto& each) { return each.param; });

TEST(Definitions, AreListedAndAnUnknownOneIsRefused) {
    // The sizes have to agree, so a definition that is added without an entry in names fails here
    // instead of going untested.
    EXPECT_THAT(definitionNames(), AllOf(SizeIs(std::size(names)), Contains("guard1lp")));
    EXPECT_THAT([] { loadDefinition("signs"); }, ThrowsMessage<Error>(HasSubstr("signs")));
}

using Listing = ReportTest;

TEST_F(Listing, PrintsEveryFieldOfANarrowOrAWideTable) {
    for (const char* name : {"rdclass", "rdhist", "kinds", "guard"}) {
        SCOPED_TRACE(name);
        tables::Cursor records = sample(name);
        const Definition listing = listingOf(records.fields(), name);
        const Pages pages = paginate(listing, {records, variables});
        expectNothingCollides(pages.drawings.front(), pages.paper);
        // One value cell for each field shows that a table too wide for one row of cells still
        // loses no column.
        EXPECT_EQ(listing.valueCells().size(), records.row().size());
    }
}

} // namespace
} // namespace reports
