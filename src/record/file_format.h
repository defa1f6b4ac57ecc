#pragma once

#include <string_view>

namespace record {

// Whether a file that begins with `start` (its first kFileStart.size()
// bytes, or all of it when shorter) begins otherwise than kFileStart: an
// older version's header, or a file a spreadsheet saved back. New lines
// under another header would sit in the wrong columns. A missing, empty or
// unreadable file (a drop-box folder may let pupils write but not read)
// reads as empty and does not.
bool begins_with_other_header(std::string_view start);

// Why such a file is refused, in German: what to do instead.
inline constexpr std::string_view kOtherHeaderReason =
    "Sie hat nicht die Kopfzeile dieser Version (eine ältere Version oder ein "
    "Tabellenprogramm hat sie geschrieben). Bitte eine neue Datei nennen; diese "
    "bleibt, wie sie ist.";

}  // namespace record
