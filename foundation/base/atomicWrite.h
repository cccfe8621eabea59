#ifndef VANTREL_ATOMICWRITE_H
#define VANTREL_ATOMICWRITE_H

#include <functional>
#include <string>

// Replaces the file at path by the given bytes as a whole: the bytes go to a temporary file in the
// same folder, which is flushed to disk and renamed over the old file. Returns false, leaving the
// old file untouched and no temporary behind, when any step fails or the existing file may not be
// written. A symbolic link is written through to its target; an existing file keeps its permission
// bits.
bool writeFileAtomically(const std::string& path, const std::string& bytes);
// The same for a file that holds a secret: it is readable and writable by its owner only (mode
// 0600) whatever the old file allowed, and no other user can read it at any moment of the write.
bool writeOwnerOnlyFileAtomically(const std::string& path, const std::string& bytes);
// The same, calling beforeReplacing once the new bytes are on disk, just before they take the old
// file's place: false from it leaves the old file as it is.
bool writeFileAtomically(const std::string& path, const std::string& bytes,
                         const std::function<bool()>& beforeReplacing);

namespace atomicwrite {

// Whether a write to the file (links followed) fails as on a full disk (errno ENOSPC).
using WriteRefusal = bool (*)(const std::string& target);

// Makes the writes the refusal names fail (nullptr: none does). This is the seam through which
// tests fill the disk.
void setWriteRefusal(WriteRefusal refusal);

}  // namespace atomicwrite

#endif
