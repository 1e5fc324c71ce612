#pragma once
// Everything of the native base layer in one include, for code written the
// way the program's window code reads.

#include "platform/win/Clipboard.h"
#include "platform/win/WinBase.h"
#include "platform/win/WinDef.h"
#include "platform/win/WinReg.h"
#include "platform/win/WinUser.h"
