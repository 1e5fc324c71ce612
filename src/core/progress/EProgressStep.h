#pragma once
// The step counter that thins out the positions of a progress stage, and the
// stage itself (a progress bar's state, and one entry of the progress stack).

#include <string>

struct EProgressStep {
  EProgressStep() = default;
  EProgressStep(double step, double position, int count, double next)
      : step(step), count(count), next(next), position(position) {}

  // Whether `position` is to be reported; when it is, it is recorded and the
  // next threshold set. The first position of a stage is always accepted
  // (next starts at 0); thresholds then advance one step per accepted
  // position, even when a position has jumped over several of them.
  bool Advance(double position);

  double step = 0.0;      // fraction of the whole between reports; 0 reports all
  int count = 1;          // number of the next threshold
  double next = 0.0;      // the next threshold
  double position = 0.0;  // the last accepted position
};

struct EProgressStage {
  std::string message;
  EProgressStep step;
};
