#pragma once

#include "platform/tables/index/page_cache.hpp"

#include <optional>

namespace tables {

/// An entry of a leaf. False when there is none.
struct LeafPosition {
    std::shared_ptr<const Page> leaf;
    std::size_t at = 0;
    PageOffset offset = 0; ///< of the leaf

    explicit operator bool() const { return leaf != nullptr; }
    Entry entry() const { return (*leaf)[at]; }
};

/// The B+ tree of one tag.
///
/// - Each entry of an inner page repeats the last entry under its child.
/// - Only the root may be empty, and then it is a leaf. A page that empties is unlinked and not used again.
/// - The pages of one level are linked both ways. We keep the links for the sibling programs, but find our
///   own way from the root, so that no damaged link can lead us in a circle.
/// - A write checks each page that it changes as a read would: an inner page against all of its children,
///   and a page reached by a link against the page that links to it. So no damage leads it to rewrite a
///   page that it should not, or to build on a page that a read would refuse.
class Tree {
public:
    Tree(PageCache& pages, PageOffset header, KeyFormat format)
        : pages_(pages), header_(header), format_(format) {}

    LeafPosition firstFrom(Entry bound);
    LeafPosition lastBefore(Entry bound);

    /// Roughly what share of the entries lies before `bound`.
    double shareBefore(Entry bound);
    LeafPosition atShare(double share);

    /// Throws unless the leaf and the one before it in the order found from the root link to each other, as
    /// the sibling programs' walks need. For a walk that crosses from one leaf to the next.
    void requireLinkedToEarlier(const LeafPosition& reached);
    /// `firstFrom`, and `requireLinkedToEarlier` where the entry found is the first of its leaf, with one way
    /// down: the earlier leaf lies beside the branch taken lowest down that is not its page's first.
    LeafPosition firstFromLinked(Entry bound);
    /// Throws unless the first and the last page of each level have no neighbour beyond them. A page left
    /// out of the tree, as by a parent that counts one entry too few, shows as such a neighbour.
    void requireEdges();

    /// Changes nothing when the entry is there already.
    void insert(Entry entry);
    /// False when there was no such entry.
    [[nodiscard]] bool erase(Entry entry);

    /// The offsets of all its pages.
    std::set<PageOffset> pages();

private:
    /// What an inner page says of one child.
    struct Branch {
        Place last;
        PageOffset page;
    };
    using Branches = std::vector<Branch>;
    /// The pages that a page's links must lead to, as its parent tells them: `noPage` at the edge of the
    /// level, and nothing for a page under another parent, which only the link names.
    struct Around {
        std::optional<PageOffset> left = noPage;
        std::optional<PageOffset> right = noPage;
    };

    const std::shared_ptr<Page>& load(PageOffset offset, int depth);
    const std::shared_ptr<Page>& child(const Page& parent, std::size_t at, int depth);
    LeafPosition firstFrom(Entry bound, PageOffset offset, const std::shared_ptr<Page>& page, int depth);
    LeafPosition lastBefore(Entry bound, PageOffset offset, const std::shared_ptr<Page>& page, int depth);
    bool contains(Entry entry);
    void toggle(Entry entry);
    Branches toggle(Entry entry, PageOffset offset, const std::shared_ptr<Page>& loaded, int depth,
                    Around around);
    void requireLinks(PageOffset offset, const Page& page, Around around);
    Branches settle(PageOffset offset);
    PageOffset split(PageOffset offset);
    void unlink(PageOffset offset, const Page& page);
    void checkChildren(const Page& page, int depth);
    const Page& neighbour(PageOffset offset, const Page& page, PageOffset linked, bool right);
    bool sameLevel(const Page& one, const Page& other);

    PageCache& pages_;
    PageOffset header_;
    KeyFormat format_;
};

} // namespace tables
