// cubenets-print: the printable worksheets of the eleven cube nets; see
// options.h for the command line.
//
// With --class or --card it reads the records named instead: each file or
// line it cannot read is one line on stderr, and the rest is printed.
//
// Exit status: 0 when the PDF was written; 1 when it could not be written
// (no Japanese font, an unwritable file); 2 for a bad command line or a
// SOURCE_DATE_EPOCH that is no date. Every failure is one line on stderr and
// leaves no file behind.
//
// SOURCE_DATE_EPOCH, when set, gives the PDF's dates instead of the clock.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/version.h"
#include "platform/standard_streams.h"
#include "screen/visible_text.h"
#include "tools/print/japanese_font.h"
#include "tools/print/net_plan.h"
#include "tools/print/options.h"
#include "tools/print/pdf_date.h"
#include "tools/print/pdf_file.h"
#include "tools/print/record_documents.h"
#include "tools/print/worksheets.h"

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusFailed = 1;
constexpr int kStatusRefused = 2;

int fail(int status, const std::string& reason) {
  // The reason may quote the command line: nothing in it may hide or
  // reorder what the terminal shows.
  std::cerr << "cubenets-print: " << screen::visible_text(reason) << '\n';
  return status;
}

// The PDF's date from SOURCE_DATE_EPOCH: empty when it is not set, nullopt
// when it is no date.
std::optional<std::string> pdf_date() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr) return std::string();
  return print::iso_date_of_epoch(epoch);
}

}  // namespace

int main(int argc, char** argv) {
  platform::open_closed_standard_streams();
  // A file size limit then fails the write, which is reported, instead of
  // killing the program with its temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const print::ParsedOptions parsed = print::parse_options(args);
  if (!parsed.error.empty()) return fail(kStatusRefused, parsed.error);
  const print::Options& options = parsed.options;
  if (options.help) {
    std::cout << print::kUsage;
    return kStatusOk;
  }
  if (options.version) {
    std::cout << "cubenets-print " << app::kVersion << '\n';
    return kStatusOk;
  }

  const std::optional<std::string> date = pdf_date();
  if (!date)
    return fail(kStatusRefused,
                "SOURCE_DATE_EPOCH \"" +
                    std::string(std::getenv("SOURCE_DATE_EPOCH")) +
                    "\" is not a whole number of seconds since 1970");

  std::vector<print::NetPlan> nets;
  try {
    nets = print::requested_nets(print::plan_nets(), options.nets);
  } catch (const print::BadNetTable& e) {
    return fail(kStatusFailed, e.what());
  }

  std::string reason;
  const print::FontFace font = print::find_japanese_font(reason);
  if (!font) return fail(kStatusFailed, reason);
  const print::Typeface type{font.get(), options.languages};

  if (options.document != print::Document::Worksheets) {
    std::vector<std::string> problems;
    reason =
        print::write_record_documents(options, type, nets, *date, problems);
    // What could not be read is told, and the rest printed.
    for (const std::string& problem : problems)
      std::cerr << "cubenets-print: " << screen::visible_text(problem) << '\n';
    if (!reason.empty()) return fail(kStatusFailed, reason);
    return kStatusOk;
  }

  print::WorksheetRequest request{.paper = options.paper,
                                  .square_mm = 0,
                                  .nets = options.nets,
                                  .contents = options.contents,
                                  .languages = options.languages,
                                  .date = *date};
  if (request.contents != print::Contents::AnswersOnly) {
    const auto square = print::square_size_mm(nets, options, type, reason);
    if (!square) return fail(kStatusRefused, reason);
    request.square_mm = *square;
  }
  const std::vector<print::CutoutLayout> layouts =
      print::cutout_layouts(nets, request, type);
  if (layouts.empty() && request.contents != print::Contents::AnswersOnly)
    return fail(kStatusRefused, "the nets do not fit on the paper");

  reason = print::write_pdf(
      options.output, print::first_page_size(layouts, request),
      [&](cairo_surface_t* pdf) {
        print::draw_worksheets(pdf, type, nets, layouts, request);
      });
  if (!reason.empty()) return fail(kStatusFailed, reason);
  return kStatusOk;
}
