// Samples taken one at a time from scripted window events: the loop the touch and keyboard
// tables share.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/platform.h"

// For each step in turn: `deliver` puts its events on the scripted platform, one buffer swap
// processes them as a frame's would, `sample` takes the touch sample, and `check` compares what
// came out, under a trace naming the sample.
template <typename Step, typename Deliver, typename Sample, typename Check>
void runSamples(const std::vector<Step>& steps, Deliver deliver, Sample sample, Check check) {
  for (size_t i = 0; i < steps.size(); ++i) {
    deliver(steps[i]);
    swapBuffers();
    sample();
    SCOPED_TRACE(testing::Message() << "sample " << i);
    check(steps[i]);
  }
}
