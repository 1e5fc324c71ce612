#pragma once
// What the toolkit widgets need of higher subsystems: the data import's file
// type sniffer, the snap preview of the grid tools and the graphics core's
// point symbol patterns. The program installs the implementations at start-up
// (kyr::InstallService); until then each member answers its neutral default.

#include <cstdio>
#include <string>
#include <vector>

#include "core/base/Services.h"

namespace uvo::widgets {

// The type code that no file has: what the neutral sniffer answers.
inline constexpr int kUnknownFileType = -1;

// Tells the type of an open file from its name and first lines, as the import
// does when it picks an importer. Neutral: every file is of unknown type.
class FileTypeSniffer {
 public:
  virtual ~FileTypeSniffer() = default;
  virtual int CheckFileType(std::FILE* file, const std::string& path) = 0;
};

// The shared snap preview keeps a copy of the geometry it draws; a style
// change marks that copy out of date. Neutral: there is no preview.
class SnapPreviewInvalidator {
 public:
  virtual ~SnapPreviewInvalidator() = default;
  virtual void MarkSnapPreviewOutOfDate() = 0;
};

// The drawing pattern of a point symbol: n x n cells in row order (n = 16 for
// symbol 10, 8 otherwise), 0 background, 1 outline, 2 interior. The default
// draws the workbench's own symbols (squares, circles, triangles, diamonds,
// plus and cross), so the pickers work before the graphics core is there.
class PointSymbolPatterns {
 public:
  virtual ~PointSymbolPatterns() = default;
  virtual std::vector<unsigned char> Pattern(int symbol) = 0;
};

FileTypeSniffer& NeutralFileTypeSniffer();
SnapPreviewInvalidator& NeutralSnapPreviewInvalidator();
PointSymbolPatterns& DefaultPointSymbolPatterns();

struct Services {
  FileTypeSniffer* fileTypes = &NeutralFileTypeSniffer();
  SnapPreviewInvalidator* snapPreview = &NeutralSnapPreviewInvalidator();
  PointSymbolPatterns* symbolPatterns = &DefaultPointSymbolPatterns();
};

}  // namespace uvo::widgets
