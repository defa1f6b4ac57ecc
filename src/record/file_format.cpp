/*
 * Tells whether a file's first bytes differ from this version's header.
 */
#include "record/file_format.h"

#include "record/csv_line.h"

namespace record {

bool begins_with_other_header(std::string_view start) {
  return !start.empty() && start != kFileStart;
}

}  // namespace record
