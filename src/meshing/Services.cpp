#include "meshing/Services.h"

#include "meshing/feature/MeshParameterGetter.h"

namespace uvo::meshing {

namespace {

class NullDisplay final : public DisplayCoordinates, public kyr::NeutralService {
 public:
  bool IsGeographic() override { return false; }
};

class NullProgress final : public ProgressService, public kyr::NeutralService {
 public:
  void Begin(const std::string&) override {}
  void SetPosition(double) override {}
  void SetMessage(const std::string&) override {}
  void End() override {}
  bool CancelRequested() override { return false; }
};

class NullPrompt final : public PromptLine, public kyr::NeutralService {
 public:
  void Prompt(const char*) override {}
};

class NullCommands final : public CommandStates, public kyr::NeutralService {
 public:
  void RefreshToolAvailability(int) override {}
  void RefreshCommandStates() override {}
};

class NullView final : public ViewRedraw, public kyr::NeutralService {
 public:
  void Redraw() override {}
};

class NullGenerator final : public MeshGenerator, public kyr::NeutralService {
 public:
  bool IsMeshing() override { return false; }
  bool ShowsProgress() override { return false; }
  bool MergeTrianglesAfterMeshing() override { return false; }
  void SetPolygonMeshing(uvo::fpolyrec*) override {}
  // Without a mesh generator every polygon counts as marked.
  bool MarkedForMeshing(uvo::fpolyrec*) override { return true; }
  void UpdatePreview(meshrec&) override {}
};

class NullSizeSource final : public SizeSourceCheck, public kyr::NeutralService {
 public:
  void CheckSizeSource(uvo::fpolyrec*) override {}
};

class NullScatter final : public ScatterSets, public kyr::NeutralService {
 public:
  scatterrec* ActiveScatterSet() override { return nullptr; }
  void RebuildDisplay(scatterrec*) override {}
};

class NullNumbering final : public MeshNumbering, public kyr::NeutralService {
 public:
  void RenumberMesh(meshrec*) override {}
};

class NullVertexState final : public FeatureVertexState, public kyr::NeutralService {
 public:
  bool VertexDeleted(uvo::farcrec*, int) override { return false; }
};

class NullParameters final : public GetParametersNull, public kyr::NeutralService {};

class NullPointAttributes final : public PointAttributesSource, public kyr::NeutralService {
 public:
  MeshPointAttributes* Attributes(uvo::coveragerec*, uvo::fpointrec*) override { return nullptr; }
};

class NullSizeOptions final : public SizeOptionsSource, public kyr::NeutralService {
 public:
  MeshSizeOptions* Options(uvo::coveragerec*, uvo::fpolyrec*) override { return nullptr; }
};

// The defaults are stateless; one instance each serves every set.
template <class T>
T& Instance() {
  static T instance;
  return instance;
}

}  // namespace

DisplayCoordinates& NeutralDisplayCoordinates() { return Instance<NullDisplay>(); }
ProgressService& NeutralProgress() { return Instance<NullProgress>(); }
PromptLine& NeutralPromptLine() { return Instance<NullPrompt>(); }
CommandStates& NeutralCommandStates() { return Instance<NullCommands>(); }
ViewRedraw& NeutralViewRedraw() { return Instance<NullView>(); }
MeshGenerator& NeutralMeshGenerator() { return Instance<NullGenerator>(); }
SizeSourceCheck& NeutralSizeSourceCheck() { return Instance<NullSizeSource>(); }
ScatterSets& NeutralScatterSets() { return Instance<NullScatter>(); }
MeshNumbering& NeutralMeshNumbering() { return Instance<NullNumbering>(); }
FeatureVertexState& NeutralFeatureVertexState() { return Instance<NullVertexState>(); }
MeshParameterGetter& NeutralParameterGetter() { return Instance<NullParameters>(); }
PointAttributesSource& NeutralPointAttributes() { return Instance<NullPointAttributes>(); }
SizeOptionsSource& NeutralSizeOptions() { return Instance<NullSizeOptions>(); }

}  // namespace uvo::meshing
