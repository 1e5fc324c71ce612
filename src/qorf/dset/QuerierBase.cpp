#include "qorf/dset/QuerierBase.h"

#include <algorithm>
#include <cmath>

#include "core/diag/CustomMessageException.h"
#include "qorf/dset/Dset.h"

#include <vtkDataArray.h>

namespace uvo {

QuerierBase::QuerierBase(const std::shared_ptr<Dset>& dset) : m_dset(dset) {}

QuerierBase::~QuerierBase() = default;

void QuerierBase::GetValuesAtTime(const TimeRef& time, bool interpolate, Vptr<vtkDataArray>& out) {
  if (!m_dset) return;
  std::shared_ptr<DsetTimeInfo> timeInfo = m_dset->GetTimeInfo();
  if (!timeInfo) return;
  unsigned index = 0;
  unsigned next = 0;
  bool between = false;
  double factor = 0.0;
  timeInfo->FindTimeIndex(time, index, between, next, factor);

  if (!interpolate && between) {
    // The nearer step; a tie (factor 0.5) keeps the earlier one.
    GetValuesAtStep(static_cast<int>(factor > 0.5 ? next : index), out);
    return;
  }
  GetValuesAtStep(static_cast<int>(index), out);
  if (!interpolate || !between) return;

  Vptr<vtkDataArray> later;
  GetValuesAtStep(static_cast<int>(next), later);
  if (!out || !later) return;
  const int components = std::min(out->GetNumberOfComponents(), later->GetNumberOfComponents());
  if (components < 1) return;
  const vtkIdType tuples = std::min((out->GetMaxId() + 1) / out->GetNumberOfComponents(),
                                    (later->GetMaxId() + 1) / later->GetNumberOfComponents());
  // A null (inactive) value at either step is no number to blend with.
  const bool hasNull = m_dset->HasNullValue();
  const double nullValue = m_dset->GetNullValue();
  for (vtkIdType i = 0; i < tuples; ++i) {
    for (int c = 0; c < components; ++c) {
      const double a = out->GetComponent(i, c);
      const double b = later->GetComponent(i, c);
      if (hasNull && (std::fabs(a - nullValue) <= 1e-6 || std::fabs(b - nullValue) <= 1e-6)) {
        out->SetComponent(i, c, nullValue);
      } else {
        out->SetComponent(i, c, a * (1.0 - factor) + b * factor);
      }
    }
  }
  out->Modified();
}

void QuerierBase::GetValuesAtIndex(int, int, int, std::vector<float>&) {}

void QuerierBase::GetActivityAtIndex(int, int, int, std::vector<bool>&) {}

void QuerierBase::SetThreeComponentVectors(int flag) { m_option = flag; }

}  // namespace uvo
