#pragma once

namespace quillory {

/// Why a conversion run ended before its end, or None.
enum class TRunStop {
    None, ///< copied and converted (single files may have failed to copy)
    EmptyFolder, ///< the source or the destination is an empty text
    SourceNotFolder, ///< the source names no folder
    SameFolder, ///< the destination is the source, however written
    DestHoldsSource, ///< the destination is a folder above the source
    DestNotCreated, ///< the destination could not be created
    DestInUse, ///< another run is writing into the destination
    DestFull, ///< the copy stopped: no room left in the destination
    CopyCancelled, ///< the copy was cancelled; nothing was converted
    WalkCancelled, ///< the conversion was cancelled between two pages
    PageFailed, ///< a page could not be read, converted or written
};

} // namespace quillory
