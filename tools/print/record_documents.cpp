// Reading the records handed in and writing the table or the cards from
// them, each file whole or not at all.
#include "tools/print/record_documents.h"

#include <algorithm>

#include "game/record/class_table.h"
#include "game/record/record_reader.h"
#include "platform/output_file/output_file.h"
#include "tools/print/card_sheet.h"
#include "tools/print/class_sheet.h"
#include "tools/print/pdf_file.h"

namespace print {

std::string write_record_documents(const Options& options, const Typeface& type,
                                   const std::vector<NetPlan>& nets,
                                   const std::string& date,
                                   std::vector<std::string>& problems) {
  std::vector<record::Record> records;
  for (const std::string& path : options.records) {
    records.push_back(record::read_record_file(path));
    const auto& found = records.back().problems;
    problems.insert(problems.end(), found.begin(), found.end());
  }
  if (std::all_of(records.begin(), records.end(),
                  [](const record::Record& r) { return r.skipped; }))
    return "none of the files is a class record; nothing written";
  const record::ClassTable table = record::class_table(records);

  if (options.document == Document::Cards)
    return write_pdf(options.output, kCardPage, [&](cairo_surface_t* pdf) {
      draw_cards(pdf, type, nets, table, date);
    });

  // The CSV is written beside the PDF but put in place only once the PDF
  // is: a PDF that cannot be written leaves neither.
  const std::string csv_path = csv_beside(options.output);
  if (csv_path == options.output)
    return "the CSV would replace the PDF " + options.output;
  platform::OutputFile csv(csv_path, platform::Devices::Refused);
  const std::string text = record::class_table_csv(table);
  if (!csv.failure()) csv.write(text.data(), text.size());
  if (csv.failure())
    return "cannot write " + csv.path() + ": " + *csv.failure();
  if (std::string reason = write_pdf(options.output, class_page(options.paper),
                                     [&](cairo_surface_t* pdf) {
                                       draw_class_table(pdf, type, nets, table,
                                                        options.paper, date);
                                     });
      !reason.empty())
    return reason;
  if (auto reason = csv.finish())
    return "cannot write " + csv.path() + ": " + *reason;
  return {};
}

}  // namespace print
