#include "meshing/feature/PavingRun.h"

namespace {

PavingRun& StandingRun() {
  static PavingRun run;
  return run;
}

// The run of the polygon being meshed; paving runs on the user-interface
// thread, one polygon at a time, and a run's steps may nest another run.
PavingRun*& OpenRun() {
  static PavingRun* run = nullptr;
  return run;
}

}  // namespace

PavingRun::~PavingRun() {
  for (PavingPoly** list : {&state.boundaryLoops, &state.interiorFeatures}) {
    while (PavingPoly* p = *list) {
      *list = p->next;
      delete p;
    }
  }
}

PavingRun& myiPavingRun() { return OpenRun() ? *OpenRun() : StandingRun(); }

PavingRunScope::PavingRunScope() : m_previous(OpenRun()) { OpenRun() = &m_run; }

PavingRunScope::~PavingRunScope() { OpenRun() = m_previous; }
