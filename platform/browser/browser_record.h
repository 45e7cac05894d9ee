// The class record in the browser (?record=1): each event's row goes to the
// page's IndexedDB through browser_record.js, which also offers the end
// screen's download of the rows as a CSV file and its link to the card.
#pragma once

#include <string>

#include "screen/recorder.h"

namespace screen {

class BrowserRecorder : public Recorder {
 public:
  // Opens the page's record and shows the end screen's record buttons.
  explicit BrowserRecorder(std::string name);

  void record(const RecordedEvent& event) override;

 private:
  std::string name_;
};

}  // namespace screen
