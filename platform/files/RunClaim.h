#pragma once

#include "platform/files/FileDescriptor.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace quillory {

/// Another conversion of this user's holds the folder, one above it or one
/// below it.
class EFolderClaimed : public std::runtime_error {
public:
    explicit EFolderClaimed(std::string holder);
    /// The destination of that conversion, as it named it.
    const std::string& Holder() const { return holder_; }

private:
    std::string holder_;
};

/// The private folder in which this user's conversions note their claims:
/// $XDG_RUNTIME_DIR/quillory when that is the user's own, /run/quillory for
/// root, or ~/.cache/quillory/runs; empty when no home folder is known.
std::string RunClaimsFolder();

/// A conversion's claim on its destination folder, held while the object
/// lives: no other claim of this user's is on the folder, on one above it or
/// on one below it, so that no two runs write into each other's trees. A
/// claim is a note in RunClaimsFolder() that its holder keeps locked, so
/// that nothing another user or a program that is no conversion does stands
/// in its way, and the claim of a killed run lapses with it.
class TRunClaim {
public:
    /// Claims @p folder, and creates it with the missing folders above it
    /// once nothing stands against the claim: a refused claim creates
    /// nothing. Where the claims cannot be kept (no folder for them, a file
    /// system that locks nothing), the folder is created and opened all the
    /// same, unclaimed. Throws EFolderClaimed when another conversion holds
    /// it, and std::system_error when it cannot be created or opened.
    explicit TRunClaim(const std::string& folder);
    ~TRunClaim();
    TRunClaim(const TRunClaim&) = delete;
    TRunClaim& operator=(const TRunClaim&) = delete;

    /// The claimed folder, open for reading.
    int Descriptor() const { return folder_.get(); }

    /// Why the folder is not claimed against other runs; empty when it is.
    const std::string& Unclaimed() const { return unclaimed_; }

private:
    void Claim(const std::string& folder);
    void Open(const std::string& folder);

    TFileDescriptor claims_;
    TFileDescriptor note_;
    std::string noteName_;
    TFileDescriptor folder_;
    std::string unclaimed_;
};

} // namespace quillory
