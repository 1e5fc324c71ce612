#pragma once
// Sliders that keep a linked partner control of the same dialog (normally a
// number edit) in step: moving the thumb writes the value into the
// partner, and the partner writes typed values back into the slider.
// CSliderCtrlUDAK works on the trackbar's whole positions;
// CSliderCtrlUDAKFloat maps a real range onto them with p decimals
// (position = value x 10^p) and asks the trackbar for its tool tip on the
// right side.

#include "platform/afx/CSliderCtrl.h"

namespace uvo {

struct LinkValue;

class CSliderCtrlUDAK : public CSliderCtrl {
 public:
  CSliderCtrlUDAK() = default;

  int GetLinkId() const { return m_linkId; }

  int m_linkId = 0;

 protected:
  LRESULT OnLink(WPARAM wParam, LPARAM lParam);
  LRESULT OnLinkValue(WPARAM wParam, LPARAM lParam);
  void HScroll(UINT code, UINT pos);
  void OnMouseMove(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

  // Sends the value to the partner; `requireLink`: nothing without a link.
  virtual void PushToPartner(bool requireLink);
  virtual void ApplyLinkValue(const LinkValue& value);
};

class CSliderCtrlUDAKFloat : public CSliderCtrlUDAK {
 public:
  CSliderCtrlUDAKFloat();
  ~CSliderCtrlUDAKFloat() override;

  // The range in either order.
  void SetRange(double min, double max, BOOL redraw = FALSE);
  void SetValue(double value);
  double GetValue() const { return m_value; }
  // The step in value units; returns the previous one.
  double SetLineSize(double step);
  double SetPageSize(double step);
  // Changes the decimals while keeping range, steps, selection start and
  // value in value units.
  void SetPrecision(int precision);

  int GetPrecision() const { return m_precision; }
  double GetMin() const { return m_min; }
  double GetMax() const { return m_max; }
  // 10^p.
  double Scale() const;

 protected:
  void PreSubclassWindow() override;
  void PushToPartner(bool requireLink) override;
  void ApplyLinkValue(const LinkValue& value) override;

 private:
  int ToPosition(double value) const;

  int m_precision = 0;
  double m_min = 1.0;
  double m_max = 10.0;
  double m_value = 1.0;
};

}  // namespace uvo
