/*
 * Runs programs outside this library on a table and turns what they print into the shapes that our
 * own readers give, so that the two can be compared. Commands are quoted and run in a shell; for
 * the readers a failed command throws, while for the length check its output becomes the message
 * of the failed assertion. The full comparison takes that check first, then the records, then the
 * order of each tag, and stops at the first difference.
 */
#include "platform/tables/text.hpp"
#include "support/files/folder.hpp"
#include "support/files/other_readers.hpp"
#include "support/files/table_checks.hpp"

#include <algorithm>
#include <cstdio>
#include <sstream>

using namespace tables;

namespace support {
namespace {

std::string shellWord(const std::string& text) {
    // Within single quotes the shell takes everything literally but the quote itself, which
    // therefore closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    std::string word = "'";
    for (const char letter : text)
        word += letter == '\'' ? "'\\''" : std::string(1, letter);
    return word + "'";
}

/// Runs the command; false when it fails.
bool run(const std::vector<std::string>& words, std::string& output) {
    std::string command;
    for (const std::string& word : words)
        command += shellWord(word) + ' ';
    FILE* pipe = popen(command.c_str(), "r");
    // `letter` is an int so that the byte 0xFF is not taken for `EOF`. The output is read to its
    // end before `pclose`, as a program still writing to a closed pipe would fail.
    for (int letter = 0; pipe && (letter = std::fgetc(pipe)) != EOF;)
        output += static_cast<char>(letter);
    return pipe && pclose(pipe) == 0;
}

std::string outputOf(const std::vector<std::string>& words) {
    std::string output;
    if (!run(words, output))
        throw std::runtime_error("Failed: " + words.front() + " " + output);
    return output;
}

// Debian's modules belong to the system's Python, which need not be the first on the path.
constexpr const char* python = "/usr/bin/python3";

std::vector<std::string> split(const std::string& text, char ending) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    // `getline` yields no empty part after the last ending, so "a\nb\n" gives two parts and an
    // empty text none, while an empty part in the middle is kept.
    for (std::string part; std::getline(in, part, ending);)
        parts.push_back(part);
    return parts;
}

std::vector<std::string> displayed(const Row& row) {
    std::vector<std::string> texts;
    for (const auto& [name, value] : row)
        texts.push_back(name + '=' + value.display(8));
    return texts;
}

} // namespace

std::vector<std::vector<std::string>> recordsByOtherReader(const Path& table) {
    std::vector<std::vector<std::string>> records;
    const Path script = fixture("../support/files/read_table.py");
    // Records end in 0x1E and fields in 0x1F, so a line end within a value does not split it.
    for (const std::string& record : split(outputOf({python, script, table}), '\x1E'))
        records.push_back(split(record, '\x1F'));
    return records;
}

std::vector<RecordNumber> tagByOtherReader(const Path& table, const std::string& tag) {
    // Read as texts, binary keys may hold line ends; as numbers, they all print on one line.
    Cursor cursor(table, {.readOnly = true});
    const std::vector<Tag> tags = cursor.tags();
    const auto declared = std::ranges::find(tags, lower(tag), &Tag::name);
    // The key is evaluated once, only to learn its type; a tag that the table does not declare is
    // read as text.
    const Value::Type type =
        declared == tags.end() ? Value::Type::Text : cursor.evaluate(declared->key).type();
    const bool numeric = type == Value::Type::Number || type == Value::Type::Date;

    std::vector<RecordNumber> records;
    // The record number is what follows the last space of a line, so a line ending in " 17" gives
    // 17, whatever the key before it holds.
    for (const std::string& line : split(outputOf({"index_dump", numeric ? "--type=num" : "--type=char",
                                                   companionPath(table, ".cdx"), upper(tag)}),
                                         '\n'))
        records.push_back(static_cast<RecordNumber>(std::stoul(line.substr(line.rfind(' ')))));
    // The dump is taken as ascending, so a descending tag is turned round, as `recordsInTag` does
    // with our own reading.
    if (declared != tags.end() && declared->descending)
        std::ranges::reverse(records);
    return records;
}

testing::AssertionResult lengthCounterAccepts(const Path& table, bool atRest) {
    std::vector<std::string> command{python, fixture("../support/files/check_table.py")};
    if (!atRest)
        command.emplace_back("--seen");
    command.push_back(table);
    std::string faults;
    if (run(command, faults))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << faults;
}

testing::AssertionResult otherReadersAgree(const Path& table) {
    if (testing::AssertionResult accepted = lengthCounterAccepts(table); !accepted)
        return accepted;
    const std::vector<Row> ours = visibleRows(table);
    const std::vector<std::vector<std::string>> theirs = recordsByOtherReader(table);
    if (ours.size() != theirs.size())
        return testing::AssertionFailure()
               << table << " has " << ours.size() << " records, but others see " << theirs.size();
    // The sizes are equal by now, so `theirs[i]` exists for each of our records.
    for (std::size_t i = 0; i < ours.size(); ++i)
        if (displayed(ours[i]) != theirs[i])
            return testing::AssertionFailure()
                   << table << " has " << testing::PrintToString(displayed(ours[i])) << " where others see "
                   << testing::PrintToString(theirs[i]);
    for (const Tag& tag : Cursor(table, {.readOnly = true}).tags())
        if (tagByOtherReader(table, tag.name) != recordsInTag(table, tag.name))
            return testing::AssertionFailure()
                   << "others see another order in the tag " << tag.name << " of " << table;
    return testing::AssertionSuccess();
}

} // namespace support
