#pragma once

#include <filesystem>

namespace quillory::bench {

/// A fresh folder under the system's temporary folder, removed with its tree
/// when the object goes.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace quillory::bench
