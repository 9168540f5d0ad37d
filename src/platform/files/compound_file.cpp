/*
 * Wraps a stream in an OLE compound file and takes one out of such a file. For writing, Layout
 * settles which sector holds what before the first byte goes out, and the header and the tables
 * are drawn from it. For reading, ordinarySectors gathers the allocation table, chain() follows
 * its links, and the directory tells where the named stream starts. The reader's offsets match the
 * order of the writes in writeHeader and writeEntry.
 */
#include "platform/files/compound_file.h"

#include "platform/files/bytes.h"

namespace talmira {

namespace {

constexpr int sectorSize = 512;
constexpr int linksASector = sectorSize / 4;
constexpr int linksInHeader = 109;
constexpr int shortestOrdinaryStream = 4096;

enum Link { Free = -1, EndOfChain = -2, TableSector = -3, MasterSector = -4 };
enum class Entry { Unused = 0, Stream = 2, Root = 5 };

int sectorsFor(qsizetype count, int each)
{
    return int((count + each - 1) / each);
}

/// The file's sectors, in order: the stream, the directory, the allocation table, and the master table that
/// lists those of its sectors for which the header has no room.
struct Layout {
    explicit Layout(int streamSectors) : directory(streamSectors), table(directory + 1)
    {
        // The table also has links for its own sectors and the master's, so it grows until it
        // covers itself. A stream of 8 sectors has its directory at 8 and its table at 9; one
        // table sector, with 128 links, is enough for these 10.
        while (tableCount * linksASector < table + tableCount + masterCount) {
            ++tableCount;
            // The last link of a master sector leads to the next one, which leaves 127 for table
            // sectors.
            masterCount = sectorsFor(std::max(0, tableCount - linksInHeader), linksASector - 1);
        }
    }

    int master() const { return table + tableCount; }
    int tableSector(int index) const { return index < tableCount ? table + index : Free; }

    int linkAfter(int sector) const
    {
        if (sector < table)
            return sector + 1 < directory ? sector + 1 : EndOfChain;
        if (sector < master())
            return TableSector;
        return sector < master() + masterCount ? MasterSector : Free;
    }

    int directory;
    int table;
    int tableCount = 0;
    int masterCount = 0;
};

void writeHeader(Bytes& out, const Layout& layout)
{
    // These fields and the 109 links after them must fill exactly 512 bytes, or sector 0 would not
    // start where readers look for it.
    out.raw(compoundFileSignature).fill(16);
    out.u16(0x3E).u16(3).u16(0xFFFE).u16(9).u16(6).fill(10); // version, byte order, sector sizes
    out.u32(layout.tableCount).u32(layout.directory).u32(0).u32(shortestOrdinaryStream);
    out.u32(EndOfChain).u32(0); // no table of short streams
    out.u32(layout.masterCount > 0 ? layout.master() : EndOfChain).u32(layout.masterCount);
    for (int index = 0; index < linksInHeader; ++index)
        out.u32(layout.tableSector(index));
}

void writeEntry(Bytes& out, Entry type, const QString& name = {}, qsizetype size = 0)
{
    const bool used = type != Entry::Unused;
    // An entry takes 128 bytes, 64 of them for the name, so a name may have at most 31 characters
    // and its closing zero. "Root Entry" gets the length (10 + 1) * 2 = 22.
    out.utf16(name.leftJustified(32, u'\0')).u16(used ? (name.size() + 1) * 2 : 0).u8(int(type)).u8(used);
    // The root's child is entry 1, so the stream's entry has to be written right after the root's.
    out.u32(Free).u32(Free).u32(type == Entry::Root ? 1 : Free).fill(36); // siblings, child
    // The stream starts at sector 0, and the root has no small sectors to point to.
    out.u32(type == Entry::Root ? EndOfChain : 0).u32(size).u32(0);
}

/// Sectors of one size, and the table that says which follows which.
struct Sectors {
    QByteArrayView at(qint32 sector) const
    {
        ByteReader::require(sector >= 0 && qint64(sector) * size < content.size());
        const QByteArrayView rest = content.sliced(qint64(sector) * size);
        // The last sector may be cut short by the end of the file.
        return rest.first(std::min<qsizetype>(size, rest.size()));
    }

