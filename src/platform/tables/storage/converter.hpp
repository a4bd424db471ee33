#pragma once

#include "platform/tables/storage/record.hpp"

namespace tables {

/// Makes records of one layout from those of another, field by field name. A value whose field has changed
/// its type or width is converted; where nothing of it survives, the field stays blank.
class Converter {
public:
    Converter(const Layout& from, const Layout& to);

    void convert(const RecordView& source, Record& target);
    /// Throws when the last record held a number too wide for its new field.
    void requireNumbersFit() const;
    /// How many values were cut, rounded or dropped so far, not counting the fields that only `from` has.
    std::size_t losses() const { return losses_; }

private:
    struct Pair {
        const Column* from;
        const Column* to;
    };
    struct Run {
        std::size_t from;
        std::size_t to;
        std::size_t length;
    };

    void copyUnchanged(const Column& from, const Column& to);
    bool carry(const Value& value, const Pair& pair, Record& target);

    const Layout& to_;
    std::vector<Run> runs_;
    std::vector<Pair> memos_;
    std::vector<Pair> changed_;
    std::size_t losses_ = 0;
    std::string misfit_; ///< the error's text
};

} // namespace tables
