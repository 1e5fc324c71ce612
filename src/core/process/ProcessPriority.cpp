#include "core/process/ProcessPriority.h"

#include <atomic>

namespace {

std::atomic<int>& Setting() {
  static std::atomic<int> priority{6};
  return priority;
}

}  // namespace

void gnSetProcessPriority(int priority) { Setting() = priority; }

int gnGetProcessPriority() { return Setting(); }

unsigned long gnProcessPriorityClass() {
  switch (Setting().load()) {
    case 0:
      return gnRealtimePriorityClass;
    case 1:
      return gnHighPriorityClass;
    case 2:
      return gnAboveNormalPriorityClass;
    case 3:
      return gnNormalPriorityClass;
    case 4:
      return gnBelowNormalPriorityClass;
    case 5:
      return gnIdlePriorityClass;
    default:
      return 0;
  }
}

bool gnNicenessOfPriorityClass(unsigned long priorityClass, int* niceness) {
  int value = 0;
  switch (priorityClass) {
    case gnRealtimePriorityClass:
      value = -20;
      break;
    case gnHighPriorityClass:
      value = -10;
      break;
    case gnAboveNormalPriorityClass:
      value = -5;
      break;
    case gnNormalPriorityClass:
      value = 0;
      break;
    case gnBelowNormalPriorityClass:
      value = 5;
      break;
    case gnIdlePriorityClass:
      value = 19;
      break;
    default:
      return false;
  }
  if (niceness) *niceness = value;
  return true;
}
