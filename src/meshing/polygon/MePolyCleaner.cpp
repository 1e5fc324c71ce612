#include "meshing/polygon/MePolyCleaner.h"

#include "meshing/polygon/MePolyMerger.h"
#include "meshing/polygon/MePolyOffsetterOutput.h"
#include "meshing/polygon/MePolyPts.h"

namespace uvo {

namespace {

void meFillOutput(const MePolyPts& a_pts, std::vector<MePolyPts::Loop>& a_loops,
                  const std::vector<std::int32_t>& a_types, int a_loopType,
                  MePolyOffsetterOutput& a_out) {
  a_out.m_pts = *a_pts.SharedPts();
  a_out.m_loops.swap(a_loops);
  a_loops.clear();
  if (!a_types.empty() || a_out.m_loops.empty()) {
    a_out.m_loopTypes = a_types;
  } else {
    a_out.m_loopTypes.assign(a_out.m_loops.size(), a_loopType);
  }
}

}  // namespace

BSHP<MePolyCleaner> MePolyCleaner::Create() { return std::make_shared<MePolyCleanerImpl>(); }

MePolyCleaner::~MePolyCleaner() = default;

void MePolyCleanerImpl::CleanOffset(const std::vector<Pt3d>& a_pts, int a_loopType, double a_xyTol,
                                    MePolyOffsetterOutput& a_out) {
  MePolyPts pp;
  pp.SetXyTol(a_xyTol);
  pp.Pts() = a_pts;
  const MePolyPts::Loop seq = pp.SegmentSequence();
  pp.IntersectSegments(seq);
  const MePolyPts::Loop list = pp.SequenceWithHits(seq);
  std::vector<MePolyPts::Loop> loops = pp.SplitIntoLoops(list);
  std::vector<std::int32_t> types;
  if (a_loopType == HOLE_LOOP && loops.size() > 1) {
    types = pp.ClassifyHoleLoops(loops);
  } else {
    pp.RemoveLoopsByOrientation(loops, a_loopType);
  }
  meFillOutput(pp, loops, types, a_loopType, a_out);
}

void MePolyCleanerImpl::MergeHoleLoops(const std::vector<MePolyOffsetterOutput>& a_input,
                                       MePolyOffsetterOutput& a_out, double a_xyTol) {
  MePolyMerger merger;
  merger.SetMergeInput(a_input, a_xyTol);
  merger.ComputeBoxes();
  merger.MergeHoles();
  merger.MergeOverlapping();
  merger.GetOutput(a_out);
}

void MePolyCleanerImpl::CutHolesFromOuters(const MePolyOffsetterOutput& a_input,
                                           MePolyOffsetterOutput& a_out, double a_xyTol) {
  MePolyMerger merger;
  merger.SetCutInput(a_input, a_xyTol);
  merger.ComputeBoxes();
  merger.CutHoles();
  merger.GetOutput(a_out);
}

}  // namespace uvo