    QByteArray chain(qint32 first) const
    {
        QByteArray bytes;
        for (qint32 sector = first; sector != EndOfChain; sector = ByteReader(links, sector * 4LL).i32()) {
            ByteReader::require(bytes.size() < content.size()); // or the chain is a loop
            bytes.append(at(sector));
        }
        return bytes;
    }

    QByteArrayView content;
    int size;
    QByteArray links;
};

Sectors ordinarySectors(const QByteArray& file)
{
    const int shift = ByteReader(file, 30).u16();
    ByteReader::require((shift == 9 || shift == 12) && file.size() > 1 << shift);
    // The header takes up a whole sector, so sector 0 begins after it.
    Sectors sectors{QByteArrayView(file).sliced(1 << shift), 1 << shift};

    const qint64 tableCount = ByteReader(file, 44).i32();
    ByteReader::require(tableCount * sectors.size < file.size());
    ByteReader listed(ByteReader(file, 76).raw(linksInHeader * 4));
    qint32 master = ByteReader(file, 68).i32();
    for (int index = 0; index < tableCount; ++index) {
        if (listed.left() == 0) {
            ByteReader sector(sectors.at(master));
            // Taking all but the last 4 bytes leaves the reader at the link to the next master
            // sector.
            listed = ByteReader(sector.raw(sectors.size - 4));
            master = sector.i32();
        }
        sectors.links.append(ByteReader(sectors.at(listed.i32())).raw(sectors.size));
    }
    return sectors;
}

} // namespace

QByteArray compoundFile(const QString& streamName, QByteArray stream)
{
    // A short stream would need an allocation table of its own, so it is padded instead.
    const int streamSectors =
        sectorsFor(std::max<qsizetype>(stream.size(), shortestOrdinaryStream), sectorSize);
    // 5000 bytes grow to 10 sectors, 5120 bytes, and this padded size is the one that goes into
    // the directory entry.
    stream = stream.leftJustified(qsizetype(streamSectors) * sectorSize, 0);
    const Layout layout(streamSectors);

    Bytes out;
    writeHeader(out, layout);
    out.raw(stream);
    writeEntry(out, Entry::Root, "Root Entry");
    writeEntry(out, Entry::Stream, streamName, stream.size());
    // Unused entries fill up the directory's sector, which has room for 4 of 128 bytes.
    writeEntry(out, Entry::Unused);
    writeEntry(out, Entry::Unused);
    for (int sector = 0; sector < layout.tableCount * linksASector; ++sector)
        out.u32(layout.linkAfter(sector));
    for (int master = 0, listed = linksInHeader; master < layout.masterCount; ++master) {
        for (int link = 1; link < linksASector; ++link)
            out.u32(layout.tableSector(listed++));
        out.u32(master + 1 < layout.masterCount ? layout.master() + master + 1 : EndOfChain);
    }
    return out.data();
}

QByteArray compoundStream(const QByteArray& file, const QStringList& names)
{
    constexpr int entrySize = 128;
    constexpr int placeOfStart = 116;
    const Sectors sectors = ordinarySectors(file);
    const QByteArray directory = sectors.chain(ByteReader(file, 48).i32());
    for (const QString& name : names) {
        // The closing zero keeps Book from matching an entry named Book2.
        const QByteArray wanted = Bytes().utf16(name).u16(0).data().toLower();
        for (qsizetype entry = 0; entry < directory.size(); entry += entrySize) {
            if (directory.mid(entry, wanted.size()).toLower() != wanted)
                continue;
            ByteReader extent(directory, entry + placeOfStart);
            const qint32 start = extent.i32();
            const qint32 size = extent.i32();
            // chain() gives whole sectors, so raw(size) cuts off what lies past the stream's end,
            // and throws if the chain is too short.
            if (size >= shortestOrdinaryStream)
                return ByteReader(sectors.chain(start)).raw(size).toByteArray();
            // Short streams lie in small sectors within the root entry's own stream.
            const QByteArray root = sectors.chain(ByteReader(directory, placeOfStart).i32());
            // This holds a view of root, which therefore has to stay a named local until the chain
            // has been read.
            const Sectors small{root, 64, sectors.chain(ByteReader(file, 60).i32())};
            return ByteReader(small.chain(start)).raw(size).toByteArray();
        }
    }
    throw ByteReader::Damaged();
}

} // namespace talmira
