#include "platform/tables/index/tree.hpp"

#include <algorithm>

namespace tables {
namespace {

constexpr int deepest = 64;
constexpr const char* outOfOrder = "its keys are out of order";
constexpr const char* inACircle = "its pages lead in a circle";
constexpr const char* badLink = "its pages are linked wrongly";

} // namespace

const std::shared_ptr<Page>& Tree::load(PageOffset offset, int depth) {
    if (depth > deepest)
        throw pages_.damaged(inACircle);
    const std::shared_ptr<Page>& page = pages_.page(offset, format_);
    if (depth == 0 && (!page->root || page->left != noPage || page->right != noPage))
        throw pages_.damaged("the root of a tag is no root");
    return page;
}

// Every entry under a child lies after the entry before its own in the parent, and none after its own.
// Checked on every way down, this keeps a damaged branch from hiding entries from a search.
const std::shared_ptr<Page>& Tree::child(const Page& parent, std::size_t at, int depth) {
    const std::shared_ptr<Page>& page = load(parent.children[at], depth);
    if (page->size() == 0 || parent[at] < (*page)[page->size() - 1] ||
        (at > 0 && !(parent[at - 1] < (*page)[0])))
        throw pages_.damaged(outOfOrder);
    return page;
}

LeafPosition Tree::firstFrom(Entry bound) {
    const PageOffset root = pages_.root(header_);
    return firstFrom(bound, root, load(root, 0), 0);
}

LeafPosition Tree::lastBefore(Entry bound) {
    const PageOffset root = pages_.root(header_);
    return lastBefore(bound, root, load(root, 0), 0);
}

LeafPosition Tree::firstFrom(Entry bound, PageOffset offset, const std::shared_ptr<Page>& page, int depth) {
    const std::size_t at = page->lowerBound(bound);
    if (at == page->size())
        return {};
    if (page->leaf)
        return {page, at, offset};
    if (LeafPosition found = firstFrom(bound, page->children[at], child(*page, at, depth + 1), depth + 1))
        return found;
    throw pages_.damaged(outOfOrder);
}

LeafPosition Tree::lastBefore(Entry bound, PageOffset offset, const std::shared_ptr<Page>& page, int depth) {
    const std::size_t at = page->lowerBound(bound);
    if (!page->leaf && at < page->size())
        if (LeafPosition found =
                lastBefore(bound, page->children[at], child(*page, at, depth + 1), depth + 1))
            return found;
    if (at == 0)
        return {};
    if (page->leaf)
        return {page, at - 1, offset};
    if (LeafPosition found =
            lastBefore(bound, page->children[at - 1], child(*page, at - 1, depth + 1), depth + 1))
        return found;
    throw pages_.damaged(outOfOrder);
}

double Tree::shareBefore(Entry bound) {
    double share = 0;
    double width = 1;
    const Page* page = load(pages_.root(header_), 0).get();
    for (int depth = 1;; ++depth) {
        const std::size_t at = page->lowerBound(bound);
        if (at == page->size())
            return share + width;
        width /= static_cast<double>(page->size());
        share += width * static_cast<double>(at);
        if (page->leaf)
            return share;
        page = child(*page, at, depth).get();
    }
}

LeafPosition Tree::atShare(double share) {
    PageOffset offset = pages_.root(header_);
    std::shared_ptr<Page> page = load(offset, 0);
    for (int depth = 1;; ++depth) {
        if (page->size() == 0)
            return {};
        share = std::clamp(share, 0.0, 1.0) * static_cast<double>(page->size());
        const std::size_t at = std::min(static_cast<std::size_t>(share), page->size() - 1);
        if (page->leaf)
            return {page, at, offset};
        share -= static_cast<double>(at);
        offset = page->children[at];
        page = child(*page, at, depth);
    }
}

bool Tree::contains(Entry entry) {
    const LeafPosition found = firstFrom(entry);
    return found && found.entry() == entry;
}

void Tree::insert(Entry entry) {
    if (!contains(entry))
        toggle(entry);
}

bool Tree::erase(Entry entry) {
    const bool found = contains(entry);
    if (found)
        toggle(entry);
    return found;
}

/// Takes the entry out when it is there, and puts it in when it is not.
void Tree::toggle(Entry entry) {
    const PageOffset former = pages_.root(header_);
    Branches top = toggle(entry, former, load(former, 0), 0, {});
    if (top.empty())
        pages_.change(former, format_) = {.format = format_, .root = true};
    if (top.size() <= 1)
        return;

    pages_.change(former, format_).root = false;
    while (top.size() > 1) {
        Page parent{.format = format_, .leaf = false};
        for (const Branch& branch : top)
            parent.insert(parent.size(), branch.last.entry(), branch.page);
        top = settle(pages_.add(std::move(parent)));
    }
    pages_.change(top.front().page, format_).root = true;
    pages_.setRoot(header_, top.front().page);
}

/// Returns the pages that stand for the one at `offset` afterwards: none, itself or several.
Tree::Branches Tree::toggle(Entry entry, PageOffset offset, const std::shared_ptr<Page>& loaded, int depth,
                            Around around) {
    Page& page = *loaded;
    std::size_t at = page.lowerBound(entry);
    if (page.leaf) {
        // The sibling programs walk by the links, which the leaf is written again with.
        if (depth > 0)
            requireLinks(offset, page, around);
        if (at < page.size() && page[at] == entry)
            page.erase(at);
        else
            page.insert(at, entry);
        return settle(offset);
    }

    at = std::min(at, page.size() - 1);
    // An entry above the last one under its child hides a gap, in which a seek finds nothing; a write that
    // changed that child would write over it.
    const std::shared_ptr<Page>& next = child(page, at, depth + 1);
    if (page[at] != (*next)[next->size() - 1])
        throw pages_.damaged(outOfOrder);
    const auto beside = [&](std::size_t other, bool exists, const std::optional<PageOffset>& outer) {
        return exists            ? std::optional(page.children[other])
               : outer == noPage ? std::optional(noPage)
                                 : std::nullopt;
    };
    const Around neighbours{beside(at - 1, at > 0, around.left),
                            beside(at + 1, at + 1 < page.size(), around.right)};
    const Branches below = toggle(entry, page.children[at], next, depth + 1, neighbours);
    if (below.size() == 1 && below.front().last.entry() == page[at])
        return {{Place::of(page[page.size() - 1]), offset}};
    page.erase(at);
    for (const Branch& branch : below)
        page.insert(at++, branch.last.entry(), branch.page);
    if (page.size() != 0)
        checkChildren(page, depth);
    return settle(offset);
}

// Before an inner page is written, each child is checked against it as a way down through it would be, so
// that a damaged entry off the write's own way is not written again as if it were sound. The children are
// mostly in the cache already, since they were read when the page was last changed or walked.
void Tree::checkChildren(const Page& page, int depth) {
    const bool leaves = child(page, 0, depth + 1)->leaf;
    for (std::size_t at = 0; at < page.size(); ++at) {
        const Page& each = *child(page, at, depth + 1);
        if (each.root || each.leaf != leaves || each[each.size() - 1] != page[at])
            throw pages_.damaged(outOfOrder);
    }
}

// A link leads only to the page beside on the same level: its own link leads back, and its entries lie
// beyond those of the page that links to it. A damaged link could otherwise lead a write to change a page of
// another level, or of another tag. Since the write changes that page's link, an inner one is checked against
// its children too.
const Page& Tree::neighbour(PageOffset offset, const Page& page, PageOffset linked, bool right) {
    const Page& found = *pages_.page(linked, format_);
    // A page that has just emptied has no children left to tell its level by.
    if (linked == offset || found.root || found.size() == 0 || (right ? found.left : found.right) != offset ||
        !(page.size() == 0 ? page.leaf == found.leaf : sameLevel(page, found)))
        throw pages_.damaged(badLink);
    if (page.size() != 0 &&
        (right ? !(page[page.size() - 1] < found[0]) : !(found[found.size() - 1] < page[0])))
        throw pages_.damaged(badLink);
    if (!found.leaf)
        checkChildren(found, 1);
    return found;
}

// Before a leaf is changed: beside another page of its parent, the link leads there, and to a page under
// another parent, it leads to a page beside it on the same level.
void Tree::requireLinks(PageOffset offset, const Page& page, Around around) {
    for (const bool right : {false, true}) {
        const PageOffset link = right ? page.right : page.left;
        const std::optional<PageOffset>& expected = right ? around.right : around.left;
        if (expected ? link != *expected : link == noPage)
            throw pages_.damaged(badLink);
        if (!expected)
            neighbour(offset, page, link, right);
    }
}

void Tree::requireLinkedToEarlier(const LeafPosition& reached) {
    const Page& leaf = *reached.leaf;
    const LeafPosition earlier = leaf.size() == 0 ? LeafPosition() : lastBefore(leaf[0]);
    if (!earlier) {
        requireEdges();
        return;
    }
    // By the pages' offsets, as the links name them and as the way down from the root found them.
    if (earlier.leaf->right != reached.offset || leaf.left != earlier.offset)
        throw pages_.damaged(badLink);
}

LeafPosition Tree::firstFromLinked(Entry bound) {
    PageOffset offset = pages_.root(header_);
    const std::shared_ptr<Page>* page = &load(offset, 0);
    // The page and the branch taken last where that branch was not the page's first.
    const Page* turning = nullptr;
    std::size_t turningAt = 0;
    int turningDepth = 0;
    int depth = 0;
    for (; !(*page)->leaf; ++depth) {
        const std::size_t at = (*page)->lowerBound(bound);
        if (at == (*page)->size()) {
            if (depth == 0)
                return {};
            throw pages_.damaged(outOfOrder);
        }
        if (at > 0) {
            turning = page->get();
            turningAt = at;
            turningDepth = depth;
        }
        offset = (*page)->children[at];
        page = &child(**page, at, depth + 1);
    }
    const std::size_t at = (*page)->lowerBound(bound);
    if (at == (*page)->size()) {
        if (depth == 0)
            return {};
        throw pages_.damaged(outOfOrder);
    }
    LeafPosition found{*page, at, offset};
    if (at != 0)
        return found;
    if (!turning) {
        requireEdges();
        return found;
    }
    // Every entry under the branch before lies before `bound`, so the earlier leaf is its last one.
    PageOffset earlierOffset = turning->children[turningAt - 1];
    const Page* earlier = child(*turning, turningAt - 1, turningDepth + 1).get();
    for (int below = turningDepth + 1; !earlier->leaf; ++below) {
        earlierOffset = earlier->children[earlier->size() - 1];
        earlier = child(*earlier, earlier->size() - 1, below + 1).get();
    }
    // Where the branches' keys are out of order the two ways down may part: the earlier leaf must also end
    // before this one begins, as a search for its first entry would find it.
    if (earlier->size() == 0 || !((*earlier)[earlier->size() - 1] < (*found.leaf)[0]))
        throw pages_.damaged(outOfOrder);
    if (earlier->right != offset || found.leaf->left != earlierOffset)
        throw pages_.damaged(badLink);
    return found;
}

void Tree::requireEdges() {
    for (const bool last : {false, true}) {
        std::shared_ptr<Page> page = load(pages_.root(header_), 0);
        for (int depth = 1; !page->leaf && page->size() != 0; ++depth) {
            page = child(*page, last ? page->size() - 1 : 0, depth);
            if ((last ? page->right : page->left) != noPage)
                throw pages_.damaged(badLink);
        }
    }
}

bool Tree::sameLevel(const Page& one, const Page& other) {
    const Page* a = &one;
    const Page* b = &other;
    for (int depth = 0; depth <= deepest; ++depth) {
        if (a->leaf || b->leaf)
            return a->leaf == b->leaf;
        if (a->size() == 0 || b->size() == 0)
            return false;
        a = pages_.page(a->children[0], format_).get();
        b = pages_.page(b->children[0], format_).get();
    }
    throw pages_.damaged(inACircle);
}

/// Splits or unlinks a changed page as need be. Even a leaf that lost a key may have grown, since its
/// successor no longer shares that key's bytes.
Tree::Branches Tree::settle(PageOffset offset) {
    const Page& page = pages_.change(offset, format_);
    if (page.size() == 0) {
        unlink(offset, page);
        return {};
    }
    if (page.encode())
        return {{Place::of(page[page.size() - 1]), offset}};
    const PageOffset later = split(offset);
    Branches branches = settle(offset);
    for (Branch& branch : settle(later))
        branches.push_back(std::move(branch));
    return branches;
}

PageOffset Tree::split(PageOffset offset) {
    Page& page = pages_.change(offset, format_);
    if (page.right != noPage)
        neighbour(offset, page, page.right, true);
    Page later = page.splitOff();
    later.left = offset;
    later.right = page.right;
    const PageOffset added = pages_.add(std::move(later));
    if (page.right != noPage)
        pages_.change(page.right, format_).left = added;
    page.right = added;
    return added;
}

void Tree::unlink(PageOffset offset, const Page& page) {
    if (page.left != noPage && page.left == page.right)
        throw pages_.damaged(badLink);
    const Page* left = page.left != noPage ? &neighbour(offset, page, page.left, false) : nullptr;
    const Page* right = page.right != noPage ? &neighbour(offset, page, page.right, true) : nullptr;
    if (left && right && (!((*left)[left->size() - 1] < (*right)[0]) || !sameLevel(*left, *right)))
        throw pages_.damaged(badLink);
    if (left)
        pages_.change(page.left, format_).right = page.right;
    if (right)
        pages_.change(page.right, format_).left = page.left;
}

std::set<PageOffset> Tree::pages() {
    std::set<PageOffset> found;
    for (std::vector<PageOffset> waiting{pages_.root(header_)}; !waiting.empty();) {
        const PageOffset offset = waiting.back();
        waiting.pop_back();
        if (!found.insert(offset).second)
            throw pages_.damaged(inACircle);
        const std::vector<PageOffset>& children = pages_.page(offset, format_)->children;
        waiting.insert(waiting.end(), children.begin(), children.end());
    }
    return found;
}

} // namespace tables
