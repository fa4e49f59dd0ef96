/*
 * Makes a uniquely named folder, fills it on request while remembering what was made, and deletes
 * the whole tree at the end.
 */
#include "bench/ScratchFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quillory::bench {

TScratchFolder::TScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so path_ is taken from pattern afterwards.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

TScratchFolder::~TScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

const std::filesystem::path& TScratchFolder::Made(
    const std::string& name, const std::function<void(const std::string& path)>& make)
{
    auto found = made_.find(name);
    if (found == made_.end()) {
        const auto path = path_ / name;
        // Recorded only after make returns: if it throws, the next request tries again.
        make(path.string());
        found = made_.emplace(name, path).first;
    }
    return found->second;
}

} // namespace quillory::bench
