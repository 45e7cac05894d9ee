// The filled opening of every net, frame by frame on a page: the closed cube
// shows its lit top over the rest, in shades that follow the light; no
// square of the net shows until its face has landed; and the last frame is
// the page as it was.
#include "game/cube_opening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <memory>
#include <string>

#include "figures/answer_data.h"
#include "figures/cube_faces.h"
#include "figures/net_figures.h"
#include "game/folding/net_on_cube.h"
#include "game/opening_frame.h"
#include "screen/page.h"
#include "screen/primitives.h"
#include "tests/support/page_compare.h"
#include "tests/support/puzzle_flow.h"

namespace {

constexpr int kTop = 50;
constexpr int kOutline = 9;
// Painted inside every square of the page under the opening, and nowhere
// else: a colour the opening never draws.
constexpr int kSquareMark = 14;

struct Opening {
  folding::NetOnCube net;
  std::unique_ptr<game::CubeOpening> opening;
};

Opening open(int net, const std::string& pattern) {
  Opening o{folding::fold_net(net), nullptr};
  const auto squares = folding::squares_of_faces(
      o.net, std::bitset<12>(std::string(pattern.rbegin(), pattern.rend())));
  EXPECT_TRUE(squares.has_value()) << pattern;
  if (!squares) return o;
  o.opening = std::make_unique<game::CubeOpening>(
      o.net, *squares, figures::kNetOrigin, figures::kNetSquare, kTop);
  return o;
}

// A page like the net's: each square's box outlined, its inside marked,
// something beside the net.
std::unique_ptr<screen::Page> net_page(const game::CubeOpening& opening) {
  auto page = std::make_unique<screen::Page>();
  screen::draw_line(*page, 10, 300, 150, 400, 13, screen::LineMode::FilledBox,
                    13);
  for (int s = 0; s < 6; ++s) {
    const figures::PageBox b = opening.square_box(s);
    screen::draw_line(*page, b.left, b.top, b.right, b.bottom, kOutline,
                      screen::LineMode::Box, 0);
    screen::draw_line(*page, b.left + 1, b.top + 1, b.right - 1, b.bottom - 1,
                      kSquareMark, screen::LineMode::FilledBox, kSquareMark);
  }
  return page;
}

const game::OpeningFace& face_named(const std::vector<game::OpeningFace>& faces,
                                    std::string_view name) {
  for (const game::OpeningFace& f : faces)
    if (figures::kCubeFaces[f.face].name == name) return f;
  ADD_FAILURE() << "no face " << name;
  return faces.front();
}

// Points well inside a convex polygon: its middle, and halfway from the
// middle to each corner.
std::vector<screen::PolygonPoint> inside(
    const std::vector<screen::PolygonPoint>& polygon) {
  screen::PolygonPoint middle{0, 0};
  for (const auto& p : polygon) {
    middle.x += p.x / static_cast<float>(polygon.size());
    middle.y += p.y / static_cast<float>(polygon.size());
  }
  std::vector<screen::PolygonPoint> points = {middle};
  for (const auto& p : polygon)
    points.push_back({(middle.x + p.x) / 2, (middle.y + p.y) / 2});
  return points;
}

int shade_colour(game::Shade shade) {
  return game::kShadeColours[static_cast<int>(shade)];
}

std::vector<std::string> accepted_answers(int net) {
  std::vector<std::string> answers;
  const std::string row(figures::kAnswerData[net - 1]);
  for (std::size_t start = 0; start <= row.size();) {
    const std::size_t comma = std::min(row.find(',', start), row.size());
    answers.push_back(row.substr(start, comma - start));
    start = comma + 1;
  }
  return answers;
}

class OpeningEveryNet : public testing::TestWithParam<int> {};

// Closed, the cube stands on its base square as the cube figure stands: the
// top faces the light, the left side half, the front is in shadow; the top
// is nearest the eye and hides what lies behind it.
TEST_P(OpeningEveryNet, TheClosedCubeShowsItsLitTopOverTheRest) {
  const Opening o = open(GetParam(), testing_support::first_answer(GetParam()));
  ASSERT_TRUE(o.opening);
  const std::vector<game::OpeningFace> faces = o.opening->frame(0);
  EXPECT_EQ(face_named(faces, "top").shade, game::Shade::Lit);
  EXPECT_EQ(face_named(faces, "left").shade, game::Shade::HalfLit);
  EXPECT_EQ(face_named(faces, "front").shade, game::Shade::Shadow);
  for (const game::OpeningFace& f : faces)
    EXPECT_EQ(f.landed, figures::kCubeFaces[f.face].name == "bottom");

  auto page = net_page(*o.opening);
  const game::OpeningPages pages =
      game::keep_opening_pages(*page, *o.opening, kTop);
  game::draw_opening_frame(*page, pages, faces, kOutline);
  for (const screen::PolygonPoint& p : inside(face_named(faces, "top").polygon))
    EXPECT_EQ(page->at(static_cast<int>(p.x), static_cast<int>(p.y)),
              shade_colour(game::Shade::Lit))
        << "(" << p.x << ", " << p.y << ")";
  for (const char* side : {"left", "front"})
    EXPECT_EQ(
        page->at(
            static_cast<int>(inside(face_named(faces, side).polygon)[0].x),
            static_cast<int>(inside(face_named(faces, side).polygon)[0].y)),
        shade_colour(face_named(faces, side).shade))
        << side;
}

// Frame by frame, for every accepted cut of every net: a square of the net
// shows only once its face has landed, nothing above the area changes, the
// page beside the net stays, and the last frame is the page as it was.
TEST_P(OpeningEveryNet, SquaresShowOnlyOnceLandedAndTheLastFrameIsThePage) {
  for (const std::string& pattern : accepted_answers(GetParam())) {
    SCOPED_TRACE("cuts " + pattern);
    const Opening o = open(GetParam(), pattern);
    ASSERT_TRUE(o.opening);
    auto page = net_page(*o.opening);
    const screen::Page before = *page;
    const game::OpeningPages pages =
        game::keep_opening_pages(*page, *o.opening, kTop);
    EXPECT_TRUE(testing_support::pages_match(before, *page));
    int landed_before = 0;
    for (int frame = 0; frame < o.opening->frames(); ++frame) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      const std::vector<game::OpeningFace> faces = o.opening->frame(frame);
      game::draw_opening_frame(*page, pages, faces, kOutline);
      std::vector<figures::PageBox> landed;
      for (const game::OpeningFace& f : faces)
        if (f.landed) landed.push_back(o.opening->square_box(f.square));
      EXPECT_GE(static_cast<int>(landed.size()), landed_before);
      landed_before = static_cast<int>(landed.size());
      for (int y = 0; y < screen::kPageHeight; ++y)
        for (int x = 0; x < screen::kPageWidth; ++x) {
          if (page->at(x, y) != kSquareMark) continue;
          bool in_landed = false;
          for (const figures::PageBox& b : landed)
            in_landed = in_landed || (x > b.left && x < b.right && y > b.top &&
                                      y < b.bottom);
          ASSERT_TRUE(in_landed) << "(" << x << ", " << y << ")";
        }
      ASSERT_EQ(page->at(20, 310), 13);
    }
    EXPECT_EQ(landed_before, 6);
    EXPECT_TRUE(testing_support::pages_match(before, *page));
  }
}

