#include "core/objects/UvoObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

static_assert(std::has_virtual_destructor_v<uvo::UvoObject>);
static_assert(std::is_base_of_v<uvo::UvoObject, uvo::SpatialObject>);
static_assert(std::is_base_of_v<uvo::SpatialObject, uvo::ESpatialObject2D>);
static_assert(std::is_abstract_v<uvo::ESpatialObject2D>);
static_assert(!std::is_abstract_v<uvo::SpatialObject>);

// A coverage-like object: answers no to every query. The point type stays
// incomplete here, as it is in core.
class NoGeometry : public uvo::ESpatialObject2D {
 public:
  explicit NoGeometry(bool& destroyed) : m_destroyed(destroyed) {}
  ~NoGeometry() override { m_destroyed = true; }

  bool GetExtents(uvo::Pt3d&, uvo::Pt3d&) override { return false; }
  bool IsSurface() const override { return false; }
  bool HasBoundary() const override { return false; }
  bool GetOutline(std::vector<uvo::Pt3d>&) override { return false; }
  bool GetBoundary(std::vector<uvo::Pt3d>&) override { return false; }

 private:
  bool& m_destroyed;
};

TEST(UvoObject, DerivedObjectIsDestroyedThroughTheRoot) {
  bool destroyed = false;
  std::unique_ptr<uvo::UvoObject> object = std::make_unique<NoGeometry>(destroyed);
  auto* spatial = dynamic_cast<uvo::ESpatialObject2D*>(object.get());
  ASSERT_NE(spatial, nullptr);
  EXPECT_FALSE(spatial->IsSurface());
  EXPECT_FALSE(spatial->HasBoundary());
  object.reset();
  EXPECT_TRUE(destroyed);
}

}  // namespace
