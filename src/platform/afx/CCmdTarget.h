#pragma once
// Command targets and message maps. A message map is a static table per
// class, chained to the base class's table; GetMessageMap answers the table
// of the object's class. Commands (WM_COMMAND), their enable/check requests
// (CN_UPDATE_COMMAND_UI), control notifications, WM_NOTIFY notifications and
// their reflected forms are routed through OnCmdMsg; window messages through
// CWnd::OnWndMsg (platform/afx/CWnd.h, which also holds the ON_WM_ entries).
//
//   // in the class:
//   DECLARE_MESSAGE_MAP()
//   // in the .cpp:
//   BEGIN_MESSAGE_MAP(CMyDialog, CDialog)
//     ON_BN_CLICKED(IDC_APPLY, &CMyDialog::OnApply)   (or just OnApply)
//     ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateCopy)
//     ON_MESSAGE(WM_USER + 5, OnPrivate)
//   END_MESSAGE_MAP()

#include "platform/afx/CObject.h"
#include "platform/win/WinUser.h"

#include <bit>

class CCmdTarget;
class CCmdUI;
class CWnd;

using AFX_PMSG = void (CCmdTarget::*)();

// Handlers are stored as AFX_PMSG and called back with the signature their
// entry names, so the representation is kept bit for bit.
template <typename To, typename From>
To AfxMemberCast(From from) {
  static_assert(sizeof(To) == sizeof(From));
  return std::bit_cast<To>(from);
}

// Handler signatures of map entries.
enum class AfxSig : unsigned char {
  end,
  vv,               // void ()
  bv,               // BOOL ()
  vw,               // void (UINT id)
  bw,               // BOOL (UINT id)
  cmdui,            // void (CCmdUI*)
  lwl,              // LRESULT (WPARAM, LPARAM)
  vwl,              // void (WPARAM, LPARAM)
  notify,           // void (NMHDR*, LRESULT*)
  notify_range,     // void (UINT id, NMHDR*, LRESULT*)
  notify_ex,        // BOOL (NMHDR*, LRESULT*)
  notify_ex_range,  // BOOL (UINT id, NMHDR*, LRESULT*)
  // cracked window messages (CWnd members)
  i_create,          // int (LPCREATESTRUCT)
  v_size,            // void (UINT type, int cx, int cy)
  v_move,            // void (int x, int y)
  v_timer,           // void (UINT_PTR id)
  v_key,             // void (UINT key, UINT repeat, UINT flags)
  v_mouse,           // void (UINT flags, CPoint point)
  b_wheel,           // BOOL (UINT flags, short delta, CPoint point)
  v_wnd,             // void (CWnd*)
  v_contextmenu,     // void (CWnd*, CPoint)
  b_setcursor,       // BOOL (CWnd*, UINT hitTest, UINT message)
  v_minmax,          // void (MINMAXINFO*)
  v_showwindow,      // void (BOOL show, UINT status)
  v_enable,          // void (BOOL)
  v_scroll,          // void (UINT code, UINT pos, CScrollBar*)
  v_activate,        // void (UINT state, CWnd* other, BOOL minimized)
  v_syscommand,      // void (UINT id, LPARAM)
  u_v,               // UINT ()
  v_windowpos,       // void (WINDOWPOS*)
  b_copydata,        // BOOL (CWnd*, COPYDATASTRUCT*)
  v_sizing,          // void (UINT side, LPRECT)
  v_initmenupopup,   // void (CMenu*, UINT index, BOOL sysMenu)
  v_scroll_reflect,  // void (UINT code, UINT pos)
  v_dropfiles,       // void (HDROP)
  v_drawitem,        // void (int id, LPDRAWITEMSTRUCT)
  v_measureitem,     // void (int id, LPMEASUREITEMSTRUCT)
  v_mdiactivate,     // void (BOOL activate, CWnd* activated, CWnd* deactivated)
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;    // notification code (WM_COMMAND, WM_NOTIFY and their reflections)
  UINT nID;      // first control or command id
  UINT nLastID;  // last id of a range; equal to nID otherwise
  AfxSig nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// What OnCmdMsg found, when asked only to look.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget;
  AFX_PMSG pmf;
};

// The extra argument of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

// Codes of OnCmdMsg: a command, or the request to update its user interface.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;
// A WM_NOTIFY notification travels as MAKELONG(code, WM_NOTIFY); reflected
// messages are numbered from WM_REFLECT_BASE.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)

 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command, an update request or a notification to this target's
  // message map. With handlerInfo, only reports the handler it would call.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // The entry of a map chain for a message, code and id, or null.
  static const AFX_MSGMAP_ENTRY* FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                                  UINT id);

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;

  // Calls the handler of a command-like entry.
  BOOL DispatchCmdMsg(UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, AfxSig sig);
};

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                    \
    using TheBaseClass = baseClass;                                                 \
    static const AFX_MSGMAP_ENTRY kyrMessageEntries[] = {
#define END_MESSAGE_MAP()                                                    \
  { 0, 0, 0, 0, AfxSig::end, nullptr }                                       \
  }                                                                          \
  ;                                                                          \
  static const AFX_MSGMAP kyrMessageMap = {&TheBaseClass::GetThisMessageMap, \
                                           &kyrMessageEntries[0]};           \
  return &kyrMessageMap;                                                     \
  }

