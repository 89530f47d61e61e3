#pragma once

#include <string>

#include "gedcom/character_set.h"
#include "gedcom/line_count.h"
#include "gedcom/record_reader.h"

namespace gedcom {

// Everything the import had to cut, fold, drop or decide.
struct ImportCounts {
  std::string gedcomVersion;             // HEAD.GEDC.VERS as written, "" without one
  CharacterSet characterSet = CharacterSet::Utf8;
  bool characterSetGuessed = false;      // no byte order mark or CHAR line named it
  ReaderCounts lines;                    // lines left out as not sound
  long people = 0;                       // INDI records imported
  long families = 0;                     // FAM records imported as marriages
  bool rinsFromTags = false;             // RINs from the individuals' RIN tags
  bool marriageNumbersFromTags = false;  // marriage numbers from the families' RIN tags
  long deletedGaps = 0;                  // RINs no record had: deleted records
  long emptyMarriageGaps = 0;            // marriage numbers no family had
  // Characters, in the texts imported.
  long unreadableCharacters = 0;      // not valid in the file's set: '?'
  long foldedCharacters = 0;          // written without their accent
  long transliteratedCharacters = 0;  // written in the code page's letters by sound or look
  long replacedCharacters = 0;        // nothing near them in code page 437: '?'
  long nulCharacters = 0;             // NUL bytes in a text, left out
  long underscoreJoins = 0;           // name texts whose underscores became blanks
  // Texts.
  long joinedGivenNames = 0;    // names with a fourth or later given name
  long cutPlaces = 0;           // places with more than four levels
  long droppedPlaceLevels = 0;  // the smaller levels those lost
  long cutIdNumbers = 0;        // REFN longer than 10
  // What PAF 2 has no place for.
  LineCount laterNames;        // NAME lines after a person's first
  LineCount otherEvents;       // dated or placed events and facts other than the four kept and RESI
  LineCount familyEvents;      // dated or placed events of a family (marriage, divorce)
  LineCount residences;        // RESI lines of a person or family, dated or not
  LineCount notes;             // NOTE and SNOTE records and lines
  LineCount identifiers;       // UID and EXID lines of people and families
  LineCount translations;      // TRAN lines of people and families
  LineCount sources;           // SOUR records and citations
  LineCount emptyFamilies;     // families with no husband, wife or child
  LineCount duplicateRecords;  // a record whose id an earlier record has, with its lines
  // Dates.
  long rangeDates = 0;
  long dualYearDates = 0;
  long impossibleDays = 0;  // a day the month does not have: the month and year kept
  long phraseDates = 0;        // INT: the phrase dropped
  long trailingTextDates = 0;  // free text: its first date, the words after it dropped
  long julianDates = 0;        // Julian dates kept as written
  long yearOnlyDates = 0;      // phrases, unknown calendars, unknown forms: the year
  long beforeChristDates = 0;  // dates before the year 1, dropped
  long droppedDates = 0;
  // Links.
  LineCount missingTargets;       // a pointer to no record
  LineCount extraParentFamilies;  // child-family links beyond the one kept
  LineCount cycleLinks;           // child links that would make someone his own ancestor
  LineCount extraSpouses;         // a second HUSB or WIFE in a family
  LineCount strayFamilyLinks;     // FAMS to a family that does not name the person as a spouse
  LineCount contraryRoles;  // HUSB or WIFE in the role the person's sex or other family contradicts
  long sexFromRole = 0;     // sex set from HUSB or WIFE so the marriage chains can be read
  // Reading.
  LineCount cutLines;  // lines beyond what one record or one line is read for, dropped
  friend bool operator==(const ImportCounts&, const ImportCounts&) = default;
};

}  // namespace gedcom
