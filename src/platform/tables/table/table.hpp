#pragma once

#include "platform/tables/finding.hpp"
#include "platform/tables/index/index_file.hpp"

namespace tables {

/// One opening of a table's three files.
class Table {
public:
    enum class Use { Change, Read, ReadWithoutIndex };

    /// An index that is missing or damaged does not keep the records from being read.
    Table(TableFiles& files, Use use);

    Store& store() { return store_; }
    const Layout& layout() const { return store_.layout(); }
    IndexFile* index() { return index_ ? &*index_ : nullptr; }

    std::span<const IndexTag> tags() const;
    const IndexTag* findTag(std::string_view name) const;
    /// Throws `MissingTag`.
    const IndexTag& tag(std::string_view name) const;

    /// What was found amiss in the three files so far; nothing for a sound table.
    std::vector<Finding> findings() const;
    /// Throws, saying why, unless records and all their keys can be written.
    void requireWritable() const;

private:
    /// How a change is refused over a finding, after "The table ... cannot be changed".
    enum class Refusal { None, Plain, UntilIndexed, UntilCounted };
    struct Found {
        Finding finding;
        Refusal refusal;
    };
    /// What each of the files has found, in the order in which it is told.
    std::vector<Found> found() const;

    void openIndex();

    Store store_;
    bool readOnly_;
    std::optional<IndexFile> index_;
    std::optional<Finding> indexFinding_; ///< why the index that the header announces is not open
};

} // namespace tables
