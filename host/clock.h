#pragma once

namespace host {

struct CalendarDate {
  int month = 1;
  int day = 1;
  int year = 1980;
};

// Today's date in the local time zone.
CalendarDate today();

}  // namespace host
