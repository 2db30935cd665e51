// A filled image shows only part of itself, growing from one edge: the closing picture of the
// epilogue is revealed this way.
#include "UiTestSupport.h"

namespace qh::testing {
namespace {

struct FillCase {
    Image::FillMethod method;
    float amount;
    float width, height; // of the drawn quad, as parts of the whole rectangle; 0: nothing drawn
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "fill " << (int)c.method << " amount " << c.amount;
}

class ImageFillTest : public UiFixture, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, DrawsThePartFromItsEdge) {
    const FillCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas", 0);
    auto* image = MakeRect("Picture", canvas, 100, 200, 400, 300)->AddComponent<Image>();
    UIMesh whole;
    image->BuildMesh(whole, W, H);
    ASSERT_EQ(whole.QuadCount(), 1u);

    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    UIMesh part;
    image->BuildMesh(part, W, H);
    if (c.width == 0) {
        EXPECT_EQ(part.QuadCount(), 0u);
        return;
    }
    ASSERT_EQ(part.QuadCount(), 1u);
    // Vertices 0 and 2 of a quad are its top-left and bottom-right corners (screen, y down).
    Vec2 wTL = whole.vertices[0].position, wBR = whole.vertices[2].position;
    Vec2 pTL = part.vertices[0].position, pBR = part.vertices[2].position;
    EXPECT_NEAR(pBR.x - pTL.x, (wBR.x - wTL.x) * c.width, 0.01f);
    EXPECT_NEAR(pBR.y - pTL.y, (wBR.y - wTL.y) * c.height, 0.01f);
    EXPECT_FLOAT_EQ(pTL.x, wTL.x) << "grows from the left edge";
    EXPECT_FLOAT_EQ(pBR.y, wBR.y) << "grows from the bottom edge";
}

using M = Image::FillMethod;
std::string CaseName(const ::testing::TestParamInfo<FillCase>& info) {
    static const char* const method[] = {"None", "Horizontal", "Vertical"};
    return std::string(method[(int)info.param.method]) + "_" + std::to_string(info.index);
}
INSTANTIATE_TEST_SUITE_P(Cases, ImageFillTest,
                         ::testing::Values(FillCase{M::None, 0.3f, 1, 1}, FillCase{M::Horizontal, 0.5f, 0.5f, 1},
                                           FillCase{M::Horizontal, 0.f, 0, 0}, FillCase{M::Vertical, 0.25f, 1, 0.25f},
                                           FillCase{M::Vertical, 1.5f, 1, 1}, FillCase{M::Horizontal, -1.f, 0, 0}),
                         CaseName);

} // namespace
} // namespace qh::testing
