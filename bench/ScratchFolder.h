#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace quillory::bench {

/// A fresh folder under the system's temporary folder for the files a
/// benchmark reads, each made once; removed with its tree when the object
/// goes.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    /// The path of @p name in the folder, made by @p make the first time it
    /// is asked for.
    const std::filesystem::path& Made(const std::string& name, const std::function<void(const std::string& path)>& make);

private:
    std::filesystem::path path_;
    std::map<std::string, std::filesystem::path> made_;
};

} // namespace quillory::bench
