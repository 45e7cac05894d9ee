// Walking each table of figures/ once into its JSON form.
#include "tools/export_figures/figures_json.h"

#include <cmath>
#include <string>

#include "app/touch_targets.h"
#include "figures/answer_data.h"
#include "figures/edge_table.h"
#include "figures/markers.h"
#include "figures/net_figures.h"
#include "figures/pick_rules.h"
#include "figures/quit_button.h"
#include "figures/rating_target.h"
#include "figures/selection_grid.h"
#include "figures/texts.h"
#include "figures/thumbnail_table.h"
#include "figures/wrong_message.h"
#include "screen/font.h"
#include "screen/page.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace export_figures {
namespace {

using Json = nlohmann::ordered_json;

// Turns the constant tables of the program into one ordered JSON document. Small helpers give
// boxes, points, areas and possibly infinite bounds a common form; one builder per section walks
// its table and returns an array or object, and figures_json() joins the sections under their
// names. The builders share no state with one another, but several number their rows by position,
// so the order of a table is part of the output. Keys come out in the order they are written here,
// because the JSON type keeps insertion order.
Json box(int left, int top, int right, int bottom) {
  return {{"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}};
}

// Lets the thumbnail outlines and base fills, which are stored as page boxes, come out in the same
// form as boxes given by four separate numbers.
Json box(const figures::PageBox& b) {
  return box(b.left, b.top, b.right, b.bottom);
}

Json point(int x, int y) { return {{"x", x}, {"y", y}}; }

// An unbounded side (infinity) is null: JSON has no infinity.
Json bound(float value) {
  // Both infinities become null, so a reader must tell the direction from the key: null under
  // "left" means no limit to the left, null under "right" none to the right.
  if (std::isinf(value)) return nullptr;
  return value;
}

Json palette() {
  Json rows = Json::array();
  for (const screen::Rgb& rgb : screen::kPalette) {
    // Three plain numbers in braces make an array, so a colour is [r, g, b]. Its place in the
    // outer array is the palette index that the colour fields of the other sections refer to.
    rows.push_back({rgb.r, rgb.g, rgb.b});
  }
  return rows;
}

Json edges() {
  Json rows = Json::array();
  for (const figures::Edge& e : figures::kEdges) {
    // The end points are two-number arrays taken from dx and dy, not the x/y objects that point()
    // makes, so a reader has to handle both forms.
    rows.push_back({{"number", e.number},
                    {"from", {e.from.dx, e.from.dy}},
                    {"to", {e.to.dx, e.to.dy}},
                    {"hidden", e.hidden}});
  }
  return rows;
}

Json markers() {
  Json rows = Json::array();
  for (const figures::Marker& m : figures::kMarkers) {
    // The hit box is computed from the marker rather than read from the table. Its sides are
    // written directly because box() takes int parameters, which would cut off any fraction.
    const figures::HitBox hit = figures::hit_box_of(m);
    rows.push_back({{"edge", m.edge},
                    {"x", m.x},
                    {"y", m.y},
                    {"hit_box",
                     {{"left", hit.left},
                      {"top", hit.top},
                      {"right", hit.right},
                      {"bottom", hit.bottom}}}});
  }
  // Radius and colour are common to all markers, so they stand once beside the rows instead of in
  // each one.
  return {{"radius", figures::kMarkerRadius},
          {"colour", figures::kMarkerColour},
          {"rows", rows}};
}

Json ok_button() {
  const figures::Button& b = figures::kOkButton;
  return {{"box", box(b.box.left, b.box.top, b.box.right, b.box.bottom)},
          {"box_colour", b.box_colour},
          {"text",
           {{"x", b.text.x},
            {"y", b.text.y},
            {"h_factor", b.text.h_factor},
            {"v_factor", b.text.v_factor},
            {"colour", b.text.colour}}}};
}

Json quit_button() {
  const figures::QuitButton& q = figures::kQuitButton;
  return {{"box", box(q.left, q.top, q.right, q.bottom)},
          {"text", point(q.text_x, q.text_y)}};
}

// Kept apart from box() so that the sides keep their own number type instead of being converted to
// int.
Json area(const screen::ExactArea& a) {
  return {{"left", a.left},
          {"top", a.top},
          {"right", a.right},
          {"bottom", a.bottom}};
}

// Where a pointer lands in the browser (app/touch_targets.h): the markers'
// centres within reach, areas where it stays, areas that land on a centre.
Json pointer_snap() {
  // The targets come from the same function the app offers, so this section follows any change
  // made there. Its "small" list is exported as "centres", and the enum for which pointers snap is
  // reduced to a boolean.
  const screen::TouchTargets t = app::pointer_targets();
  Json centres = Json::array(), exact = Json::array(), enlarged = Json::array();
  for (const screen::SnapTarget& s : t.small)
    centres.push_back(point(s.x, s.y));
  for (const screen::ExactArea& a : t.exact) exact.push_back(area(a));
  for (const screen::EnlargedArea& a : t.enlarged)
    enlarged.push_back({{"bounds", area(a.bounds)},
                        {"centre", point(a.centre.x, a.centre.y)}});
  return {
      {"reach", t.reach},
      {"every_pointer", t.pointers == screen::TouchTargets::Pointers::Every},
      {"centres", centres},
      {"exact", exact},
      {"enlarged", enlarged},
      {"quit_hit_box", area(app::exact_area(figures::kQuitHitBox))},
      {"ok_hit_box",
       area(app::exact_area(figures::hit_box_of(figures::kOkButton)))}};
}

// These strings are part of the output format, so renaming an enumerator must not change them. The
// switch has no default, which lets a compiler warn about an enumerator added later; without its
// own case it would be exported as "unknown".
std::string name_of(figures::Where where) {
  switch (where) {
    case figures::Where::StrictlyInside:
      return "strictly_inside";
    case figures::Where::StrictlyOutside:
      return "strictly_outside";
  }
  return "unknown";
}

std::string name_of(figures::Effect effect) {
  switch (effect) {
    case figures::Effect::EndProgram:
      return "end_program";
    case figures::Effect::Ignore:
      return "ignore";
    case figures::Effect::Pick:
      return "pick";
  }
  return "unknown";
}

// Rows keep the order of the rule table. Sides go through bound(), so a rule open on one side has
// null there.
Json pick_rules() {
  Json rows = Json::array();
  for (const figures::PickRule& rule : figures::kPickRules) {
    Json row = {{"where", name_of(rule.where)},
                {"bounds",
                 {{"left", bound(rule.bounds.left)},
                  {"top", bound(rule.bounds.top)},
                  {"right", bound(rule.bounds.right)},
                  {"bottom", bound(rule.bounds.bottom)}}},
                {"effect", name_of(rule.effect)}};
    // Only a pick carries a net. For the other effects the key is absent, not null, so readers
    // must look at "effect" before asking for "net".
    if (rule.effect == figures::Effect::Pick) row["net"] = rule.net;
    rows.push_back(row);
  }
  return rows;
}

Json selection_grid() {
  const figures::GridLines& g = figures::kSelectionGrid;
  Json labels = Json::array();
  int net = 0;
  for (const figures::CellLabel& l : figures::kCellLabels) {
    // The net number is the label's position: the counter starts at 0 and is raised before use, so
    // the first label gets net 1. Reordering the table would renumber the nets. The casts to int
    // drop any fraction of the position.
    labels.push_back(
        {{"net", ++net},
         {"text", std::string(l.text)},
         {"at", point(static_cast<int>(l.x), static_cast<int>(l.y))}});
  }
  return {{"box", box(g.left, g.top, g.right, g.bottom)},
          {"column_step", g.column_step},
          {"row_step", g.row_step},
          {"colour", g.colour},
          {"cell_labels", labels},
          {"prompt_colour", figures::kPromptColour}};
}

Json thumbnails() {
  Json rows = Json::array();
  int net = 0;
  for (const figures::Thumbnail& t : figures::kThumbnails) {
    Json outlines = Json::array();
    for (const figures::PageBox& b : t.outlines) outlines.push_back(box(b));
    // Numbered by position like the cell labels, so the thumbnail table must list the nets in the
    // same order for the numbers to agree between sections.
    rows.push_back({{"net", ++net},
                    {"origin", point(t.origin.x, t.origin.y)},
                    {"outlines", outlines},
                    {"base_fill", box(t.base_fill)}});
  }
  return {{"square", figures::kThumbnailSquare},
          {"outline_colour", figures::kThumbnailOutlineColour},
          {"base_colour", figures::kThumbnailBaseColour},
          {"rows", rows}};
}

Json net_labels() {
  Json rows = Json::array();
  int net = 0;
  for (const figures::NetFigure& f : figures::kNetFigures) {
    rows.push_back({{"net", ++net},
                    {"text", std::string(f.label)},
                    {"at", point(f.at.x, f.at.y)}});
  }
  return rows;
}

Json rating_target() {
  Json rings = Json::array();
  for (const figures::Ring& r : figures::kRings) {
    rings.push_back({{"ring", r.ring},
                     {"outer", r.outer},
                     {"inner", r.inner},
                     {"paint", point(r.paint.x, r.paint.y)}});
  }
  Json bands = Json::array();
  for (const figures::TimeBand& b : figures::kTimeBands) {
    // The start of a band goes through bound(), so an infinite one is written as null instead of a
    // number.
    bands.push_back({{"from_seconds", bound(b.from_seconds)},
                     {"first_ring", b.first_ring}});
  }
  return {{"centre", point(figures::kTargetCentre.x, figures::kTargetCentre.y)},
          {"colour", figures::kTargetColour},
          {"rings", rings},
          {"time_bands", bands}};
}

// The wrong-answer message in its usual text (not the kana), and the box its
// glyphs cover.
Json wrong_message() {
  const figures::WrongMessage& m = figures::kWrongMessage;
  // The width is measured from the standard text and then scaled, so the box follows changes to
  // the wording, the font or the factor.
  const int width =
      screen::symbol_width(figures::texts::kWrong.standard) * m.factor;
  const int height = screen::font::kGlyphHeight * m.factor;
  // The corners belong to the box, hence the minus one: with x 10 and a scaled width of 200, the
  // glyphs cover columns 10 to 209.
  return {{"at", point(m.x, m.y)},
          {"colour", m.colour},
          {"box", box(m.x, m.y, m.x + width - 1, m.y + height - 1)}};
}

// The answer data as the program reads it: four patterns per net, in order.
Json answers() {
  // One reader serves all nets because it hands out patterns in sequence. Creating it inside the
  // loop would start again for every net.
  figures::AnswerReader reader;
  Json rows = Json::array();
  for (std::size_t net = 1; net <= figures::kAnswerData.size(); ++net) {
    Json patterns = Json::array();
    // Exactly four calls per net keep the numbering in step: net 1 takes calls 1 to 4, net 3 takes
    // calls 9 to 12. One call more or less would shift the patterns of all later nets.
    for (int j = 1; j <= 4; ++j) patterns.push_back(std::string(reader.next()));
    rows.push_back({{"net", net}, {"patterns", patterns}});
  }
  return rows;
}

}  // namespace

nlohmann::ordered_json figures_json() {
  // Each inner pair starts with a string, which makes the library read the outer braces as an
  // object. An entry without a string key would turn the whole document into an array.
  return {{"page",
           {{"width", screen::kPageWidth}, {"height", screen::kPageHeight}}},
          {"palette", palette()},
          {"edges", edges()},
          {"markers", markers()},
          {"ok_button", ok_button()},
          {"quit_button", quit_button()},
          {"pick_rules", pick_rules()},
          {"selection_grid", selection_grid()},
          {"thumbnails", thumbnails()},
          {"net_labels", net_labels()},
          {"rating_target", rating_target()},
          {"wrong_message", wrong_message()},
          {"answers", answers()},
          {"pointer_snap", pointer_snap()}};
}

}  // namespace export_figures
