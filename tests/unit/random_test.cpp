// The game's own generator: the numbers glibc's rand() gives, from state no other code can move.
#include "board/random.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "board/grid.h"
#include "board/pipe_list.h"

namespace {

// Both generators start from the same seed and then advance one draw at a time in step, so the
// first mismatch names the draw where the sequences part. Seed 0 is worth its own run because
// glibc treats it as 1.
TEST(Random, GivesTheNumbersTheCLibrarysGeneratorGaveForTheSameSeed) {
  for (unsigned seed : {0u, 1u, 40213u, 65535u}) {
    SCOPED_TRACE(seed);
    std::srand(seed);
    RandomGenerator game(seed);
    for (int i = 0; i < 1000; ++i) {
      ASSERT_EQ(game.next(), std::rand()) << "draw " << i;
    }
  }
}

TEST(Random, AnUnseededGeneratorDrawsAsIfSeededWithOne) {
  RandomGenerator unseeded;
  RandomGenerator one(1);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(unseeded.next(), one.next());
  }
}

// Grid and PipeList draw from one shared generator, so both halves must seed it and then build the
// board before the queue.
TEST(Random, ACallOfRandFromElsewhereChangesNothingInTheGame) {
  seedRandom(40213);
  Grid quietBoard(3360);
  PipeList quietQueue(235);

  seedRandom(40213);
  std::srand(5);
  Grid board(3360);
  // The noise falls between the two constructions, so a queue drawing from rand() would get other
  // pieces than quietQueue.
  for (int i = 0; i < 1000; ++i) {
    std::rand();  // another library drawing from the C library's generator meanwhile
  }
  PipeList queue(235);

  EXPECT_EQ(board.sourceX, quietBoard.sourceX);
  EXPECT_EQ(board.sourceY, quietBoard.sourceY);
  EXPECT_EQ(board.drainX, quietBoard.drainX);
  EXPECT_EQ(board.drainY, quietBoard.drainY);
  EXPECT_EQ(board.cell(board.sourceX, board.sourceY).type,
            quietBoard.cell(quietBoard.sourceX, quietBoard.sourceY).type);
  for (int i = 0; i < 235; ++i) {
    ASSERT_EQ(queue.pieces[i].type, quietQueue.pieces[i].type) << "piece " << i;
  }
}

}  // namespace
