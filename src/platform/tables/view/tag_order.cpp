#include "platform/tables/view/order.hpp"

#include <algorithm>
#include <utility>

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

    bool agrees(std::string_view key, const RecordView& row) override {
        return !tag_.evaluable() || tag_.holds(row, key, scratch_);
    }

    bool confirm(Entry entry) override { return index_.confirm(tag_, entry); }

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

    /// Leaf by leaf, each as it is when it is reached. No lock is held while the visitor runs. Entries come
    /// in strictly ascending order, so that a record met twice has two keys, and one of them is not its own.
    /// The entries beside those visited are checked too, lest a damaged one hide a row from a seek.
    bool walkSaved(const Span& span, bool ascending, const Visitor& visit) {
        LeafPosition position;
        std::vector<bool> met; // where keys cannot be checked
        bool first = true;
        LeafPosition beside; // the entry before, while its check waits on the first visit
        const auto checkBeside = [&] {
            if (beside)
                check(std::exchange(beside, {}).entry());
        };
        for (Entry bound = ascending ? span.low.entry() : span.high.entry();;) {
            position = index_.read(tag_, [&](Tree& tree) {
                // At the edge of a leaf, the walk has come, or would have come, from the leaf beside it.
                if (ascending)
                    return tree.firstFromLinked(bound);
                LeafPosition found = tree.lastBefore(bound);
                if (found && found.at + 1 == found.leaf->size())
                    requireLinkedToLater(tree, found);
                return found;
            });
            if (!position) {
                checkBeside();
                requireEdge(bound, ascending);
                return false;
            }
            if (std::exchange(first, false)) {
                beside = entryBefore(position, ascending ? span.low : span.high, ascending);
                if (beside && !settledByLanding(position, span.low, ascending))
                    checkBeside();
            }
            for (; position.at < position.leaf->size(); ascending ? ++position.at : --position.at) {
                bound = position.entry();
                if (ascending ? bound >= span.high.entry() : bound < span.low.entry()) {
                    checkBeside();
                    check(bound);
                    return false;
                }
                if (rows_.table().store().records().miscounted(static_cast<RecordNumber>(bound.record))) {
                    checkBeside();
                    continue; // the table's own damage, which keeps it from changes
                }
                requireRecord(bound);
                if (!tag_.evaluable()) {
                    met.resize(std::max<std::size_t>(met.size(), bound.record + 1));
                    if (met[bound.record])
                        throw index_.damaged("its tag " + tag_.declaration().name + " names a record twice");
                    met[bound.record] = true;
                }
                // Built from the leaf again rather than copied from `bound`, whose parts were stored one by
                // one just now: reading them back whole would stall each entry.
                if (visit(position.entry()))
                    return true;
                checkBeside();
            }
            bound.record += ascending ? 1 : 0;
        }
    }

    /// The sibling programs walk by the links, which a walk of ours crosses on its way down from the root.
    static void requireLinkedToLater(Tree& tree, const LeafPosition& reached) {
        Entry after = (*reached.leaf)[reached.leaf->size() - 1];
        ++after.record;
        if (const LeafPosition later = tree.firstFrom(after))
            tree.requireLinkedToEarlier(later);
    }

    void requireRecord(Entry entry) {
        if (!rows_.table().store().records().has(static_cast<RecordNumber>(entry.record)))
            throw index_.damaged("it names a record that the table does not have");
    }

    /// A walk that finds nothing past `bound` must have passed the tag's last entry, and the pages at the
    /// edges of each level must have no neighbour beyond, where entries would lie that the walk did not meet.
    void requireEdge(Entry bound, bool ascending) {
        const Place highest = Span::everything().high;
        const LeafPosition edge = index_.read(tag_, [&](Tree& tree) {
            tree.requireEdges();
            return ascending ? tree.lastBefore(highest.entry()) : tree.firstFrom({});
        });
        if (edge && (ascending ? edge.entry() >= bound : edge.entry() < bound))
            throw index_.damaged("a walk along its tag " + tag_.declaration().name +
                                 " ends before its last entry");
    }

    /// The entry before the first one of a walk, unless the walk begins from it.
    static LeafPosition entryBefore(const LeafPosition& position, const Place& from, bool ascending) {
        const std::size_t beside = ascending ? position.at - 1 : position.at + 1;
        if (ascending ? position.at == 0 : beside >= position.leaf->size())
            return {};
        const Entry entry = (*position.leaf)[beside];
        if (ascending ? entry.key == from.key && entry.record + 1 == from.record : entry == from.entry())
            return {};
        return {position.leaf, beside};
    }

    /// Whether the walk's first visit, when it ends the walk, settles that the entry before hides nothing
    /// from it: so it does where the walk seeks a key and lands on one that is that key, or that key with
    /// blanks after it. The seek has then found a row of the key that it sought, and a record that the entry
    /// before hid could not have been found in its place unless it had the same key, or a byte below a blank
    /// right after the bytes sought.
    static bool settledByLanding(const LeafPosition& landing, const Place& from, bool ascending) {
        const Entry landed = landing.entry();
        return ascending && from.record == 0 && landed.key.starts_with(from.key) &&
               landed.key.find_first_not_of(' ', from.key.size()) == std::string_view::npos;
    }

    /// A saved entry that no visitor loads.
    void check(Entry entry) {
        const auto row = static_cast<RecordNumber>(entry.record);
        if (!tag_.evaluable() || rows_.hides(row) || moved_.contains(row) ||
            rows_.table().store().records().miscounted(row))
            return;
        requireRecord(entry);
        rows_.load(row, checked_);
        if (!agrees(entry.key, rows_.view(checked_)))
            confirm(entry);
    }

    const Rows& rows_;
    IndexFile& index_;
    const IndexTag& tag_;
    std::map<RecordNumber, std::optional<std::string>> moved_; ///< with the key that each has now, if any
    std::set<Place> pending_;
    std::string scratch_;
    Record checked_;
};

} // namespace

std::unique_ptr<Order> tagOrder(const Rows& rows, const IndexTag& tag) {
    return std::make_unique<TagOrder>(rows, tag);
}

} // namespace tables
