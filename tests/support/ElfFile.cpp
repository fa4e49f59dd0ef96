/*
 * Builds an ELF image in memory from front to back: file header, section contents, section names,
 * then a table of three section headers. TWriter appends integers in the byte order of the chosen
 * kind, and the caller passes the width. The table's position is unknown while the header is
 * written, so a zero holds its place and is overwritten at the end.
 */
#include "tests/support/ElfFile.h"

#include <cstdint>

namespace quillory::testing {

namespace {

class TWriter {
public:
    explicit TWriter(bool bigEndian)
        : bigEndian_(bigEndian)
    {
    }

    void Put(std::uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i) {
            // Big-endian puts the highest byte first: 0x0102 in width 2 takes shifts 8 and 0 and
            // gives 01 02; little-endian takes 0 and 8 and gives 02 01.
            const int shift = 8 * (bigEndian_ ? width - 1 - i : i);
            bytes_ += static_cast<char>((value >> shift) & 0xFF);
        }
    }

    void PutBytes(std::string_view bytes) { bytes_ += bytes; }

    void AlignTo(size_t alignment)
    {
        while (bytes_.size() % alignment != 0)
            bytes_ += '\0';
    }

    size_t Size() const { return bytes_.size(); }
    std::string& Bytes() { return bytes_; }

private:
    bool bigEndian_;
    std::string bytes_;
};

} // namespace

std::string ElfWithSection(std::string_view section, std::string_view contents, TElfKind kind)
{
    const bool wide = kind == TElfKind::Elf64LittleEndian;
    const int word = wide ? 8 : 4;
    const size_t headerSize = wide ? 64 : 52;
    const size_t entrySize = wide ? 64 : 40;
    // The lengths are given because the literals hold NULs, which would otherwise end them early.
    // For ".text" this makes 1 + 5 + 11 = 17 bytes, with ".shstrtab" starting at offset 7.
    const std::string names = std::string("\0", 1) + std::string(section) + std::string("\0.shstrtab\0", 11);
    const size_t shstrtabName = 1 + section.size() + 1;

    TWriter elf(!wide);
    elf.PutBytes("\x7F" "ELF");
    elf.Put(wide ? 2 : 1, 1);
    elf.Put(wide ? 1 : 2, 1);
    elf.Put(1, 1);
    // Fills the identification up to its fixed 16 bytes: 4 + 1 + 1 + 1 + 9.
    elf.PutBytes(std::string(9, '\0'));
    elf.Put(1, 2);                 // relocatable
    elf.Put(wide ? 62 : 3, 2);     // machine
    elf.Put(1, 4);                 // version
    elf.Put(0, word);              // entry
    elf.Put(0, word);              // program headers
    const size_t tableOffsetAt = elf.Size();
    elf.Put(0, word);              // section headers, filled in below
    elf.Put(0, 4);                 // flags
    elf.Put(headerSize, 2);
    elf.Put(0, 2);
    elf.Put(0, 2);
    elf.Put(entrySize, 2);
    elf.Put(3, 2);                 // sections
    elf.Put(2, 2);                 // section-name table

    elf.AlignTo(4);
    const size_t contentsAt = elf.Size();
    elf.PutBytes(contents);
    const size_t namesAt = elf.Size();
    elf.PutBytes(names);
    elf.AlignTo(8);
    const size_t tableAt = elf.Size();

    const auto sectionHeader = [&](std::uint64_t name, std::uint64_t type, std::uint64_t flags, std::uint64_t offset,
                                   std::uint64_t size) {
        elf.Put(name, 4);
        elf.Put(type, 4);
        elf.Put(flags, word);
        elf.Put(0, word); // address
        elf.Put(offset, word);
        elf.Put(size, word);
        elf.Put(0, 4); // link
        elf.Put(0, 4); // info
        elf.Put(type == 0 ? 0 : 4, word);
        elf.Put(0, word); // entry size
    };
    // Entry 0 must be the null section. That puts the contents at index 1 and the names at index
    // 2, the index already written in the file header.
    sectionHeader(0, 0, 0, 0, 0);
    sectionHeader(1, 1, 2, contentsAt, contents.size());
    sectionHeader(shstrtabName, 3, 0, namesAt, names.size());

    TWriter offset(!wide);
    offset.Put(tableAt, word);
    // Swaps word bytes for word bytes, so nothing behind the field moves and the recorded offsets
    // stay right.
    elf.Bytes().replace(tableOffsetAt, static_cast<size_t>(word), offset.Bytes());
    return elf.Bytes();
}

} // namespace quillory::testing
