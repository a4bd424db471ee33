/*
 * Turns the fixed list of townships into two tables, the townships with their clerks and meetings,
 * and the mail routes of their cities. One pass builds both sets of rows, so a township and its
 * mail route share a number, and a fixed seed keeps the drawn details the same each time.
 */
#include "office/county/county.hpp"
#include "office/county/dice.hpp"
#include "office/sample_table.hpp"
#include "roads/tables.hpp"

namespace office {
namespace {

constexpr std::array streets{" Main Street", " Church Street", " Depot Street", " Township Hall Road"};
constexpr std::array meetingDays{"First Monday", "Second Tuesday", "First Wednesday", "Third Thursday"};

tables::TableDeclaration mailTable() {
    using tables::character;
    // The mail rows come without field names, so the order here must match the values in
    // addTownships. Cities repeat, since two townships can share one, so the city tag doesn't find
    // a single record.
    return {
        .name = "mail",
        .fields = {character("city", 15), character("tabval", 15), character("state", 2),
                   character("zip", 10), character("twp", 3)},
        .tags = {{"city", "city"}},
    };
}

} // namespace

void addTownships() {
    Dice dice(1);
    SampleRows towns;
    SampleRows mailRoutes;
    for (const Township& township : townships) {
        // Runs from 11 to 22 for the twelve townships. Starting at 11 keeps it at two digits,
        // which the phone number needs for its length. It is taken before the row is added, as the
        // size changes then.
        const std::string ordinal = std::to_string(towns.size() + 11);
        const std::string house = std::to_string(dice.between(100, 990));
        towns.push_back({township.unit, township.name + std::string(" Township"), township.clerkFirstName,
                         township.clerkLastName, house + dice.oneOf(streets), township.city, "OH",
                         township.zip, "330-555-01" + ordinal, dice.between(0, 900'000) / 100.0,
                         "Township Hall", "19:00", dice.oneOf(meetingDays), "T"});
        mailRoutes.push_back({township.city, "Rural Route " + ordinal, "OH", township.zip, township.unit});
    }
    // These names pair with the values of each row above by position, so change both together.
    addSampleTable(roads::townTable(),
                   {"unit", "tname", "fname", "lname", "ad1", "city", "state", "zip", "phone", "balance",
                    "meetp", "meett", "meetd", "mcode"},
                   towns);
    addSampleTable(mailTable(), mailRoutes);
}

} // namespace office
