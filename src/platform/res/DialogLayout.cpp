#include "platform/res/DialogLayout.h"

#include <algorithm>
#include <cstddef>

namespace kyr::res {

namespace {

constexpr int kMargin = 7;
constexpr int kGap = 4;
constexpr int kButtonMinWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kComboClosedHeight = 14;
constexpr unsigned kEsMultiline = 0x0004;

// a * b / c rounded half away from zero, as Win32 MulDiv.
int MulDivRound(int a, int b, int c) {
  const long long p = static_cast<long long>(a) * b;
  const long long q = p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
  return static_cast<int>(q);
}

// Characters a text shows: "&" marks a mnemonic, "&&" shows one "&".
int ShownLength(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        ++n;
        ++i;
      }
      continue;
    }
    if (text[i] == '\n') continue;
    ++n;
  }
  return n;
}

// Length of the longest line, for texts of several lines.
int LongestLine(std::string_view text) {
  int longest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    longest = std::max(longest, ShownLength(text.substr(start, end - start)));
    start = end + 1;
  }
  return longest;
}

int LineCount(std::string_view text) {
  return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

bool IsPushButton(ControlKind kind) {
  return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton;
}

// Bottom edge that later rows must clear.
int VisualBottom(const LayoutItem& item) {
  int height = item.rect.cy;
  if (item.kind == ControlKind::ComboBox) height = std::min(height, kComboClosedHeight);
  return item.rect.y + height;
}

DuRect FlowedRect(const LayoutItem& item, int x, int y, int width) {
  const int n = ShownLength(item.text);
  switch (item.kind) {
    case ControlKind::CheckBox:
    case ControlKind::TriState:
    case ControlKind::RadioButton:
      return {x, y, std::min(width, 4 * n + 14), 10};
    case ControlKind::LeftText:
    case ControlKind::CenterText:
    case ControlKind::RightText:
      return {x, y, std::min(width, std::max(4, 4 * LongestLine(item.text))),
              8 * LineCount(item.text)};
    case ControlKind::Edit:
      return {x, y, width, (item.style & kEsMultiline) != 0 ? 40 : 14};
    case ControlKind::ComboBox:
      return {x, y, width, 100};
    case ControlKind::ListBox:
      return {x, y, width, 48};
    case ControlKind::GroupBox:
      return {x, y, width, 12};
    case ControlKind::Spin:
      return {x, y, 11, 14};
    case ControlKind::Slider:
      return {x, y, width, 15};
    case ControlKind::Progress:
    case ControlKind::ScrollBar:
      return {x, y, width, 10};
    case ControlKind::RichEdit:
      return {x, y, width, 40};
    case ControlKind::TreeView:
    case ControlKind::ListView:
    case ControlKind::Tab:
      return {x, y, width, 64};
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::DateTime:
    case ControlKind::Custom:
      break;
  }
  return {x, y, width, 14};
}

}  // namespace

int DuToPixelsX(int du) { return MulDivRound(du, kDialogBaseUnitX, 4); }
int DuToPixelsY(int du) { return MulDivRound(du, kDialogBaseUnitY, 8); }

PixelRect DuToPixels(const DuRect& rect) {
  const int left = DuToPixelsX(rect.x);
  const int top = DuToPixelsY(rect.y);
  return {left, top, DuToPixelsX(rect.x + rect.cx) - left, DuToPixelsY(rect.y + rect.cy) - top};
}

void FlowLayout(int dialogWidth, int& dialogHeight, std::span<LayoutItem> items) {
  const int usable = std::max(0, dialogWidth - 2 * kMargin);
  const int right = dialogWidth - kMargin;
  int floor = kMargin - kGap;
  int flowedBottom = -1;

  std::size_t i = 0;
  while (i < items.size()) {
    LayoutItem& item = items[i];
    if (item.hasRect) {
      floor = std::max(floor, VisualBottom(item));
      ++i;
      continue;
    }
    if (IsPushButton(item.kind)) {
      // The run of flowed push buttons starting here, packed into rows.
      std::size_t end = i;
      while (end < items.size() && !items[end].hasRect && IsPushButton(items[end].kind)) ++end;
      std::size_t rowStart = i;
      while (rowStart < end) {
        int rowWidth = 0;
        std::size_t rowEnd = rowStart;
        while (rowEnd < end) {
          const int w =
              std::min(usable, std::max(kButtonMinWidth, 4 * ShownLength(items[rowEnd].text) + 10));
          const int needed = rowWidth + (rowEnd > rowStart ? kGap : 0) + w;
          if (rowEnd > rowStart && needed > usable) break;
          items[rowEnd].rect.cx = w;
          rowWidth = needed;
          ++rowEnd;
        }
        const int top = floor + kGap;
        int x = right - rowWidth;
        for (std::size_t k = rowStart; k < rowEnd; ++k) {
          items[k].rect = {x, top, items[k].rect.cx, kButtonHeight};
          x += items[k].rect.cx + kGap;
        }
        floor = top + kButtonHeight;
        flowedBottom = std::max(flowedBottom, floor);
        rowStart = rowEnd;
      }
      i = end;
      continue;
    }
    item.rect = FlowedRect(item, kMargin, floor + kGap, usable);
    floor = std::max(floor, VisualBottom(item));
    flowedBottom = std::max(flowedBottom, VisualBottom(item));
    ++i;
  }

  if (flowedBottom >= 0) dialogHeight = std::max(dialogHeight, flowedBottom + kMargin);
}

}  // namespace kyr::res
