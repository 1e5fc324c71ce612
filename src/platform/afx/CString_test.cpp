#include "platform/afx/CString.h"
#include "platform/afx/CObject.h"
#include "platform/afx/CWnd.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, SearchesCutsAndTrims) {
  CString text("  Mesh.2dm;Scatter.h5  ");
  text.Trim();
  EXPECT_EQ(text, CString("Mesh.2dm;Scatter.h5"));
  EXPECT_EQ(text.Find(';'), 8);
  EXPECT_EQ(text.Find("h5"), 17);
  EXPECT_EQ(text.Find('x', 50), -1) << "a start past the end finds nothing";
  EXPECT_EQ(text.ReverseFind('.'), 16);
  EXPECT_EQ(text.Left(4), CString("Mesh"));
  EXPECT_EQ(text.Mid(9), CString("Scatter.h5"));
  EXPECT_EQ(text.Mid(9, 100), CString("Scatter.h5")) << "counts are clamped";
  EXPECT_EQ(text.Right(2), CString("h5"));
  EXPECT_EQ(text.SpanExcluding(";"), CString("Mesh.2dm"));
  EXPECT_EQ(CString("abc").CompareNoCase("ABD"), -1);
  EXPECT_EQ(CString("\xB0"
                    "C")
                .MakeUpper(),
            CString("\xB0"
                    "C"))
      << "bytes above ASCII stay";
  CString copy = text;
  EXPECT_EQ(copy.Replace(".", "_"), 2);
  EXPECT_EQ(copy, CString("Mesh_2dm;Scatter_h5"));
  int start = 0;
  EXPECT_EQ(text.Tokenize(";", start), CString("Mesh.2dm"));
  EXPECT_EQ(text.Tokenize(";", start), CString("Scatter.h5"));
  EXPECT_TRUE(text.Tokenize(";", start).IsEmpty());
  EXPECT_EQ(start, -1);
}

TEST(CString, BuffersAndFormatting) {
  CString s;
  char* buffer = s.GetBuffer(10);
  std::snprintf(buffer, 11, "%s", "abc");
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  s.Format("%d-%s", 42, "x");
  EXPECT_EQ(s, CString("42-x"));
  s.AppendFormat("%c", '!');
  EXPECT_EQ(s, CString("42-x!"));
  EXPECT_EQ(CString('-', 3) + "x", CString("---x"));
}

class Base : public CObject {
  DECLARE_DYNCREATE(Base)
};
IMPLEMENT_DYNCREATE(Base, CObject)

class Derived : public Base {
  DECLARE_DYNAMIC(Derived)
};
IMPLEMENT_DYNAMIC(Derived, Base)

TEST(RuntimeClass, KindTestsAndCreationByName) {
  Derived derived;
  EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(Base)));
  EXPECT_TRUE(derived.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(derived.IsKindOf(RUNTIME_CLASS(CWnd)));
  EXPECT_STREQ(derived.GetRuntimeClass()->m_lpszClassName, "Derived");
  EXPECT_EQ(DYNAMIC_DOWNCAST(Base, &derived), &derived);
  EXPECT_EQ(DYNAMIC_DOWNCAST(CWnd, &derived), nullptr);

  CObject* made = CRuntimeClass::CreateObject("Base");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(Base)));
  delete made;
  EXPECT_EQ(CRuntimeClass::CreateObject("Derived"), nullptr) << "not declared creatable";
  EXPECT_EQ(CRuntimeClass::FromName("NoSuchClass"), nullptr);
  CObject* window = RUNTIME_CLASS(CWnd)->CreateObject();
  EXPECT_TRUE(window && window->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
  delete window;
}

}  // namespace
