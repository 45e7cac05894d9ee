// The headless backend: scripted input, a fake clock, the page read back.
#include "platform/headless/headless_backend.h"

namespace screen {

void HeadlessBackend::service_events(const Page& page) {
  page_ = &page;
  ++service_count_;
  if (on_service) on_service(*this);
}

int HeadlessBackend::read_button() {
  ++button_reads_;
  if (on_button_read) on_button_read(*this);
  return button_ ? 1 : 0;
}

}  // namespace screen
