// Which sides of each piece connect, where goo leaves a source, and how a side leads to the
// neighbouring square.
#include <gtest/gtest.h>

#include "board/pipe.h"

namespace {

// One row for a piece with a single pipe through it. The order of the two sides carries no
// meaning, since the test looks the pipe up from both ends.
struct TwoSidedPiece {
  const char* name;
  uint8_t type;
  int8_t sideA, sideB;  // the two sides it connects
};

// Four sides make six different pairs, and each pair has its piece here. The cross joins two pairs
// at once, so it doesn't fit a row and has its own test.
constexpr TwoSidedPiece twoSidedPieces[] = {
    {"vertical straight", Vertical, Up, Down},
    {"horizontal straight", Horizontal, Right, Left},
    {"corner down-left", CornerDownLeft, Down, Left},
    {"corner up-left", CornerUpLeft, Up, Left},
    {"corner up-right", CornerUpRight, Up, Right},
    {"corner right-down", CornerRightDown, Right, Down},
};

TEST(Connections, EachPlainPieceJoinsItsTwoSidesAndRefusesTheOtherTwo) {
  for (const TwoSidedPiece& piece : twoSidedPieces) {
    SCOPED_TRACE(piece.name);
    // Going through all four sides checks the closed ones too: for Vertical, Up must give Down,
    // Down must give Up, and Right and Left must give NoDirection.
    for (int8_t side = 0; side < SideCount; ++side) {
      if (side == piece.sideA) {
        EXPECT_EQ(pipeExit[piece.type][side], piece.sideB);
      } else if (side == piece.sideB) {
        EXPECT_EQ(pipeExit[piece.type][side], piece.sideA);
      } else {
        // The cast makes a failure print the side as a number; an int8_t would be streamed as a
        // character.
        EXPECT_EQ(pipeExit[piece.type][side], NoDirection) << "side " << int(side);
      }
    }
  }
}

TEST(Connections, CrossCarriesGooStraightOnAlongBothAxes) {
  EXPECT_EQ(pipeExit[Cross][Left], Right);
  EXPECT_EQ(pipeExit[Cross][Right], Left);
  EXPECT_EQ(pipeExit[Cross][Up], Down);
  EXPECT_EQ(pipeExit[Cross][Down], Up);
}

// A source refuses goo even at its own outlet, so the table can't tell where its goo leaves. That
// answer comes from exitSide, called with NoDirection as the entry.
TEST(Connections, AnEmptySquareAndEverySourceAcceptNoGoo) {
  for (uint8_t type : {Empty, SourceRight, SourceDown, SourceLeft, SourceUp}) {
    for (int8_t side = 0; side < SideCount; ++side) {
      EXPECT_EQ(pipeExit[type][side], NoDirection) << "type " << int(type) << " side " << int(side);
    }
  }
}

struct Port {
  const char* name;
  uint8_t type;
  // Holds a different end of the pipe for each kind: goo goes out here from a source and comes in
  // here to a drain.
  int8_t side;  // the outlet of a source, the opening of a drain
};

constexpr Port drains[] = {
    {"drain open to the right", DrainRight, Right},
    {"drain open below", DrainDown, Down},
    {"drain open to the left", DrainLeft, Left},
    {"drain open above", DrainUp, Up},
};

// Entering a drain by its opening gives DrainReached rather than a side, which keeps a win apart
// from a spill. DrainUp gives it for Up and NoDirection for the other three sides.
TEST(Connections, DrainTakesGooOnlyThroughItsOpening) {
  for (const Port& drain : drains) {
    SCOPED_TRACE(drain.name);
    for (int8_t side = 0; side < SideCount; ++side) {
      EXPECT_EQ(pipeExit[drain.type][side], side == drain.side ? DrainReached : NoDirection);
    }
    // portDir is indexed by piece type less 8, so renumbering the drain types would break this
    // lookup.
    EXPECT_EQ(portDir[drain.type - 8], drain.side);
  }
}

constexpr Port sources[] = {
    {"source pointing right", SourceRight, Right},
    {"source pointing down", SourceDown, Down},
    {"source pointing left", SourceLeft, Left},
    {"source pointing up", SourceUp, Up},
};

TEST(Connections, GooStartedInASourceLeavesThroughItsOutlet) {
  for (const Port& source : sources) {
    SCOPED_TRACE(source.name);
    // NoDirection as the entry means that the goo began in this square, which is also what a
    // source's entryA holds after the release.
    EXPECT_EQ(exitSide(source.type, NoDirection), source.side);
  }
}

// Goo that came in through a side of a square, as drawn on the tiles: where it leaves.
struct Passage {
  const char* name;
  uint8_t type;
  // The entry is the side of this square that the goo crosses, not its heading: goo moving down
  // enters through Up. The exit may also be NoDirection for a spill or DrainReached.
  int8_t entry, exit;
};

constexpr Passage passages[] = {
    {"down through a vertical straight", Vertical, Up, Down},
    {"left to right through a horizontal straight", Horizontal, Left, Right},
    {"into a down-left corner from the left, out below", CornerDownLeft, Left, Down},
    {"into an up-left corner from above, out to the left", CornerUpLeft, Up, Left},
    {"into an up-right corner from the right, out above", CornerUpRight, Right, Up},
    {"into a right-down corner from below, out to the right", CornerRightDown, Down, Right},
    {"left to right through a cross", Cross, Left, Right},
    {"up through a cross", Cross, Down, Up},
    {"a vertical straight entered from the side spills", Vertical, Left, NoDirection},
    {"a corner entered on a closed side spills", CornerUpRight, Down, NoDirection},
    {"an empty square spills", Empty, Up, NoDirection},
    {"a source takes no goo back", SourceRight, Right, NoDirection},
    {"a drain open above, entered from above", DrainUp, Up, DrainReached},
    {"a drain open above, entered from the left, spills", DrainUp, Left, NoDirection},
};

TEST(Connections, GooThatCameInThroughASideLeavesThroughTheOtherEndOfItsPipe) {
  for (const Passage& passage : passages) {
    SCOPED_TRACE(passage.name);
    // These rows go through exitSide instead of reading pipeExit directly, so they also cover how
    // it treats an entry that is a real side.
    EXPECT_EQ(exitSide(passage.type, passage.entry), passage.exit);
  }
}

TEST(Connections, EveryPieceCarriesGooBackTheWayItCame) {
  // A pipe is a pipe both ways: what leaves through side b after entering through a comes back
  // out through a when it enters through b.
  for (uint8_t type = Vertical; type <= Cross; ++type) {
    for (int8_t side = 0; side < SideCount; ++side) {
      int8_t exit = pipeExit[type][side];
      // Closed sides have no way back to check, and their negative result must not be used as an
      // index two lines below.
      if (exit >= 0) {
        // Without this check, a side that led back to itself would pass the round trip below.
        EXPECT_NE(exit, side);
        // For CornerUpRight, Up gives Right, and looking up Right must give Up again.
        EXPECT_EQ(pipeExit[type][exit], side) << "type " << int(type) << " side " << int(side);
      }
    }
  }
}

struct Step {
  const char* name;
  int8_t side;
  int dx, dy;
  // Named from the neighbour's point of view, because that is the side its own pipeExit lookup
  // needs.
  int8_t entersThrough;  // the neighbour's side the goo comes in by
};

// Rows count downward from the top of the board, so Up lowers y. Goo leaving (3,4) through Right
// reaches (4,4) and enters it through Left.
constexpr Step steps[] = {
    {"up is toward the top of the screen", Up, 0, -1, Down},
    {"right", Right, 1, 0, Left},
    {"down is toward the bottom of the screen", Down, 0, 1, Up},
    {"left", Left, -1, 0, Right},
};

TEST(Connections, LeavingThroughASideEntersTheNeighbourThroughTheFacingSide) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Index 0 of a step is the change of column and index 1 the change of row.
    EXPECT_EQ(dirStep[step.side][0], step.dx);
    EXPECT_EQ(dirStep[step.side][1], step.dy);
    EXPECT_EQ(oppositeDir[step.side], step.entersThrough);
    // Facing sides must pair up both ways, or goo going back over the same edge would enter
    // through the wrong side.
    EXPECT_EQ(oppositeDir[oppositeDir[step.side]], step.side);
  }
}

}  // namespace
