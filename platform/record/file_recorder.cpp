// The class record's events as lines of a file, with their times.
#include "platform/record/file_recorder.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "game/record/record_format.h"
#include "game/record/record_line.h"
#include "platform/record/record_place.h"

namespace platform {

namespace {

std::string_view kind_name(screen::RecordedEvent::Kind kind) {
  switch (kind) {
    case screen::RecordedEvent::Kind::Start:
      return record::kEventStart;
    case screen::RecordedEvent::Kind::Answer:
      return record::kEventAnswer;
    case screen::RecordedEvent::Kind::End:
      return record::kEventEnd;
  }
  return record::kEventEnd;
}

// 2000-01-01T00:00:00Z as seconds since 1970.
constexpr std::time_t kScriptEpoch = 946684800;

}  // namespace

FileRecorder::FileRecorder(std::unique_ptr<record::RecordFile> file,
                           std::string name, Stamp stamp, std::string program)
    : file_(std::move(file)),
      name_(std::move(name)),
      stamp_(std::move(stamp)),
      program_(std::move(program)) {}

void FileRecorder::record(const screen::RecordedEvent& event) {
  if (!file_) return;
  const std::string time = stamp_(event.at);
  const bool answer = event.kind == screen::RecordedEvent::Kind::Answer;
  const std::string line = record::event_line(
      {.time = time,
       .event = kind_name(event.kind),
       .name = name_,
       .net = answer ? event.net : 0,
       .cuts = answer ? event.cuts : std::string_view(),
       .verdict = answer ? event.verdict : std::string_view(),
       .seconds = answer ? event.seconds : -1});
  std::string why;
  if (!file_->append(line, why)) {
    std::fprintf(stderr, "%s: %s; no more is recorded\n", program_.c_str(),
                 why.c_str());
    file_.reset();
  }
}

std::string local_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
  std::tm copy = local;
  const long offset = static_cast<long>(_mkgmtime(&copy) - now);
#else
  localtime_r(&now, &local);
  const long offset = local.tm_gmtoff;
#endif
  return record::time_text(local, offset);
}

std::string script_time(std::chrono::nanoseconds at) {
  const std::time_t moment =
      kScriptEpoch +
      static_cast<std::time_t>(
          std::chrono::duration_cast<std::chrono::seconds>(at).count());
  std::tm utc{};
#ifdef _WIN32
  gmtime_s(&utc, &moment);
#else
  gmtime_r(&moment, &utc);
#endif
  return record::time_text(utc, 0);
}

std::unique_ptr<record::RecordFile> open_record(const std::string& path,
                                                std::string& why) {
  if (!make_record_folder(path, why)) return nullptr;
  return record::RecordFile::open(path, why);
}

}  // namespace platform
