#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "host/status.h"

namespace gedcom {

// Whether the path names a GEDZIP file (".gdz", in any case): a zip archive
// that holds the GEDCOM file as "gedcom.ged" beside the media it points to.
bool isGedzipPath(std::string_view path);

// The bytes of "gedcom.ged" in the archive `zip` (stored or deflated), found
// by the archive's central directory. Corrupt for what is not such an
// archive, for an entry whose check sum does not match, and for one that
// would unpack to more than `limit` bytes.
host::Status gedcomOfGedzip(std::string_view zip, std::string& gedcom,
                            std::size_t limit = std::size_t{1} << 30);

// The GEDCOM text of the GEDZIP file at `path`: the archive read whole, up to
// the largest this program unpacks (1 GB), and its gedcom.ged unpacked. A
// failure's message starts with the path.
host::Status readGedzipFile(host::FileSystem& files, const std::string& path, std::string& gedcom);

}  // namespace gedcom
