// The documents made from the children's records: the class table (PDF and
// CSV) and the cards.
#pragma once

#include <string>
#include <vector>

#include "tools/print/net_plan.h"
#include "tools/print/options.h"
#include "tools/print/sheet_text.h"

namespace print {

// Reads `options.records` and writes the document asked for. Every record
// or line that could not be read adds one line to `problems`. Returns an
// empty string on success, else one line saying why nothing was written.
std::string write_record_documents(const Options& options, const Typeface& type,
                                   const std::vector<NetPlan>& nets,
                                   const std::string& date,
                                   std::vector<std::string>& problems);

}  // namespace print
