#include "support/files/exercise.hpp"

#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/variables.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"

#include <array>

using namespace tables;

namespace support {
namespace {

constexpr std::array names{"t.dbf", "t.fpt", "t.cdx", "t.mem"};

std::array<std::string, names.size()> makeSoundFiles() {
    const TemporaryFolder folder;
    createTable(
        "t.dbf", {character("name", 60), numeric("feet", 6, 1), date("day"), memo("note")},
        {{"name", "UPPER(name)+STR(feet,6,1)"}, {"day", "day", "feet > 2 .AND. !DELETED()", true, true}});
    Cursor cursor("t.dbf");
    int n = 0;
    appendAll(cursor, [&](Row& row) {
        row = {{"name", std::string(60, static_cast<char>('a' + n))},
               {"feet", n},
               {"day", Date(2020, 1, 1 + n / 2)},
               {"note", n % 4 == 0 ? "a note" : ""}};
        return n++ < 16;
    });
    return {readFile("t.dbf"), readFile("t.fpt"), readFile("t.cdx"), readFile(fixture("county/control.mem"))};
}

const std::string& soundFile(std::size_t kind) {
    static const auto files = makeSoundFiles();
    return files.at(kind);
}

void read(Cursor& cursor) {
    cursor.goToFraction(0.5);
    cursor.fraction();
    for (cursor.goBottom(); !cursor.bof(); cursor.skip(-1))
        cursor.visible();
    cursor.forEach([&] { attempt([&] { cursor.row(); }); });
}

void use(Cursor cursor) {
    attempt([&] { read(cursor); });
    for (const Tag& tag : cursor.tags())
        attempt([&] {
            cursor.setOrder(tag.name);
            read(cursor);
            cursor.seek(cursor.evaluate(tag.key));
        });
    attempt([&] {
        cursor.goTo(4);
        cursor.append(cursor.row());
    });
    attempt([&] {
        cursor.goTo(5);
        cursor.set({{"name", "changed"}, {"note", "changed"}});
        cursor.remove();
    });
}

} // namespace

void exerciseFiles(std::string_view input) {
    if (input.empty())
        return;
    const std::size_t replaced = static_cast<unsigned char>(input.front()) % names.size();
    for (std::size_t kind = 0; kind < names.size(); ++kind)
        writeFile(names[kind], kind == replaced ? input.substr(1) : soundFile(kind));

    FailingFiles unflushed;
    attempt([&] {
        Variables variables;
        variables.restore("t.mem");
        variables.save("t.mem", "", &unflushed);
    });
    attempt([&] { use(Cursor("t.dbf", {.files = &unflushed, .patience = {}})); });
    attempt([&] {
        HeldTable table("t.dbf", &unflushed);
        table.pack();
        table.buildTags({{"name", "name"}});
    });
}

std::string soundInput(int kind) {
    return static_cast<char>(kind) + soundFile(kind);
}

} // namespace support
