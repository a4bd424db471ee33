#pragma once

#include "platform/tables/expression/expression.hpp"
#include "platform/tables/finding.hpp"
#include "platform/tables/index/page.hpp"

namespace tables {

constexpr std::size_t tagHeaderSize = 2 * pageSize;

/// One tag of an index file: what its header says, and how a record's key follows from it.
class IndexTag {
public:
    /// Nothing when `header` is no tag's header.
    static std::optional<IndexTag> decode(std::string name, PageOffset offset, std::string_view header,
                                          const Layout& layout);
    /// The header of a new tag, as yet without a root. Throws when the tag cannot be evaluated.
    static std::string encode(const Tag& tag, const Layout& layout);

    const Tag& declaration() const { return declaration_; }
    PageOffset offset() const { return offset_; }
    KeyFormat format() const { return format_; }

    bool evaluable() const { return !finding_; }
    /// Why the tag cannot be evaluated.
    const std::optional<Finding>& finding() const { return finding_; }
    /// The file does not say whether keys are texts, so without the expression one of them has to tell.
    void guessPadding(std::string_view key);

    // Only for a tag that can be evaluated.
    bool includes(const RecordView& record) const { return condition_.passes(record); }
    /// Writes the key's `format().length` bytes.
    void writeKey(const RecordView& record, char* key) const { writeKey(key_, format_.length, record, key); }
    std::string keyOf(const RecordView& record) const;
    /// Nothing for a record that the condition leaves out.
    std::optional<std::string> entryKey(const RecordView& record) const;
    /// Whether an entry of the record would have this key. `scratch` is only to spare allocations.
    bool holds(const RecordView& record, std::string_view key, std::string& scratch) const;

    /// What the keys that match `value` begin with.
    std::string leadingBytes(const Value& value) const;

    /// Bytes that sort as the values of `term` do, and how many a new tag needs for them.
    static void writeKey(const Term& term, std::size_t length, const RecordView& record, char* key);
    static std::size_t keyLength(const Term& term);

private:
    void compileFor(const Layout& layout, std::string_view sortSequence);

    Tag declaration_;
    PageOffset offset_ = 0;
    KeyFormat format_;
    Term key_;
    Condition condition_;
    std::optional<Finding> finding_;
};

} // namespace tables
