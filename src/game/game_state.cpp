// The game variables. All are plain values with static storage, so nothing runs before main.
#include "game/game_state.h"

#include "board/grid.h"
#include "board/pipe_list.h"
#include "game/interface.h"

uint16_t level = 0;
int32_t levelScore = 0;
int32_t totalScore = 0;
int16_t levelState = LevelStartDue;
bool survived = true;
bool lossLinePrinted = true;
Grid* grid = nullptr;
PipeList* pipeList = nullptr;
Interface* interface = nullptr;

void initGameVariables() {
  releaseLevel();
  levelState = LevelStartDue;
  totalScore = 0;
  levelScore = 0;
  level = 0;
  survived = true;
}

GameOutcome currentOutcome() { return {totalScore, level, levelScore}; }

void releaseLevel() {
  delete grid;
  grid = nullptr;
  delete pipeList;
  pipeList = nullptr;
  delete interface;
  interface = nullptr;
}