// How far along the ray from the eye through page point (x, y) the plane of
// a face lies: 1 on the page, less nearer the eye.
double along_ray(const game::OpeningFace& f, double x, double y) {
  const game::SpacePoint e = game::CubeOpening::kEye;
  const auto& c = f.corners;
  const double ux = c[1].x - c[0].x, uy = c[1].y - c[0].y, uz = c[1].z - c[0].z;
  const double vx = c[3].x - c[0].x, vy = c[3].y - c[0].y, vz = c[3].z - c[0].z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz,
               nz = ux * vy - uy * vx;
  const double to_face =
      nx * (c[0].x - e.x) + ny * (c[0].y - e.y) + nz * (c[0].z - e.z);
  const double ray = nx * (x - e.x) + ny * (y - e.y) + nz * (0 - e.z);
  return to_face / ray;
}

// Whether a page point lies inside a convex polygon at least `margin`
// pixels from each of its sides (a negative margin: or outside it by at
// most that much).
bool well_inside(const std::vector<screen::PolygonPoint>& polygon, double x,
                 double y, double margin) {
  if (polygon.size() < 3) return false;
  double area = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  if (std::abs(area) < 1e-9) return false;
  const double hand = area > 0 ? 1 : -1;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length < 1e-9) continue;
    const double inward = hand * (dx * (y - a.y) - dy * (x - a.x)) / length;
    if (inward < margin) return false;
  }
  return true;
}

// In every frame of every net's opening, each point shows the moving face
// nearest the eye along its ray: cast from the eye through points of the
// page, against the faces' planes in space.
void points_show_the_nearest_face(int net, const std::string& pattern);

TEST_P(OpeningEveryNet, EachPointShowsTheNearestFace) {
  for (const std::string& pattern : accepted_answers(GetParam())) {
    SCOPED_TRACE("cuts " + pattern);
    points_show_the_nearest_face(GetParam(), pattern);
  }
}

void points_show_the_nearest_face(int net, const std::string& pattern) {
  const Opening o = open(net, pattern);
  ASSERT_TRUE(o.opening);
  auto page = net_page(*o.opening);
  const game::OpeningPages pages =
      game::keep_opening_pages(*page, *o.opening, kTop);
  int checked = 0;
  for (int frame = 0; frame < o.opening->frames(); ++frame) {
    const std::vector<game::OpeningFace> faces = o.opening->frame(frame);
    game::draw_opening_frame(*page, pages, faces, kOutline);
    for (int y = kTop + 2; y < screen::kPageHeight; y += 3)
      for (int x = 0; x < screen::kPageWidth; x += 3) {
        const game::OpeningFace* nearest = nullptr;
        double nearest_t = 0;
        bool doubtful = false;
        for (const game::OpeningFace& f : faces) {
          if (f.landed) continue;
          if (!well_inside(f.polygon, x, y, 2.0)) {
            // Near a side the pixels belong to either face.
            doubtful = doubtful || well_inside(f.polygon, x, y, -2.0);
            continue;
          }
          const double t = along_ray(f, x, y);
          if (!nearest || t < nearest_t) {
            nearest = &f;
            nearest_t = t;
          }
        }
        if (!nearest || doubtful) continue;
        ++checked;
        std::string seen_there;
        for (const game::OpeningFace& f : faces)
          if (!f.landed && well_inside(f.polygon, x, y, 2.0))
            seen_there += " " + std::string(figures::kCubeFaces[f.face].name) +
                          " at " + std::to_string(along_ray(f, x, y)) +
                          " in colour " + std::to_string(shade_colour(f.shade));
        ASSERT_EQ(page->at(x, y), shade_colour(nearest->shade))
            << "frame " << frame << " (" << x << ", " << y
            << "):" << seen_there;
      }
  }
  EXPECT_GT(checked, 1000);
}

INSTANTIATE_TEST_SUITE_P(CubeOpening, OpeningEveryNet, testing::Range(1, 12),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Net" + std::to_string(info.param);
                         });

}  // namespace
