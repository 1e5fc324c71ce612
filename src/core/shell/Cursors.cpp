#include "core/shell/Cursors.h"

#include "core/shell/GraphicsServices.h"
#include "platform/win/WinUser.h"

namespace {

struct ProgramCursor {
  const char* name;
  int number;  // 0: no numbered form
};

// Cursor numbers 2 and 5 to 13 and their resources.
const ProgramCursor* ProgramCursorOf(int number) {
  static const ProgramCursor cursors[] = {
      {"CROSSHAIR", 279}, {nullptr, 0},     {nullptr, 0},       {"ZOOMIN", 281},
      {"ZOOMOUT", 282},   {"PAN", 284},     {"ROTATE", 286},    {"KNIFE", 0},
      {"PANUP", 288},     {"PANDOWN", 290}, {"TREEMULTI", 292}, {"TREESINGLE", 294}};
  if (number < 2 || number > 13 || number == 3 || number == 4) return nullptr;
  return &cursors[number - 2];
}

LPCSTR ResourceNumber(int number) {
  return MAKEINTRESOURCE(static_cast<unsigned>(number) & 0xFFFFu);
}

}  // namespace

HCURSOR guLoadCursor(int number) {
  HCURSOR cursor = nullptr;
  const HINSTANCE instance = guModuleInstance();
  switch (number) {
    case 0:
      cursor = LoadCursor(nullptr, IDC_ARROW);
      break;
    case 1:
      cursor = LoadCursor(nullptr, IDC_IBEAM);
      break;
    case 3:
      cursor = LoadCursor(nullptr, IDC_WAIT);
      break;
    case 4:
      cursor = LoadCursor(nullptr, IDC_NO);
      break;
    default:
      if (const ProgramCursor* program = ProgramCursorOf(number)) {
        cursor = LoadCursor(instance, program->name);
        if (!cursor && program->number != 0)
          cursor = LoadCursor(instance, ResourceNumber(program->number));
      } else {
        cursor = LoadCursor(instance, ResourceNumber(number));
      }
      break;
  }
  return cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
}

void guSetGraphicsCursor(int number) {
  const HCURSOR cursor = guLoadCursor(number);
  // The window's interface has no cursor of its own to keep, so the cursor
  // is made current.
  SetCursor(cursor);
}
