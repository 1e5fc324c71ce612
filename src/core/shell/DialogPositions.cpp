#include "core/shell/DialogPositions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

std::int64_t Overlap(int aStart, int aLength, int bStart, int bLength) {
  const std::int64_t start = std::max<std::int64_t>(aStart, bStart);
  const std::int64_t end =
      std::min<std::int64_t>(std::int64_t{aStart} + aLength, std::int64_t{bStart} + bLength);
  return std::max<std::int64_t>(0, end - start);
}

// Gap between two ranges along one axis, 0 when they meet.
std::int64_t Gap(int aStart, int aLength, int bStart, int bLength) {
  const std::int64_t aEnd = std::int64_t{aStart} + aLength;
  const std::int64_t bEnd = std::int64_t{bStart} + bLength;
  if (aEnd <= bStart) return bStart - aEnd;
  if (bEnd <= aStart) return aStart - bEnd;
  return 0;
}

// The monitor the rectangle overlaps most, else the nearest one.
const uvo::DialogMonitor* PickMonitor(const uvo::DialogRect& rect,
                                      const std::vector<uvo::DialogMonitor>& monitors) {
  const uvo::DialogMonitor* best = nullptr;
  std::int64_t bestArea = 0;
  for (const uvo::DialogMonitor& m : monitors) {
    const std::int64_t area = Overlap(rect.left, rect.width, m.monitor.left, m.monitor.width) *
                              Overlap(rect.top, rect.height, m.monitor.top, m.monitor.height);
    if (area > bestArea) {
      bestArea = area;
      best = &m;
    }
  }
  if (best) return best;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  for (const uvo::DialogMonitor& m : monitors) {
    const std::int64_t dx = Gap(rect.left, rect.width, m.monitor.left, m.monitor.width);
    const std::int64_t dy = Gap(rect.top, rect.height, m.monitor.top, m.monitor.height);
    const std::int64_t distance = dx * dx + dy * dy;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &m;
    }
  }
  return best;
}

int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void KeepOnNearestWorkArea(int& left, int& top, int width, int height,
                           const std::vector<uvo::DialogMonitor>& monitors) {
  const uvo::DialogMonitor* monitor = PickMonitor({left, top, width, height}, monitors);
  if (!monitor) return;
  const uvo::DialogRect& area = monitor->workArea;
  std::int64_t x = left;
  std::int64_t y = top;
  if (x + width > std::int64_t{area.left} + area.width)
    x = std::int64_t{area.left} + area.width - width;
  if (x < area.left) x = area.left;
  if (y + height > std::int64_t{area.top} + area.height)
    y = std::int64_t{area.top} + area.height - height;
  if (y < area.top) y = area.top;
  left = ClampToInt(x);
  top = ClampToInt(y);
}

namespace uvo {

DialogPositionKeys DialogPositionKeysFor(const std::string& objectName) {
  return {"xPos" + objectName, "yPos" + objectName, "xSize" + objectName, "ySize" + objectName};
}

DialogPositionKeys NativeDialogPositionKeys(const std::string& templateName, int number) {
  return DialogPositionKeysFor(number > 0 ? std::to_string(number) : templateName);
}

DialogPoint DialogReferenceCentre(int left, int top, int right, int bottom) {
  return {static_cast<int>((std::int64_t{left} + right) / 2),
          static_cast<int>((std::int64_t{top} + bottom) / 2)};
}

std::optional<DialogRect> RestoredDialogGeometry(DialogPositionProfile& profile,
                                                 const DialogPositionKeys& keys,
                                                 const DialogRect& frame, const DialogRect& client,
                                                 DialogPoint centre,
                                                 const std::vector<DialogMonitor>& monitors) {
  const int storedX = profile.GetInt(kDialogPositionSection, keys.xPos, 0);
  const int storedY = profile.GetInt(kDialogPositionSection, keys.yPos, 0);
  if (storedX == 0 && storedY == 0) return std::nullopt;
  int x = ClampToInt(std::int64_t{storedX} + centre.x);
  int y = ClampToInt(std::int64_t{storedY} + centre.y);
  int w = profile.GetInt(kDialogPositionSection, keys.xSize, frame.width);
  int h = profile.GetInt(kDialogPositionSection, keys.ySize, frame.height);
  // A damaged profile must not give the dialog no size at all.
  if (w <= 0) w = frame.width;
  if (h <= 0) h = frame.height;
  KeepOnNearestWorkArea(x, y, w, h, monitors);
  return DialogRect{x + (client.left - frame.left), y + (client.top - frame.top),
                    client.width + w - frame.width, client.height + h - frame.height};
}

void SaveDialogPosition(DialogPositionProfile& profile, const DialogPositionKeys& keys,
                        const DialogRect& frame, DialogPoint centre) {
  profile.WriteInt(kDialogPositionSection, keys.xPos, frame.left - centre.x);
  profile.WriteInt(kDialogPositionSection, keys.yPos, frame.top - centre.y);
  profile.WriteInt(kDialogPositionSection, keys.xSize, frame.width);
  profile.WriteInt(kDialogPositionSection, keys.ySize, frame.height);
}

}  // namespace uvo
