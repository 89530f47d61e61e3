#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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

}  // namespace gedcom
