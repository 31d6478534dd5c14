// Keeping the run's series in the best scores: every tap of the run is held, so that when a
// series ends (lost, or cut short by closing the window) its replay can be written whole,
// from the first frame up to the one that ends it, beside the table it enters.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "game/frame.h"
#include "shell/replay/replay_file.h"
#include "shell/scores/score_table.h"

// Enters one series in the table at folderPath, under the folder's lock: its replay written
// beside the table under a new name, then the table rewritten with it in place, then the
// replays of any entries it pushed out removed. A series that does not make the table writes
// nothing. The rank it took (from 1), or 0 when it made no place or the table cannot be kept,
// with the reason in why; lines of the table that cannot be read are named in warnings.
size_t enterSeries(const std::string& folderPath, ScoreEntry entry, const std::string& replayText,
                   std::time_t when, std::string& why, std::vector<std::string>& warnings);

// The replay of a series that ends in frame `frames` (the closing frame), from the run's taps.
std::string seriesReplayText(uint32_t seed, const std::vector<ReplayTap>& taps, uint32_t frames,
                             const GameOutcome& closing);

// Called after a series has entered the table: the page copies the folder to the browser's
// storage then. Nothing on the desktop.
extern void (*scoresChanged)();

// The feed that keeps the run's taps and enters each series as it ends. A series ends lost in
// the frame whose level step reports the loss; the keeper sees it coming at the sample before.
// Only series that start at ownPlayFrom or later enter: after a replay shown in the window,
// the series it was showing is someone's recording, and the player's own begin after it.
class ScoreKeepingFeed : public FrameFeed {
 public:
  ScoreKeepingFeed(FrameFeed& inner, uint32_t seed, uint32_t ownPlayFrom = 1);
  bool shown() const override { return inner_.shown(); }
  bool endsIn(uint32_t frame) override { return inner_.endsIn(frame); }
  void sample(uint32_t frame, TouchState& touch) override;

  // The window closed in frame `frames`: the series being played enters with its total so far.
  void keepClosedSeries(uint32_t frames);

  // Whether series still enter the table: false once its folder has failed.
  bool keeps() const { return !givenUp_; }

  // Whether the series being played is the player's own, to enter when it ends.
  bool seriesIsOwn() const { return seriesFrom_ >= ownPlayFrom_; }

  // The rank the last series took, from 1; 0 if it made no place.
  size_t lastRank = 0;
  uint32_t seriesEnded = 0;  // series that have ended in this game

 private:
  void keep(bool lost, uint32_t frames, int32_t total, uint16_t highest,
            const GameOutcome& closing);

  FrameFeed& inner_;
  uint32_t seed_;
  std::vector<ReplayTap> taps_;
  uint32_t ownPlayFrom_;     // the first frame of the player's own play
  uint32_t seriesFrom_ = 1;  // the frame in which the series being played started
  bool givenUp_ = false;     // the folder cannot be written: said once, and no table is kept
};
