// A widget's geometry is kept between frames and made again only when something it is made from
// changed; what is drawn is always what a fresh build gives.
#include "UiTestSupport.h"

#include "engine/render/RenderCaches.h"
#include "engine/ui/Text.h"

namespace qh {
namespace {

using testing::UiFixture;

// Compares exactly, with no tolerance, since both meshes should come from the same inputs. The
// vertex counts are checked first, because the loop indexes b by the size of a.
bool SameMesh(const UIMesh& a, const UIMesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.textures != b.textures)
        return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const UIVertex &x = a.vertices[i], &y = b.vertices[i];
        if (!(x.position == y.position) || !(x.color == y.color) || !(x.uv == y.uv))
            return false;
    }
    return true;
}

class KeptMeshTest : public UiFixture {
public:
    // These stay public because the change table reaches them through a KeptMeshTest&. A TEST_F
    // body belongs to a derived class, which may not touch protected members through a reference
    // to its base.
    GameObject* panel = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;

    // Image and label are siblings under one panel that carries a CanvasGroup. A change to either
    // one should leave the other's mesh alone, while a change to the panel reaches both.
    void SetUp() override {
        UiFixture::SetUp();
        GameObject* canvas = MakeCanvas("Canvas", 0);
        panel = MakeRect("Panel", canvas, 100, 200, 800, 400);
        panel->AddComponent<CanvasGroup>();
        image = MakeRect("Picture", panel, 0, 0, 400, 300)->AddComponent<Image>();
        image->outlineColor = Color::White();
        label = MakeRect("Label", panel, 0, 0, 600, 100)->AddComponent<Text>();
        label->text = "こんにちは";
        label->fontSize = 38;
    }
protected:
    // Each graphic's kept mesh is what building it afresh gives now.
    void ExpectKeptMeshesAreFresh(const char* when) {
        // The casts give the braced list a single element type; Image* and Text* side by side
        // would not compile here.
        for (Graphic* g : {(Graphic*)image, (Graphic*)label}) {
            UIMesh fresh;
            g->BuildMesh(fresh, W, H);
            EXPECT_TRUE(SameMesh(g->KeptMesh(W, H), fresh)) << g->gameObject()->name() << " " << when;
        }
    }
};

TEST_F(KeptMeshTest, IsMadeAgainOnlyWhenSomethingItIsMadeFromChanged) {
    // One row is an edit to the fixture plus how many times each graphic's mesh should be made in
    // the single Draw that follows it.
    struct Change {
        const char* what;
        std::function<void(KeptMeshTest&)> apply;
        int imageRemade, labelRemade;
    };
    // Rows run in order on the same objects and nothing is put back, so a new row must set a value
    // that differs from what the rows above left. The last two rows edit only the panel yet expect
    // 1 and 1, because its alpha and position reach the geometry of both children.
    const Change changes[] = {
        {"nothing", [](KeptMeshTest&) {}, 0, 0},
        {"image colour", [](KeptMeshTest& t) { t.image->color = {1, 0, 0, 0.5f}; }, 1, 0},
        {"image tint", [](KeptMeshTest& t) { t.image->tint = {0.8f, 0.8f, 0.8f, 1}; }, 1, 0},
        {"image fill", [](KeptMeshTest& t) {
             t.image->fillMethod = Image::FillMethod::Horizontal;
             t.image->fillAmount = 0.25f;
         }, 1, 0},
        {"image outline", [](KeptMeshTest& t) { t.image->outlineWidth = 4; }, 1, 0},
        {"image moved", [](KeptMeshTest& t) {
             t.image->gameObject()->GetComponent<RectTransform>()->anchoredPosition = {20, 30};
         }, 1, 0},
        {"label text", [](KeptMeshTest& t) { t.label->text = "さようなら"; }, 0, 1},
        {"label size", [](KeptMeshTest& t) { t.label->fontSize = 76; }, 0, 1},
        {"label alignment", [](KeptMeshTest& t) { t.label->alignment = TextAnchor::MiddleRight; }, 0, 1},
        {"label shadow", [](KeptMeshTest& t) { t.label->shadowColor = Color::Black(); }, 0, 1},
        {"panel fades", [](KeptMeshTest& t) { t.panel->GetComponent<CanvasGroup>()->alpha = 0.4f; }, 1, 1},
        {"panel moved", [](KeptMeshTest& t) {
             t.panel->GetComponent<RectTransform>()->anchoredPosition = {300, 500};
         }, 1, 1},
    };
    // These frames get the first builds over before any counting. Without them the "nothing" row
    // would count the first build and not get its 0.
    Draw();
    Draw();
    ExpectKeptMeshesAreFresh("at the start");
    for (const Change& c : changes) {
        // Counts are compared as differences taken around one Draw, so builds from earlier rows,
        // or from the freshness check at the end of a round, do not matter.
        const int imageBefore = image->meshesMade(), labelBefore = label->meshesMade();
        c.apply(*this);
        Draw();
        EXPECT_EQ(image->meshesMade() - imageBefore, c.imageRemade) << c.what;
        EXPECT_EQ(label->meshesMade() - labelBefore, c.labelRemade) << c.what;
        ExpectKeptMeshesAreFresh(c.what);
        // And kept again while nothing changes.
        const int imageAfter = image->meshesMade(), labelAfter = label->meshesMade();
        Draw();
        Draw();
        EXPECT_EQ(image->meshesMade(), imageAfter) << "after " << c.what;
        EXPECT_EQ(label->meshesMade(), labelAfter) << "after " << c.what;
    }
}

TEST_F(KeptMeshTest, DrawingThatKeepsNothingMakesTheMeshEveryFrame) {
    Draw();
    // The Draw before this has already made the mesh, so the 2 counted below cannot come from a
    // first build. The switch is static and outlives the test, hence it is turned back on before
    // the end.
    RenderCaches::SetEnabled(false);
    const int before = image->meshesMade();
    Draw();
    Draw();
    RenderCaches::SetEnabled(true);
    EXPECT_EQ(image->meshesMade() - before, 2);
}

// The same picture whether meshes are kept or made afresh, frame after frame with a change between.
TEST_F(KeptMeshTest, DrawsTheSameFrameAsMeshesMadeAfresh) {
    auto frame = [&] {
        Draw();
        std::vector<Color> px;
        // Reads every third pixel of every third row, about a ninth of the screen, which keeps the
        // six frames compared here cheap.
        for (int y = 0; y < H; y += 3)
            for (int x = 0; x < W; x += 3)
                px.push_back(renderer->PixelAt(x, y));
        return px;
    };
    // Step 1 changes only the text; step 2 puts the text back and changes the colour. The kept
    // frame is drawn first, straight after the change, so a change that went unnoticed would show
    // up as a difference from the frame made afresh.
    for (int step = 0; step < 3; ++step) {
        label->text = step == 1 ? "かわった" : "こんにちは";
        image->color = step == 2 ? Color{0, 0.5f, 1, 1} : Color::White();
        auto kept = frame();
        RenderCaches::SetEnabled(false);
        auto fresh = frame();
        RenderCaches::SetEnabled(true);
        EXPECT_TRUE(kept == fresh) << "step " << step;
    }
}

} // namespace
} // namespace qh
