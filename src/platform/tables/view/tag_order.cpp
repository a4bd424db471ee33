#include "platform/tables/view/order.hpp"

#include <algorithm>

namespace tables {
namespace {

/// The entries of a tag in the index file, merged with the pending rows whose keys are not those saved.
class TagOrder final : public Order {
public:
    TagOrder(const Rows& rows, const IndexTag& tag) : rows_(rows), index_(*rows.table().index()), tag_(tag) {
        TagOrder::rowsChanged();
    }

    bool walk(const Span& span, bool ascending, const Visitor& visit) override {
        if (span.low >= span.high)
            return false;
        if (moved_.empty())
            return walkSaved(span, ascending, visit);
        const auto low = pending_.lower_bound(span.low);
        const auto high = pending_.lower_bound(span.high);
        return ascending ? merge(low, high, span, true, visit)
                         : merge(std::make_reverse_iterator(high), std::make_reverse_iterator(low), span,
                                 false, visit);
    }

    Place placeOf(RecordNumber row, const RecordView& record) override {
        if (tag_.evaluable())
            return {tag_.keyOf(record), row};
        Place place = Span::everything().high;
        walkSaved(Span::everything(), true, [&](Entry entry) {
            if (entry.record == row)
                place = Place::of(entry);
            return entry.record == row;
        });
        return place;
    }

    bool holds(const Place& place, const RecordView& record) override {
        if (tag_.evaluable() && !tag_.declaration().unique)
            return tag_.includes(record);
        return walk(Span::only(place), true, [](Entry) { return true; });
    }

    double shareBefore(const Place& place) override {
        return index_.read(tag_, [&](Tree& tree) { return tree.shareBefore(place.entry()); });
    }

    Place atShare(double share) override {
        const LeafPosition found = index_.read(tag_, [&](Tree& tree) { return tree.atShare(share); });
        return found ? Place::of(found.entry()) : Place();
    }

    void rowChanged(RecordNumber row) override {
        if (const auto former = moved_.extract(row); former && former.mapped())
            pending_.erase({former.mapped().value_or(""), row});
        const Change* change = rows_.changeOf(row);
        if (!change)
            return;
        const std::optional<std::string> key = tag_.entryKey(rows_.view(change->row));
        if (!change->isNew() && key == tag_.entryKey(rows_.table().store().view(change->original)))
            return;
        moved_.emplace(row, key);
        if (key)
            pending_.insert({*key, row});
    }

    void rowsChanged() override {
        moved_.clear();
        pending_.clear();
        for (const auto& [row, change] : rows_.changes())
            TagOrder::rowChanged(row);
    }

private:
    template <class Iterator>
    bool merge(Iterator next, Iterator end, const Span& span, bool ascending, const Visitor& visit) {
        const auto visitPending = [&](const Place& place) { return visit(place.entry()); };
        const bool ended = walkSaved(span, ascending, [&](Entry saved) {
            while (next != end && (next->entry() < saved) == ascending)
                if (visitPending(*next++))
                    return true;
            return !rows_.hides(saved.record) && !moved_.contains(static_cast<RecordNumber>(saved.record)) &&
                   visit(saved);
        });
        return ended || std::any_of(next, end, visitPending);
    }

    /// Leaf by leaf, each as it is when it is reached. No lock is held while the visitor runs.
    bool walkSaved(const Span& span, bool ascending, const Visitor& visit) {
        LeafPosition position;
        for (Entry bound = ascending ? span.low.entry() : span.high.entry();;) {
            position = index_.read(
                tag_, [&](Tree& tree) { return ascending ? tree.firstFrom(bound) : tree.lastBefore(bound); });
            if (!position)
                return false;
            for (; position.at < position.leaf->size(); ascending ? ++position.at : --position.at) {
                bound = position.entry();
                if (ascending ? bound >= span.high.entry() : bound < span.low.entry())
                    return false;
                const auto record = static_cast<RecordNumber>(bound.record);
                if (rows_.table().store().records().miscounted(record))
                    continue; // the table's own damage, which keeps it from changes
                if (!rows_.table().store().records().has(record))
                    throw index_.damaged("it names a record that the table does not have");
                if (visit(bound))
                    return true;
            }
            bound.record += ascending ? 1 : 0;
        }
    }

    const Rows& rows_;
    IndexFile& index_;
    const IndexTag& tag_;
    std::map<RecordNumber, std::optional<std::string>> moved_; ///< with the key that each has now, if any
    std::set<Place> pending_;
};

} // namespace

std::unique_ptr<Order> tagOrder(const Rows& rows, const IndexTag& tag) {
    return std::make_unique<TagOrder>(rows, tag);
}

} // namespace tables
