// The class record's file format: one CSV line (RFC 4180, UTF-8 after a
// byte-order mark) per event, under a header row. The columns, the event
// kinds and the verdict codes are written for spreadsheets to count: they
// never change with the program's language, and a new meaning gets a new
// format name rather than a new reading of an old one.
#pragma once

#include <array>
#include <string_view>

namespace record {

// The first cell of the header row and of every event line; a file whose
// header or lines carry another name is of another format.
inline constexpr std::string_view kFormat = "cubenets-record-1";

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The columns in their order.
//   format   kFormat
//   time     local time of the event, YYYY-MM-DDTHH:MM:SS and the offset
//            (+09:00, or Z)
//   event    one of kEvents
//   name     the name or seat number the teacher gave, or empty
//   net      the net of the puzzle, 1 to 11 (empty for start and end)
//   cuts     the edges cut when OK was pressed, their numbers 1 to 12
//            rising, separated by spaces (empty for start and end)
//   verdict  one of kVerdicts (empty for start and end)
//   seconds  whole seconds since the puzzle began (empty for start and end)
inline constexpr std::array<std::string_view, 8> kColumns = {
    "format", "time", "event", "name", "net", "cuts", "verdict", "seconds"};

// A sitting opens with "start" and closes with "end"; each press of OK adds
// one "answer".
inline constexpr std::string_view kEventStart = "start";
inline constexpr std::string_view kEventAnswer = "answer";
inline constexpr std::string_view kEventEnd = "end";
inline constexpr std::array<std::string_view, 3> kEvents = {
    kEventStart, kEventAnswer, kEventEnd};

// What an answer did, whether or not the learning aids show it.
inline constexpr std::string_view kVerdictRight = "right";
inline constexpr std::string_view kVerdictLoop = "loop";  // still closed
inline constexpr std::string_view kVerdictPieces = "pieces";
inline constexpr std::string_view kVerdictOtherNet = "other-net";
inline constexpr std::string_view kVerdictTurnedOver = "turned-over";
inline constexpr std::string_view kVerdictBaseElsewhere = "base-elsewhere";
inline constexpr std::array<std::string_view, 6> kVerdicts = {
    kVerdictRight,    kVerdictLoop,       kVerdictPieces,
    kVerdictOtherNet, kVerdictTurnedOver, kVerdictBaseElsewhere};

}  // namespace record
