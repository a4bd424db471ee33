/*
 * Wraps one stream of bytes in a compound file, the container of BIFF8 workbooks. Sectors first
 * works out how many sectors each part takes, and the other functions write the parts from those
 * counts, so all must agree on the order. Each part has to fill whole sectors, or those after it
 * would not stand at their numbers.
 */
#include "platform/reports/workbook/compound_file.hpp"

#include <algorithm>

// After the header come, in sectors numbered from 0: the stream, the directory, the allocation table (which
// gives each sector's successor) and the list of those table sectors that the header has no room to name.
namespace reports {
namespace {

constexpr std::size_t sectorSize = 512;
constexpr std::size_t entriesPerSector = sectorSize / 4;
constexpr std::size_t listedInHeader = 109;
// The last entry of a list sector names the next list sector.
constexpr std::size_t listedPerSector = entriesPerSector - 1;
constexpr std::size_t smallestStream = 4096; // a shorter one would need a second allocation table

constexpr std::uint32_t listMark = 0xFFFFFFFC;
constexpr std::uint32_t tableMark = 0xFFFFFFFD;
constexpr std::uint32_t endOfChain = 0xFFFFFFFE;
constexpr std::uint32_t none = 0xFFFFFFFF;

std::size_t roundedUp(std::size_t count, std::size_t each) {
    return (count + each - 1) / each;
}

struct Sectors {
    explicit Sectors(std::size_t streamSize)
        : stream(roundedUp(std::max(streamSize, smallestStream), sectorSize)) {
        // The table has entries for its own sectors and the list's too, so adding one can call for
        // another. The smallest stream takes 8 sectors; with the directory and one table sector,
        // 10 of the 128 entries are in use.
        while (table * entriesPerSector < firstOfList() + list) {
            ++table;
            list = table > listedInHeader ? roundedUp(table - listedInHeader, listedPerSector) : 0;
        }
    }

    std::size_t directory() const { return stream; }
    std::size_t firstOfList() const { return stream + 1 + table; }
    std::size_t ofTable(std::size_t index) const { return index < table ? stream + 1 + index : none; }

    std::size_t stream;
    std::size_t table = 0;
    std::size_t list = 0;
};

Bytes header(const Sectors& sectors) {
    Bytes out;
    out.u32(0xE011CFD0).u32(0xE11AB1A1).padTo(24);
    out.u16(0x3E).u16(3).u16(0xFFFE).u16(9).u16(6).padTo(44); // version, byte order, sector sizes
    out.u32(sectors.table).u32(sectors.directory()).u32(0);
    out.u32(smallestStream).u32(endOfChain).u32(0);
    out.u32(sectors.list > 0 ? sectors.firstOfList() : endOfChain).u32(sectors.list);
    for (std::size_t i = 0; i < listedInHeader; ++i)
        out.u32(sectors.ofTable(i));
    return out;
}

enum class Entry { Unused = 0, Stream = 2, Root = 5 };

Bytes directoryEntry(Entry kind, std::u16string_view name = {}, std::size_t size = 0) {
    const bool used = kind != Entry::Unused;
    const bool root = kind == Entry::Root;
    Bytes out;
    // The length is in bytes and counts the closing zero: 18 for the 8 letters of Workbook. With
    // that zero the name must fit in 64 bytes, so it has at most 31 units.
    out.utf16(name).padTo(64).u16(used ? 2 * (name.size() + 1) : 0).u8(static_cast<int>(kind)).u8(used);
    out.u32(none).u32(none).u32(root ? 1 : none).padTo(116); // two siblings and the child
    return out.u32(root ? endOfChain : 0).u32(size).u32(0);
}

Bytes allocationTable(const Sectors& sectors) {
    Bytes out;
    for (std::size_t next = 1; next < sectors.stream; ++next)
        out.u32(next);
    out.u32(endOfChain).u32(endOfChain); // of the stream, and of the directory
    for (std::size_t i = 0; i < sectors.table + sectors.list; ++i)
        out.u32(i < sectors.table ? tableMark : listMark);
    // What is left of the last table sector is filled with the value of none, which marks free
    // sectors.
    return out.padTo(sectors.table * sectorSize, '\xFF');
}

Bytes tableList(const Sectors& sectors) {
    Bytes out;
    for (std::size_t sector = 0; sector < sectors.list; ++sector) {
        for (std::size_t i = 0; i < listedPerSector; ++i)
            out.u32(sectors.ofTable(listedInHeader + sector * listedPerSector + i));
        out.u32(sector + 1 < sectors.list ? sectors.firstOfList() + sector + 1 : endOfChain);
    }
    return out;
}

} // namespace

Bytes compoundFile(std::u16string_view streamName, const Bytes& stream) {
    const Sectors sectors(stream.size());
    Bytes out = header(sectors);
    // The header takes the space of one sector, but sector 0 comes after it.
    out.add(stream).padTo((1 + sectors.stream) * sectorSize);
    out.add(directoryEntry(Entry::Root, u"Root Entry"));
    // The size entered includes the zeros: a stream of 100 bytes counts as 4096, since one below
    // smallestStream would be looked for through the second table.
    out.add(directoryEntry(Entry::Stream, streamName, sectors.stream * sectorSize));
    out.add(directoryEntry(Entry::Unused)).add(directoryEntry(Entry::Unused));
    out.add(allocationTable(sectors)).add(tableList(sectors));
    return out;
}

} // namespace reports
