/*
 * Table-driven tests of DecideEdgeDockingMove, which takes the cursor, the window rectangle and
 * the primary screen width and returns either nothing or one new left or one new top for the
 * window. Each DockCase is fed through GetParam to a single TEST_P that compares the whole
 * DockMove, so an extra or missing coordinate fails the case. Together the suites pin down these
 * rules. A window at or past the left, right or top edge hides with two pixels left on screen once
 * the cursor is outside it. A hidden window comes back flush when the cursor is on its rectangle,
 * with both ends counted. Left and right take priority over top. The bottom edge never docks.
 */
#include "app/docking_geometry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

// Found by GoogleTest beside DockMove, for readable failures.
static void PrintTo(const DockMove& move, std::ostream* out) {
  *out << "{left " << (move.left ? std::to_string(*move.left) : "-") << ", top "
       << (move.top ? std::to_string(*move.top) : "-") << "}";
}

namespace {

// The main window's layout size on a 1280-pixel primary screen.
constexpr int32_t kScreenWidth = 1280;
// Both sizes feed every derived position below, so a layout change means changing only these two
// values.
constexpr int32_t kWidth = 373;
constexpr int32_t kHeight = 498;
constexpr int32_t kHiddenLeft = 2 - kWidth;             // -371: columns 0 and 1 stay on screen
constexpr int32_t kHiddenRight = kScreenWidth - 2;      // 1278: columns 1278 and 1279 stay
constexpr int32_t kFlushRight = kScreenWidth - kWidth;  // 907: right edge exactly at the screen's
constexpr int32_t kHiddenTop = 2 - kHeight;             // -496: rows 0 and 1 stay on screen
// The row 900 is below every window that the cases pair with this cursor, so it always counts as
// the cursor having left the window.
constexpr DockCursor kFarAway{640, 900};

// The rectangle is left, top, width and height, not right and bottom.
DockWindowRect WindowAt(int32_t left, int32_t top) { return {left, top, kWidth, kHeight}; }

// Only the left is set. Because the expected move must match both optionals, Left(0) is not the
// same as a move that also sets the top.
DockMove Left(int32_t left) { return {.left = left, .top = std::nullopt}; }

// Only the top is set. The left stays empty, so the window keeps its column.
DockMove Top(int32_t top) { return {.left = std::nullopt, .top = top}; }

// Both optionals are empty, meaning the window stays where it is.
constexpr DockMove kStay{};

// One row of the tables below. The brace order in each case is name, cursor, window and expected
// move, with an optional screen width at the end.
struct DockCase {
  // Becomes the test's name through CaseName, so it has to be unique within its suite and made
  // only of letters and digits.
  std::string name;
  DockCursor cursor;
  DockWindowRect window;
  DockMove expected;
  // Only the OtherScreenWidth cases override the default, passing 1920.
  int32_t screenWidth = kScreenWidth;
};

// An empty fixture, needed only so that TEST_P can receive DockCase parameters.
class DecideEdgeDockingMoveTest : public testing::TestWithParam<DockCase> {};

TEST_P(DecideEdgeDockingMoveTest, GivesTheOneMoveOfTheRules) {
  const DockCase& c = GetParam();
  // Needs operator== on DockMove. PrintTo above makes a mismatch print as "{left ..., top ...}".
  EXPECT_EQ(DecideEdgeDockingMove(c.cursor, c.window, c.screenWidth), c.expected);
}

std::string CaseName(const testing::TestParamInfo<DockCase>& info) { return info.param.name; }

// The hidden window at -371 with width 373 spans columns -371 to 2 inclusive, so column 2 still
// shows it and column 3 does not. Rows run from 200 to 200 + 498 = 698 inclusive, and row 699 is
// outside. A window partly off the edge, at -50, also hides.
INSTANTIATE_TEST_SUITE_P(
    LeftEdge, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"FlushHidesWhenCursorLeaves", kFarAway, WindowAt(0, 200), Left(kHiddenLeft)},
                    DockCase{"PartlyOffHides", kFarAway, WindowAt(-50, 200), Left(kHiddenLeft)},
                    DockCase{"HiddenStaysUntouched", kFarAway, WindowAt(kHiddenLeft, 200), kStay},
                    DockCase{"Column0Shows", {0, 300}, WindowAt(kHiddenLeft, 200), Left(0)},
                    DockCase{"Column2ShowsBothEndsCount", {2, 300}, WindowAt(kHiddenLeft, 200), Left(0)},
                    DockCase{"Column3IsOutside", {3, 300}, WindowAt(kHiddenLeft, 200), kStay},
                    DockCase{"TopRowShows", {1, 200}, WindowAt(kHiddenLeft, 200), Left(0)},
                    DockCase{"RowJustBelowShows", {1, 200 + kHeight}, WindowAt(kHiddenLeft, 200), Left(0)},
                    DockCase{"RowBelowThatIsOutside", {1, 201 + kHeight}, WindowAt(kHiddenLeft, 200), kStay},
                    DockCase{"ShownFlushStays", {100, 300}, WindowAt(0, 200), kStay}),
    CaseName);

