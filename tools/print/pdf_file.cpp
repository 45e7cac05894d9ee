// The PDF: cairo's stream into an output written whole or not at all.
#include "tools/print/pdf_file.h"

#include <cairo-pdf.h>

#include "platform/output_file/output_file.h"

namespace print {

namespace {

cairo_status_t write_to(void* closure, const unsigned char* data,
                        unsigned int length) {
  auto* output = static_cast<platform::OutputFile*>(closure);
  return output->write(data, length) ? CAIRO_STATUS_SUCCESS
                                     : CAIRO_STATUS_WRITE_ERROR;
}

std::string failure(const std::string& path, const std::string& reason) {
  return "cannot write " + path + ": " + reason;
}

}  // namespace

std::string write_pdf(const std::string& requested, PageSize first_page,
                      const std::function<void(cairo_surface_t*)>& draw_pages) {
  if (requested.empty() || requested.back() == '/')
    return "cannot write \"" + requested + "\": not a file name";
  // A device is refused: renaming over it would replace it.
  platform::OutputFile output(requested, platform::Devices::Refused);
  if (output.failure()) return failure(output.path(), *output.failure());

  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      write_to, &output, first_page.width_mm * kPointsPerMm,
      first_page.height_mm * kPointsPerMm);
  draw_pages(surface);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);

  // The output's own record comes first: cairo (1.16) forgets a write that
  // failed while it finished the document and reports success.
  if (output.failure()) return failure(output.path(), *output.failure());
  if (status != CAIRO_STATUS_SUCCESS)
    return failure(output.path(), cairo_status_to_string(status));
  if (auto reason = output.finish()) return failure(output.path(), *reason);
  return {};
}

}  // namespace print
