#pragma once

// The file names of a PAF 2 database, as its directory holds them.
namespace paf {

inline constexpr const char* kNameFile = "NAME2.DAT";
inline constexpr const char* kIndividualFile = "INDIV2.DAT";
inline constexpr const char* kMarriageFile = "MARR2.DAT";
inline constexpr const char* kDatabaseFiles[] = {kNameFile, kIndividualFile, kMarriageFile};

}  // namespace paf
