/*
 * Keeps an index of a copy's entries so that a walk of the destination can be answered from
 * memory. The constructor files each entry under the key of its parent folder and sorts each
 * folder by name. Search and Find build the same key from the path they are given, so both depend
 * on FolderKey yielding one spelling per folder. The index holds names and positions only; kind
 * and mode are read from the caller's entry list when a search asks for attributes.
 */
#include "engine/run/CopiedTree.h"

#include "engine/page/WebPage.h"
#include "platform/files/PathParts.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace quillory {

namespace {

// Whether @p path is spelt as lexically_normal would spell it: no empty
// name, "." or "..". The copy and the walk put their paths together so.
bool IsPlainPath(std::string_view path)
{
    // A leading slash is skipped so that the root does not count as an empty name. An empty path,
    // "/" and "a//b" each yield an empty name and are not plain.
    for (std::size_t start = path.starts_with('/') ? 1 : 0;;) {
        const std::size_t slash = path.find('/', start);
        // On the last name slash is npos; the count is then still huge and substr cuts it at the
        // end of the path.
        const std::string_view name = path.substr(start, slash - start);
        if (name.empty() || name == "." || name == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

// One spelling per folder, however its path was put together.
std::string FolderKey(std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    if (IsPlainPath(folder))
        return std::string(folder);
    // The slower way, for odd spellings: "/out/./a/../b" becomes "/out/b".
    std::string key = std::filesystem::path(folder).lexically_normal().string();
    // Normalising can leave a slash at the end, as "/out/a/.." becomes "/out/"; the root keeps its
    // own.
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

int AttributesOf(const TCopiedEntry& entry, const std::string& name)
{
    switch (entry.Kind) {
    case TCopiedEntry::TKind::Folder:
        return ModeAttributes(S_IFDIR | entry.FolderMode, name);
    case TCopiedEntry::TKind::Link:
        // Never looked through: what it leads to is no business of the walk.
        return faReparsePoint | ModeAttributes(S_IFREG | S_IRUSR | S_IWUSR, name);
    default:
        return ModeAttributes(S_IFREG | S_IRUSR | S_IWUSR, name);
    }
}

} // namespace

// Only a reference to the entries is kept, so the list must outlive the tree and keep its order,
// since items refer to it by index.
TCopiedTree::TCopiedTree(const std::vector<TCopiedEntry>& entries) : entries_(entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string name(LastNameOf(entries[i].To));
        folders_[FolderKey(ParentOf(entries[i].To))].push_back({name, i});
        const auto kind = entries[i].Kind;
        if ((kind == TCopiedEntry::TKind::File || kind == TCopiedEntry::TKind::HeldBack) && IsPageName(name))
            ++pages_;
    }
    // Search returns names in this order, and the binary search in Find relies on it.
    for (auto& [key, items] : folders_)
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.Name < b.Name; });
}

std::vector<TSearchRec> TCopiedTree::Search(const std::string& pathPattern, int attrMask) const
{
    std::vector<TSearchRec> found;
    const auto folder = folders_.find(FolderKey(ParentOf(pathPattern)));
    if (folder == folders_.end())
        return found;
    const std::string pattern(LastNameOf(pathPattern));
    for (const auto& item : folder->second) {
        if (!WildcardMatches(pattern, item.Name))
            continue;
        const int attr = AttributesOf(entries_[item.Entry], item.Name);
        if (SearchFinds(pattern, attrMask, item.Name, attr))
            found.push_back({item.Name, attr});
    }
    return found;
}

std::size_t TCopiedTree::Find(const std::string& path) const
{
    const auto folder = folders_.find(FolderKey(ParentOf(path)));
    if (folder == folders_.end())
        return npos;
    const std::string name(LastNameOf(path));
    const auto& items = folder->second;
    // This gives the first name not less than the one sought, which may be a later name or the
    // end, hence the comparison below.
    const auto found = std::lower_bound(
        items.begin(), items.end(), name, [](const Item& item, const std::string& key) { return item.Name < key; });
    return found != items.end() && found->Name == name ? found->Entry : npos;
}

} // namespace quillory