// A handler as stored in the map: the member must have the signature `type`
// (a pointer to a member of a base class); anything else does not compile.
#define KYR_MSG_FN(type, memberFxn) \
  AfxMemberCast<AFX_PMSG>(static_cast<type>(&ThisClass::memberFxn))

#define KYR_CMD_ENTRY(msg, code, id, last, sig, type, memberFxn) \
  {static_cast<UINT>(msg),                                       \
   static_cast<UINT>(code),                                      \
   static_cast<UINT>(id),                                        \
   static_cast<UINT>(last),                                      \
   AfxSig::sig,                                                  \
   KYR_MSG_FN(type, memberFxn)},
// Notification codes are compared as the 16-bit words they travel in.
#define KYR_NOTIFY_CODE(code) LOWORD(static_cast<UINT>(code))

// Commands
#define ON_COMMAND(id, memberFxn) \
  KYR_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, vv, void (CCmdTarget::*)(), memberFxn)
#define ON_COMMAND_EX(id, memberFxn) \
  KYR_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, bw, BOOL (CCmdTarget::*)(UINT), memberFxn)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  KYR_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, vw, void (CCmdTarget::*)(UINT), memberFxn)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  KYR_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, bw, BOOL (CCmdTarget::*)(UINT), memberFxn)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                         \
  KYR_CMD_ENTRY(WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), id, id, cmdui, \
                void (CCmdTarget::*)(CCmdUI*), memberFxn)
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                               \
  KYR_CMD_ENTRY(WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), id, idLast, cmdui, \
                void (CCmdTarget::*)(CCmdUI*), memberFxn)

// Control notifications sent with WM_COMMAND
#define ON_CONTROL(code, id, memberFxn) \
  KYR_CMD_ENTRY(WM_COMMAND, KYR_NOTIFY_CODE(code), id, id, vv, void (CCmdTarget::*)(), memberFxn)
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                          \
  KYR_CMD_ENTRY(WM_COMMAND, KYR_NOTIFY_CODE(code), id, idLast, vw, void (CCmdTarget::*)(UINT), \
                memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// Notifications sent with WM_NOTIFY
#define ON_NOTIFY(code, id, memberFxn)                            \
  KYR_CMD_ENTRY(WM_NOTIFY, KYR_NOTIFY_CODE(code), id, id, notify, \
                void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                        \
  KYR_CMD_ENTRY(WM_NOTIFY, KYR_NOTIFY_CODE(code), id, idLast, notify_range, \
                void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX(code, id, memberFxn)                                  \
  KYR_CMD_ENTRY(WM_NOTIFY, KYR_NOTIFY_CODE(code), id, id, notify_ex_range, \
                BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX_RANGE(code, id, idLast, memberFxn)                        \
  KYR_CMD_ENTRY(WM_NOTIFY, KYR_NOTIFY_CODE(code), id, idLast, notify_ex_range, \
                BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)

// Reflected notifications, handled by the control itself
#define ON_CONTROL_REFLECT(code, memberFxn)                                    \
  KYR_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, KYR_NOTIFY_CODE(code), 0, 0, vv, \
                void(CCmdTarget::*)(), memberFxn)
// Returns TRUE to keep the notification from the parent, FALSE to pass it on.
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                 \
  KYR_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, KYR_NOTIFY_CODE(code), 0, 0, bv, \
                BOOL(CCmdTarget::*)(), memberFxn)
#define ON_NOTIFY_REFLECT(code, memberFxn)                                        \
  KYR_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, KYR_NOTIFY_CODE(code), 0, 0, notify, \
                void(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                        \
  KYR_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, KYR_NOTIFY_CODE(code), 0, 0, notify_ex, \
                BOOL(CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)

// Private and registered messages; thread messages of a thread object
#define ON_MESSAGE(message, memberFxn) \
  KYR_CMD_ENTRY(message, 0, 0, 0, lwl, LRESULT (CCmdTarget::*)(WPARAM, LPARAM), memberFxn)
#define ON_REGISTERED_MESSAGE(messageVariable, memberFxn) ON_MESSAGE(messageVariable, memberFxn)
#define ON_THREAD_MESSAGE(message, memberFxn) \
  KYR_CMD_ENTRY(message, 0, 0, 0, vwl, void (CCmdTarget::*)(WPARAM, LPARAM), memberFxn)
