#pragma once

#include <string>
#include <string_view>

namespace quillory::testing {

/// Byte layouts an ELF fixture can take.
enum class TElfKind { Elf64LittleEndian, Elf32BigEndian };

/// The bytes of a minimal relocatable ELF file that holds @p contents in a
/// section named @p section (and its section-name table).
std::string ElfWithSection(std::string_view section, std::string_view contents,
    TElfKind kind = TElfKind::Elf64LittleEndian);

} // namespace quillory::testing
