// cubenets-print [--paper a4|letter] [--square-mm N] [OUTPUT.pdf]: the
// printable worksheets of the eleven cube nets.
//
// Exit status: 0 when the PDF was written; 1 when it could not be written
// (no Japanese font, an unwritable file); 2 for a bad command line. Every
// failure is one line on stderr and leaves no file behind.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/version.h"
#include "platform/standard_streams.h"
#include "tools/print/japanese_font.h"
#include "tools/print/net_plan.h"
#include "tools/print/options.h"
#include "tools/print/pdf_file.h"
#include "tools/print/worksheets.h"

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusFailed = 1;
constexpr int kStatusRefused = 2;

int fail(int status, const std::string& reason) {
  std::cerr << "cubenets-print: " << reason << '\n';
  return status;
}

std::string mm_text(double mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", mm);
  return text;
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

  std::vector<print::NetPlan> nets;
  try {
    nets = print::plan_nets();
  } catch (const print::BadNetTable& e) {
    return fail(kStatusFailed, e.what());
  }

  const print::WorksheetRequest request{options.paper, options.square_mm};
  const std::vector<print::CutoutLayout> layouts =
      print::cutout_layouts(nets, request);
  if (layouts.empty()) {
    const double largest = print::largest_square_mm(nets, options.paper);
    return fail(kStatusRefused,
                "squares of " + mm_text(options.square_mm) +
                    " mm do not fit on " + std::string(options.paper.label) +
                    " paper; at most " +
                    mm_text(static_cast<int>(largest * 10) / 10.0) + " mm fit");
  }

  std::string reason;
  const print::FontFace font = print::find_japanese_font(reason);
  if (!font) return fail(kStatusFailed, reason);

  reason = print::write_pdf(options.output, print::first_page_size(layouts),
                            [&](cairo_surface_t* pdf) {
                              print::draw_worksheets(pdf, font.get(), nets,
                                                     layouts, request);
                            });
  if (!reason.empty()) return fail(kStatusFailed, reason);
  return kStatusOk;
}