// The right edge docks only on an exact touch: 907 + 373 = 1280 equals the screen width and hides
// to 1278, while 906 ends at 1279 and stays. A window straddling the edge at 1000 hides when the
// cursor is away, but with the cursor inside it stays, with no snap. On a 1920 screen, 1920 - 373
// = 1547 hides to 1918.
INSTANTIATE_TEST_SUITE_P(
    RightEdge, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"ExactTouchHides", kFarAway, WindowAt(kFlushRight, 200), Left(kHiddenRight)},
                    DockCase{"OnePixelShortStays", kFarAway, WindowAt(kFlushRight - 1, 200), kStay},
                    DockCase{"PartlyOffHides", kFarAway, WindowAt(1000, 200), Left(kHiddenRight)},
                    DockCase{"HiddenStaysUntouched", kFarAway, WindowAt(kHiddenRight, 200), kStay},
                    DockCase{"ColumnSWMinus2Shows", {1278, 300}, WindowAt(kHiddenRight, 200), Left(kFlushRight)},
                    DockCase{"ColumnSWMinus1Shows", {1279, 300}, WindowAt(kHiddenRight, 200), Left(kFlushRight)},
                    DockCase{"ColumnSWMinus3IsOutside", {1277, 300}, WindowAt(kHiddenRight, 200), kStay},
                    DockCase{"StraddlingWithCursorInsideStays", {1100, 300}, WindowAt(1000, 200), kStay},
                    DockCase{"OtherScreenWidth", kFarAway, WindowAt(1920 - kWidth, 200), Left(1918), 1920},
                    DockCase{"OtherScreenWidthShows", {1919, 300}, WindowAt(1918, 200), Left(1920 - kWidth), 1920}),
    CaseName);

// A top of 1 or less hides the window to 2 - 498 = -496, and a top of 2 stays. The hidden
// rectangle spans rows -496 to 2 and columns 300 to 673, both inclusive.
INSTANTIATE_TEST_SUITE_P(
    TopEdge, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"Top1Hides", kFarAway, WindowAt(300, 1), Top(kHiddenTop)},
                    DockCase{"Top0Hides", kFarAway, WindowAt(300, 0), Top(kHiddenTop)},
                    DockCase{"AboveHides", kFarAway, WindowAt(300, -40), Top(kHiddenTop)},
                    DockCase{"Top2Stays", kFarAway, WindowAt(300, 2), kStay},
                    DockCase{"HiddenStaysUntouched", kFarAway, WindowAt(300, kHiddenTop), kStay},
                    DockCase{"Row0Shows", {400, 0}, WindowAt(300, kHiddenTop), Top(0)},
                    DockCase{"Row2ShowsBothEndsCount", {400, 2}, WindowAt(300, kHiddenTop), Top(0)},
                    DockCase{"Row3IsOutside", {400, 3}, WindowAt(300, kHiddenTop), kStay},
                    DockCase{"ColumnJustRightShows", {300 + kWidth, 1}, WindowAt(300, kHiddenTop), Top(0)}),
    CaseName);

