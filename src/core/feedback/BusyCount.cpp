#include "core/feedback/BusyCount.h"

int fbBusyCount = 0;
