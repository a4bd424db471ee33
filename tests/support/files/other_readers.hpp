#pragma once

#include "platform/tables/cursor.hpp"

#include <gtest/gtest.h>

// Readers of the table files that share no code with ours: dbfread and index_dump. Not on Windows.
namespace support {

/// The records that are not deleted, each as texts "name=value" with the value as `Value::display(8)` has it.
std::vector<std::vector<std::string>> recordsByOtherReader(const tables::Path& table);

/// The record numbers in a tag, deleted records included, in its order.
std::vector<tables::RecordNumber> tagByOtherReader(const tables::Path& table, const std::string& tag);

/// Whether a program that counts the records by the file's length finds them whole, with their memos, and,
/// when no writer can be at work, the file's length agreeing with the count and each tag with the records.
testing::AssertionResult lengthCounterAccepts(const tables::Path& table, bool atRest = true);

/// Whether they find the records, memos and orders that we do, and the program above finds no fault.
testing::AssertionResult otherReadersAgree(const tables::Path& table);

} // namespace support
