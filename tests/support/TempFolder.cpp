/*
 * Makes a uniquely named folder, reads and writes files in it as raw bytes, and removes the tree
 * at the end. The constructor, Write and Read throw on failure, so a test stops at the cause; the
 * cleanup passes over errors instead.
 */
#include "tests/support/TempFolder.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <stdlib.h>

namespace quillory::testing {

TempFolder::TempFolder()
{
    // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds
    // the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    // Collects errors that would otherwise be thrown out of a destructor. Each folder gains owner
    // rights before increment steps into it, and increment overwrites ec, so one failed permission
    // change does not end the walk.
    std::error_code ec;
    // Read-only entries made by a test must not keep the tree alive.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
            std::filesystem::perm_options::add | std::filesystem::perm_options::nofollow, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempFolder::Write(std::string_view relative, std::string_view bytes) const
{
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends up here too, since writing to a failed stream does nothing.
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

std::string TempFolder::Read(std::string_view relative) const
{
    return ReadFile(path_ / relative);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace quillory::testing
