#include "core/ui/RichMessageTip.h"

#include "platform/tooltip/CPPToolTip.h"

namespace uvo {

class RichMessageTip::impl {
 public:
  explicit impl(HWND owner) : window(owner) {}
  std::unique_ptr<CPPToolTip> tip;
  HWND window;
};

RichMessageTip::RichMessageTip(HWND window) : m_impl(std::make_unique<impl>(window)) {}

RichMessageTip::~RichMessageTip() = default;

void RichMessageTip::EnsureTip() {
  if (m_impl->tip) return;
  auto tip = std::make_unique<CPPToolTip>();
  tip->Create(m_impl->window);
  tip->SetEffectBk(CPPToolTip::kEffectShadeVertical, 5);
  tip->SetColorBk(RGB(230, 245, 255), RGB(210, 235, 255), RGB(160, 180, 253));
  tip->SetBorder(RGB(0, 0, 0), 1, 1);
  tip->SetTransparency(10);
  m_impl->tip = std::move(tip);
}

CPPToolTip* RichMessageTip::Tip() const { return m_impl->tip.get(); }

}  // namespace uvo

std::string gnRichMessageText(const std::string& title, const std::string& message) {
  std::string text;
  if (!title.empty()) text = "<b><big>" + title + "</big></b><br><br>";
  return text + "<body>" + message + "</body>";
}

int gnShowRichMessage(uvo::RichMessageTip& tip, POINT point, const std::string& title,
                      const std::string& message, int type) {
  tip.EnsureTip();
  uvo::CPPToolTip::Icon icon = uvo::CPPToolTip::Icon::Application;
  switch (type) {
    case 0:
      icon = uvo::CPPToolTip::Icon::Hand;
      break;
    case 1:
      icon = uvo::CPPToolTip::Icon::Question;
      break;
    case 2:
      icon = uvo::CPPToolTip::Icon::Exclamation;
      break;
    case 3:
      icon = uvo::CPPToolTip::Icon::Asterisk;
      break;
    default:
      break;
  }
  tip.Tip()->ShowHelpTooltip(point, gnRichMessageText(title, message), icon);
  return 0;
}
