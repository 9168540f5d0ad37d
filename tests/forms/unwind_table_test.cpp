#include <QCoreApplication>
#include <QFile>

#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>

namespace talmira {

namespace {

/// The start of every piece of code in a program's table of unwind entries, in the table's order; empty when
/// the program has no such table in the usual form.
std::vector<qint64> unwindEntryStarts(const QString& path)
{
    QFile file(path);
    if (!file.open(QFile::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto read = [&](auto& into, qint64 at) {
        if (at < 0 || at + qint64(sizeof into) > bytes.size())
            return false;
        std::memcpy(&into, bytes.constData() + at, sizeof into);
        return true;
    };
    Elf64_Ehdr header;
    if (!read(header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return {};
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (int index = 0; index < header.e_shnum; ++index)
        read(sections[index], qint64(header.e_shoff) + index * header.e_shentsize);
    const qint64 names = qint64(sections.at(header.e_shstrndx).sh_offset);
    for (const Elf64_Shdr& section : sections) {
        if (std::strcmp(bytes.constData() + names + section.sh_name, ".eh_frame_hdr") != 0)
            continue;
        // The version, then how the pointer to the entries, their count and the table are written: the
        // linkers write the table as pairs of 4-byte offsets from the start of this section.
        const auto* encodings = reinterpret_cast<const quint8*>(bytes.constData() + section.sh_offset);
        quint32 count = 0;
        if (encodings[2] != 0x03 || encodings[3] != 0x3b || !read(count, qint64(section.sh_offset) + 8))
            return {};
        std::vector<qint64> starts;
        for (quint32 entry = 0; entry < count; ++entry) {
            qint32 start = 0;
            read(start, qint64(section.sh_offset) + 12 + 8 * entry);
            starts.push_back(qint64(section.sh_addr) + start);
        }
        return starts;
    }
    return {};
}

} // namespace

// The unwinder finds the code that an exception passes through by a binary search of this table: two entries
// that start at one address leave it one chance in two of finding none, and a refusal then ends the program.
TEST(Unwinding, EachPieceOfCodeHasOneEntryInTheProgramsTable)
{
    const QString folder = QCoreApplication::applicationDirPath();
    for (const QString& program : {QCoreApplication::applicationFilePath(), folder + "/talmira"}) {
        const std::vector<qint64> starts = unwindEntryStarts(program);
        if (starts.empty() && program != QCoreApplication::applicationFilePath())
            continue; // the program itself is not built beside the tests
        ASSERT_FALSE(starts.empty()) << program.toStdString();
        const auto twice = std::ranges::adjacent_find(starts, std::greater_equal());
        EXPECT_EQ(twice, starts.end()) << program.toStdString() << " at 0x" << std::hex << *twice;
    }
}

} // namespace talmira