// When a horizontal edge and the top both apply, only the left coordinate is given, both for
// hiding and for showing. The hidden top-right window at top -5 covers rows -5 to 493, which
// include row 10.
INSTANTIATE_TEST_SUITE_P(
    Corners, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"TopLeftHidesLeft", kFarAway, WindowAt(0, 0), Left(kHiddenLeft)},
                    DockCase{"TopRightHidesRight", kFarAway, WindowAt(kFlushRight, 0), Left(kHiddenRight)},
                    DockCase{"HiddenTopLeftShowsLeftOnly", {1, 10}, WindowAt(kHiddenLeft, 0), Left(0)},
                    DockCase{
                        "HiddenTopRightShowsRightOnly", {1279, 10}, WindowAt(kHiddenRight, -5), Left(kFlushRight)}),
    CaseName);

// With the cursor inside, a window partly past the left edge or the top moves flush, and a top of
// 1 also moves to 0. A hidden right window shows on the right rather than snapping up. A window
// straddling the right edge at the top snaps up, since straddling the right edge alone never moves
// it.
INSTANTIATE_TEST_SUITE_P(
    SnappingWithCursorInside, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"PartlyOffLeftSnapsToLeft0", {100, 300}, WindowAt(-10, 200), Left(0)},
                    DockCase{"AboveTopSnapsToTop0", {400, 100}, WindowAt(300, -30), Top(0)},
                    DockCase{"Top1SnapsToTop0", {400, 100}, WindowAt(300, 1), Top(0)},
                    DockCase{"HiddenRightWinsOverTop", {1279, 10}, WindowAt(kHiddenRight, -30), Left(kFlushRight)},
                    DockCase{"StraddlingRightAtTopSnapsUp", {1100, 100}, WindowAt(1000, -30), Top(0)}),
    CaseName);

// Windows at the bottom, at 1024 - 498 = 526 or further down at 900, and windows away from every
// edge, get no move whether the cursor is inside or not.
INSTANTIATE_TEST_SUITE_P(
    NeverMoved, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"BottomEdgeCursorAway", {640, 10}, WindowAt(300, 1024 - kHeight), kStay},
                    DockCase{"PastBottomCursorAway", {640, 10}, WindowAt(300, 900), kStay},
                    DockCase{"AwayFromEdgesCursorAway", kFarAway, WindowAt(300, 100), kStay},
                    DockCase{"AwayFromEdgesCursorInside", {400, 300}, WindowAt(300, 100), kStay}),
    CaseName);

// Only the primary screen's width counts. A window at 1400, past 1280, hides at the primary right
// edge of 1278, and a window at -1000 hides like the left edge. With the cursor inside, the
// right-hand window stays, and the left-hand one snaps to 0.
INSTANTIATE_TEST_SUITE_P(
    OtherMonitors, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"RightOfPrimaryDocksAtPrimaryRight", kFarAway, WindowAt(1400, 200), Left(kHiddenRight)},
                    DockCase{"RightOfPrimaryCursorInsideStays", {1500, 300}, WindowAt(1400, 200), kStay},
                    DockCase{"LeftOfPrimaryDocksAtLeft", kFarAway, WindowAt(-1000, 200), Left(kHiddenLeft)},
                    DockCase{"LeftOfPrimaryCursorInsideSnapsTo0", {-900, 300}, WindowAt(-1000, 200), Left(0)}),
    CaseName);

// Rectangles at the ends of the 32-bit range give the rules' result without overflowing.
INSTANTIATE_TEST_SUITE_P(
    ExtremeRectangles, DecideEdgeDockingMoveTest,
    testing::Values(DockCase{"HugeWidthFarLeft",
                             {INT32_MAX, INT32_MAX},
                             {INT32_MIN, INT32_MIN, INT32_MAX, 10},
                             Left(2 - INT32_MAX)},
                    DockCase{"FarRight", {0, 0}, {INT32_MAX, 100, INT32_MAX, 10}, Left(kHiddenRight)},
                    DockCase{"NegativeWidthSaturates", kFarAway, {0, 100, INT32_MIN, 10}, Left(INT32_MAX)}),
    CaseName);

}  // namespace
