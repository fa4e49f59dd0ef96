#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillory::testing {

/// A fresh folder under the system's temporary folder, removed with its tree
/// when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// The path of @p relative inside the folder, as text.
    std::string operator/(std::string_view relative) const { return (path_ / relative).string(); }

    /// Writes @p bytes to @p relative, creating its folders.
    void Write(std::string_view relative, std::string_view bytes) const;
    /// The bytes of @p relative.
    std::string Read(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

/// The bytes of the file at @p path.
std::string ReadFile(const std::filesystem::path& path);

} // namespace quillory::testing
