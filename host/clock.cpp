/*
 * Breaks the system clock's time down into a local calendar date.
 */
#include "host/clock.h"

#include <ctime>

namespace host {

CalendarDate today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900.
  return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

}  // namespace host
