#pragma once
// What polygon meshing needs of the subsystems above it, one small interface
// per service, grouped in uvo::meshing::Services. Each member points at a
// neutral default until the program installs the real implementation:
//   kyr::Services<uvo::meshing::Services>().progress->Begin("Paving interior...");
// Calls into meshing itself or into the libraries below it are plain calls.

#include <string>

#include "core/base/Services.h"  // kyr::NeutralService, kyr::Services

struct meshrec;
struct scatterrec;
namespace uvo {
class coveragerec;
struct fpointrec;
struct farcrec;
struct fpolyrec;
}  // namespace uvo

namespace uvo::meshing {

class MeshParameterGetter;   // meshing/feature/MeshParameterGetter.h
struct MeshPointAttributes;  // meshing/feature/MeshParamsHook.h
struct MeshSizeOptions;

// Whether the display coordinate system is geographic (degrees), so that
// lengths given in metres are turned into degrees.
class DisplayCoordinates {
 public:
  virtual ~DisplayCoordinates() = default;
  virtual bool IsGeographic() = 0;
};

// Progress of a long meshing step with the user's cancel. Begin and End
// nest; CoreProgress (meshing/CoreProgress.h) shows them on the program's
// progress display and reads Escape.
class ProgressService {
 public:
  virtual ~ProgressService() = default;
  virtual void Begin(const std::string& message) = 0;
  // `fraction` of the stage done, 0 to 1.
  virtual void SetPosition(double fraction) = 0;
  virtual void SetMessage(const std::string& message) = 0;
  virtual void End() = 0;
  // True when the user asked to stop (Escape).
  virtual bool CancelRequested() = 0;
};

// The prompt line of the main window; a null text clears it.
class PromptLine {
 public:
  virtual ~PromptLine() = default;
  virtual void Prompt(const char* text) = 0;
};

// Enable states of the main frame's tools and commands.
class CommandStates {
 public:
  virtual ~CommandStates() = default;
  // Refreshes the availability of the editing tools (0 after patch meshing,
  // 1 after paving out).
  virtual void RefreshToolAvailability(int reason) = 0;
  // Mesh and scatter commands after breaklines were forced.
  virtual void RefreshCommandStates() = 0;
};

// The main view.
class ViewRedraw {
 public:
  virtual ~ViewRedraw() = default;
  virtual void Redraw() = 0;
};

// The mesh generator of the meshing coverage: the run it drives and its
// options.
class MeshGenerator {
 public:
  virtual ~MeshGenerator() = default;
  // Polygon meshing is running (nodes found on a breakline are then deleted
  // and the points triangulated again).
  virtual bool IsMeshing() = 0;
  // The polygon being meshed shows its own prompts and progress bars (the
  // generator answers true when fewer than five polygons are meshed).
  virtual bool ShowsProgress() = 0;
  // Triangles are merged into quadrilaterals after meshing.
  virtual bool MergeTrianglesAfterMeshing() = 0;
  // Flags the polygon as being meshed.
  virtual void SetPolygonMeshing(uvo::fpolyrec* polygon) = 0;
  // The polygon is marked for meshing.
  virtual bool MarkedForMeshing(uvo::fpolyrec* polygon) = 0;
  // Refreshes the preview of the mesh while one is shown.
  virtual void UpdatePreview(meshrec& mesh) = 0;
};

// The size source of a polygon paved with a size dataset.
class SizeSourceCheck {
 public:
  virtual ~SizeSourceCheck() = default;
  // A deleted source turns the polygon to meshing type 2 with a message.
  virtual void CheckSizeSource(uvo::fpolyrec* polygon) = 0;
};

// Scatter sets.
class ScatterSets {
 public:
  virtual ~ScatterSets() = default;
  virtual scatterrec* ActiveScatterSet() = 0;
  virtual void RebuildDisplay(scatterrec* set) = 0;
};

// The two-dimensional mesh module.
class MeshNumbering {
 public:
  virtual ~MeshNumbering() = default;
  virtual void RenumberMesh(meshrec* mesh) = 0;
};

// Feature editing of the map module.
class FeatureVertexState {
 public:
  virtual ~FeatureVertexState() = default;
  // The arc's vertex (0 first) is marked for deletion.
  virtual bool VertexDeleted(uvo::farcrec* arc, int vertexIndex) = 0;
};

// Meshing attributes the meshing coverage keeps for points and polygons
// (see MeshParamsHook.h); null for objects of other coverages.
class PointAttributesSource {
 public:
  virtual ~PointAttributesSource() = default;
  virtual MeshPointAttributes* Attributes(uvo::coveragerec* coverage, uvo::fpointrec* point) = 0;
};
class SizeOptionsSource {
 public:
  virtual ~SizeOptionsSource() = default;
  virtual MeshSizeOptions* Options(uvo::coveragerec* coverage, uvo::fpolyrec* polygon) = 0;
};

// The neutral defaults: nothing shown, nothing cancelled, nothing flagged,
// no active scatter set, no attributes or parameters for any object.
DisplayCoordinates& NeutralDisplayCoordinates();
ProgressService& NeutralProgress();
PromptLine& NeutralPromptLine();
CommandStates& NeutralCommandStates();
ViewRedraw& NeutralViewRedraw();
MeshGenerator& NeutralMeshGenerator();
SizeSourceCheck& NeutralSizeSourceCheck();
ScatterSets& NeutralScatterSets();
MeshNumbering& NeutralMeshNumbering();
FeatureVertexState& NeutralFeatureVertexState();
MeshParameterGetter& NeutralParameterGetter();
PointAttributesSource& NeutralPointAttributes();
SizeOptionsSource& NeutralSizeOptions();

struct Services {
  DisplayCoordinates* display = &NeutralDisplayCoordinates();
  ProgressService* progress = &NeutralProgress();
  PromptLine* prompt = &NeutralPromptLine();
  CommandStates* commands = &NeutralCommandStates();
  ViewRedraw* view = &NeutralViewRedraw();
  MeshGenerator* generator = &NeutralMeshGenerator();
  SizeSourceCheck* sizeSource = &NeutralSizeSourceCheck();
  ScatterSets* scatter = &NeutralScatterSets();
  MeshNumbering* numbering = &NeutralMeshNumbering();
  FeatureVertexState* vertexState = &NeutralFeatureVertexState();
  // The meshing coverage's getters; installed through meshSetParameterGetter,
  // meshSetPointAttributesGetter and meshSetSizeOptionsGetter.
  MeshParameterGetter* parameters = &NeutralParameterGetter();
  PointAttributesSource* pointAttributes = &NeutralPointAttributes();
  SizeOptionsSource* sizeOptions = &NeutralSizeOptions();
};

// The current set.
inline const Services& CurrentServices() { return kyr::Services<Services>(); }

}  // namespace uvo::meshing
